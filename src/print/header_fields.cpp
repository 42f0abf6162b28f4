// Field expansion of the header and footer templates.
#include "print/header_fields.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cstdio>

#include "program/document_view.h"

namespace koraven::print {

namespace {

using platform::MixedText;

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

void append(MixedText& line, std::string_view text, bool utf8) {
  if (text.empty()) return;
  if (line.empty() || line.back().utf8 != utf8) line.push_back({.text = {}, .utf8 = utf8});
  line.back().text += text;
}

// The name in upper or lower case by the full Unicode rules, whatever its script.
std::string casedName(std::string_view name, bool lowerCase) {
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())));
  if (lowerCase) u.toLower(icu::Locale::getRoot());
  else u.toUpper(icu::Locale::getRoot());
  std::string cased;
  u.toUTF8String(cased);
  return cased;
}

void appendFileName(MixedText& line, const FieldValues& values, bool lowerCase) {
  if (values.fileName == program::UntitledName) {
    // The layout sample has no document of its own: it shows where the name will go.
    if (values.layoutPreview && !values.printing) append(line, lowerCase ? "<filename>" : "<FILENAME>", false);
    return;
  }
  append(line, casedName(fileNamePart(values.fileName), lowerCase), true);
}

std::tm nowOf(const FieldValues& values) { return values.now ? values.now() : localNow(); }

std::string dateText(const std::tm& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900);
  return text;
}

std::string timeText(const std::tm& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

}  // namespace

std::tm localNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

MixedText expandFields(std::string_view fieldTemplate, const FieldValues& values) {
  MixedText result;
  auto bytes = [&result](std::string_view text) { append(result, text, false); };
  for (std::size_t i = 0; i < fieldTemplate.size(); ++i) {
    const char c = fieldTemplate[i];
    if (c != '&' || i + 1 == fieldTemplate.size()) {
      bytes(fieldTemplate.substr(i, 1));
      continue;
    }
    const char d = fieldTemplate[i + 1];
    switch (upper(d)) {
      case '&': bytes("&"); break;
      case 'F': appendFileName(result, values, d == 'f'); break;
      case 'P': bytes(std::to_string(values.pageNo)); break;
      case 'D': bytes(dateText(nowOf(values))); break;
      case 'T': bytes(timeText(nowOf(values))); break;
      default:
        // Not a field: the "&" stays and the next character is ordinary text.
        bytes("&");
        continue;
    }
    ++i;
  }
  return result;
}

}  // namespace koraven::print
