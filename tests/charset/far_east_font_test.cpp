// Far-East edit font recognised by its "@" companion among the face names.
#include "charset/far_east_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace koraven::charset {
namespace {

// Passes a list of face names and one face to detectFarEastFont, and expects true just when the
// list holds "@" followed by exactly that face, at whatever position.
TEST(DetectFarEastFont, LooksForTheAtCompanion) {
  struct Case {
    const char* name;
    std::vector<std::string> faces;
    std::string face;
    bool expected;
  };
  // Near misses differ by case, a suffix, a missing letter or a leading space. With an empty face
  // the name sought is "@" alone.
  const std::vector<Case> cases = {
      {"companion listed", {"@Mincho", "Mincho"}, "Mincho", true},
      {"companion listed last", {"Arial", "Gothic", "@Gothic"}, "Gothic", true},
      {"no companion", {"Gothic", "Norasi"}, "Norasi", false},
      {"no names at all", {}, "Gothic", false},
      {"case matters", {"@gothic", "@GOTHIC"}, "Gothic", false},
      {"exact name only", {"@Gothic UI", "@Goth", " @Gothic"}, "Gothic", false},
      {"the face itself is not its companion", {"Gothic"}, "Gothic", false},
      {"empty face", {"@"}, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(detectFarEastFont(c.faces, c.face), c.expected);
  }
}

}  // namespace
}  // namespace koraven::charset
