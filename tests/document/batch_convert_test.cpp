// koraven --convert on real files: every mode, and the failures that must leave no output.
#include "document/batch_convert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "charset/doc_text.h"
#include "charset/lumaset.h"
#include "charset/thai_truetype.h"
#include "charset/thai_unicode.h"
#include "platform/fake/faulty_file_system.h"
#include "support/temp_folder.h"

namespace koraven::document {
namespace {

namespace fs = std::filesystem;

class BatchConvert : public testing::Test {
 protected:

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Runs with stderr captured; returns the exit status.
  int run(const std::vector<std::string>& args, std::string& err,
          platform::FileSystem& files = platform::realFileSystem(),
          std::size_t blockSize = kConvertBlockSize) const {
    testing::internal::CaptureStderr();
    const int status = batchConvertMain(args, files, blockSize);
    err = testing::internal::GetCapturedStderr();
    return status;
  }
  std::size_t fileCount() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }

  koraven::test::TempFolder folder_;
  fs::path dir_ = folder_.dir();
};

TEST_F(BatchConvert, EveryMode) {
  struct Case {
    std::string mode, in, out;
  };
  const Case cases[] = {
      {"doc-to-text", "a\x8D\x0A" "b\x0D\x0A" "c\x0D" "d\x1A", "ab\x0D\x0A" "cd\x1A"},
      {"tis-to-tt", "\xBB\xD4\xE8\x0D\x0A\xAD\xD8", "\xBB\x81\x9B\x0D\x0A\x90\xD8"},
      {"tt-to-tis", "\xBB\x81\x9B\x0D\x0A\x90\xD8", "\xBB\xD4\xE8\x0D\x0A\xAD\xD8"},
      {"to-lumaset", "\xA1\x41\x0D\x0A", "d \x0D\x0A"},
      {"from-lumaset", "dh", "\xA1\x9C"},
      {"to-utf8", "\xA1\xD2\xC3 1", "การ 1"},
      {"from-utf8", "การ 1", "\xA1\xD2\xC3 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    write("in", c.in);
    std::string err;
    EXPECT_EQ(run({c.mode, path("in"), path("out")}, err), 0);
    EXPECT_EQ(read("out"), c.out);
    if (c.mode == "from-utf8") {
      EXPECT_NE(err.find("0 character"), std::string::npos) << err;
    } else {
      EXPECT_EQ(err, "");
    }
  }
  EXPECT_EQ(fileCount(), 2u);  // no temporary files left beside the output
}

TEST_F(BatchConvert, FromUtf8CountsUnmappedInOneLine) {
  write("in", "日本語 ก");
  std::string err;
  EXPECT_EQ(run({"from-utf8", path("in"), path("out")}, err), 0);
  EXPECT_EQ(read("out"), "??? \xA1");
  EXPECT_NE(err.find('3'), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

TEST_F(BatchConvert, ReplacesAnExistingOutputAndMayOverwriteItsInput) {
  write("same", "\xBB\xD4\xE8");
  std::string err;
  EXPECT_EQ(run({"tis-to-tt", path("same"), path("same")}, err), 0);
  EXPECT_EQ(read("same"), "\xBB\x81\x9B");
  EXPECT_EQ(fileCount(), 1u);
}

TEST_F(BatchConvert, FailuresExitTwoWithOneLineAndNoOutput) {
  write("in", "\xA1");
  const std::string unwritable = (dir_ / "no-such-folder" / "out").string();
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  const Case cases[] = {
      {{}, "missing mode"},
      {{"sideways", path("in"), path("out")}, "sideways"},
      {{"tt-to-tis", path("missing"), path("out")}, path("missing")},
      {{"tt-to-tis", dir_.string(), path("out")}, dir_.string()},       // a folder as input
      {{"tt-to-tis", path("in"), unwritable}, unwritable},
      {{"tt-to-tis", path("in"), dir_.string()}, dir_.string()},        // a folder as output
      {{"tt-to-tis", path("in"), path("out"), "extra"}, "extra"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mentions);
    std::string err;
    EXPECT_EQ(run(c.args, err), 2);
    EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_FALSE(fs::exists(path("out")));
    EXPECT_EQ(fileCount(), 1u);  // only the input: no partial or temporary file
  }
}

TEST_F(BatchConvert, FailedWriteKeepsThePreviousOutput) {
  write("in", "\xA1");
  fs::create_directory(path("out"));  // rename over a folder fails
  write("out/keep", "old");
  std::string err;
  EXPECT_EQ(run({"tt-to-tis", path("in"), path("out")}, err), 2);
  EXPECT_EQ(read("out/keep"), "old");
  EXPECT_EQ(fileCount(), 2u);
}

TEST_F(BatchConvert, RandomInputNeverCrashesAnyMode) {
  std::mt19937 rng(11);
  std::string bytes(20000, '\0');
  for (char& ch : bytes) ch = static_cast<char>(rng());
  write("in", bytes);
  for (const std::string mode : {"doc-to-text", "tis-to-tt", "tt-to-tis", "to-lumaset",
                                 "from-lumaset", "to-utf8", "from-utf8"}) {
    SCOPED_TRACE(mode);
    std::string err;
    EXPECT_EQ(run({mode, path("in"), path("out")}, err), 0);
    EXPECT_TRUE(fs::exists(path("out")));
  }
}

// The whole-text conversion of each mode, for comparing the streamed output with.
std::string wholeText(const std::string& mode, std::string text) {
  if (mode == "doc-to-text") charset::convertDocText(text);
  if (mode == "tis-to-tt") charset::convertToThaiTrueType(text);
  if (mode == "tt-to-tis") charset::convertToTis(text);
  if (mode == "to-lumaset") text = charset::translateLumaset(text, charset::keymapCopyTable);
  if (mode == "from-lumaset") text = charset::translateLumaset(text, charset::keymapPasteTable);
  if (mode == "to-utf8") text = charset::thaiBytesToUtf8(text);
  if (mode == "from-utf8") text = charset::utf8ToThaiBytes(text);
  return text;
}

// Files read and written in small blocks, so that CR LF pairs, soft line ends, Thai marks and
// UTF-8 sequences straddle the block edges everywhere.
TEST_F(BatchConvert, SmallBlocksGiveTheBytesOfTheWholeTextConversion) {
  std::mt19937 rng(23);
  const std::vector<std::string> pieces = {"\x0D\x0A", "\x8D\x0A", "\x0D", "\x1A", "\xBB\xD4\xE8",
                                           "\xBB\xE9\xD3", "\xAD\xD8", "ปิ่น", "日本", "\xE0\xB8", "a "};
  std::string input;
  while (input.size() < 5000) input += pieces[rng() % pieces.size()];
  input += "\xE0\xB8";  // a cut sequence at the very end
  write("in", input);
  for (const std::string mode : {"doc-to-text", "tis-to-tt", "tt-to-tis", "to-lumaset",
                                 "from-lumaset", "to-utf8", "from-utf8"}) {
    for (const std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, std::size_t{4096}}) {
      SCOPED_TRACE(mode + " block " + std::to_string(block));
      std::string err;
      ASSERT_EQ(run({mode, path("in"), path("out")}, err, platform::realFileSystem(), block), 0) << err;
      EXPECT_TRUE(read("out") == wholeText(mode, input));
    }
  }
}

TEST_F(BatchConvert, NoMemoryForTheBlocksIsOneLineAndStatusTwo) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer ends the process on a refused allocation";
#endif
  write("in", "\xA1");
  std::string err;
  EXPECT_EQ(run({"to-utf8", path("in"), path("out")}, err, platform::realFileSystem(),
                std::numeric_limits<std::size_t>::max() / 4),
            2);
  EXPECT_NE(err.find("not enough memory"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_FALSE(fs::exists(path("out")));
}

// A write that fails after the first blocks went out leaves the old OUT whole and no
// temporary file beside it.
TEST_F(BatchConvert, AWriteFailingMidwayKeepsTheOldOutput) {
  write("in", std::string(100, '\xA1'));
  write("out", "old");
  for (const auto step : {platform::fake::FaultyFileSystem::FailAt::Write, platform::fake::FaultyFileSystem::FailAt::Flush,
                          platform::fake::FaultyFileSystem::FailAt::Rename}) {
    platform::fake::FaultyFileSystem files;
    files.failAt = step;
    files.failOn = step == platform::fake::FaultyFileSystem::FailAt::Write ? 3 : 1;
    std::string err;
    EXPECT_EQ(run({"to-utf8", path("in"), path("out")}, err, files, 10), 2);
    EXPECT_EQ(files.failures, 1);
    EXPECT_NE(err.find(path("out")), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(read("out"), "old");
    EXPECT_EQ(fileCount(), 2u);
  }
}

// Another program changes the input while it is being converted, once the first block is being
// written (the converter is then a few blocks in, far from the end). Cut short, the conversion
// fails as a failed read does, naming the input, and the old OUT stays; grown, the new end is
// converted too, as reading on would give it.
TEST_F(BatchConvert, AnInputChangedWhileConvertedFailsWhenCutShortAndGoesOnWhenGrown) {
  std::mt19937 rng(5);
  const std::vector<std::string> pieces = {"\xBB\xD4\xE8", "\xAD\xD8", "\x0D\x0A", "\xA1\xD2\xC3 "};
  std::string input;
  while (input.size() < (std::size_t{2} << 20)) input += pieces[rng() % pieces.size()];
  const std::string grown = "\xBB\xD4\xE8\x0D\x0A";
  struct Case {
    std::string change;
    std::uintmax_t cutTo;  // for a cut: near the start, or in a part mapped ahead
    int status;
  };
  for (const Case& c : {Case{"cut", 100 << 10, 2}, Case{"cut", 1536 << 10, 2}, Case{"grow", 0, 0}}) {
    SCOPED_TRACE(c.change + " " + std::to_string(c.cutTo));
    write("in", input);
    write("out", "old");
    platform::fake::FaultyFileSystem files;
    bool changed = false;
    files.beforeWrite = [&] {
      if (std::exchange(changed, true)) return;
      if (c.change == "cut") {
        fs::resize_file(path("in"), c.cutTo);
      } else {
        std::ofstream(path("in"), std::ios::binary | std::ios::app) << grown;
      }
    };
    std::string err;
    EXPECT_EQ(run({"tis-to-tt", path("in"), path("out")}, err, files, 4096), c.status) << err;
    EXPECT_TRUE(changed);
    if (c.status == 2) {
      EXPECT_NE(err.find(path("in")), std::string::npos) << err;
      EXPECT_NE(err.find("shorter"), std::string::npos) << err;
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
      EXPECT_EQ(read("out"), "old");
    } else {
      EXPECT_EQ(err, "");
      EXPECT_TRUE(read("out") == wholeText("tis-to-tt", input + grown));
    }
    EXPECT_EQ(fileCount(), 2u);  // no temporary file left beside the output
  }
}

TEST(BatchConvertUsage, NamesEveryMode) {
  const std::string usage(batchConvertUsage());
  for (const char* mode : {"--convert", "doc-to-text", "tis-to-tt", "tt-to-tis", "to-lumaset",
                           "from-lumaset", "to-utf8", "from-utf8"}) {
    EXPECT_NE(usage.find(mode), std::string::npos) << mode;
  }
}

}  // namespace
}  // namespace koraven::document
