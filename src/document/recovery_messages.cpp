// The texts the recovery of unsaved work shows.
#include "document/recovery_messages.h"

#include <cstdio>
#include <ctime>

namespace koraven::document {
namespace {

// Seconds are left out, not rounded: 23:03:59 shows as 23:03.
std::string localMinute(std::chrono::system_clock::time_point when) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  char text[64] = "";
  // localtime_r gives null for a time it cannot break down, and text then stays empty. Years count
  // from 1900 and months from 0, so 124 and 4 print as 2024/05.
  if (::localtime_r(&t, &local))
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min);
  return text;
}

}  // namespace

std::string restoreOfferText(std::string_view fileName, std::chrono::system_clock::time_point keptAt) {
  // The wording of No and Cancel must match what offerLeftCopies does with those answers.
  return "ファイル " + std::string(fileName) + " の保存されていない内容が残っています。\n\n" + localMinute(keptAt) +
         " の時点の内容を復元しますか?\n\n「いいえ」で破棄します。「キャンセル」では次に起動するときまで残します。";
}

// Both paths are the same when setAside could not move the copy.
std::string damagedCopyText(std::string_view path, std::string_view setAsideAt) {
  return "復元用のファイル " + std::string(path) + " は壊れているため読み込めません。\n\n" + std::string(setAsideAt) +
         " に残しました。";
}

}  // namespace koraven::document
