// How a document's file holds its text: the encoding and the line ends found on reading.
#include "document/file_format.h"

#include <algorithm>

#include "charset/thai_unicode.h"

namespace koraven::document {
namespace {

constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool isTextByte(unsigned char b) { return b == '\t' || b == '\r' || b == '\n' || (b >= 0x20 && b <= 0x7E); }
bool isThaiByte(unsigned char b) { return b >= 0xA1; }  // after decoding only TIS-620 Thai is left

std::string replaced(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t pos = 0;;) {
    const std::size_t hit = text.find(from, pos);
    out.append(text.substr(pos, hit - pos));
    if (hit == std::string_view::npos) return out;
    out.append(to);
    pos = hit + from.size();
  }
}

std::size_t countOf(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t pos = text.find(what); pos != std::string_view::npos; pos = text.find(what, pos + what.size())) ++n;
  return n;
}

// Valid UTF-8 that reads as TIS-620 text and writes back byte for byte; with needThai, it must
// also hold a Thai character.
bool readsAsTis620(std::string_view bytes, bool needThai) {
  // Pure ASCII is TIS-620 as it stands; without a byte above 0x7F there is nothing to decode.
  const bool ascii =
      std::none_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  if (ascii) return !needThai && std::all_of(bytes.begin(), bytes.end(), [](char c) { return isTextByte(c); });
  std::size_t unmapped = 0;
  const std::string tis = charset::utf8ToThaiBytes(bytes, &unmapped);
  if (unmapped != 0) return false;
  bool thai = false;
  for (const char c : tis) {
    const auto b = static_cast<unsigned char>(c);
    if (isThaiByte(b)) thai = true;
    else if (!isTextByte(b)) return false;
  }
  // The positional forms decode to their base character and would not come back; the same
  // conversion back must give the very bytes read, so a save changes nothing the user did not.
  return (thai || !needThai) && charset::thaiBytesToUtf8(tis) == bytes;
}

}  // namespace

bool isThaiUtf8(std::string_view bytes) { return readsAsTis620(bytes, true); }

FileFormat recogniseFormat(std::string_view fileBytes, bool thaiProcessing) {
  FileFormat format;
  if (thaiProcessing) {
    if (fileBytes.starts_with(ByteOrderMark) && readsAsTis620(fileBytes.substr(ByteOrderMark.size()), false)) {
      format.encoding = TextEncoding::Utf8;
      format.byteOrderMark = true;
    } else if (isThaiUtf8(fileBytes)) {
      format.encoding = TextEncoding::Utf8;
    }
  }
  if (fileBytes.find('\r') == std::string_view::npos && fileBytes.find('\n') != std::string_view::npos)
    format.lineEnds = LineEnds::Lf;
  return format;
}

std::string toEditText(std::string fileBytes, FileFormat format) {
  if (format.byteOrderMark && std::string_view(fileBytes).starts_with(ByteOrderMark))
    fileBytes.erase(0, ByteOrderMark.size());
  if (format.encoding == TextEncoding::Utf8) fileBytes = charset::utf8ToThaiBytes(fileBytes);
  if (format.lineEnds == LineEnds::Lf) fileBytes = replaced(fileBytes, "\n", "\r\n");
  return fileBytes;
}

std::string toFileBytes(std::string editText, FileFormat format, std::size_t* unmapped) {
  *unmapped = 0;
  if (format.lineEnds == LineEnds::Lf) editText = replaced(editText, "\r\n", "\n");
  if (format.encoding == TextEncoding::Utf8) {
    editText = charset::thaiBytesToUtf8(editText);
    *unmapped = countOf(editText, ReplacementCharacter);
    if (format.byteOrderMark) editText.insert(0, ByteOrderMark);
  }
  return editText;
}

platform::FileLengthRule fileLengthRule(FileFormat format, std::size_t limit) {
  platform::FileLengthRule rule;
  rule.limit = static_cast<std::int64_t>(limit);
  if (format.lineEnds == LineEnds::Lf) rule.lineBreakLength = 1;
  if (format.encoding == TextEncoding::Utf8) {
    for (int b = 0; b < 256; ++b)
      rule.byteLength[static_cast<std::size_t>(b)] =
          static_cast<std::uint8_t>(charset::thaiBytesToUtf8(std::string(1, static_cast<char>(b))).size());
    if (format.byteOrderMark) rule.fixedLength = static_cast<std::int64_t>(ByteOrderMark.size());
  }
  return rule;
}

bool isCuWriterName(std::string_view path) {
  if (path.size() < 4) return false;
  const std::string_view tail = path.substr(path.size() - 4);
  return tail[0] == '.' && (tail[1] == 'D' || tail[1] == 'd') && (tail[2] == 'O' || tail[2] == 'o') &&
         (tail[3] == 'C' || tail[3] == 'c');
}

}  // namespace koraven::document
