// The missing-fonts message: what it says for each lack, and that each lack is told once.
#include "options/missing_fonts.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_platform.h"

namespace koraven::options {
namespace {

using platform::Script;

// Checks the wording of the missing-fonts message and the memory that keeps it from being
// repeated. missingFontsText() turns a list of scripts into text, with an English part added when
// Japanese is among them, since the Japanese part could then not be read. tellMissingFonts()
// compares the scripts missing now with those stored under MissingFonts, shows that text if there
// is a new one, and stores the present list if it has changed.
TEST(MissingFontsText, NamesTheScriptsAndPackagesInJapaneseAndInEnglishWithoutAJapaneseFont) {
  EXPECT_EQ(missingFontsText({}), "");
  EXPECT_EQ(missingFontsText({Script::Thai}),
            "タイ語のフォントが見つかりません。タイ文字が正しく表示されません。\n\n"
            "パッケージ fonts-thai-tlwg をインストールしてください。");
  EXPECT_EQ(missingFontsText({Script::Japanese}),
            "日本語のフォントが見つかりません。メニューやメッセージが正しく表示されません。\n\n"
            "パッケージ fonts-noto-cjk をインストールしてください。\n\n"
            "No Japanese font was found: menus and messages cannot be shown.\n"
            "Please install the package fonts-noto-cjk.");
  EXPECT_EQ(missingFontsText({Script::Thai, Script::Japanese}),
            "タイ語と日本語のフォントが見つかりません。タイ文字、メニューやメッセージが正しく表示されません。\n\n"
            "パッケージ fonts-thai-tlwg と fonts-noto-cjk をインストールしてください。\n\n"
            "No Thai and no Japanese font was found: Thai text, menus and messages cannot be shown.\n"
            "Please install the packages fonts-thai-tlwg and fonts-noto-cjk.");
}

// One start of the program: the fonts missing now, the list left by an earlier start, and what
// should be shown and written.
struct TellCase {
  const char* what;
  std::vector<Script> missing;
  const char* storedBefore;  // nullptr: no such key
  bool told;
  const char* storedAfter;   // nullptr: nothing written
};

TEST(TellMissingFonts, OnceForEachLackUntilTheFontsChange) {
  // Told and written are separate questions. From "Thai Japanese" to Japanese alone nothing new is
  // missing, so there is no message, but the shorter list is written; that is why a later loss of
  // Thai would be told again. "Thaiish" does not count as Thai, so names are compared whole.
  const TellCase cases[] = {
      {"every font there", {}, nullptr, false, nullptr},
      {"Thai missing at the first start", {Script::Thai}, nullptr, true, "Thai"},
      {"Thai still missing", {Script::Thai}, "Thai", false, nullptr},
      {"Japanese gone too", {Script::Thai, Script::Japanese}, "Thai", true, "Thai Japanese"},
      {"Thai installed since", {Script::Japanese}, "Thai Japanese", false, "Japanese"},
      {"both installed since", {}, "Thai Japanese", false, ""},
      {"Japanese missing again after it was there", {Script::Japanese}, "", true, "Japanese"},
      {"a damaged value is a new lack", {Script::Thai}, "Thaiish", true, "Thai"},
  };
  for (const TellCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string ini = "[GeneralOptions]\r\nKeyboardType=101\r\n";
    // A null storedBefore leaves the key out, while "" writes it with an empty value; both mean
    // that no lack has been told.
    if (c.storedBefore) ini += "MissingFonts=" + std::string(c.storedBefore) + "\r\n";
    platform::fake::FakeServices fakes(ini);
    fakes.fonts.missingScripts = c.missing;
    tellMissingFonts(fakes.fonts, fakes.profile, fakes.messages);
    if (c.told) {
      // ASSERT rather than EXPECT, because shown[0] is read next.
      ASSERT_EQ(fakes.messages.shown.size(), 1u);
      EXPECT_EQ(fakes.messages.shown[0].text, missingFontsText(c.missing));
      EXPECT_EQ(fakes.messages.shown[0].flags, platform::mb::Ok | platform::mb::IconExclamation);
    } else {
      EXPECT_TRUE(fakes.messages.shown.empty());
    }
    if (c.storedAfter) {
      // One write at most, and only on a change; an unchanged list must leave the settings file
      // alone.
      ASSERT_EQ(fakes.profile.writes.size(), 1u);
      EXPECT_EQ(fakes.profile.writes[0], (platform::fake::MemoryProfile::Write{"GeneralOptions", "MissingFonts", c.storedAfter}));
    } else {
      EXPECT_TRUE(fakes.profile.writes.empty());
    }
  }
}

// A settings file that cannot be written: the message comes again at the next start, no worse.
TEST(TellMissingFonts, AFailedWriteTellsAgainNextTime) {
  platform::fake::FakeServices fakes("[GeneralOptions]\r\n");
  fakes.fonts.missingScripts = {Script::Thai};
  // The first write fails, so the lack is not recorded and the second call, standing for the next
  // start, finds it new again.
  fakes.profile.failAtWrite = 1;
  tellMissingFonts(fakes.fonts, fakes.profile, fakes.messages);
  tellMissingFonts(fakes.fonts, fakes.profile, fakes.messages);
  EXPECT_EQ(fakes.messages.shown.size(), 2u);
}

}  // namespace
}  // namespace koraven::options
