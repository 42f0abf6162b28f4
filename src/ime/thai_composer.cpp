// What the system input method does with one key: the editor's key tables and sequence check,
// committing standard Unicode Thai.
#include "ime/thai_composer.h"

#include <string_view>

#include "charset/thai_unicode.h"
#include "platform/text_box.h"
#include "typing/thai_sequence.h"

namespace koraven::ime {
namespace {

constexpr unsigned char kSpace = 0x20;

}  // namespace

ThaiComposer::ThaiComposer() { table_.build(options_.keyboardType); }

void ThaiComposer::setOptions(const settings::TypingOptions& options) {
  options_ = options;
  table_.build(options.keyboardType);
}

KeyAnswer ThaiComposer::key(const ImeKey& key, std::optional<unsigned char> clientBefore) {
  const bool isToggle = key.virtualKey != 0 && key.virtualKey == options_.toggle.code;
  if (key.release) {
    // The toggle key's release belongs to its press, which the client never saw.
    if (isToggle && toggleDown_) {
      toggleDown_ = false;
      return {KeyAnswer::Verdict::Swallow, {}};
    }
    return {};
  }
  // The whole mask must match, so Shift+F10 is not F10 (nor Super+F10).
  if (isToggle && key.shiftMask == options_.toggle.shiftMask && !key.desktopModifier) {
    thaiMode_ = !thaiMode_;
    toggleDown_ = true;
    return {KeyAnswer::Verdict::Swallow, {}};
  }
  switch (key.kind) {
    case ImeKey::Kind::Modifier:
      return {};
    case ImeKey::Kind::BackSpace:
      if (key.shiftMask == 0 && !typed_.empty()) {
        typed_.takeBack();
      } else {
        caretMoved();
      }
      return {};
    case ImeKey::Kind::Character:
      // Ctrl, Alt or Super with a character is a shortcut: it may paste, select or move anything.
      if ((key.shiftMask & (platform::shiftmask::Ctrl | platform::shiftmask::Alt)) == 0 &&
          !key.desktopModifier) {
        return character(key, clientBefore);
      }
      [[fallthrough]];
    case ImeKey::Kind::Other:
      caretMoved();
      return {};
  }
  return {};
}

KeyAnswer ThaiComposer::character(const ImeKey& key, std::optional<unsigned char> clientBefore) {
  if (!thaiMode_) {
    // The client types it as its own layout gives it.
    typed_.add(static_cast<unsigned char>(key.charCode));
    return {};
  }
  const bool keyCharacter = key.charCode <= 0x7F;
  const unsigned char typed =
      keyCharacter ? typing::thaiCharacterOfKey(table_, options_.keyboardType, key.charCode,
                                                (key.shiftMask & platform::shiftmask::Shift) != 0)
                   : static_cast<unsigned char>(key.charCode);
  if (typing::isInvalidSequence(typed, previous(clientBefore))) {
    return {KeyAnswer::Verdict::Refuse, {}};
  }
  typed_.add(typed);
  const char byte = static_cast<char>(typed);
  return {KeyAnswer::Verdict::Commit, charset::thaiBytesToUtf8(std::string_view(&byte, 1))};
}

unsigned char ThaiComposer::previous(std::optional<unsigned char> clientBefore) const {
  if (!typed_.empty()) return typed_.last();
  // Where nothing is known, as at the start of a text: a mark may be written on its own.
  return clientBefore.value_or(kSpace);
}

}  // namespace koraven::ime
