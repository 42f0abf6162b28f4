// Shift-JIS (CP932) bytes as widget characters, for text boxes under a Far-East font.
#include "platform/qt/far_east_codec.h"

#include <unicode/ucnv.h>

#include "charset/byte_class.h"
#include "platform/display_codec.h"

namespace koraven::platform::qt {
namespace {

constexpr char16_t kHalfWidthKatakana = 0xFF61;  // byte 0xA1

bool isTrailByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

}  // namespace

const FarEastCodec& FarEastCodec::instance() {
  static const FarEastCodec codec;
  return codec;
}

FarEastCodec::FarEastCodec() : charOfPair_(0x10000, 0), pairOfChar_(0x10000, 0) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* cnv = ucnv_open("windows-932", &status);
  if (U_FAILURE(status)) {
    status = U_ZERO_ERROR;
    cnv = ucnv_open("ibm-943_P15A-2003", &status);
  }
  if (U_FAILURE(status)) return;  // no pairs: every byte is shown on its own and still survives
  ucnv_setToUCallBack(cnv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  ucnv_setFromUCallBack(cnv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  for (int lead = 0; lead <= 0xFF; ++lead) {
    if (!charset::isLeadByte(static_cast<unsigned char>(lead), charset::FontMode::FarEast)) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (!isTrailByte(static_cast<unsigned char>(trail))) continue;
      const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      UChar u[4];
      status = U_ZERO_ERROR;
      ucnv_reset(cnv);
      const int n = ucnv_toUChars(cnv, u, 4, in, 2, &status);
      if (U_FAILURE(status) || n != 1 || (u[0] >= 0xD800 && u[0] <= 0xDFFF)) continue;
      // A character a single byte already stands for would make two spellings of one text.
      if (byteOfChar(u[0]) >= 0) continue;
      char back[4];
      status = U_ZERO_ERROR;
      ucnv_reset(cnv);
      const int m = ucnv_fromUChars(cnv, back, 4, u, 1, &status);
      // Duplicate codes (the NEC and IBM rows) map to one character; keep the one it maps back to.
      if (U_FAILURE(status) || m != 2 || back[0] != in[0] || back[1] != in[1]) continue;
      const auto pair = static_cast<std::uint16_t>(lead * 256 + trail);
      charOfPair_[pair] = u[0];
      pairOfChar_[u[0]] = pair;
    }
  }
  ucnv_close(cnv);
}

char16_t FarEastCodec::charOfByte(unsigned char b) const {
  if (b >= 0xA1 && b <= 0xDF) return static_cast<char16_t>(kHalfWidthKatakana + (b - 0xA1));
  return displayCharOfByte(b);
}

int FarEastCodec::byteOfChar(char16_t c) const {
  if (c >= kHalfWidthKatakana && c <= kHalfWidthKatakana + (0xDF - 0xA1)) return c - kHalfWidthKatakana + 0xA1;
  const int b = byteOfDisplayChar(c);
  return (b >= 0xA1 && b <= 0xDF) ? -1 : b;  // those bytes are katakana here
}

char16_t FarEastCodec::charOfPair(unsigned char lead, unsigned char trail) const {
  return charOfPair_[lead * 256 + trail];
}

std::uint16_t FarEastCodec::pairOfChar(char16_t c) const { return pairOfChar_[c]; }

}  // namespace koraven::platform::qt
