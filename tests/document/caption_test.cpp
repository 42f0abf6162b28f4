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
      {"c:\\docs\\memo.txt", "Koraven - MEMO.TXT"},
      {"/home/user/Thai Notes/memo.txt", "Koraven - MEMO.TXT"},
      {"memo.txt", "Koraven - MEMO.TXT"},
      {"/tmp/dir/", "Koraven - "},
      // A name that begins with "(" is still a file's name.
      {"(memo).txt", "Koraven - (MEMO).TXT"},
      {"/home/user/(draft) notes.txt", "Koraven - (DRAFT) NOTES.TXT"},
      {"(", "Koraven - ("},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileName);
    EXPECT_EQ(captionFor(c.fileName), c.caption);
  }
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
