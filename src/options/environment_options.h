// The environment options as the options dialog shows them, to and from the settings.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"

namespace koraven::options {

// The Shift, Ctrl and Alt check boxes of one key.
using Modifiers = std::array<bool, 3>;
inline constexpr int NoItem = -1;  // no list item selected

// What the dialog's controls hold.
struct EnvironmentValues {
  int keyboardType = 0;        // opKbd: 0 DOS/V 101, 1 DOS/V 106, 2 NEC PC-9801
  Modifiers toggleModifiers{};
  int toggleKey = NoItem;      // KeyCombo index
  int transferMode = 0;        // opTransferMode: none, as keystrokes, via the clipboard
  bool autoTransfer = false;
  bool eraseOriginal = false;
  Modifiers pasteModifiers{};
  int pasteKey = NoItem;       // PasteCombo index
  bool thaiWordWrap = false;
  bool useThaiTrueType = false;
  bool redrawAlways = false;
  bool operator==(const EnvironmentValues&) const = default;
};

// KeyCombo: F1 ... F10, A ... Z, the backquote. PasteCombo: F1 ... F10, A ... Z, INS.
const std::vector<std::string>& toggleKeyItems();
const std::vector<std::string>& pasteKeyItems();

// The KeyCombo index of a toggle key's virtual-key code, NoItem for another code; and back,
// the code unchanged for NoItem.
int toggleKeyIndex(int virtualKey);
int toggleKeyCode(int index, int unchanged);

// The paste key's modifiers and PasteCombo index read from its keystroke notation ("^(V)",
// "{INSERT}", "+({F3})"); NoItem when the name is not in the list.
struct PasteKeyChoice {
  Modifiers modifiers{};
  int key = NoItem;
};
PasteKeyChoice pasteKeyChoice(std::string_view pasteKeys);
// The notation of a choice: modifiers, then the key in parentheses when there are modifiers.
// Empty for NoItem.
std::string pasteKeysFor(const Modifiers& modifiers, int index);

// Which transfer controls a mode enables: the paste-key controls only via the clipboard, the
// automatic-transfer and erase check boxes in every mode but none.
struct TransferControls {
  bool pasteKey = false;
  bool transferChecks = false;
};
TransferControls transferControlsFor(int mode);

EnvironmentValues environmentValues(const settings::Settings& settings);
// The values into the settings, as OK stores them; the paste key only via the clipboard, and
// only when a key is chosen.
void storeEnvironmentValues(const EnvironmentValues& values, settings::Settings& settings);

}  // namespace koraven::options
