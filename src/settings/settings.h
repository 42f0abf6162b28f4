// The program-wide settings variables that KORAVEN.INI stores.
#pragma once

#include <cstdint>
#include <string>

namespace koraven::settings {

// A font as the page layout keeps it. name holds at most 40 characters, trimmed.
struct FontSpec {
  std::string name;
  int16_t size = 0;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const FontSpec&) const = default;
};

struct PageMargins {  // millimetres
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const PageMargins&) const = default;
};

enum TransferModes : int16_t { TransferNone = 0, TransferKeystrokes = 1, TransferClipboard = 2 };

struct Settings {
  int16_t keyboardType = 0;        // 0 DOS/V 101, 1 DOS/V 106, 2 NEC PC-9801
  int16_t toggleKeyCode = 0x79;    // virtual-key code of the Thai/English toggle key
  int16_t toggleShiftMask = 0;     // 1 Shift, 2 Ctrl, 4 Alt
  bool useThaiTrueType = true;
  bool thaiWordWrap = true;
  bool redrawAlways = false;
  int16_t transferMode = TransferNone;
  std::string pasteKeys = "^(V)";  // keystroke notation
  bool autoTransfer = true;
  bool eraseOriginal = true;
  std::string headerText, footerText;
  FontSpec headerFont, footerFont;
  PageMargins margins;
  int16_t gutter = 0;              // millimetres
  float lineSpace = 0, paragraphSpace = 0;
  float previewZoom = 0.5f;        // 1, 0.5 or 0.25
};

}  // namespace koraven::settings
