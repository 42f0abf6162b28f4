// Clean-up of CU-Writer document bytes: line ends, soft line ends, end mark, foreign codes.
#include "charset/doc_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace koraven::charset {
namespace {

TEST(ConvertDocText, CleansUpAsTheTableSays) {
  struct Case {
    std::string in, out;
  };
  using namespace std::string_literals;
  const Case cases[] = {
      {"a\x8D\x0A" "b\x0D\x0A" "c\x0D" "d\x1A", "ab\x0D\x0A" "cd\x1A"},
      {"", ""},
      {"a\x1A" "b", "ab"},                          // an end mark inside the text goes
      {"\x1A", "\x1A"},
      {"\x0D", ""},                                 // lone CR at the end
      {"\x0A\x0A" "a", "a"},                        // lone LFs
      {"\x0D\x0D\x0A", "\x0D\x0A"},                 // only the CR before the LF stays
      {"\x0D\x0A\x0A", "\x0D\x0A"},
      {"a\x09" "b", "a\x09" "b"},
      {"\x00\x01\x1F\x8D"s, ""},                    // controls and 0x8D go
      {"\x7F\x80\x9F\xA0\xDB\xDE\xFA\xFB\xFF", "         "},
      {"\x8D\x8D\x0A\x0A", ""},                     // consecutive deletions step back each time
      {"\xA1\xDA\xDF\xF9", "\xA1\xDA\xDF\xF9"},     // Thai kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.in));
    std::string text = c.in;
    convertDocText(text);
    EXPECT_EQ(text, c.out);
  }
}

// The clean-up exactly as described: delete in place and look at the same index again.
std::string stepBackReference(std::string t) {
  unsigned char previous = 0;
  for (std::size_t i = 0; i < t.size();) {
    const auto c = static_cast<unsigned char>(t[i]);
    const bool last = i + 1 == t.size();
    bool erase = false;
    if (c == 0x0A) erase = previous != 0x0D;
    else if (c == 0x0D) erase = last || t[i + 1] != '\x0A';
    else if (c == 0x1A) erase = !last;
    else if (c == 0x09 || (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xDA) || (c >= 0xDF && c <= 0xF9)) {}
    else if (c < 0x20 || c == 0x8D) erase = true;
    else t[i] = ' ';
    previous = c;
    if (erase) t.erase(i, 1); else ++i;
  }
  return t;
}

TEST(ConvertDocText, RandomDocumentsMatchStepByStepDeletion) {
  std::mt19937 rng(5);
  const std::string often = "\x0D\x0A\x1A\x8D\x09 a\xA1\xE8";
  for (int round = 0; round < 200; ++round) {
    std::string doc(rng() % 300, ' ');
    for (char& ch : doc) ch = rng() % 2 ? static_cast<char>(rng()) : often[rng() % often.size()];
    SCOPED_TRACE(round);
    std::string text = doc;
    convertDocText(text);
    ASSERT_EQ(text, stepBackReference(doc));
  }
}

// Long documents go thirty-two bytes at a time: long runs of plain text (kept whole) between
// clusters of line ends, soft line ends, controls and codes that become spaces, at every place
// in such a step.
TEST(ConvertDocText, LongDocumentsMatchStepByStepDeletion) {
  std::mt19937 rng(6);
  const std::string often = "\x0D\x0A\x1A\x8D\x0A\x09\x00\x7F\xA0\xFA\xFB\xDB";
  for (int round = 0; round < 40; ++round) {
    std::string doc;
    while (doc.size() < 4000) {
      const std::size_t plain = rng() % 3 == 0 ? rng() % 100 : rng() % 8;
      for (std::size_t i = 0; i < plain; ++i) doc += static_cast<char>(rng() % 2 ? 'a' + rng() % 26 : 0xA1 + rng() % 0x3A);
      for (std::size_t i = rng() % 4; i > 0; --i) doc += often[rng() % often.size()];
    }
    if (round % 2) doc += '\x1A';  // a last 0x1A stays
    SCOPED_TRACE(round);
    std::string text = doc;
    convertDocText(text);
    ASSERT_EQ(text, stepBackReference(doc));
  }
}

}  // namespace
}  // namespace koraven::charset
