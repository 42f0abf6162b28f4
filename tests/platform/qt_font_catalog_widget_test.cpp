// Font lists from the installed fonts: "@" companions for Far-East families, the printer's list.
#include "platform/qt/qt_font_catalog.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <stdexcept>

namespace koraven::platform::qt {
namespace {

// No print server answers here, whether or not one runs on this machine.
const bool kNoPrintServer = (qputenv("CUPS_SERVER", QByteArray("/nonexistent/koraven-test-cups.sock")), true);

bool lists(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(QtFontCatalog, FarEastFamiliesGetAnAtCompanion) {
  QtFontCatalog catalog;
  const auto names = catalog.screenFonts();
  const struct {
    const char* family;
    bool companion;
  } cases[] = {
      {"Noto Sans CJK JP", true},  // fonts-noto-cjk
      {"Noto Serif CJK JP", true},
      {"Loma", false},             // fonts-thai-tlwg: Thai only
      {"Garuda", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.family);
    ASSERT_TRUE(lists(names, c.family));
    EXPECT_EQ(lists(names, std::string("@") + c.family), c.companion);
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i].front() != '@') continue;
    SCOPED_TRACE(names[i]);
    ASSERT_GT(i, 0u);
    EXPECT_EQ("@" + names[i - 1], names[i]);  // each companion follows its family
  }
}

// Asked of one face, the catalog answers as its lists would: for every family, an unknown face
// and a companion's own name.
TEST(QtFontCatalog, KnowsAFaceCompanionAsTheListsHaveIt) {
  QtFontCatalog catalog;
  const auto names = catalog.screenFonts();
  std::vector<std::string> faces = {"No Such Face", "@Noto Sans CJK JP", "noto sans cjk jp", ""};
  for (const std::string& name : names)
    if (name.front() != '@') faces.push_back(name);
  for (const std::string& face : faces) {
    SCOPED_TRACE(face);
    const auto known = catalog.knowsFarEastCompanion(face);
    ASSERT_TRUE(known.has_value());
    EXPECT_EQ(*known, lists(names, "@" + face));
  }
  EXPECT_TRUE(*catalog.knowsFarEastCompanion("Noto Sans CJK JP"));
}

// The packages the editor needs are installed here; without them (a font configuration with
// DejaVu alone) the end-to-end test sees the message.
TEST(QtFontCatalog, FindsTheThaiAndJapaneseFacesOfTheInstalledPackages) {
  QtFontCatalog catalog;
  EXPECT_TRUE(catalog.hasFaceFor(Script::Thai));
  EXPECT_TRUE(catalog.hasFaceFor(Script::Japanese));
}

TEST(QtFontCatalog, PrinterListIsTheScreenListEvenWithoutAPrintServer) {
  ASSERT_TRUE(kNoPrintServer);
  QtFontCatalog catalog;
  EXPECT_FALSE(catalog.screenFonts().empty());
  EXPECT_EQ(catalog.printerFonts(), catalog.screenFonts());
}

TEST(QtFontCatalog, AcceptsEveryFaceButAnEmptyOne) {
  const struct {
    const char* face;
    bool accepted;
  } cases[] = {{"", false}, {"   ", false}, {"Loma", true}, {"@Noto Sans CJK JP", true}, {"No Such Font", true}};
  QtFontCatalog catalog;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.face);
    EXPECT_EQ(catalog.acceptsFace(c.face), c.accepted);
  }
}

}  // namespace
}  // namespace koraven::platform::qt
