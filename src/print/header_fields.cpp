// Field expansion of the header and footer templates.
#include "print/header_fields.h"

#include <cstdio>

#include "charset/thai_unicode.h"
#include "program/program_state.h"

namespace koraven::print {

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string fileNameField(const FieldValues& values, bool lowerCase) {
  if (values.fileName == program::UntitledName) {
    // The layout sample has no document of its own: it shows where the name will go.
    if (values.layoutPreview && !values.printing) return lowerCase ? "<filename>" : "<FILENAME>";
    return {};
  }
  // The path is UTF-8; the page draws Thai bytes, so a Thai name prints as Thai.
  std::string name = charset::utf8ToThaiBytes(fileNamePart(values.fileName));
  for (char& c : name) c = lowerCase ? lower(c) : upper(c);
  return name;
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

std::string_view fileNamePart(std::string_view path) {
  const auto slash = path.find_last_of("\\/");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string expandFields(std::string_view fieldTemplate, const FieldValues& values) {
  std::string result;
  for (std::size_t i = 0; i < fieldTemplate.size(); ++i) {
    const char c = fieldTemplate[i];
    if (c != '&' || i + 1 == fieldTemplate.size()) {
      result += c;
      continue;
    }
    const char d = fieldTemplate[i + 1];
    switch (upper(d)) {
      case '&': result += '&'; break;
      case 'F': result += fileNameField(values, d == 'f'); break;
      case 'P': result += std::to_string(values.pageNo); break;
      case 'D': result += dateText(nowOf(values)); break;
      case 'T': result += timeText(nowOf(values)); break;
      default:
        // Not a field: the "&" stays and the next character is ordinary text.
        result += '&';
        continue;
    }
    ++i;
  }
  return result;
}

}  // namespace koraven::print
