// Parser of the keystroke notation.
#include "platform/send_keys.h"

#include <array>
#include <cctype>
#include <charconv>
#include <optional>

#include "platform/text_box.h"

namespace koraven::platform {

namespace {

// Turns a keystroke string into a flat list of strokes in one left-to-right pass. Modifier signs
// gather in a pending mask, which an opening parenthesis moves onto a stack of groups and which
// the next emitted key uses up. Brace content is split into a name and an optional repeat count,
// then looked up as a key or taken as one literal byte. Malformed input ends in BadKeyNotation, so
// no partial list reaches the caller.
struct KeyName {
  std::string_view name;
  int virtualKey;
};

// The brace names; F1..F24 are recognised separately.
constexpr std::array<KeyName, 19> keyNames{{
    {"ENTER", vk::Return},   {"TAB", vk::Tab},         {"INSERT", vk::Insert},
    {"INS", vk::Insert},     {"DEL", vk::Delete},      {"DELETE", vk::Delete},
    {"BACKSPACE", vk::Back}, {"BS", vk::Back},         {"BKSP", vk::Back},
    {"ESC", vk::Escape},     {"ESCAPE", vk::Escape},   {"HOME", vk::Home},
    {"END", vk::End},        {"LEFT", vk::Left},       {"RIGHT", vk::Right},
    {"UP", vk::Up},          {"DOWN", vk::Down},       {"PGUP", vk::Prior},
    {"PGDN", vk::Next},
}};

constexpr int HighestFunctionKey = 24;
// A repeat count fits the 16-bit integers the rest of the program counts in.
constexpr int HighestRepeatCount = 32767;

// Only a is upper-cased, so b must already be in capitals, as the table's names are.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != static_cast<unsigned char>(b[i])) return false;
  }
  return true;
}

std::optional<int> parseNumber(std::string_view digits, int highest) {
  // Five digits at most keep the value within int; the caller's highest then narrows it. Zero
  // passes, so a caller that needs at least 1 checks for it.
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  for (char d : digits) {
    if (!std::isdigit(static_cast<unsigned char>(d))) return std::nullopt;
  }
  int value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size() || value > highest) return std::nullopt;
  return value;
}

std::optional<int> virtualKeyNamed(std::string_view name) {
  for (const auto& key : keyNames) {
    if (sameName(name, key.name)) return key.virtualKey;
  }
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f') &&
      std::isdigit(static_cast<unsigned char>(name[1]))) {
    auto n = parseNumber(name.substr(1), HighestFunctionKey);
    // F1 to F24 have consecutive codes: F12 gives 0x70 + 12 - 1 = 0x7B. F0 and F25 end as unknown
    // names.
    if (n && *n >= 1) return vk::F1 + *n - 1;
  }
  return std::nullopt;
}

class NotationParser {
 public:
  explicit NotationParser(std::string_view notation) : text_(notation) {}

  std::vector<KeyStroke> parse() {
    while (pos_ < text_.size()) {
      char c = text_[pos_++];
      switch (c) {
        case '+': pending_ |= shiftmask::Shift; break;
        case '^': pending_ |= shiftmask::Ctrl; break;
        case '%': pending_ |= shiftmask::Alt; break;
        case '(':
          // The pushed mask already includes the outer groups, so held() needs only the top one:
          // in "+(a^(b))" the stack holds 1, then 3, and b gets Shift and Ctrl.
          groups_.push_back(held());
          pending_ = 0;
          break;
        case ')':
          if (groups_.empty()) fail("\")\" without \"(\"");
          if (pending_ != 0) fail("modifier without a key");
          groups_.pop_back();
          break;
        case '{': parseBraces(); break;
        case '}': fail("\"}\" without \"{\"");
        case '~': emit({0, vk::Return, 0}, 1); break;
        default: emit({0, 0, static_cast<unsigned char>(c)}, 1); break;
      }
    }
    if (!groups_.empty()) fail("\"(\" without \")\"");
    if (pending_ != 0) fail("modifier without a key");
    return std::move(strokes_);
  }

 private:
  // The modifiers a key typed now gets: those of the open groups and the pending ones.
  int held() const { return (groups_.empty() ? 0 : groups_.back()) | pending_; }

  void emit(KeyStroke stroke, int count) {
    stroke.modifiers = held();
    // A pending modifier serves one emit, repeats included: "+{LEFT 3}b" shifts all three Lefts
    // but not b. A count of 0 adds no stroke yet still uses the modifier up.
    pending_ = 0;
    strokes_.insert(strokes_.end(), count, stroke);
  }

  // After "{": the content runs to the next "}" after its first byte, so "{}}" is a
  // literal "}" and "{{}" a literal "{".
  void parseBraces() {
    size_t close = pos_ + 1 <= text_.size() ? text_.find('}', pos_ + 1) : std::string_view::npos;
    if (close == std::string_view::npos) fail("\"{\" without \"}\"");
    std::string_view content = text_.substr(pos_, close - pos_);
    pos_ = close + 1;

    int count = 1;
    std::string_view name = content;
    // The last space separates the count, unless it is the first byte: "{ }" is a literal space,
    // and "{  3}" is three of them.
    if (size_t space = content.rfind(' '); space != std::string_view::npos && space > 0) {
      auto n = parseNumber(content.substr(space + 1), HighestRepeatCount);
      if (!n) fail("bad repeat count");
      count = *n;
      name = content.substr(0, space);
    }
    // The content has at least one byte, so name is never empty here; a single byte is always
    // text, never looked up as a key name.
    if (name.size() == 1) {
      emit({0, 0, static_cast<unsigned char>(name[0])}, count);
      return;
    }
    auto virtualKey = virtualKeyNamed(name);
    if (!virtualKey) fail("unknown key name \"" + std::string(name) + "\"");
    emit({0, *virtualKey, 0}, count);
  }

  [[noreturn]] void fail(const std::string& why) const {
    throw BadKeyNotation("bad keystroke string \"" + std::string(text_) + "\": " + why);
  }

  std::string_view text_;
  size_t pos_ = 0;
  int pending_ = 0;
  std::vector<int> groups_;
  std::vector<KeyStroke> strokes_;
};

}  // namespace

std::vector<KeyStroke> parseKeyNotation(std::string_view notation) {
  return NotationParser(notation).parse();
}

}  // namespace koraven::platform
