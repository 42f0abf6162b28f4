// The document model alone: the caption told once for each change of the name, the modified
// mark, the CU-Writer origin, the file form and the disk stamp through the document's life.
#include "document/document.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace koraven::document {
namespace {

const platform::DiskStamp OnDisk{.size = 12, .modifiedNs = 1'700'000'000'000'000'000, .device = 2049, .inode = 77};
const platform::DiskStamp Rewritten{.size = 14, .modifiedNs = 1'700'000'000'500'000'000, .device = 2049, .inode = 78};
const FileFormat ThaiUtf8Lf{TextEncoding::Utf8, LineEnds::Lf, false};

struct ModelRig {
  std::vector<std::string> captions;
  Document document{[this](const std::string& caption) { captions.push_back(caption); }};
};

TEST(Document, StartsUntitledUnmodifiedWithNoFileAndTellsTheCaptionOnce) {
  ModelRig rig;
  EXPECT_EQ(rig.captions, std::vector<std::string>{"Koraven - (無題)"});
  const Document& d = rig.document;
  EXPECT_EQ(d.fileName(), "(無題)");
  EXPECT_TRUE(d.isUntitled());
  EXPECT_FALSE(d.modified());
  EXPECT_FALSE(d.openedFromDoc());
  EXPECT_EQ(d.format(), FileFormat{});
  EXPECT_FALSE(d.diskStamp());
}

// Each step of the document's life, and the captions it tells: one for each change of the name,
// none for anything else.
TEST(Document, TheCaptionIsToldOnceForEachChangeOfTheName) {
  const struct {
    const char* what;
    std::function<void(Document&)> step;
    std::vector<std::string> captions;
  } cases[] = {
      {"a new name", [](Document& d) { d.setFileName("/home/user/memo.txt"); }, {"Koraven - MEMO.TXT"}},
      {"the same name again",
       [](Document& d) {
         d.setFileName("/home/user/memo.txt");
         d.setFileName("/home/user/memo.txt");
       },
       {"Koraven - MEMO.TXT"}},
      {"a file read", [](Document& d) { d.read("/a/Letter.doc", {}, true, OnDisk); }, {"Koraven - LETTER.DOC"}},
      {"the same file read twice",
       [](Document& d) {
         d.read("/a/memo.txt", {}, false, OnDisk);
         d.read("/a/memo.txt", {}, false, Rewritten);
       },
       {"Koraven - MEMO.TXT"}},
      {"a new document after a named one",
       [](Document& d) {
         d.setFileName("/a/memo.txt");
         d.startNew();
       },
       {"Koraven - MEMO.TXT", "Koraven - (無題)"}},
      {"a new document while untitled", [](Document& d) { d.startNew(); }, {}},
      {"changes, saves and writes",
       [](Document& d) {
         d.markModified();
         d.markModified();
         d.written(ThaiUtf8Lf, OnDisk);
         d.markSaved();
       },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ModelRig rig;
    rig.captions.clear();  // the first caption, told on building
    c.step(rig.document);
    EXPECT_EQ(rig.captions, c.captions);
  }
}

TEST(Document, ModifiedBySomeChangeOfTheTextClearedBySavingOpeningAndNew) {
  const struct {
    const char* what;
    std::function<void(Document&)> clear;
    bool modifiedAfter;
  } cases[] = {
      {"saved", [](Document& d) { d.markSaved(); }, false},
      {"a file read", [](Document& d) { d.read("/a/memo.txt", {}, false, OnDisk); }, false},
      {"a new document", [](Document& d) { d.startNew(); }, false},
      // Save As from the menu writes but leaves the mark; only Save clears it.
      {"written only", [](Document& d) { d.written({}, OnDisk); }, true},
      {"renamed only", [](Document& d) { d.setFileName("/a/other.txt"); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ModelRig rig;
    rig.document.markModified();
    EXPECT_TRUE(rig.document.modified());
    c.clear(rig.document);
    EXPECT_EQ(rig.document.modified(), c.modifiedAfter);
  }
}

TEST(Document, ReadingRecordsTheFileFormOriginAndStamp) {
  ModelRig rig;
  Document& d = rig.document;
  d.read("/a/thai.txt", ThaiUtf8Lf, false, OnDisk);
  EXPECT_EQ(d.fileName(), "/a/thai.txt");
  EXPECT_EQ(d.format(), ThaiUtf8Lf);
  EXPECT_FALSE(d.openedFromDoc());
  EXPECT_EQ(d.diskStamp(), OnDisk);

  d.read("/a/OLD.DOC", {}, true, Rewritten);
  EXPECT_EQ(d.format(), FileFormat{});
  EXPECT_TRUE(d.openedFromDoc());
  EXPECT_EQ(d.diskStamp(), Rewritten);
}

TEST(Document, WritingRecordsTheStampAndMakesItAPlainTextFile) {
  ModelRig rig;
  Document& d = rig.document;
  d.read("/a/OLD.DOC", {}, true, OnDisk);
  d.written(ThaiUtf8Lf, Rewritten);
  EXPECT_EQ(d.fileName(), "/a/OLD.DOC");
  EXPECT_EQ(d.format(), ThaiUtf8Lf);
  EXPECT_FALSE(d.openedFromDoc());
  EXPECT_EQ(d.diskStamp(), Rewritten);
}

// The stamp describes the file under the name: another name, or no file, has none yet.
TEST(Document, ANewNameOrANewDocumentForgetsTheStamp) {
  const struct {
    const char* what;
    std::function<void(Document&)> step;
    bool stampKept;
  } cases[] = {
      {"the same name", [](Document& d) { d.setFileName("/a/memo.txt"); }, true},
      {"another name (Save As, before its write)", [](Document& d) { d.setFileName("/a/copy.txt"); }, false},
      {"a new document", [](Document& d) { d.startNew(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ModelRig rig;
    rig.document.read("/a/memo.txt", ThaiUtf8Lf, false, OnDisk);
    c.step(rig.document);
    EXPECT_EQ(rig.document.diskStamp().has_value(), c.stampKept);
  }
}

// A new document starts in the first form and keeps where the last one came from, so that Save
// still goes through Save As after a CU-Writer document.
TEST(Document, ANewDocumentKeepsTheCuWriterOrigin) {
  ModelRig rig;
  Document& d = rig.document;
  d.read("/a/thai.doc", ThaiUtf8Lf, true, OnDisk);
  d.startNew();
  EXPECT_TRUE(d.isUntitled());
  EXPECT_EQ(d.format(), FileFormat{});
  EXPECT_TRUE(d.openedFromDoc());
}

}  // namespace
}  // namespace koraven::document
