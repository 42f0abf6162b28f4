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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileName);
    EXPECT_EQ(captionFor(c.fileName), c.caption);
  }
}

}  // namespace
}  // namespace koraven::document
