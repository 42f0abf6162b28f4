// The caption names the document the way the user knows it.
#include <gtest/gtest.h>

#include "document/document_state.h"

namespace koraven::document {
namespace {

TEST(Caption, NamesTheDocument) {
  struct Case {
    const char* fileName;
    const char* caption;
  } cases[] = {
      {"(無題)", "Koraven - (無題)"},
      // "\" is a character of a name like any other; only "/" separates folders.
      {"c:\\docs\\memo.txt", "Koraven - C:\\DOCS\\MEMO.TXT"},
      {"/home/user/back\\slash.txt", "Koraven - BACK\\SLASH.TXT"},
      {"/home/user/Thai Notes/memo.txt", "Koraven - MEMO.TXT"},
      {"memo.txt", "Koraven - MEMO.TXT"},
      {"/tmp/dir/", "Koraven - "},
      // A name that begins with "(" is still a file's name.
      {"(memo).txt", "Koraven - (MEMO).TXT"},
      {"/home/user/(draft) notes.txt", "Koraven - (DRAFT) NOTES.TXT"},
      {"(", "Koraven - ("},
      // A line break or another control character in a name shows as its symbol, never raw:
      // the caption stays one line.
      {"/tmp/two\nlines.txt", "Koraven - TWO\u240ALINES.TXT"},
      {"/tmp/cr\rname", "Koraven - CR\u240DNAME"},
      {"/tmp/tab\tand\x7f", "Koraven - TAB\u2409AND\u2421"},
      // Only ASCII letters change case; the bytes of other characters stay as they are.
      {"/tmp/\xE0\xB8\x81\xC3\xA9.txt", "Koraven - \xE0\xB8\x81\xC3\xA9.TXT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileName);
    EXPECT_EQ(captionFor(c.fileName), c.caption);
  }
}

TEST(Caption, TheNamePartFollowsTheLastSlashOnly) {
  EXPECT_EQ(fileNamePart("/home/user/back\\slash.txt"), "back\\slash.txt");
  EXPECT_EQ(fileNamePart("c:\\docs\\memo.txt"), "c:\\docs\\memo.txt");
  EXPECT_EQ(fileNamePart("dir/"), "");
  EXPECT_EQ(fileNamePart("memo.txt"), "memo.txt");
}

TEST(Caption, OnlyTheUntitledNameIsUntitled) {
  EXPECT_TRUE(isUntitled("(無題)"));
  for (const char* path : {"(memo).txt", "(無題).txt", "/tmp/(無題)", "", "memo.txt"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(isUntitled(path));
  }
}

}  // namespace
}  // namespace koraven::document
