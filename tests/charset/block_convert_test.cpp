// A text converted block by block gives the same bytes as the whole-text conversion, wherever
// the block edges fall: across CR LF pairs, soft line ends, marks and cut UTF-8 sequences.
#include "charset/block_convert.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "charset/doc_text.h"
#include "charset/lumaset.h"
#include "charset/thai_truetype.h"
#include "charset/thai_unicode.h"

namespace koraven::charset {
namespace {

struct Whole {
  std::string output;
  long long unmapped = -1;
};

Whole wholeText(const std::string& mode, std::string text) {
  if (mode == "doc-to-text") convertDocText(text);
  if (mode == "tis-to-tt") convertToThaiTrueType(text);
  if (mode == "tt-to-tis") convertToTis(text);
  if (mode == "to-lumaset") text = translateLumaset(text, keymapCopyTable);
  if (mode == "from-lumaset") text = translateLumaset(text, keymapPasteTable);
  if (mode == "to-utf8") text = thaiBytesToUtf8(text);
  if (mode == "from-utf8") {
    std::size_t unmapped = 0;
    text = utf8ToThaiBytes(text, &unmapped);
    return {text, static_cast<long long>(unmapped)};
  }
  return {text};
}

// The text cut before each position in cuts (ascending); the last block may be empty.
Whole inBlocks(const std::string& mode, const std::string& text, const std::vector<std::size_t>& cuts) {
  auto converter = makeBlockConverter(mode);
  Whole result;
  std::size_t from = 0;
  for (std::size_t k = 0; k <= cuts.size(); ++k) {
    const std::size_t to = k < cuts.size() ? cuts[k] : text.size();
    const std::string_view block(text.data() + from, to - from);
    std::string out(converter->maxOutput(block.size()), '\xEE');
    const std::size_t n = converter->convert(block, k == cuts.size(), out.data());
    EXPECT_LE(n, out.size());
    result.output.append(out, 0, n);
    from = to;
  }
  result.unmapped = converter->unmapped();
  return result;
}

std::vector<std::size_t> everyBytes(std::size_t size, std::size_t length) {
  std::vector<std::size_t> cuts;
  for (std::size_t at = size; at < length; at += size) cuts.push_back(at);
  if (length > 0 && length % size == 0) cuts.push_back(length);  // then an empty last block
  return cuts;
}

void expectSameInBlocks(const std::string& mode, const std::string& text, const std::vector<std::size_t>& cuts) {
  const Whole expected = wholeText(mode, text);
  const Whole got = inBlocks(mode, text, cuts);
  EXPECT_EQ(got.unmapped, expected.unmapped);
  ASSERT_EQ(got.output.size(), expected.output.size());
  if (got.output == expected.output) return;
  std::size_t i = 0;
  while (got.output[i] == expected.output[i]) ++i;
  ADD_FAILURE() << "first difference at output byte " << i;
}

const std::vector<std::string> kModes = {"doc-to-text", "tis-to-tt",  "tt-to-tis", "to-lumaset",
                                         "from-lumaset", "to-utf8",   "from-utf8"};

// Short sequences whose conversion depends on a neighbour, for each mode, laid at every offset
// around the block edges.
const std::vector<std::string> kContextPieces = {
    "\x0D\x0A", "\x8D\x0A", "a\x0D", "\x0D" "b", "\x0A\x0A", "\x1A", "\x1A\x1A", "\x0D\x1A",
    "\xBB\xD4\xE8", "\xBB\xE9\xD3", "\xB9\xE9\xD3", "\xAD\xD8", "\xB0\xD9", "\xAE\xD8",
    "\xBB\xD8\xE8", "\xE8\xD3", "\xBD\xE7", "\xBF\xD1\xEA",
    "ก", "ปิ่", "日本", "é", "\xF0\x9F\x98\x80", "\xE0\xB8", "\xE0", "\xF0\x9F\x98",
    "\xC0\xAF", "\xED\xA0\x80", "\xEF\xBF\xBD", "\xF4\x90\x80\x80",
};

TEST(BlockConverter, SameAsTheWholeTextWhereverTheEdgesFall) {
  for (const std::string& mode : kModes) {
    for (const std::string& piece : kContextPieces) {
      for (const std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5}, std::size_t{8}}) {
        for (std::size_t offset = 0; offset < block + piece.size(); ++offset) {
          // The piece at offset, between plain bytes, at the end, and twice in a row.
          const std::string filler = "x\xA1";
          for (const std::string& text :
               {std::string(offset, 'x') + piece + filler, std::string(offset, 'x') + piece,
                std::string(offset, 'x') + piece + piece}) {
            SCOPED_TRACE(mode + " block " + std::to_string(block) + " text " + testing::PrintToString(text));
            expectSameInBlocks(mode, text, everyBytes(block, text.size()));
          }
        }
      }
    }
  }
}

