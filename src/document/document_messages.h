// The texts the document commands show.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/file_system.h"

// Messages name a file by its real path, case kept: upper-cased, it would name another file
// on Linux. Only the caption shows the name in upper case.
namespace koraven::document {

inline constexpr std::string_view ReadErrorMessage = "ファイル読み込み中に エラーが発生しました。";

// "ファイル NAME の内容は変更されています。" LF LF "保存しますか?"; the breaks are single LFs.
std::string saveChangesText(std::string_view fileName);

// Save over a file another program changed since the document read or wrote it:
// "ファイル NAME は、ほかのプログラムによって変更されています。" LF LF "上書きしますか?"
std::string changedOnDiskSaveText(std::string_view fileName);
// The same change found when the window is activated, the document holding no changes of its
// own: "... 変更されています。" LF LF "読み込み直しますか?"
std::string changedOnDiskReloadText(std::string_view fileName);

// "ファイル NAME は大きすぎて" CR LF "Koravenでは扱えません。"
std::string tooLargeText(std::string_view fileName);

// A failed save: the file under its real name, the step that failed and the system's reason.
std::string writeFailedText(const platform::FileStatus& status);

// A save that would write a file longer than the editor opens (fileBytes long):
// "ファイル NAME を保存できませんでした。" LF LF "N バイトになり、Koravenで開ける 32000 バイトを超えます。"
std::string tooLongToSaveText(std::string_view path, std::size_t fileBytes, std::size_t limit);

// A UTF-8 document whose text holds bytes that UTF-8 has no character for.
std::string notUtf8Text(std::string_view path, std::size_t unmapped);

}  // namespace koraven::document
