// Which files are Thai UTF-8 or lone-LF text, and how their bytes become edit text and back.
#include "document/file_format.h"

#include <gtest/gtest.h>

#include <string>

#include "document/batch_convert.h"
#include "support/temp_folder.h"

namespace koraven::document {
namespace {

using enum TextEncoding;
using enum LineEnds;

// "ภาษาไทย" in UTF-8 and in TIS-620.
const std::string ThaiUtf8 = "\xE0\xB8\xA0\xE0\xB8\xB2\xE0\xB8\xA9\xE0\xB8\xB2\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2";
// The same seven characters as ThaiUtf8, one byte each instead of three. A Thai code point U+0Exx
// stands at byte 0xA0 + xx, so U+0E20 (E0 B8 A0) is 0xC0 here.
const std::string ThaiTis = "\xC0\xD2\xC9\xD2\xE4\xB7\xC2";

// At least one Thai character is needed, so ASCII and empty text answer false. Most refused rows
// start with valid Thai, so the piece appended after it is what turns the answer. U+0E3B stands
// alone because its place, 0xDB, falls in a gap of the Thai byte range.
TEST(ThaiUtf8, OnlyTextThatReadsAsTisAndWritesBackTheSame) {
  const struct {
    const char* what;
    std::string bytes;
    bool thaiUtf8;
  } cases[] = {
      {"Thai with ASCII, TAB and both line ends", "Thai:\t" + ThaiUtf8 + "\r\n" + ThaiUtf8 + "\n", true},
      {"the last Thai digit and the baht sign", "\xE0\xB9\x99\xE0\xB8\xBF", true},
      {"ASCII only: TIS-620 as it stands", "plain text\r\n", false},
      {"empty", "", false},
      {"the same text in TIS-620", ThaiTis, false},
      {"a Latin-1 letter TIS-620 lacks", ThaiUtf8 + "caf\xC3\xA9", false},
      {"Japanese", ThaiUtf8 + "\xE6\x97\xA5", false},
      {"a positional form, which would come back as its base", ThaiUtf8 + "\xEF\x9C\x8A", false},
      {"a code point between the Thai blocks (U+0E3B)", "\xE0\xB8\xBB", false},
      {"a byte-order mark", "\xEF\xBB\xBF" + ThaiUtf8, false},
      {"a NUL", ThaiUtf8 + std::string(1, '\0'), false},
      {"another control code", ThaiUtf8 + "\x1A", false},
      {"a sequence cut short", ThaiUtf8 + "\xE0\xB8", false},
      {"an overlong form of ASCII", ThaiUtf8 + "\xC1\x81", false},
      {"a lone continuation byte", ThaiUtf8 + "\x81", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(isThaiUtf8(c.bytes), c.thaiUtf8);
  }
}

// Lone-LF form needs an LF and no CR at all: one CR among LFs, or no line break, gives CrLf. The
// encoding is decided separately, so a Far-East font rules out UTF-8 but still lets LF be
// recognised. A byte-order mark makes even ASCII UTF-8, yet if the rest cannot be Thai text the
// mark counts as ordinary bytes.
TEST(FileFormat, RecognisedFromTheBytes) {
  const struct {
    const char* what;
    std::string bytes;
    bool thaiProcessing;
    // Rows that give two values expect no byte-order mark.
    FileFormat format;
  } cases[] = {
      {"TIS-620 with CR LF", ThaiTis + "\r\n", true, {Tis620, CrLf}},
      {"TIS-620 with LF", ThaiTis + "\n" + ThaiTis + "\n", true, {Tis620, Lf}},
      {"UTF-8 with CR LF", ThaiUtf8 + "\r\n", true, {Utf8, CrLf}},
      {"UTF-8 with LF", ThaiUtf8 + "\n", true, {Utf8, Lf}},
      {"UTF-8 under a Far-East font", ThaiUtf8 + "\n", false, {Tis620, Lf}},
      {"one CR among the LFs", "a\nb\rc\n", true, {Tis620, CrLf}},
      {"only CRs", "\r\r\r", true, {Tis620, CrLf}},
      {"only LFs", "\n\n\n", true, {Tis620, Lf}},
      {"no line break at all", ThaiUtf8, true, {Utf8, CrLf}},
      {"empty", "", true, {Tis620, CrLf}},
      {"a byte-order mark before Thai", "\xEF\xBB\xBF" + ThaiUtf8 + "\r\n", true, {Utf8, CrLf, true}},
      {"a byte-order mark before ASCII with LF", "\xEF\xBB\xBFplain\n", true, {Utf8, Lf, true}},
      {"a byte-order mark alone", "\xEF\xBB\xBF", true, {Utf8, CrLf, true}},
      {"a byte-order mark before Japanese stays bytes", "\xEF\xBB\xBF\xE6\x97\xA5\n", true, {Tis620, Lf}},
      {"a byte-order mark before TIS-620 stays bytes", "\xEF\xBB\xBF" + ThaiTis, true, {Tis620, CrLf}},
      {"a byte-order mark under a Far-East font", "\xEF\xBB\xBF" + ThaiUtf8, false, {Tis620, CrLf}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(recogniseFormat(c.bytes, c.thaiProcessing), c.format);
  }
}

// Line ends are expanded for the edit box only in a lone-LF file, so "a\0\nb\0" grows from 5 bytes
// to 6. A file with mixed ends is taken as CrLf and passes through untouched, which is what lets
// it come back identical.
TEST(FileFormat, EditTextAndBackGiveTheFileItsBytes) {
  const struct {
    const char* what;
    std::string file;
    std::string editText;
  } cases[] = {
      {"UTF-8 with LF", ThaiUtf8 + "\n\nx\n", ThaiTis + "\r\n\r\nx\r\n"},
      {"UTF-8 with CR LF", ThaiUtf8 + "\r\n", ThaiTis + "\r\n"},
      {"TIS-620 with LF and NULs", std::string("a\0\nb\0", 5), std::string("a\0\r\nb\0", 6)},
      {"only LFs", "\n\n", "\r\n\r\n"},
      {"only CRs", "\r\r", "\r\r"},
      {"mixed line ends stay bytes", "a\r\nb\nc\r", "a\r\nb\nc\r"},
      {"a byte-order mark stays out of the text", "\xEF\xBB\xBF" + ThaiUtf8 + "\n", ThaiTis + "\r\n"},
      {"a byte-order mark before ASCII", "\xEF\xBB\xBF" "ab\r\n", "ab\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The format found on reading has to be kept for writing: the edit text no longer shows
    // whether its CR LF was an LF or whether a mark stood in front.
    const FileFormat format = recogniseFormat(c.file, true);
    const std::string editText = toEditText(c.file, format);
    EXPECT_EQ(editText, c.editText);
    // Starts at a wrong value to prove that toFileBytes sets the count even when it is zero.
    std::size_t unmapped = 99;
    EXPECT_EQ(toFileBytes(editText, format, &unmapped), c.file);
    EXPECT_EQ(unmapped, 0u);
  }
}

TEST(FileFormat, EveryByteSurvivesAsTis620) {
  std::string all;
  // The counter is an int because an unsigned char would wrap before reaching 256. The result
  // holds both LF and CR, and 0x80 follows 0x7F as a stray continuation byte, so neither lone-LF
  // nor UTF-8 can be recognised.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const FileFormat format = recogniseFormat(all, true);
  EXPECT_EQ(format, (FileFormat{Tis620, CrLf}));
  std::size_t unmapped = 0;
  EXPECT_EQ(toFileBytes(toEditText(all, format), format, &unmapped), all);
}

// 0xBB is the ordinary code of U+0E1B, while 0x81 is a variant of U+0E34, whose own byte is 0xD4.
// Reading the written UTF-8 again would therefore give 0xD4, not 0x81.
TEST(FileFormat, WritingUtf8CountsBytesWithoutACharacter) {
  std::size_t unmapped = 0;
  // Variant codes are their Thai character; 0x85, 0xA0 and 0xFF stand for none.
  EXPECT_EQ(toFileBytes("\xBB\x81\r\n", {Utf8, Lf}, &unmapped), "\xE0\xB8\x9B\xE0\xB8\xB4\n");
  EXPECT_EQ(unmapped, 0u);
  toFileBytes("a\x85 \xA0 \xFF", {Utf8, CrLf}, &unmapped);
  EXPECT_EQ(unmapped, 3u);
  // TIS-620 writes every byte as it stands.
  EXPECT_EQ(toFileBytes("a\x85\xFF", {Tis620, CrLf}, &unmapped), "a\x85\xFF");
  // The count is for one call: it drops from 3 back to 0 rather than adding up.
  EXPECT_EQ(unmapped, 0u);
}

// Opening and saving a Thai UTF-8 file and `--convert from-utf8` / `to-utf8` give the same bytes.
TEST(FileFormat, TheConvertModesAgreeWithOpeningAndSaving) {
  test::TempFolder folder;
  std::string tis = "\t" + ThaiTis + " 123 \xA1\xD4\xE8\xBB\xD4\xE8\xB9\xE9\xD3\r\n";
  // Adds the 87 Thai codes, 0xA1 to 0xDA and 0xDF to 0xFB. The four bytes between them have no
  // character, so they could not make the trip through UTF-8 and back.
  for (int b = 0xA1; b <= 0xFB; ++b)
    if (b <= 0xDA || b >= 0xDF) tis += static_cast<char>(b);
  // The target already exists as an empty file, so to-utf8 has to write over it.
  const std::string utf8 = folder.write("thai.txt", "");
  const std::string back = folder.path("back.txt");
  folder.write("tis.txt", tis);
  // Keeps what the converter prints out of the test's output; the captured text is not checked.
  testing::internal::CaptureStderr();
  ASSERT_EQ(batchConvertMain({"to-utf8", folder.path("tis.txt"), utf8}), 0);
  // Reads what the call before it wrote, so the order of the two matters.
  ASSERT_EQ(batchConvertMain({"from-utf8", utf8, back}), 0);
  testing::internal::GetCapturedStderr();

  const std::string file = test::TempFolder::read(utf8);
  const FileFormat format = recogniseFormat(file, true);
  ASSERT_EQ(format, (FileFormat{Utf8, CrLf}));
  EXPECT_EQ(toEditText(file, format), test::TempFolder::read(back));
  EXPECT_EQ(toEditText(file, format), tis);
  std::size_t unmapped = 0;
  EXPECT_EQ(toFileBytes(tis, format, &unmapped), file);
}

// The length the edit box counts for a text is the length of the file it is saved as, in each
// format: UTF-8 bytes (a variant code as its Thai character), one byte for a line end in a
// lone-LF file, the byte-order mark.
TEST(FileFormat, TheLengthRuleCountsTheFileThatIsWritten) {
  std::string everyByte;
  // CR and LF are left out so that line breaks occur in these texts only as whole CR LF pairs.
  for (int b = 0; b < 256; ++b)
    if (b != '\r' && b != '\n') everyByte += static_cast<char>(b);
  const std::string texts[] = {
      "", "abc", "\xA1\xD4\xE8", "line\r\nline\r\n", "\r\n\r\n\r\n", everyByte, everyByte + "\r\n" + everyByte,
      "\x81\x9B\xBB",  // Thai TrueType variant codes
  };
  const FileFormat formats[] = {
      {Tis620, CrLf, false}, {Tis620, Lf, false}, {Utf8, CrLf, false}, {Utf8, Lf, false}, {Utf8, Lf, true},
  };
  for (const FileFormat& format : formats) {
    // The limit is passed through as given, not reduced for a byte-order mark.
    const platform::FileLengthRule rule = fileLengthRule(format, 32000);
    EXPECT_EQ(rule.limit, 32000);
    for (const std::string& text : texts) {
      SCOPED_TRACE(testing::Message() << "encoding " << static_cast<int>(format.encoding) << ", line ends "
                                      << static_cast<int>(format.lineEnds) << ", mark " << format.byteOrderMark
                                      << ", text of " << text.size());
      std::size_t unmapped = 0;
      const std::string file = toFileBytes(text, format, &unmapped);
      // For "line\r\nline\r\n" the sum is 12 with CrLf, 10 with Lf, and 13 with Lf and a 3-byte
      // mark. Three Thai bytes count as 3 in TIS-620 and 9 in UTF-8. Bytes without a character
      // must also be counted at the length toFileBytes gives them.
      EXPECT_EQ(rule.fixedLength + platform::textLengthByRule(rule, text), static_cast<std::int64_t>(file.size()));
    }
  }
}

// The dot belongs to the ending, so "notedoc" and "doc" do not match while a bare ".doc" does.
// Names shorter than the ending, even an empty one, simply answer false.
TEST(CuWriterName, EndsWithDotDocInAnyCase) {
  const struct {
    const char* path;
    bool doc;
  } cases[] = {
      {"/home/u/NOTE.DOC", true}, {"/home/u/note.doc", true}, {"/home/u/Note.Doc", true},
      {".doc", true},             {"/home/u/note.docx", false}, {"/home/u/note.txt", false},
      {"/home/u/notedoc", false}, {"doc", false},               {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(isCuWriterName(c.path), c.doc);
  }
}

}  // namespace
}  // namespace koraven::document
