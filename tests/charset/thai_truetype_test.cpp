// TIS-620 and Thai TrueType conversions: per-character rules, the example words, round trips.
#include "charset/thai_truetype.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace koraven::charset {
namespace {

std::string bytes(std::initializer_list<int> codes) {
  std::string s;
  for (const int c : codes) s += static_cast<char>(c);
  return s;
}

std::string hex(const std::string& s) {
  std::string out;
  for (const char c : s) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02X ", static_cast<unsigned char>(c));
    out += buf;
  }
  return out;
}

TEST(ToTisChar, EveryCode) {
  // The TIS-620 character behind each variant code; 0 = not a variant.
  std::array<int, 256> expected{};
  expected[0x80] = 0xB0;
  const std::array<int, 4> upper = {0xD4, 0xD5, 0xD6, 0xD7};
  for (int k = 0; k < 4; ++k) expected[0x81 + k] = upper[k];
  const std::array<int, 5> tones = {0xE8, 0xE9, 0xEA, 0xEB, 0xEC};
  for (int k = 0; k < 5; ++k) expected[0x86 + k] = expected[0x8B + k] = expected[0x9B + k] = tones[k];
  expected[0x90] = 0xAD;
  expected[0x98] = 0xD1;
  expected[0x99] = 0xED;
  expected[0x9A] = 0xE7;
  expected[0xFC] = 0xD8;
  expected[0xFD] = 0xD9;
  expected[0xFE] = 0xDA;
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(c);
    auto ch = static_cast<unsigned char>(c);
    EXPECT_EQ(toTisChar(ch), expected[c] != 0);
    EXPECT_EQ(ch, expected[c] != 0 ? expected[c] : c);
  }
}

TEST(ToThaiTrueTypeChar, Rules) {
  struct Case {
    int c, p, q;
    int result, newC, newP;
  };
  const std::vector<Case> cases = {
      {0xD3, 0x86, 0x20, -1, 0xD3, 0x9B},  // ำ after low-left tone: high-left
      {0xD3, 0x8A, 0x20, -1, 0xD3, 0x9F},
      {0xD3, 0x8B, 0x20, -1, 0xD3, 0xE8},  // ำ after low tone: plain
      {0xD3, 0x8F, 0x20, -1, 0xD3, 0xEC},
      {0xD3, 0xE8, 0x20, 0, 0xD3, 0xE8},
      {0xD1, 0xBB, 0x20, 1, 0x98, 0xBB},   // upper vowels after tall consonants
      {0xE7, 0xBD, 0x20, 1, 0x9A, 0xBD},
      {0xD4, 0xBF, 0x20, 1, 0x81, 0xBF},
      {0xD7, 0xBB, 0x20, 1, 0x84, 0xBB},
      {0xD4, 0xA1, 0xBB, 0, 0xD4, 0xA1},
      {0xD8, 0xAD, 0x20, -1, 0xD8, 0x90},  // ญ loses its lower part
      {0xDA, 0xAE, 0x20, 1, 0xFE, 0xAE},   // lowered after ฎ ฏ
      {0xD9, 0xAF, 0x20, 1, 0xFD, 0xAF},
      {0xD9, 0xB0, 0x20, -1, 0xD9, 0x80},  // ฐ loses its tail
      {0xD8, 0xBB, 0x20, 0, 0xD8, 0xBB},
      {0xE8, 0xD4, 0xBB, 0, 0xE8, 0xD4},   // after a plain upper vowel: already high
      {0xE9, 0x81, 0xBB, 1, 0x9C, 0x81},   // after a shifted upper vowel: high-left
      {0xEC, 0x9A, 0x20, 1, 0x9F, 0x9A},
      {0xE8, 0xBB, 0x20, 1, 0x86, 0xBB},   // after a tall consonant: low-left
      {0xEA, 0xD8, 0xBD, 1, 0x88, 0xD8},   // lower vowel after tall: low-left
      {0xEA, 0xD8, 0xA1, 1, 0x8D, 0xD8},   // lower vowel otherwise: low
      {0xEB, 0xA1, 0xBB, 1, 0x8E, 0xA1},   // anything else: low
      {0xE8, 0x20, 0x20, 1, 0x8B, 0x20},
      {0xA1, 0xBB, 0xBB, 0, 0xA1, 0xBB},   // not a mark
      {0x99, 0xBB, 0x20, 0, 0x99, 0xBB},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(hex(bytes({t.q, t.p, t.c})));
    auto c = static_cast<unsigned char>(t.c), p = static_cast<unsigned char>(t.p),
         q = static_cast<unsigned char>(t.q);
    EXPECT_EQ(toThaiTrueTypeChar(c, p, q), t.result);
    EXPECT_EQ(c, t.newC);
    EXPECT_EQ(p, t.newP);
    EXPECT_EQ(q, t.q);
  }
}