// Large texts in the block sizes of the whole-text fast paths (32-byte lanes, 4096-byte pieces)
// and of the converter, and at random cuts.
TEST(BlockConverter, LongTextsInEveryBlockSize) {
  std::mt19937 rng(17);
  std::string text;
  while (text.size() < 300000) {
    if (rng() % 3 == 0) {
      text += kContextPieces[rng() % kContextPieces.size()];
    } else {
      text += static_cast<char>(rng() % 2 ? rng() : 0xA1 + rng() % 0x3A);
    }
  }
  std::vector<std::size_t> randomCuts;
  for (std::size_t at = rng() % 5000; at < text.size(); at += 1 + rng() % 5000) randomCuts.push_back(at);
  for (const std::string& mode : kModes) {
    for (const std::size_t block : {std::size_t{31}, std::size_t{32}, std::size_t{33}, std::size_t{4095},
                                    std::size_t{4096}, std::size_t{4097}, std::size_t{65536}, std::size_t{131072}}) {
      SCOPED_TRACE(mode + " block " + std::to_string(block));
      expectSameInBlocks(mode, text, everyBytes(block, text.size()));
    }
    SCOPED_TRACE(mode + " random cuts");
    expectSameInBlocks(mode, text, randomCuts);
  }
}

// The fast path hands a stretch it cannot take to the character-by-character one, which must
// not read a sequence as cut short while the rest of it is still to come in the next block.
TEST(BlockConverter, FromUtf8SequencesNearTheEndOfALongBlock) {
  // 31 ASCII bytes and one four-byte character, cut 34 bytes in: the smallest such case.
  const std::string smallest = std::string(31, 'a') + "\xF0\x9F\x98\x80";
  EXPECT_EQ(inBlocks("from-utf8", smallest, {34}).output, std::string(31, 'a') + "?");
  EXPECT_EQ(inBlocks("from-utf8", smallest, {34}).unmapped, 1);

  const std::vector<std::string> sequences = {
      "a", "\xC3\xA9", "\xE0\xB8\x81", "\xE6\x97\xA5", "\xF0\x9F\x98\x80",  // every length
      "\xF4\x8F\xBF\xBF",                                               // the last code point
      "\xE0\xB8", "\xF0\x9F\x98", "\xF0\x9F", "\xC3",                       // cut short
      "\x80", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xFF",  // invalid
  };
  // Before the sequence: ASCII and Thai, which the lanes take up to it, or a character they
  // never take, so that the character-by-character path runs up to it. Blocks of 32 sizes put
  // the block's end at every distance from where that path starts.
  const std::vector<std::string> fillers = {"x", "\xE0\xB8\x81", "\xC3\xA9"};
  for (const std::string& filler : fillers) {
    std::string after;
    while (after.size() < 100) after += filler;
    for (std::size_t block = 96; block < 96 + 32; ++block) {
      for (std::size_t offset = block - 40; offset < block; ++offset) {
        std::string before;
        while (before.size() + filler.size() <= offset) before += filler;
        before.resize(offset, 'x');
        for (const std::string& sequence : sequences) {
          const std::string text = before + sequence + after;
          SCOPED_TRACE(testing::PrintToString(filler) + " " + testing::PrintToString(sequence) + " at " +
                       std::to_string(offset) + " of a block of " + std::to_string(block));
          expectSameInBlocks("from-utf8", text, {block});
          expectSameInBlocks("from-utf8", text, everyBytes(block, text.size()));
        }
      }
    }
  }
}

TEST(BlockConverter, AnEmptyTextAndEmptyBlocks) {
  for (const std::string& mode : kModes) {
    SCOPED_TRACE(mode);
    expectSameInBlocks(mode, "", {});
    expectSameInBlocks(mode, "\x0D\x0A\xBB\xD4\xE8\xE0\xB8\x81", {0, 0, 1, 1, 4, 4, 6, 6, 8});
  }
}

// A byte-order mark at the start is dropped, wherever the edges cut it; anywhere else, or cut
// short, its bytes are converted as they stand.
TEST(BlockConverter, FromUtf8DropsAByteOrderMarkAtTheStartOnly) {
  const std::string mark = "\xEF\xBB\xBF", thai = "\xE0\xB8\x81x";
  const struct {
    const char* what;
    std::string text;
    std::string sameAsWholeOf;
  } cases[] = {
      {"a mark, then text", mark + thai, thai},
      {"a mark alone", mark, ""},
      {"two marks: the second is a character", mark + mark + thai, mark + thai},
      {"a mark after the start", thai + mark, thai + mark},
      {"a mark cut short before text", "\xEF\xBB" + thai, "\xEF\xBB" + thai},
      {"a mark cut short at the end", "\xEF\xBB", "\xEF\xBB"},
      {"only its first byte", "\xEF", "\xEF"},
  };
  for (const auto& c : cases) {
    for (const std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{4}, std::size_t{64}}) {
      SCOPED_TRACE(std::string(c.what) + ", block " + std::to_string(block));
      const Whole streamed = inBlocks("from-utf8", c.text, everyBytes(block, c.text.size()));
      const Whole expected = wholeText("from-utf8", c.sameAsWholeOf);
      EXPECT_EQ(streamed.output, expected.output);
      EXPECT_EQ(streamed.unmapped, expected.unmapped);
    }
  }
}

TEST(BlockConverter, UnknownModeHasNoConverter) {
  EXPECT_EQ(makeBlockConverter("sideways"), nullptr);
  EXPECT_EQ(makeBlockConverter(""), nullptr);
  EXPECT_EQ(makeBlockConverter("TO-UTF8"), nullptr);
}

}  // namespace
}  // namespace koraven::charset
