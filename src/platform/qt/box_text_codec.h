// Bytes to widget text and back for a byte text box, one-byte or Far-East (Shift-JIS).
#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

namespace koraven::platform::qt {

class BoxTextCodec {
 public:
  // The widget's block separator; CR LF in bytes.
  static constexpr char16_t kBlockSeparator = 0x2029;

  bool farEast() const { return farEast_; }
  void setFarEast(bool on) { farEast_ = on; }

  // The widget text of bytes; with lineBreaks each CR LF is one line break (u'\n').
  QString decode(std::string_view bytes, bool lineBreaks) const;
  // The bytes of widget text; u'\n' and the block separator are CR LF.
  std::string encode(QStringView text) const;
  // The bytes of one character that is not a line break ("?" for one standing for none).
  void appendBytes(QChar c, std::string& out) const;
  // The same into out; returns how many (1 or 2).
  int bytesOf(QChar c, unsigned char (&out)[2]) const;
  int byteLength(QChar c) const;
  // Whether decode reads first followed by second as one character: CR LF as a line break
  // (with lineBreaks), a Far-East double-byte character. The two below are quick tests of
  // one side: false means joins is false whatever the other byte.
  bool joins(unsigned char first, unsigned char second, bool lineBreaks) const;
  bool mayJoinNext(unsigned char first, bool lineBreaks) const;
  bool mayJoinPrevious(unsigned char second, bool lineBreaks) const;

  // The text/plain rendering for other programs, and the bytes of theirs.
  QString toUnicode(std::string_view bytes) const;
  std::string fromUnicode(QStringView text) const;

  // The character code of a typed character: a byte (0x20-0xFF), a Far-East pair as
  // lead * 256 + trail, or 0 when the box cannot hold it.
  int typedCode(QChar c) const;
  static std::string bytesOfCode(int code);

 private:
  bool farEast_ = false;
};

}  // namespace koraven::platform::qt