TEST(ConvertToThaiTrueType, ExampleWordsAndBack) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {bytes({0xA1, 0xE8}), bytes({0xA1, 0x8B})},
      {bytes({0xA1, 0xD4, 0xE8}), bytes({0xA1, 0xD4, 0xE8})},
      {bytes({0xBB, 0xE8}), bytes({0xBB, 0x86})},
      {bytes({0xBB, 0xD4, 0xE8}), bytes({0xBB, 0x81, 0x9B})},
      {bytes({0xBB, 0xD1}), bytes({0xBB, 0x98})},
      {bytes({0xBB, 0xD8, 0xE8}), bytes({0xBB, 0xD8, 0x86})},
      {bytes({0xA1, 0xD8, 0xE8}), bytes({0xA1, 0xD8, 0x8B})},
      {bytes({0xB9, 0xE9, 0xD3}), bytes({0xB9, 0xE9, 0xD3})},
      {bytes({0xBB, 0xE9, 0xD3}), bytes({0xBB, 0x9C, 0xD3})},
      {bytes({0xAD, 0xD8}), bytes({0x90, 0xD8})},
      {bytes({0xB0, 0xD9}), bytes({0x80, 0xD9})},
      {bytes({0xAE, 0xD8}), bytes({0xAE, 0xFC})},
      {bytes({0xE8}), bytes({0x8B})},
      {bytes({0xD8}), bytes({0xD8})},
      {"", ""},
  };
  for (const auto& [input, output] : cases) {
    SCOPED_TRACE(hex(input));
    std::string text = input;
    convertToThaiTrueType(text);
    EXPECT_EQ(hex(text), hex(output));
    convertToTis(text);
    EXPECT_EQ(hex(text), hex(input));
  }
}

// The conversion as a plain walk over the text, one rule call per position, for comparing
// the whole-text fast path with.
std::string referenceThaiTrueType(std::string text) {
  unsigned char previous = ' ', beforePrevious = ' ';
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto current = static_cast<unsigned char>(text[i]);
    const int result = toThaiTrueTypeChar(current, previous, beforePrevious);
    if (result == 1) text[i] = static_cast<char>(current);
    if (result == -1 && i > 0) text[i - 1] = static_cast<char>(previous);
    beforePrevious = previous;
    previous = current;
  }
  return text;
}

// Every triple follows the rules; those of TIS-620 text (no variant codes yet) are stable under
// a second run. Text that already holds variant codes need not be: 81 8B D3 gives 81 E8 D3,
// which a second run turns into 81 9B D3.
TEST(ConvertToThaiTrueType, EveryTripleFollowsRulesAndTisTriplesAreStable) {
  std::string text(3, '\0');
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      for (int c = 0; c < 256; ++c) {
        text[0] = static_cast<char>(a), text[1] = static_cast<char>(b), text[2] = static_cast<char>(c);
        const std::string input = text;
        convertToThaiTrueType(text);
        const std::string once = text;
        std::string tis = input;
        convertToTis(tis);
        if (tis == input) convertToThaiTrueType(text);
        if (text != once || once != referenceThaiTrueType(input)) {
          FAIL() << "input " << hex(input) << " once " << hex(once) << " twice " << hex(text);
        }
      }
    }
  }
}

// Mostly Thai with the marks that have positional forms, some ASCII and line ends.
std::string randomThaiText(std::size_t size, unsigned seed) {
  const std::string alphabet = bytes({0xA1, 0xAD, 0xAE, 0xAF, 0xB0, 0xB9, 0xBB, 0xBD, 0xBF, 0xC1,
                                      0xD1, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xE0,
                                      0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0x20, 0x0D, 0x0A,
                                      'a', '1'});
  std::mt19937 rng(seed);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string s(size, ' ');
  for (char& ch : s) ch = alphabet[pick(rng)];
  return s;
}

TEST(ConvertToThaiTrueType, LargeRandomTextMatchesRuleWalkAndRoundTrips) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    const std::string input = randomThaiText(200000 + seed, seed);
    std::string text = input;
    convertToThaiTrueType(text);
    ASSERT_EQ(text, referenceThaiTrueType(input));
    std::string again = text;
    convertToThaiTrueType(again);
    EXPECT_EQ(again, text);
    convertToTis(text);
    EXPECT_EQ(text, input);
  }
}

TEST(ConvertToThaiTrueType, RandomBytesMatchRuleWalk) {
  std::mt19937 rng(99);
  std::string input(300001, '\0');
  for (char& ch : input) ch = static_cast<char>(rng());
  std::string text = input;
  convertToThaiTrueType(text);
  EXPECT_EQ(text, referenceThaiTrueType(input));
}

