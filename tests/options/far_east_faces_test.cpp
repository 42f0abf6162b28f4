// A Far-East face recognised by its "@" companion in the printer's or the screen's list.
#include "options/far_east_faces.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_services.h"

namespace koraven::options {
namespace {

// Runs isFarEastFace() over a table of printer and screen lists, each case with a fake catalog of
// its own. A face counts as Far-East when "@" plus its exact name is in either list; a list that
// fails is passed over and the other still decides.
TEST(IsFarEastFace, LooksInThePrinterListThenTheScreenList) {
  struct Case {
    const char* name;
    std::vector<std::string> printer, screen;
    bool printerFails, screenFails;
    std::string face;
    bool expected;
  };
  // In "both lists fail" the companion stands in both lists, yet the answer is false: the failure
  // flags outweigh the contents. The empty face matches a bare "@", as the rule has no exception
  // for it.
  const std::vector<Case> cases = {
      {"in printer list", {"@Mincho", "Mincho"}, {}, false, false, "Mincho", true},
      {"only in screen list", {"Arial"}, {"@Gothic"}, false, false, "Gothic", true},
      {"printer list fails, screen has it", {}, {"@Gothic"}, true, false, "Gothic", true},
      {"screen list fails, printer has it", {"@Gothic"}, {}, false, true, "Gothic", true},
      {"both lists fail", {"@Gothic"}, {"@Gothic"}, true, true, "Gothic", false},
      {"no companion", {"Gothic"}, {"Gothic", "Norasi"}, false, false, "Norasi", false},
      {"case matters", {"@gothic"}, {"@GOTHIC"}, false, false, "Gothic", false},
      {"exact name only", {"@Gothic UI"}, {"@Goth"}, false, false, "Gothic", false},
      {"empty face", {"@"}, {}, false, false, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::fake::FakeFontCatalog fonts;
    fonts.printer = c.printer;
    fonts.screen = c.screen;
    fonts.printerFails = c.printerFails;
    fonts.screenFails = c.screenFails;
    EXPECT_EQ(isFarEastFace(fonts, c.face), c.expected);
  }
}

}  // namespace
}  // namespace koraven::options
