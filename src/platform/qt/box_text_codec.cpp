// Bytes to widget text and back for a byte text box, one-byte or Far-East (Shift-JIS).
#include "platform/qt/box_text_codec.h"

#include "charset/byte_class.h"
#include "charset/unicode_text.h"
#include "platform/display_codec.h"
#include "platform/qt/far_east_codec.h"

namespace koraven::platform::qt {
namespace {

// A lead byte is first tried together with the byte after it, and both are consumed only if the
// pair maps to a character. Otherwise the lead byte is decoded alone and the next byte gets its
// own turn, so a lead byte cut off at the end of the input still yields one character.
QString farEastDecode(std::string_view bytes, bool lineBreaks) {
  const FarEastCodec& fe = FarEastCodec::instance();
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    // Only a full CR LF folds into one newline; a lone CR or LF goes on to the single-byte lookup
    // below.
    if (lineBreaks && b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      out += u'\n';
      ++i;
      continue;
    }
    if (charset::isLeadByte(b, charset::FontMode::FarEast) && i + 1 < bytes.size()) {
      const char16_t c = fe.charOfPair(b, static_cast<unsigned char>(bytes[i + 1]));
      if (c != 0) {
        out += QChar(c);
        ++i;
        continue;
      }
    }
    out += QChar(fe.charOfByte(b));
  }
  return out;
}

bool isLineEnd(QChar c) { return c == u'\n' || c == QChar(BoxTextCodec::kBlockSeparator); }

}  // namespace

QString BoxTextCodec::decode(std::string_view bytes, bool lineBreaks) const {
  if (farEast_) return farEastDecode(bytes, lineBreaks);
  return QString::fromStdU16String(bytesToDisplay(bytes, lineBreaks));
}

// Returns how many bytes of out were set; out[1] stays uninitialised when that is 1. The one-byte
// form wins over a pair, and a character with neither becomes '?'.
int BoxTextCodec::bytesOf(QChar c, unsigned char (&out)[2]) const {
  if (farEast_) {
    const FarEastCodec& fe = FarEastCodec::instance();
    if (const int b = fe.byteOfChar(c.unicode()); b >= 0) {
      out[0] = static_cast<unsigned char>(b);
    } else if (const auto pair = fe.pairOfChar(c.unicode()); pair != 0) {
      // The pair holds its lead byte in the high half: 0x82A0 is stored as 0x82, 0xA0.
      out[0] = static_cast<unsigned char>(pair >> 8);
      out[1] = static_cast<unsigned char>(pair & 0xFF);
      return 2;
    } else {
      out[0] = '?';
    }
    return 1;
  }
  const int b = byteOfDisplayChar(c.unicode());
  out[0] = b >= 0 ? static_cast<unsigned char>(b) : '?';
  return 1;
}

void BoxTextCodec::appendBytes(QChar c, std::string& out) const {
  unsigned char bytes[2];
  out.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(bytesOf(c, bytes)));
}

// Has to agree with bytesOf, including one byte for the '?' substitute. Line ends get no special
// case here, although encode writes CR LF for them.
int BoxTextCodec::byteLength(QChar c) const {
  if (!farEast_) return 1;
  const FarEastCodec& fe = FarEastCodec::instance();
  return fe.byteOfChar(c.unicode()) < 0 && fe.pairOfChar(c.unicode()) != 0 ? 2 : 1;
}

// Mirrors the pairing tests of farEastDecode. The answer holds only if first begins a character,
// since a trail byte can have the value of a lead byte.
bool BoxTextCodec::joins(unsigned char first, unsigned char second, bool lineBreaks) const {
  if (lineBreaks && first == '\r' && second == '\n') return true;
  return farEast_ && charset::isLeadByte(first, charset::FontMode::FarEast) &&
         FarEastCodec::instance().charOfPair(first, second) != 0;
}

// A test on one byte alone: false rules a join out, true still needs joins to decide.
bool BoxTextCodec::mayJoinNext(unsigned char first, bool lineBreaks) const {
  return (lineBreaks && first == '\r') || (farEast_ && charset::isLeadByte(first, charset::FontMode::FarEast));
}

bool BoxTextCodec::mayJoinPrevious(unsigned char second, bool lineBreaks) const {
  return (lineBreaks && second == '\n') || (farEast_ && second >= 0x40);  // no trail byte is lower
}

std::string BoxTextCodec::encode(QStringView text) const {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()) * (farEast_ ? 2 : 1));
  for (const QChar c : text) {
    if (isLineEnd(c)) {
      out += "\r\n";
    } else {
      appendBytes(c, out);
    }
  }
  return out;
}

QString BoxTextCodec::toUnicode(std::string_view bytes) const {
  if (farEast_) return farEastDecode(bytes, true);
  return QString::fromStdU16String(charset::bytesToUnicode(bytes));
}

// Any line-break form becomes CR LF, and a CR LF in the input counts once: "a\r\nb" gives four
// bytes, not six.
std::string BoxTextCodec::fromUnicode(QStringView text) const {
  if (!farEast_) {
    return charset::unicodeToBytes(std::u16string_view(text.utf16(), static_cast<std::size_t>(text.size())));
  }
  std::string out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      out += "\r\n";
    } else if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
      out += static_cast<char>(c.unicode());
    } else {
      // Skipping the low surrogate makes the two halves convert once, through the high one,
      // instead of twice.
      if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
      appendBytes(c, out);
    }
  }
  return out;
}

// A result above 0xFF is a byte pair, and 0 means the character cannot be typed.
int BoxTextCodec::typedCode(QChar c) const {
  const char16_t u = c.unicode();
  if (u >= 0x20 && u <= 0x7E) return u;
  if (farEast_) {
    const FarEastCodec& fe = FarEastCodec::instance();
    if (u >= 0xFF61 && u <= 0xFF9F) return fe.byteOfChar(u);
    return fe.pairOfChar(u);
  }
  // Thai letters and the positional forms; control symbols and undefined bytes are not typed.
  if ((u >= 0x0E01 && u <= 0x0E5B) || (u >= 0xF700 && u <= 0xF71A)) {
    const int b = byteOfDisplayChar(u);
    // Folds the negative "no such byte" result into 0.
    return b > 0 ? b : 0;
  }
  return 0;
}

// Splits a code as typedCode forms it: 0x82A0 gives two bytes, 0x41 one. Code 0 would give a NUL
// byte, so it must be ruled out beforehand.
std::string BoxTextCodec::bytesOfCode(int code) {
  if (code > 0xFF) return {static_cast<char>((code >> 8) & 0xFF), static_cast<char>(code & 0xFF)};
  return std::string(1, static_cast<char>(code));
}

}  // namespace koraven::platform::qt