// A de Bruijn sequence: every string of n symbols of the alphabet occurs in it exactly once
// (read cyclically; the first n - 1 symbols are appended so that it also does read straight).
std::string deBruijn(const std::string& alphabet, int n) {
  const int k = static_cast<int>(alphabet.size());
  std::string out;
  std::vector<int> a(static_cast<std::size_t>(k * n), 0);
  std::function<void(int, int)> walk = [&](int t, int p) {
    if (t > n) {
      if (n % p == 0)
        for (int j = 1; j <= p; ++j) out += alphabet[static_cast<std::size_t>(a[j])];
      return;
    }
    a[t] = a[t - p];
    walk(t + 1, p);
    for (int j = a[t - p] + 1; j < k; ++j) {
      a[t] = j;
      walk(t + 1, t);
    }
  };
  walk(1, 1);
  out += out.substr(0, static_cast<std::size_t>(n - 1));
  return out;
}

// Every code a rule names, the ends of every range a rule tests, and neighbours of both.
// Names the first byte where a converted text differs, with its neighbourhood: a long text's
// whole difference would be unreadable.
void expectSameConversion(const std::string& input, const std::string& text,
                          const std::string& expected) {
  ASSERT_EQ(text.size(), expected.size());
  if (text == expected) return;
  std::size_t i = 0;
  while (text[i] == expected[i]) ++i;
  const std::size_t from = i < 4 ? 0 : i - 4;
  ADD_FAILURE() << "at " << i << ": input " << hex(input.substr(from, 9)) << " gives "
                << hex(text.substr(from, 9)) << " instead of " << hex(expected.substr(from, 9));
}

const std::string kRuleCodes = bytes({
    0x00, 0x20, 0x7F, 0x80, 0x81, 0x82, 0x84, 0x85, 0x86, 0x8A, 0x8B, 0x8D, 0x8F, 0x90, 0x97, 0x98,
    0x99, 0x9A, 0x9B, 0x9F, 0xA0, 0xA1, 0xAC, 0xAD, 0xAE, 0xAF, 0xB0, 0xB1, 0xBA, 0xBB, 0xBC, 0xBD,
    0xBF, 0xC0, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xE6, 0xE7, 0xE8, 0xEA,
    0xEC, 0xED, 0xFC, 0xFE, 0xFF});

// The rules look two characters back and one ahead, so a byte's result depends on four
// characters at most; every run of four of these codes is converted inside one text, with
// variant codes, ำ after tone marks of every form and marks after marks among them.
TEST(ConvertToThaiTrueType, EveryRunOfFourRuleCodesMatchesRuleWalk) {
  const std::string input = deBruijn(kRuleCodes, 4);
  ASSERT_EQ(input.size(), kRuleCodes.size() * kRuleCodes.size() * kRuleCodes.size() * kRuleCodes.size() + 3);
  std::string text = input;
  convertToThaiTrueType(text);
  const std::string expected = referenceThaiTrueType(input);
  expectSameConversion(input, text, expected);
}

TEST(ConvertToThaiTrueType, EveryRunOfThreeBytesMatchesRuleWalk) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  const std::string input = deBruijn(all, 3);
  std::string text = input;
  convertToThaiTrueType(text);
  const std::string expected = referenceThaiTrueType(input);
  expectSameConversion(input, text, expected);
}

// The fast path works on blocks of 32 bytes and on pieces of 4096; a run of four marks is put
// across such an edge at every split. Two spaces leave the rule walk as it starts and a space
// is never changed, so each run's expected bytes are the walk over the run alone.
TEST(ConvertToThaiTrueType, RunsAcrossBlockAndPieceEdgesMatchRuleWalk) {
  const std::string codes = bytes({0x20, 0xBB, 0xD1, 0xD4, 0xE7, 0xD8, 0xAE, 0xE8, 0xD3, 0xAD, 0xB0,
                                    0x81, 0x98, 0x86, 0x8B, 0x9B});
  const std::string runs = deBruijn(codes, 4);
  constexpr std::size_t kSlot = 4096;
  constexpr std::size_t kSlotsPerText = 64;
  for (const std::size_t edgeInSlot : {std::size_t{32}, kSlot}) {
    for (std::size_t split = 0; split <= 4; ++split) {  // bytes of the run before the edge
      SCOPED_TRACE(testing::Message() << "edge " << edgeInSlot << " split " << split);
      for (std::size_t first = 0; first + 4 <= runs.size(); first += kSlotsPerText) {
        std::string text(kSlot * kSlotsPerText + 8, ' ');
        std::string expected = text;
        for (std::size_t k = 0; k < kSlotsPerText && first + k + 4 <= runs.size(); ++k) {
          const std::string run = runs.substr(first + k, 4);
          const std::size_t at = k * kSlot + edgeInSlot - split;
          text.replace(at, 4, run);
          expected.replace(at, 4, referenceThaiTrueType(run));
        }
        const std::string input = text;
        convertToThaiTrueType(text);
        expectSameConversion(input, text, expected);
      }
    }
  }
}

