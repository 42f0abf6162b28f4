// The texts the recovery of unsaved work shows. Files are named by their real paths.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace koraven::document {

// "ファイル NAME の保存されていない内容が残っています。" LF LF "TIME の時点の内容を復元しますか?",
// TIME the local time of day the copy was kept, as 2024/05/06 23:03.
std::string restoreOfferText(std::string_view fileName, std::chrono::system_clock::time_point keptAt);

// A copy that cannot be read: where it was, and where it has been put aside.
std::string damagedCopyText(std::string_view path, std::string_view setAsideAt);

}  // namespace koraven::document
