// A recovery copy's file: everything the document needs comes back exactly, and a file that is
// not one whole copy is told apart.
#include "document/recovery_copy.h"

#include <gtest/gtest.h>

#include <string>

namespace koraven::document {
namespace {

using namespace std::string_literals;

// The damaged cases below search for what this copy writes: its 19-byte name gives "name 19", its
// time, 14:03:25 UTC on 6 May 2024, starts with a 1, and the format left at its default gives
// "tis-620".
RecoveryCopy plainCopy() {
  return {.fileName = "/home/user/memo.txt",
          .keptAt = std::chrono::system_clock::time_point(std::chrono::seconds(1715004205)),
          .text = "\xA1\xD4\r\n"};
}

std::string everyByte() {
  std::string bytes;
  // The counter is an int because a char could never reach 256 and the loop would not end.
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

TEST(RecoveryCopy, EverythingComesBackExactly) {
  const struct {
    const char* what;
    RecoveryCopy copy;
  } cases[] = {
      {"a plain TIS-620 document", plainCopy()},
      {"UTF-8 with lone LF and a byte-order mark, held in the Thai TrueType set",
       [] {
         RecoveryCopy c = plainCopy();
         c.format = {TextEncoding::Utf8, LineEnds::Lf, true};
         c.heldInThaiTrueType = true;
         return c;
       }()},
      {"from a CU-Writer document, with its file's stamp",
       [] {
         RecoveryCopy c = plainCopy();
         c.fileName = "/home/user/LETTER.DOC";
         c.fromDoc = true;
         // The nanoseconds need more digits than a double holds, and the inode, 2147483648, is one
         // past the largest signed 32-bit number, so a narrower type on the way would change them.
         c.diskStamp = platform::DiskStamp{.size = 32000, .modifiedNs = 1'700'000'000'999'999'999, .device = 66306, .inode = 1u << 31};
         return c;
       }()},
      {"untitled and empty", [] {
         RecoveryCopy c = plainCopy();
         c.fileName = "(無題)";
         c.text.clear();
         return c;
       }()},
      // Any byte may stand in a name or the text: line breaks and NULs end nothing.
      {"every byte in the name and the text", [] {
         RecoveryCopy c = plainCopy();
         // The s suffix keeps the NUL and what follows it. The tail looks like a header line, so
         // only the byte count can tell where the name ends.
         c.fileName = "/tmp/odd\nname\rwith\0nul"s + "\nname 3\n";
         c.text = everyByte() + "\ntext 5\n" + everyByte();
         return c;
       }()},
      {"before 1970", [] {
         RecoveryCopy c = plainCopy();
         // One day before the epoch makes the count negative, so the sign has to survive.
         c.keptAt = std::chrono::system_clock::time_point(std::chrono::seconds(-86400));
         return c;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<RecoveryCopy> back = readRecoveryCopy(recoveryCopyBytes(c.copy));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, c.copy);
  }
}

TEST(RecoveryCopy, OnlyAWholeCopyIsRead) {
  // Must read back before it is damaged, or the cases below could be refused for some other
  // reason.
  const std::string whole = recoveryCopyBytes(plainCopy());
  ASSERT_TRUE(readRecoveryCopy(whole));
  const struct {
    const char* what;
    std::string bytes;
  } damaged[] = {
      {"empty", ""},
      {"another kind of file", "[GeneralOptions]\r\nKeyboardType=101\r\n"},
      {"a later form", "Koraven recovery copy 2" + whole.substr(whole.find('\n'))},
      {"cut short in the text", whole.substr(0, whole.size() - 1)},
      {"cut short in the header", whole.substr(0, whole.find("held"))},
      {"more after the text", whole + "x"},
      {"a counted name longer than the file", [&] {
         // If the searched words were gone, replace would throw on npos, so the case cannot pass
         // with an undamaged copy.
         std::string b = whole;
         b.replace(b.find("name 19"), 7, "name 99999");
         return b;
       }()},
      {"an unknown word", [&] {
         std::string b = whole;
         b.replace(b.find("tis-620"), 7, "tis-999");
         return b;
       }()},
      {"a number that is not one", [&] {
         std::string b = whole;
         b.replace(b.find("kept 1"), 6, "kept x");
         return b;
       }()},
      {"a zero byte in the header", [&] {
         std::string b = whole;
         // Overwrites the "i" in place, so the length and the counts still agree.
         b[b.find("origin") + 2] = '\0';
         return b;
       }()},
  };
  for (const auto& d : damaged) {
    SCOPED_TRACE(d.what);
    EXPECT_FALSE(readRecoveryCopy(d.bytes));
  }
}

}  // namespace
}  // namespace koraven::document