// Texts of every length up to a few blocks, and just around the piece edges, made of runs of
// one code (long chains of marks, of ำ, of variant codes) as well as single codes.
TEST(ConvertToThaiTrueType, RandomRunsOfMarksAtEveryLengthMatchRuleWalk) {
  std::mt19937 rng(2024);
  std::uniform_int_distribution<std::size_t> pickCode(0, kRuleCodes.size() - 1);
  std::uniform_int_distribution<int> runLength(1, 40);
  std::vector<std::size_t> lengths;
  for (std::size_t n = 0; n <= 200; ++n) lengths.push_back(n);
  for (const std::size_t edge : {std::size_t{4096}, std::size_t{8192}, std::size_t{12288}})
    for (std::size_t n = edge - 3; n <= edge + 3; ++n) lengths.push_back(n);
  for (const std::size_t length : lengths) {
    for (int round = 0; round < 20; ++round) {
      std::string input;
      while (input.size() < length) {
        const char code = kRuleCodes[pickCode(rng)];
        const int repeat = rng() % 3 == 0 ? runLength(rng) : 1;
        input.append(static_cast<std::size_t>(repeat), code);
      }
      input.resize(length);
      std::string text = input;
      convertToThaiTrueType(text);
      ASSERT_EQ(hex(text), hex(referenceThaiTrueType(input))) << "input " << hex(input);
    }
  }
}

// A text one byte longer than whole pieces ends in a piece of one byte, whose context for
// what follows is the byte before the piece; a stream of one-byte blocks then uses it for every
// byte. (An address sanitizer build shows a context read from before the buffer.)
TEST(ConvertToThaiTrueType, PiecesOfOneByteMatchRuleWalk) {
  const std::string marks = bytes({0xBB, 0xD8, 0xE8, 0xD4, 0xE9, 0xD3, 0xAD, 0xD8, 0xBF, 0xD1, 0xEA});
  for (const std::size_t length : {std::size_t{1}, std::size_t{4097}, std::size_t{8193}, std::size_t{12289}}) {
    SCOPED_TRACE(length);
    std::string input;
    while (input.size() < length) input += marks;
    input.resize(length);
    std::string text = input;
    convertToThaiTrueType(text);
    expectSameConversion(input, text, referenceThaiTrueType(input));

    ThaiTrueTypeStream stream;
    std::string streamed;
    char out[2];
    for (std::size_t i = 0; i < input.size(); ++i) {
      streamed.append(out, stream.convert(std::string_view(input).substr(i, 1), i + 1 == input.size(), out));
    }
    expectSameConversion(input, streamed, referenceThaiTrueType(input));
  }
}

TEST(ConvertToTis, WholeTextAgreesWithEveryCodeAtEveryOffset) {
  std::string text;
  for (int round = 0; round < 3; ++round) {
    for (int c = 0; c < 256; ++c) text += static_cast<char>((c * 7 + round) & 0xFF);
  }
  for (std::size_t length = 0; length <= text.size(); length += 37) {
    SCOPED_TRACE(length);
    std::string part = text.substr(text.size() - length);
    std::string expected = part;
    for (char& ch : expected) {
      auto b = static_cast<unsigned char>(ch);
      toTisChar(b);
      ch = static_cast<char>(b);
    }
    convertToTis(part);
    EXPECT_EQ(hex(part), hex(expected));
  }
}

TEST(ConvertToTis, PureTisTextUnchanged) {
  std::string tis;
  for (int c = 0; c < 0x80; ++c) tis += static_cast<char>(c);
  for (int c = 0xA1; c <= 0xDA; ++c) tis += static_cast<char>(c);
  for (int c = 0xDF; c <= 0xFB; ++c) tis += static_cast<char>(c);
  std::string text = tis + tis;
  convertToTis(text);
  EXPECT_EQ(text, tis + tis);
  // Codes of no rule pass through as well.
  std::string stray = bytes({0x85, 0x91, 0x97, 0xA0, 0xFF});
  convertToTis(stray);
  EXPECT_EQ(stray, bytes({0x85, 0x91, 0x97, 0xA0, 0xFF}));
}

}  // namespace
}  // namespace koraven::charset
