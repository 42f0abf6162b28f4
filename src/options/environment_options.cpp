// The environment options as the options dialog shows them, to and from the settings.
#include "options/environment_options.h"

#include "platform/text_box.h"

namespace koraven::options {
namespace {

// List positions shared by both key lists: 0 to 9 are F1 to F10, 10 to 35 are A to Z, and 36 is
// the list's own last item.
constexpr int FunctionKeys = 10, FirstLetterIndex = 10, LastIndex = 36;
constexpr int VkA = 0x41, VkZ = 0x5A;
// The order must match the positions in Modifiers, since the signs and check boxes are paired by
// index.
constexpr std::array<char, 3> ModifierSigns{'+', '^', '%'};  // Shift, Ctrl, Alt

// The order of insertion defines the indexes that the conversions below compute, so the two must
// change together.
std::vector<std::string> keyItems(const char* last) {
  std::vector<std::string> items;
  for (int f = 1; f <= FunctionKeys; ++f) items.push_back("F" + std::to_string(f));
  for (char c = 'A'; c <= 'Z'; ++c) items.emplace_back(1, c);
  items.emplace_back(last);
  return items;
}

Modifiers modifiersOfMask(int mask) {
  return {(mask & platform::shiftmask::Shift) != 0, (mask & platform::shiftmask::Ctrl) != 0,
          (mask & platform::shiftmask::Alt) != 0};
}

int maskOf(const Modifiers& m) {
  return (m[0] ? platform::shiftmask::Shift : 0) | (m[1] ? platform::shiftmask::Ctrl : 0) |
         (m[2] ? platform::shiftmask::Alt : 0);
}

}  // namespace

const std::vector<std::string>& toggleKeyItems() {
  static const std::vector<std::string> items = keyItems("`");
  return items;
}

const std::vector<std::string>& pasteKeyItems() {
  static const std::vector<std::string> items = keyItems("INS");
  return items;
}

int toggleKeyIndex(int virtualKey) {
  if (virtualKey >= platform::vk::F1 && virtualKey <= platform::vk::F10) return virtualKey - platform::vk::F1;
  // For T, 0x54 - 0x41 + 10 = 29; toggleKeyCode(29) turns this back into 0x54.
  if (virtualKey >= VkA && virtualKey <= VkZ) return virtualKey - VkA + FirstLetterIndex;
  if (virtualKey == platform::vk::Oem3) return LastIndex;
  return NoItem;
}

// An index outside 0 to 36, NoItem included, returns the caller's code.
int toggleKeyCode(int index, int unchanged) {
  if (index >= 0 && index < FirstLetterIndex) return platform::vk::F1 + index;
  if (index >= FirstLetterIndex && index < LastIndex) return VkA + index - FirstLetterIndex;
  if (index == LastIndex) return platform::vk::Oem3;
  return unchanged;
}

// Takes the modifiers from the signs, then strips the parenthesis and braces to find the name in
// the list. For "+({F3})" the plus sets Shift, the text after the parenthesis is "{F3})", and the
// braces leave "F3", index 2. The comparison is case-sensitive, and an unlisted name leaves the
// key at NoItem.
PasteKeyChoice pasteKeyChoice(std::string_view keys) {
  PasteKeyChoice choice;
  for (std::size_t i = 0; i < ModifierSigns.size(); ++i)
    choice.modifiers[i] = keys.find(ModifierSigns[i]) != std::string_view::npos;
  const std::size_t open = keys.find('(');
  std::string_view name = open == std::string_view::npos ? keys : keys.substr(open + 1);
  if (name.starts_with('{')) {
    name = name.substr(1, name.find('}') - 1);  // npos - 1 stays past the end: up to the end
    // The notation spells the key INSERT while the list shows INS; pasteKeysFor() makes the
    // opposite change.
    if (name == "INSERT") name = "INS";
  } else {
    // Without a closing parenthesis the whole rest is the name, so a bare "V" works as well as
    // "^(V)".
    name = name.substr(0, name.find(')'));
  }
  const auto& items = pasteKeyItems();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] == name) choice.key = static_cast<int>(i);
  return choice;
}

// Inverse of pasteKeyChoice(). Ctrl with index 31 gives "^(V)", as 'A' + 31 - 10 is V; index 36
// without modifiers gives "{INSERT}".
std::string pasteKeysFor(const Modifiers& modifiers, int index) {
  if (index < 0 || index > LastIndex) return {};
  std::string keys;
  for (std::size_t i = 0; i < ModifierSigns.size(); ++i)
    if (modifiers[i]) keys += ModifierSigns[i];
  // Decided before the parenthesis is added, while keys holds nothing but modifier signs.
  const bool grouped = !keys.empty();
  if (grouped) keys += '(';
  if (index == LastIndex)
    keys += "{INSERT}";
  else if (index < FirstLetterIndex)
    keys += "{F" + std::to_string(index + 1) + "}";
  else
    keys += static_cast<char>('A' + index - FirstLetterIndex);
  if (grouped) keys += ')';
  return keys;
}

TransferControls transferControlsFor(int mode) {
  return {.pasteKey = mode == settings::TransferClipboard, .transferChecks = mode != settings::TransferNone};
}

EnvironmentValues environmentValues(const settings::Settings& s) {
  const PasteKeyChoice paste = pasteKeyChoice(s.pasteKeys);
  return {.keyboardType = s.keyboardType,
          .toggleModifiers = modifiersOfMask(s.toggleShiftMask),
          .toggleKey = toggleKeyIndex(s.toggleKeyCode),
          .transferMode = s.transferMode,
          .autoTransfer = s.autoTransfer,
          .eraseOriginal = s.eraseOriginal,
          .pasteModifiers = paste.modifiers,
          .pasteKey = paste.key,
          .thaiWordWrap = s.thaiWordWrap,
          .useThaiTrueType = s.useThaiTrueType,
          .redrawAlways = s.redrawAlways};
}

void storeEnvironmentValues(const EnvironmentValues& v, settings::Settings& s) {
  s.keyboardType = static_cast<int16_t>(v.keyboardType);
  s.transferMode = static_cast<int16_t>(v.transferMode);
  // In other modes, or with no key selected, the stored notation is kept. Without the NoItem test,
  // pasteKeysFor() would replace it with an empty string.
  if (v.transferMode == settings::TransferClipboard && v.pasteKey != NoItem)
    s.pasteKeys = pasteKeysFor(v.pasteModifiers, v.pasteKey);
  s.autoTransfer = v.autoTransfer;
  s.eraseOriginal = v.eraseOriginal;
  s.toggleShiftMask = static_cast<int16_t>(maskOf(v.toggleModifiers));
  // The current code is passed as the fallback, so a toggle key that the list cannot show survives
  // OK unless another item is selected.
  s.toggleKeyCode = static_cast<int16_t>(toggleKeyCode(v.toggleKey, s.toggleKeyCode));
  s.useThaiTrueType = v.useThaiTrueType;
  s.thaiWordWrap = v.thaiWordWrap;
  s.redrawAlways = v.redrawAlways;
}

}  // namespace koraven::options
