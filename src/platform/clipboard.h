// The system clipboard as byte text: our exact bytes for ourselves, Unicode for other programs.
#pragma once

#include <string>
#include <string_view>

namespace koraven::platform {

// How clipboard bytes are offered to, and read back from, other programs' Unicode text.
enum class ClipboardText {
  Thai,      // TIS-620 and the Thai TrueType variant codes as Thai characters
  ShiftJis,  // the bytes of a Far-East edit font, as Japanese text
  Latin1,    // Lumaset code: each byte as the Latin-1 character of its value
};

class Clipboard {
 public:
  Clipboard() = default;
  Clipboard(const Clipboard&) = delete;
  Clipboard& operator=(const Clipboard&) = delete;
  virtual ~Clipboard() = default;

  // The clipboard's plain text as bytes: the exact bytes when one of our windows put them there,
  // otherwise the other program's text converted as `as` says (line ends become CR LF, a
  // character with no byte "?"). Empty when the clipboard holds no text.
  virtual std::string bytes(ClipboardText as) = 0;
  // Puts bytes on the clipboard, with their rendering as `as` says for other programs; an
  // empty text is a text too, and replaces what was there.
  virtual void setBytes(std::string_view bytes, ClipboardText as) = 0;
};

}  // namespace koraven::platform
