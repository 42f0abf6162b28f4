// What the transfer tells the user when it could not send the whole text.
#include "transfer/transfer_messages.h"

#include <cstdio>
#include <string_view>

#include "charset/thai_unicode.h"

namespace koraven::transfer {

namespace {

// A character the user can recognise: a Thai one as itself, a control byte by its code.
std::string shown(unsigned char byte) {
  if (byte >= 0x20 && byte != 0x7F) {
    const char c = static_cast<char>(byte);
    const std::string utf8 = charset::thaiBytesToUtf8(std::string_view(&c, 1));
    if (!utf8.empty()) return "「" + utf8 + "」";
  }
  char code[8];
  std::snprintf(code, sizeof code, "0x%02X", byte);
  return std::string("(") + code + ")";
}

}  // namespace

std::string untypableText(unsigned char byte, bool noKey, std::size_t sent, std::size_t total) {
  const std::string why = noKey ? "はキーで入力できない文字のため" : "を入力するための空きキーがないため";
  return "文字 " + shown(byte) + " " + why + "、テキストの転送を中止しました。\n\n" + std::to_string(total) +
         " 文字のうち " + std::to_string(sent) + " 文字を転送しました。";
}

}  // namespace koraven::transfer
