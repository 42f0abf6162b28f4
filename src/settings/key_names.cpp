// The toggle key and the paste key as KORAVEN.INI names them ("CTRL+ALT+T", "SHIFT+INS").
#include "settings/key_names.h"

#include <cmath>
#include <optional>

#include "settings/value_text.h"

namespace koraven::settings {
namespace {

std::string_view keyName(std::string_view value) {
  size_t plus = value.rfind('+');
  return plus == std::string_view::npos ? value : value.substr(plus + 1);
}

bool isLetter(char c) { return c >= 'A' && c <= 'Z'; }

// n of a function-key name "Fn". A fraction is no key number either: "F1.5" is refused
// rather than turned into a key code between two keys.
std::optional<int> functionKeyNumber(std::string_view name) {
  if (name.size() < 2) return std::nullopt;
  double n = numericValue(name.substr(1));
  if (n < 1 || n > kFunctionKeyBound || n != std::floor(n)) return std::nullopt;
  return static_cast<int>(n);
}

}  // namespace

ToggleKeyReading readToggleKey(std::string_view value) {
  std::string v = upperAscii(value);
  ToggleKeyReading r;
  int mask = 0;
  if (v.find("SHIFT") != std::string::npos) mask |= 1;
  if (v.find("CTRL") != std::string::npos) mask |= 2;
  if (v.find("ALT") != std::string::npos) mask |= 4;
  r.key.shiftMask = static_cast<int16_t>(mask);
  std::string_view name = keyName(v);
  if (name == "`") {
    r.key.code = kVkBackquote;
  } else if (name.size() == 1 && isLetter(name[0])) {
    r.key.code = static_cast<int16_t>(name[0]);
  } else if (std::optional<int> n = name.size() > 1 ? functionKeyNumber(name) : std::nullopt) {
    r.key.code = static_cast<int16_t>(kVkF1 + *n - 1);
  } else {
    r.key.code = kVkF10;
    r.bad = true;
  }
  return r;
}

std::string toggleKeyString(const ToggleKey& key) {
  std::string s;
  if (key.shiftMask & 1) s += "SHIFT";
  if (key.shiftMask & 2) s += "+CTRL";
  if (key.shiftMask & 4) s += "+ALT";
  // Every function key the reader accepts is written as one, so F11 and up survive a save.
  if (key.code >= kVkF1 && key.code < kVkF1 + kFunctionKeyBound)
    s += "+F" + std::to_string(key.code - kVkF1 + 1);
  else if (key.code == kVkBackquote)
    s += "+`";
  else
    s += std::string("+") + static_cast<char>(key.code);
  if (!s.empty() && s.front() == '+') s.erase(0, 1);
  return s;
}

PasteKeyReading readPasteKey(std::string_view value) {
  std::string v = upperAscii(value);
  PasteKeyReading r;
  if (v.find("SHIFT") != std::string::npos) r.keys += '+';
  if (v.find("CTRL") != std::string::npos) r.keys += '^';
  if (v.find("ALT") != std::string::npos) r.keys += '%';
  bool group = !r.keys.empty();
  if (group) r.keys += '(';
  std::string_view name = keyName(v);
  if (name == "INS") {
    r.keys += "{INSERT}";
  } else if (name.size() == 1 && isLetter(name[0])) {
    r.keys += name;
  } else if (std::optional<int> n = name.size() > 1 ? functionKeyNumber(name) : std::nullopt) {
    r.keys += "{F" + std::to_string(*n) + "}";
  } else {
    r.keys = "^(V";
    group = true;
    r.bad = true;
  }
  if (group) r.keys += ')';
  return r;
}

std::string pasteKeyString(std::string_view pasteKeys) {
  std::string s;
  size_t open = pasteKeys.find('(');
  std::string_view modifiers = pasteKeys.substr(0, open);
  if (open == std::string_view::npos) {
    // No group: the modifiers, if any, lead the string and apply to the one key after them.
    size_t key = pasteKeys.find_first_not_of("+^%");
    modifiers = pasteKeys.substr(0, key == std::string_view::npos ? pasteKeys.size() : key);
  }
  if (modifiers.find('+') != std::string_view::npos) s += "SHIFT";
  if (modifiers.find('^') != std::string_view::npos) s += "CTRL";
  if (modifiers.find('%') != std::string_view::npos) s += "ALT";
  std::string_view name = pasteKeys.substr(modifiers.size());
  if (!name.empty() && name.front() == '(') {
    name.remove_prefix(1);
    name = name.substr(0, name.find(')'));
  }
  if (name.size() >= 2 && name.front() == '{' && name.back() == '}')
    name = name.substr(1, name.size() - 2);
  s += '+';
  s += name == "INSERT" ? std::string_view("INS") : name;
  if (s.front() == '+') s.erase(0, 1);
  return s;
}

}  // namespace koraven::settings
