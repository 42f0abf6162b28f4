// Loading KORAVEN.INI into the settings and windows, repairing it, and saving it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "fake_settings_host.h"
#include "platform/fake/fake_services.h"
#include "platform/disk_calls.h"
#include "platform/fake/crashing_disk.h"
#include "platform/fake/faulty_file_system.h"
#include "platform/fake/memory_profile.h"
#include "platform/ini_profile.h"
#include "settings/settings_store.h"
#include "support/crash_points.h"
#include "support/temp_folder.h"

namespace koraven::settings {
namespace {

using platform::ControlFont;
using platform::fake::FakeMessageBoxes;
using platform::fake::MemoryProfile;
using testing::FakeSettingsHost;
using namespace std::string_literals;

// One key with its section and text. The saving tests compare such entries one by one with the
// writes MemoryProfile recorded.
struct Entry {
  std::string section, key, value;
};

// A complete, valid file, in the order saving writes it; every value differs from its default.
const std::vector<Entry>& fullFile() {
  // The order matters twice: the saving test compares it index by index with the recorded writes,
  // and fileWith starts a section header whenever the section changes, so the keys of a section
  // must stay together. A new setting needs its entry here at the place where saving writes it.
  static const std::vector<Entry> entries = {
      {"GeneralOptions", "WindowPos", "1200 900 9600 7200"},
      {"GeneralOptions", "KeyboardPos", "2000 5000 5175 1500"},
      {"GeneralOptions", "KeyboardType", "106"},
      {"GeneralOptions", "LanguageToggleKey", "CTRL+ALT+T"},
      {"GeneralOptions", "FontName", "Angsana New Bold"},
      {"GeneralOptions", "FontSize", "16"},
      {"GeneralOptions", "DisplayToolbar", "No"},
      {"GeneralOptions", "OnScreenKeyboard", "Yes"},
      {"GeneralOptions", "UseThaiTrueType", "No"},
      {"GeneralOptions", "ThaiWordWrap", "No"},
      {"GeneralOptions", "RedrawAlways", "Yes"},
      {"TextTransfer", "TransferMode", "1"},
      {"TextTransfer", "DestinationPasteKey", "SHIFT+INS"},
      {"TextTransfer", "AutoTransfer", "No"},
      {"TextTransfer", "EraseOriginal", "No"},
      {"PageLayout", "Header", "&f"},
      {"PageLayout", "Footer", "Page &p"},
      {"PageLayout", "HeaderFontName", "Tahoma Italic"},
      {"PageLayout", "HeaderFontSize", "14"},
      {"PageLayout", "HeaderUnderline", "No"},
      {"PageLayout", "FooterFontName", "Tahoma"},
      {"PageLayout", "FooterFontSize", "10"},
      {"PageLayout", "FooterUnderline", "No"},
      {"PageLayout", "LeftMargin", "25.5"},
      {"PageLayout", "RightMargin", "20"},
      {"PageLayout", "TopMargin", "15"},
      {"PageLayout", "BottomMargin", "12.7"},
      {"PageLayout", "Gutter", "5"},
      {"PageLayout", "LineSpace", "1.5"},
      {"PageLayout", "ParagraphSpace", "1.25"},
      {"PageLayout", "DefaultPreviewZoom", "1/4"},
  };
  return entries;
}

// One change to the complete file. An empty string and nullopt are different cases: the first
// leaves "Key=" in the text, the second drops the line.
struct Override {
  std::string key;
  std::optional<std::string> value;  // nullopt: the key is missing
};

// Relies on each key name occurring in one section only. An unknown key is reported with
// ADD_FAILURE because the fatal ASSERT macros cannot be used in a function that returns a value;
// the empty section is returned just to let the test go on.
std::string sectionOf(const std::string& key) {
  for (const Entry& e : fullFile())
    if (e.key == key) return e.section;
  ADD_FAILURE() << "no key " << key;
  return {};
}

// Builds the file text from fullFile with the overrides put in. The keys keep their order, so the
// result can also serve as the expected text after a save. Overrides apply only to keys that
// fullFile lists, and the last one for a key wins.
std::string fileWith(const std::vector<Override>& overrides) {
  std::string text, section;
  for (const Entry& e : fullFile()) {
    // The assignment inside the expression remembers the section, so its header is written once,
    // before its first key. It is written even if that key is then left out, as when WindowPos is
    // missing.
    if (e.section != section) text += "[" + (section = e.section) + "]\r\n";
    std::optional<std::string> value = e.value;
    for (const Override& o : overrides)
      if (o.key == e.key) value = o.value;
    if (value) text += e.key + "=" + *value + "\r\n";
  }
  return text;
}

// One start of the program on a settings file held in memory.
struct Start {
  // The refused faces must be in the host before load runs, since load already hands the font
  // names to it. Without a list the fake refuses only the empty name.
  explicit Start(std::string text, std::vector<std::string> refusedFaces = {})
      : profile(std::move(text)) {
    host.refused = std::move(refusedFaces);
  }
  // The store is a temporary; what it loads stays in the members of Start. Tests can therefore
  // change the host or the profile afterwards and build another store over the same state to save
  // it.
  void load() { SettingsStore(profile, messages, host, settings).loadSettings(); }
  // Looks in the text the profile holds now, so after a failed save it still finds the old value.
  // A key that is not there gives nullopt.
  std::optional<std::string> written(const std::string& key) const {
    return platform::ini::findValue(profile.text, sectionOf(key), key);
  }
  // Each key as the file now holds it; a failure names the key and the caller's line.
  void expectWritten(const std::vector<std::pair<std::string, std::string>>& keys,
                     std::source_location at = std::source_location::current()) const {
    for (const auto& [key, value] : keys) {
      ::testing::ScopedTrace trace(at.file_name(), static_cast<int>(at.line()), key);
      // Compares an optional with a string, so a missing key fails too, even where the expected
      // text is empty.
      EXPECT_EQ(written(key), value);
    }
  }
  MemoryProfile profile;
  FakeMessageBoxes messages;
  FakeSettingsHost host;
  Settings settings;
};

// Each value in the file is valid, so nothing asks for a repair and the profile must not see even
// an attempt to write. The expected values differ from the defaults, so a key that was skipped
// would show.
TEST(SettingsStore, LoadsACompleteFileWithoutWritingIt) {
  Start start(fileWith({}));
  start.load();
  const Settings& s = start.settings;
  const FakeSettingsHost& h = start.host;
  EXPECT_EQ(start.profile.writeAttempts, 0);
  EXPECT_TRUE(start.messages.shown.empty());
  EXPECT_EQ(h.helpQueued, 0);
  EXPECT_EQ(h.mainWindow, (WindowGeometry{1200, 900, 9600, 7200}));
  EXPECT_EQ(h.keyboardWindow, (WindowGeometry{2000, 5000, 5175, 1500}));
  // The setting holds an index, not the text from the file: 101 is 0, 106 is 1 and NEC is 2.
  EXPECT_EQ(s.keyboardType, 1);
  EXPECT_EQ(s.toggleKeyCode, 0x54);
  // Ctrl 2 plus Alt 4.
  EXPECT_EQ(s.toggleShiftMask, 6);
  // The style is part of the name in the file: "Angsana New Bold" is split into the face Angsana
  // New and the bold flag, and the window system sees only the face.
  EXPECT_EQ(h.edit, (ControlFont{"Angsana New", 16, true, false, false}));
  EXPECT_EQ(h.farEastChecks, std::vector<std::string>{"Angsana New"});
  EXPECT_FALSE(h.toolbar);
  EXPECT_TRUE(h.keyboardShown);
  EXPECT_FALSE(s.useThaiTrueType);
  EXPECT_FALSE(s.thaiWordWrap);
  EXPECT_TRUE(s.redrawAlways);
  EXPECT_EQ(s.transferMode, TransferKeystrokes);
  // The fake starts with no value here, so true proves that loading set it and did not just leave
  // it alone.
  EXPECT_EQ(h.transferEnabled, true);
  EXPECT_EQ(s.pasteKeys, "+({INSERT})");
  EXPECT_FALSE(s.autoTransfer);
  EXPECT_FALSE(s.eraseOriginal);
  EXPECT_EQ(s.headerText, "&f");
  EXPECT_EQ(s.footerText, "Page &p");
  EXPECT_EQ(s.headerFont, (FontSpec{.name = "Tahoma", .size = 14, .italic = true}));
  EXPECT_EQ(s.footerFont, (FontSpec{.name = "Tahoma", .size = 10}));
  // The members are in the order left, right, top, bottom, the same as the keys in the file.
  EXPECT_EQ(s.margins, (PageMargins{25.5f, 20, 15, 12.7f}));
  EXPECT_EQ(s.gutter, 5);
  EXPECT_EQ(s.lineSpace, 1.5f);
  EXPECT_EQ(s.paragraphSpace, 1.25f);
  // The file holds the zoom as a fraction, 1/4, and the setting as a number.
  EXPECT_EQ(s.previewZoom, 0.25f);
}

// A load followed by a save must give the same bytes. This tests each conversion in both
// directions: the keyboard index back to 106, the face and bold flag back to "Angsana New Bold",
// 0.25 back to 1/4. The window positions, the edit font, the tool bar and the keyboard state are
// taken from the host.
TEST(SettingsStore, SavesEveryKeyInOrderAsItWasRead) {
  Start start(fileWith({}));
  start.load();
  ASSERT_TRUE(SettingsStore(start.profile, start.messages, start.host, start.settings)
                  .saveSettings());
  // Must be fatal: the loop below indexes the writes by the positions in fullFile and would run
  // past their end if some were missing.
  ASSERT_EQ(start.profile.writes.size(), fullFile().size());
  for (size_t i = 0; i < fullFile().size(); ++i) {
    const Entry& e = fullFile()[i];
    SCOPED_TRACE(e.key);
    EXPECT_EQ(start.profile.writes[i], (MemoryProfile::Write{e.section, e.key, e.value}));
  }
  EXPECT_EQ(start.profile.text, fileWith({}));  // every key updated in place
  EXPECT_EQ(start.profile.replacements, 1);       // in one replacement of the file
  EXPECT_TRUE(start.messages.shown.empty());
}

TEST(SettingsStore, ReadsEachKeyAndRepairsBadValues) {
  using Check = std::function<void(const Settings&, const FakeSettingsHost&)>;
  // One changed file and its outcome. The flag repaired says whether loading must rewrite the
  // file; if it is false, even one write attempt fails the case, and written is not looked at. The
  // check receives the settings and the host, because some values end up in the windows only.
  struct Case {
    const char* what;
    std::vector<Override> overrides;
    bool repaired;
    std::vector<std::pair<std::string, std::string>> written;  // in the rewritten file
    Check check;
  };
  // Longer than the 254 characters that fit the read buffer, so the end of it must be gone both in
  // memory and in the rewritten file.
  const std::string long300(300, 'h');
  // Positions are corrected without a repair of the file. The left and top edges are held between
  // 0 and half the 9600 x 7200 screen, so 20000 8000 becomes 4800 3600 and -60 -60 becomes 0 0. A
  // negative width loses its sign: -5175 becomes 5175.
  const Case cases[] = {
      {"window off the top left", {{"WindowPos", "-60 -60 9720 7290"}}, false, {},
       [](auto&, auto& h) { EXPECT_EQ(h.mainWindow, (WindowGeometry{0, 0, 9720, 7290})); }},
      {"window beyond the screen", {{"WindowPos", "20000 8000 9600 7200"}}, false, {},
       [](auto&, auto& h) { EXPECT_EQ(h.mainWindow, (WindowGeometry{4800, 3600, 9600, 7200})); }},
      {"no window position: help at start", {{"WindowPos", std::nullopt}}, false, {},
       [](auto&, auto& h) {
         // A missing WindowPos is how a first start is recognised. It queues the help and leaves
         // the window where the host has it, but does not by itself cause a rewrite.
         EXPECT_EQ(h.helpQueued, 1);
         EXPECT_EQ(h.mainWindow, (WindowGeometry{600, 450, 9000, 6000}));
       }},
      {"keyboard type NEC", {{"KeyboardType", "NEC"}}, false, {},
       [](auto& s, auto&) { EXPECT_EQ(s.keyboardType, 2); }},
      {"keyboard type nec: case matters", {{"KeyboardType", "nec"}}, true,
       {{"KeyboardType", "101"}}, [](auto& s, auto&) { EXPECT_EQ(s.keyboardType, 0); }},
      {"keyboard type missing", {{"KeyboardType", std::nullopt}}, true, {{"KeyboardType", "101"}},
       [](auto& s, auto&) { EXPECT_EQ(s.keyboardType, 0); }},
      {"toggle key in any case", {{"LanguageToggleKey", "ctrl+shift+f3"}}, false, {},
       [](auto& s, auto&) {
         EXPECT_EQ(s.toggleKeyCode, 0x72);
         // Shift 1 plus Ctrl 2. The lower-case spelling is accepted as it is, so the file is not
         // rewritten in capitals.
         EXPECT_EQ(s.toggleShiftMask, 3);
       }},
      {"toggle key not a key", {{"LanguageToggleKey", "ALT+1"}}, true,
       {{"LanguageToggleKey", "ALT+F10"}},
       [](auto& s, auto&) {
         EXPECT_EQ(s.toggleKeyCode, 0x79);
         // Only the key is replaced by F10; the Alt that was read stays, and the repaired file
         // therefore says ALT+F10.
         EXPECT_EQ(s.toggleShiftMask, 4);
       }},
      {"toggle key missing", {{"LanguageToggleKey", std::nullopt}}, true,
       {{"LanguageToggleKey", "F10"}}, [](auto& s, auto&) { EXPECT_EQ(s.toggleKeyCode, 0x79); }},
      {"face name with the letters of Bold", {{"FontName", "Arial Bold"}}, false, {},
       [](auto&, auto& h) { EXPECT_EQ(h.edit, (ControlFont{"Arial", 16, true, false, false})); }},
      {"font size with a fraction", {{"FontSize", "10.5"}}, false, {},
       [](auto&, auto& h) { EXPECT_EQ(h.edit.size, 10.5); }},
      {"font size at the top", {{"FontSize", "127"}}, false, {},
       [](auto&, auto& h) { EXPECT_EQ(h.edit.size, 127); }},
      {"font size too large", {{"FontSize", "200"}}, true, {{"FontSize", "12"}},
       [](auto&, auto& h) { EXPECT_EQ(h.edit.size, 12); }},
      {"font size below one point", {{"FontSize", "0.5"}}, true, {{"FontSize", "12"}},
       [](auto&, auto& h) { EXPECT_EQ(h.edit.size, 12); }},
      {"font size not a number", {{"FontSize", "big"}}, true, {{"FontSize", "12"}},
       [](auto&, auto& h) { EXPECT_EQ(h.edit.size, 12); }},
      {"tool bar: anything but No shows it", {{"DisplayToolbar", "hidden"}}, false, {},
       [](auto&, auto& h) { EXPECT_TRUE(h.toolbar); }},
      {"keyboard: only Yes opens it", {{"OnScreenKeyboard", "Y"}}, false, {},
       [](auto&, auto& h) { EXPECT_FALSE(h.keyboardShown); }},
      {"keyboard position off screen", {{"KeyboardPos", "-5 99999 -5175 1500"}}, false, {},
       [](auto&, auto& h) { EXPECT_EQ(h.keyboardWindow, (WindowGeometry{0, 3600, 5175, 1500})); }},
      {"no keyboard position", {{"KeyboardPos", ""}}, false, {},
       [](auto&, auto& h) { EXPECT_EQ(h.keyboardWindow, (WindowGeometry{300, 4000, 5175, 1500})); }},
      {"flags missing", {{"UseThaiTrueType", std::nullopt}, {"ThaiWordWrap", std::nullopt},
                         {"RedrawAlways", std::nullopt}}, false, {},
       [](auto& s, auto&) {
         // A missing flag takes its default without a repair, and the defaults are not all alike:
         // the first two are on, RedrawAlways is off.
         EXPECT_TRUE(s.useThaiTrueType);
         EXPECT_TRUE(s.thaiWordWrap);
         EXPECT_FALSE(s.redrawAlways);
       }},
      {"flags in lower case", {{"UseThaiTrueType", "yes"}, {"RedrawAlways", "no"}}, false, {},
       [](auto& s, auto&) {
         EXPECT_TRUE(s.useThaiTrueType);
         EXPECT_FALSE(s.redrawAlways);
       }},
      {"transfer mode missing: off, no repair", {{"TransferMode", std::nullopt}}, false, {},
       [](auto& s, auto& h) {
         // Missing and invalid are treated differently: a missing mode reads as 0, which is a
         // valid mode and turns transfer off, while 7 or -1 is replaced by the clipboard mode 2
         // and written back.
         EXPECT_EQ(s.transferMode, TransferNone);
         EXPECT_EQ(h.transferEnabled, false);
       }},
      {"transfer mode 7", {{"TransferMode", "7"}}, true, {{"TransferMode", "2"}},
       [](auto& s, auto& h) {
         EXPECT_EQ(s.transferMode, TransferClipboard);
         EXPECT_EQ(h.transferEnabled, true);
       }},
      {"transfer mode below 0", {{"TransferMode", "-1"}}, true, {{"TransferMode", "2"}},
       [](auto& s, auto&) { EXPECT_EQ(s.transferMode, TransferClipboard); }},
      {"transfer mode 2.5 rounds to even", {{"TransferMode", "2.5"}}, false, {},
       [](auto& s, auto&) { EXPECT_EQ(s.transferMode, TransferClipboard); }},
      {"transfer mode 0.5 rounds to off", {{"TransferMode", "0.5"}}, false, {},
       [](auto& s, auto& h) {
         // Halves go to the even neighbour, so 0.5 becomes 0 and 2.5 becomes 2. The range is no
         // obstacle for either, so neither causes a repair.
         EXPECT_EQ(s.transferMode, TransferNone);
         EXPECT_EQ(h.transferEnabled, false);
       }},
      {"paste key Ctrl+V", {{"DestinationPasteKey", "ctrl+v"}}, false, {},
       [](auto& s, auto&) { EXPECT_EQ(s.pasteKeys, "^(V)"); }},
      {"paste key not a key", {{"DestinationPasteKey", "ALT+F0"}}, true,
       {{"DestinationPasteKey", "CTRL+V"}}, [](auto& s, auto&) { EXPECT_EQ(s.pasteKeys, "^(V)"); }},
      {"paste key missing", {{"DestinationPasteKey", std::nullopt}}, true,
       {{"DestinationPasteKey", "CTRL+V"}}, [](auto& s, auto&) { EXPECT_EQ(s.pasteKeys, "^(V)"); }},
      {"transfer flags missing", {{"AutoTransfer", std::nullopt}, {"EraseOriginal", "NO"}}, false,
       {},
       [](auto& s, auto&) {
         // These flags are on unless the value is No in some mix of capitals: a missing key gives
         // true, and NO gives false just as No does.
         EXPECT_TRUE(s.autoTransfer);
         EXPECT_FALSE(s.eraseOriginal);
       }},
      {"300-character header read through the buffer",
       {{"Header", long300}, {"Footer", std::nullopt}, {"FontSize", "200"}}, true,
       {{"Header", std::string(254, 'h')}, {"Footer", ""}},
       [](auto& s, auto&) {
         // The bad FontSize is in this case to force the rewrite. Only then can the file show the
         // header cut to 254 characters and the missing footer written as an empty value.
         EXPECT_EQ(s.headerText, std::string(254, 'h'));
         EXPECT_EQ(s.footerText, "");
       }},
      {"header face longer than 40 characters",
       {{"HeaderFontName", std::string(45, 'F') + " bold"}}, false, {},
       [](auto& s, auto&) { EXPECT_EQ(s.headerFont, (FontSpec{.name = std::string(40, 'F'), .size = 14, .bold = true})); }},
      {"header font size 80", {{"HeaderFontSize", "80"}}, true, {{"HeaderFontSize", "12"}},
       [](auto& s, auto&) { EXPECT_EQ(s.headerFont.size, 12); }},
      {"page font sizes rounded to even", {{"HeaderFontSize", "10.5"}, {"FooterFontSize", "11.5"}},
       false, {},
       [](auto& s, auto&) {
         // Page fonts hold whole sizes, with halves going to the even neighbour: 10.5 becomes 10
         // and 11.5 becomes 12. The edit font differs and keeps 10.5 as read.
         EXPECT_EQ(s.headerFont.size, 10);
         EXPECT_EQ(s.footerFont.size, 12);
       }},
      {"footer font size 0", {{"FooterFontSize", "0"}}, true, {{"FooterFontSize", "12"}},
       [](auto& s, auto&) { EXPECT_EQ(s.footerFont.size, 12); }},
      {"underlines missing", {{"HeaderUnderline", std::nullopt}, {"FooterUnderline", "x"}}, false,
       {},
       [](auto& s, auto&) {
         // Missing and unrecognised values both leave the underline on, although the file's usual
         // value here is No.
         EXPECT_TRUE(s.headerFont.underline);
         EXPECT_TRUE(s.footerFont.underline);
       }},
      {"margin below 0", {{"LeftMargin", "-1"}}, true, {{"LeftMargin", "20"}},
       [](auto& s, auto&) { EXPECT_EQ(s.margins.left, 20); }},
      {"margin beyond single precision", {{"TopMargin", "1e39"}}, true, {{"TopMargin", "20"}},
       [](auto& s, auto&) { EXPECT_EQ(s.margins.top, 20); }},
      {"margins missing read 0", {{"RightMargin", std::nullopt}, {"BottomMargin", ""}}, false, {},
       [](auto& s, auto&) {
         // A margin that is missing or empty reads as 0, which is allowed, so no repair follows.
         // The 20 in the cases above is put in only for values out of range.
         EXPECT_EQ(s.margins.right, 0);
         EXPECT_EQ(s.margins.bottom, 0);
       }},
      {"gutter rounds to even", {{"Gutter", "2.5"}}, false, {},
       [](auto& s, auto&) { EXPECT_EQ(s.gutter, 2); }},
      {"gutter below 0", {{"Gutter", "-3"}}, true, {{"Gutter", "0"}},
       [](auto& s, auto&) { EXPECT_EQ(s.gutter, 0); }},
      {"gutter beyond 16 bits", {{"Gutter", "40000"}}, true, {{"Gutter", "0"}},
       [](auto& s, auto&) { EXPECT_EQ(s.gutter, 0); }},
      {"spacing below 0", {{"LineSpace", "-0.5"}}, true, {{"LineSpace", "1"}},
       [](auto& s, auto&) { EXPECT_EQ(s.lineSpace, 1); }},
      {"spacing written with two decimals, halves to even",
       {{"LineSpace", "1.125"}, {"ParagraphSpace", "1.375"}, {"FontSize", "0"}}, true,
       {{"LineSpace", "1.12"}, {"ParagraphSpace", "1.38"}},
       [](auto& s, auto&) { EXPECT_EQ(s.lineSpace, 1.125f); }},
      // A spacing of 0 would draw every line of a page over the first.
      {"spacing missing", {{"ParagraphSpace", std::nullopt}}, true, {{"ParagraphSpace", "1"}},
       [](auto& s, auto&) { EXPECT_EQ(s.paragraphSpace, 1); }},
      {"spacing 0", {{"LineSpace", "0"}}, true, {{"LineSpace", "1"}},
       [](auto& s, auto&) { EXPECT_EQ(s.lineSpace, 1); }},
      {"spacing without a number", {{"LineSpace", "wide"}, {"ParagraphSpace", "0.00"}}, true,
       {{"LineSpace", "1"}, {"ParagraphSpace", "1"}},
       [](auto& s, auto&) { EXPECT_EQ(s.lineSpace, 1); }},
      {"a small spacing stays", {{"LineSpace", "0.25"}}, false, {},
       [](auto& s, auto&) { EXPECT_EQ(s.lineSpace, 0.25f); }},
      {"zoom 1/3 snaps to 1/4", {{"DefaultPreviewZoom", "1/3"}}, false, {},
       [](auto& s, auto&) { EXPECT_EQ(s.previewZoom, 0.25f); }},
      {"zoom 1/8", {{"DefaultPreviewZoom", "1/8"}}, true, {{"DefaultPreviewZoom", "1/2"}},
       [](auto& s, auto&) { EXPECT_EQ(s.previewZoom, 0.5f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new profile, host and settings for each case, so that no value or recorded call carries
    // over into the next one.
    Start start(fileWith(c.overrides));
    start.load();
    c.check(start.settings, start.host);
    EXPECT_TRUE(start.messages.shown.empty());
    if (!c.repaired) {
      // Counts attempts and not just completed writes, so a save that was tried and failed would
      // be noticed as well.
      EXPECT_EQ(start.profile.writeAttempts, 0);
      continue;
    }
    // A single bad value causes a save of the whole file, not of that key alone.
    EXPECT_EQ(start.profile.writes.size(), fullFile().size());
    // The file may hold less than memory does: a line spacing of 1.125 stays 1.125 in the settings
    // but is written with two decimals as 1.12, and 1.375 is written as 1.38.
    start.expectWritten(c.written);
    // Keys the case did not touch are written back as they were.
    EXPECT_EQ(start.written("WindowPos"), "1200 900 9600 7200");
    // Only its presence is checked, because some of the cases change this key themselves.
    EXPECT_EQ(start.written("DestinationPasteKey").has_value(), true);
  }
}

// The host is told to refuse "Nowhere", without the Bold, because loading takes the style words
// off before it has the face checked. The footer face is the last one checked, so the windows have
// already been set up from the file when the exception comes. The error path then overwrites only
// part of that.
TEST(SettingsStore, RefusedFaceTakesTheErrorPathAndKeepsWhatWasRead) {
  Start start(fileWith({{"FooterFontName", "Nowhere Bold"}}), {"Nowhere"});
  start.load();
  const Settings& s = start.settings;
  const FakeSettingsHost& h = start.host;
  // Read before the failure and kept:
  EXPECT_EQ(h.mainWindow, (WindowGeometry{1200, 900, 9600, 7200}));
  // No safe value replaces the keyboard type, the window position, the tool bar or the transfer
  // flag, so the file's values reach the save.
  EXPECT_EQ(s.keyboardType, 1);
  EXPECT_FALSE(s.autoTransfer);
  EXPECT_FALSE(h.toolbar);
  // Put in place by the error path:
  EXPECT_EQ(h.edit, (ControlFont{"Arial", 12, false, false, false}));
  EXPECT_EQ(h.farEastChecks.back(), "Arial");
  EXPECT_EQ(s.toggleKeyCode, 0x79);
  EXPECT_EQ(s.toggleShiftMask, 0);
  // The safe settings are not the defaults for missing keys. Here RedrawAlways is on, while a
  // missing key leaves it off; likewise the transfer mode is 2 instead of 0 and the margins are 20
  // instead of 0.
  EXPECT_TRUE(s.useThaiTrueType && s.thaiWordWrap && s.redrawAlways);
  EXPECT_EQ(s.transferMode, TransferClipboard);
  EXPECT_EQ(h.transferEnabled, true);
  EXPECT_EQ(s.pasteKeys, "^(V)");
  EXPECT_EQ(s.headerText, "&f");
  EXPECT_EQ(s.footerText, "Page &p");
  // The two safe page fonts differ in one flag: the header is underlined and the footer is not.
  EXPECT_EQ(s.headerFont, (FontSpec{.name = "Arial", .size = 12, .underline = true}));
  EXPECT_EQ(s.footerFont, (FontSpec{.name = "Arial", .size = 12}));
  EXPECT_EQ(s.margins, (PageMargins{20, 20, 20, 20}));
  EXPECT_EQ(s.gutter, 0);
  EXPECT_EQ(s.lineSpace, 1);
  EXPECT_EQ(s.paragraphSpace, 1);
  EXPECT_EQ(s.previewZoom, 0.5f);
  // Saved once, with what was read and the safe values.
  EXPECT_EQ(start.profile.replacements, 1);
  EXPECT_EQ(start.profile.writes.size(), fullFile().size());
  // Mixes both kinds: 106 and No were read from the file before the failure, and the Arial names
  // come from the error path, even for the edit font whose own face had been accepted.
  start.expectWritten({{"KeyboardType", "106"},
                       {"FontName", "Arial"},
                       {"FooterFontName", "Arial"},
                       {"AutoTransfer", "No"}});
  EXPECT_TRUE(start.messages.shown.empty());
}

// The lists hold the whole sequence, so an additional or repeated call fails as well as a missing
// one. The face is set before the size is read, which is why the first font call still has the
// size 9 the fake's edit box starts with; the second brings 16. In the second case the window is
// not moved, because there is no position to move it to, and the help is queued in its place.
TEST(SettingsStore, LoadAppliesItsStepsToTheWindowsInOrder) {
  struct Case {
    const char* what;
    std::vector<Override> overrides;
    std::vector<std::string> calls;
  } cases[] = {
      {"complete file",
       {},
       {"main window", "edit font Angsana New 9", "edit font Angsana New 16",
        "far east Angsana New", "tool bar off", "show keyboard", "keyboard window", "transfer on",
        "check face Tahoma", "check face Tahoma"}},
      {"first start of the window, keyboard hidden, transfer off",
       {{"WindowPos", std::nullopt},
        {"OnScreenKeyboard", "No"},
        {"KeyboardPos", std::nullopt},
        {"TransferMode", "0"},
        {"DisplayToolbar", "Yes"},
        {"FooterFontName", "Arial Italic"}},
       {"help", "edit font Angsana New 9", "edit font Angsana New 16", "far east Angsana New",
        "tool bar on", "transfer off", "check face Tahoma", "check face Arial"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start start(fileWith(c.overrides));
    start.load();
    EXPECT_EQ(start.host.calls, c.calls);
    // Neither file needs a repair. In particular, the missing WindowPos and KeyboardPos must not
    // cause a save.
    EXPECT_EQ(start.profile.writeAttempts, 0);
  }
}

// The fake records a call before it refuses the face, so the refused attempt appears in the list,
// yet the edit box keeps its earlier font until the error path sets Arial.
TEST(SettingsStore, RefusedEditFaceAbandonsEveryLaterStep) {
  Start start(fileWith({{"FontName", "Nowhere Bold"}}), {"Nowhere"});
  start.load();
  const FakeSettingsHost& h = start.host;
  // The face is the fifth step: the size, the tool bar, the keyboard window and the transfer
  // keys after it are never read; the error path puts in its own font and enables transfer.
  EXPECT_EQ(h.calls, (std::vector<std::string>{"main window", "edit font Nowhere 9",
                                               "edit font Arial 12", "far east Arial",
                                               "transfer on"}));
  EXPECT_EQ(h.edit, (ControlFont{"Arial", 12, false, false, false}));
  EXPECT_TRUE(h.toolbar);          // the file says No
  EXPECT_FALSE(h.keyboardShown);   // the file says Yes
  EXPECT_EQ(h.keyboardWindow, (WindowGeometry{300, 4000, 5175, 1500}));
  EXPECT_EQ(start.settings.keyboardType, 1);  // read before the failure
  EXPECT_EQ(start.settings.toggleKeyCode, 0x79);
  EXPECT_EQ(start.settings.toggleShiftMask, 0);
  // The save after the failure writes all keys, including those that loading never reached. Their
  // values come from the host and the settings as they are then, not from the old file.
  EXPECT_EQ(start.profile.writes.size(), fullFile().size());
  // This is where the file's own choices are lost: DisplayToolbar goes from No to Yes and
  // OnScreenKeyboard from Yes to No, because the host was never changed and the save asks the
  // host.
  start.expectWritten({{"KeyboardType", "106"},
                       {"LanguageToggleKey", "F10"},
                       {"FontName", "Arial"},
                       {"FontSize", "12"},
                       {"DisplayToolbar", "Yes"},
                       {"OnScreenKeyboard", "No"},
                       {"KeyboardPos", "300 4000 5175 1500"},
                       {"TransferMode", "2"}});
  EXPECT_TRUE(start.messages.shown.empty());
}

// Two reasons to save meet in one load: the bad font size is found before the header face is
// refused. The error path's save must take the place of the repair save and not be added to it.
TEST(SettingsStore, ErrorPathAfterARepairSavesOnce) {
  Start start(fileWith({{"FontSize", "200"},
                        {"LanguageToggleKey", "ALT+1"},
                        {"DefaultPreviewZoom", "1/8"},
                        {"HeaderFontName", "Nowhere"}}),
              {"Nowhere"});
  start.load();
  // With a second save the number of attempts would be twice the number of keys.
  EXPECT_EQ(start.profile.writeAttempts, static_cast<int>(fullFile().size()));
  EXPECT_EQ(start.profile.writes.size(), fullFile().size());
  EXPECT_EQ(start.profile.replacements, 1);
  start.expectWritten({{"FontSize", "12"},
                       {"LanguageToggleKey", "F10"},  // the error path drops the Alt too
                       {"HeaderFontName", "Arial"},
                       {"DefaultPreviewZoom", "1/2"}});
  EXPECT_TRUE(start.messages.shown.empty());
}

// The failure comes from the host while the values are being gathered, not from the file.
// saveSettings must catch the exception, show the message and return false instead of letting it
// through to the caller.
TEST(SettingsStore, ErrorWhileSavingWritesNothingAndSaysSo) {
  Start start(fileWith({}));
  start.load();
  start.host.editFontFails = true;  // the fifth key, FontName, needs the edit box's font
  SettingsStore store(start.profile, start.messages, start.host, start.settings);
  EXPECT_FALSE(store.saveSettings());
  // The save is one batch: the keys before FontName are not written on their own either.
  EXPECT_TRUE(start.profile.writes.empty());
  // Four values come before FontName, yet the store has seen no attempt: values are gathered first
  // and handed over afterwards. A failure in the store itself looks different, as in
  // WriteFailureWritesNothingAndSaysSo, where attempts are counted.
  EXPECT_EQ(start.profile.writeAttempts, 0);
  EXPECT_EQ(start.profile.replacements, 0);
  ASSERT_EQ(start.messages.shown.size(), 1u);
  EXPECT_EQ(start.messages.shown[0].text, kWriteErrorMessage);
  EXPECT_EQ(start.messages.shown[0].flags, platform::mb::IconExclamation);
  EXPECT_EQ(start.profile.text, fileWith({}));  // what was written was already there
}

TEST(SettingsStore, FirstStartWithOnlyTheFacesRepairsWithTheDefaults) {
  // No error path: the faces are accepted, so the repair at the end writes the file.
  Start start(
      "[GeneralOptions]\r\nFontName=Tahoma\r\n"
      "[PageLayout]\r\nHeaderFontName=Tahoma\r\nFooterFontName=Tahoma Bold\r\n");
  start.load();
  EXPECT_EQ(start.host.helpQueued, 1);
  // A missing mode means off. The error path would have enabled transfer, so this also shows that
  // it was not taken.
  EXPECT_EQ(start.host.transferEnabled, false);
  // The missing size is repaired to 12; the 9 the box started with is not kept.
  EXPECT_EQ(start.host.edit, (ControlFont{"Tahoma", 12, false, false, false}));
  EXPECT_TRUE(start.messages.shown.empty());
  // These are the values for missing keys, and they differ from the safe settings of the error
  // path: empty header and footer, margins of 0, transfer mode 0, RedrawAlways off and the footer
  // underlined. "Tahoma Bold" shows that the style is put back into the name.
  const std::vector<Entry> expected = {
      {"GeneralOptions", "WindowPos", "600 450 9000 6000"},
      {"GeneralOptions", "KeyboardPos", "300 4000 5175 1500"},
      {"GeneralOptions", "KeyboardType", "101"},
      {"GeneralOptions", "LanguageToggleKey", "F10"},
      {"GeneralOptions", "FontName", "Tahoma"},
      {"GeneralOptions", "FontSize", "12"},
      {"GeneralOptions", "DisplayToolbar", "Yes"},
      {"GeneralOptions", "OnScreenKeyboard", "No"},
      {"GeneralOptions", "UseThaiTrueType", "Yes"},
      {"GeneralOptions", "ThaiWordWrap", "Yes"},
      {"GeneralOptions", "RedrawAlways", "No"},
      {"TextTransfer", "TransferMode", "0"},
      {"TextTransfer", "DestinationPasteKey", "CTRL+V"},
      {"TextTransfer", "AutoTransfer", "Yes"},
      {"TextTransfer", "EraseOriginal", "Yes"},
      {"PageLayout", "Header", ""},
      {"PageLayout", "Footer", ""},
      {"PageLayout", "HeaderFontName", "Tahoma"},
      {"PageLayout", "HeaderFontSize", "12"},
      {"PageLayout", "HeaderUnderline", "Yes"},
      {"PageLayout", "FooterFontName", "Tahoma Bold"},
      {"PageLayout", "FooterFontSize", "12"},
      {"PageLayout", "FooterUnderline", "Yes"},
      {"PageLayout", "LeftMargin", "0"},
      {"PageLayout", "RightMargin", "0"},
      {"PageLayout", "TopMargin", "0"},
      {"PageLayout", "BottomMargin", "0"},
      {"PageLayout", "Gutter", "0"},
      {"PageLayout", "LineSpace", "1"},
      {"PageLayout", "ParagraphSpace", "1"},
      {"PageLayout", "DefaultPreviewZoom", "1/2"},
  };
  // Fatal for the same reason as in the saving test: the loop indexes the writes.
  ASSERT_EQ(start.profile.writes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const Entry& e = expected[i];
    SCOPED_TRACE(e.key);
    EXPECT_EQ(start.profile.writes[i], (MemoryProfile::Write{e.section, e.key, e.value}));
  }
  // The window now has its place: the next start neither opens help nor rewrites.
  Start next(start.profile.text);
  next.load();
  EXPECT_EQ(next.host.helpQueued, 0);
  EXPECT_EQ(next.profile.writeAttempts, 0);
}

TEST(SettingsStore, WriteFailureWritesNothingAndSaysSo) {
  Start start(fileWith({{"FontSize", "200"}}));
  // The bad font size makes loading save on its own, so the failure happens inside loadSettings,
  // which has no result to return; the message is the only sign of it.
  start.profile.failAtWrite = 3;
  const std::string before = start.profile.text;
  start.load();
  // The third key fails, so the whole save does: the file stays as it was.
  EXPECT_EQ(start.profile.writeAttempts, 3);
  EXPECT_TRUE(start.profile.writes.empty());
  EXPECT_EQ(start.profile.replacements, 0);
  EXPECT_EQ(start.profile.text, before);
  ASSERT_EQ(start.messages.shown.size(), 1u);
  // The text is spelled out here, so a change to the wording of kWriteErrorMessage fails this
  // test, while the others follow the constant.
  EXPECT_EQ(start.messages.shown[0].text, "KORAVEN.INI ファイルへの書き込みでエラーが発生しました");
  EXPECT_EQ(start.messages.shown[0].flags, platform::mb::IconExclamation);
  EXPECT_EQ(start.written("FontSize"), "200");  // not written
  EXPECT_EQ(start.host.edit.size, 12);          // the state keeps its repaired value

  // The menu command: false and the message again; a later save that works says nothing.
  SettingsStore store(start.profile, start.messages, start.host, start.settings);
  // The profile counts attempts over its whole life. Three have been made, so this makes the
  // fourth fail, the first key of the next save. The save after that starts beyond this number and
  // goes through.
  start.profile.failAtWrite = start.profile.writeAttempts + 1;
  EXPECT_FALSE(store.saveSettings());
  EXPECT_EQ(start.messages.shown.size(), 2u);
  EXPECT_TRUE(store.saveSettings());
  EXPECT_EQ(start.messages.shown.size(), 2u);
  // The repaired size was still in the host, so the later save can complete the repair that failed
  // during loading.
  EXPECT_EQ(start.written("FontSize"), "12");
  EXPECT_EQ(start.profile.replacements, 1);
}

TEST(SettingsStore, BadFilesNeverCrashAndLoadCleanOnceRepaired) {
  std::string binary;
  // A fixed pattern instead of random bytes, so a failure can be repeated. Since 167 is odd, the
  // bytes run through all 256 values, 16 times in 4096, and so include NUL, line ends, brackets
  // and equals signs. It starts 13, 180, 91.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 167 + 13) % 256);
  // In the row with NULs the literal is split after \0, because "\06" would be read as one octal
  // escape and the 6 would be lost. The s suffix keeps the text behind the NULs.
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty file", ""},
      {"binary", binary},
      {"binary inside a section", "[GeneralOptions]\r\n"s + binary},
      {"NUL in values", "[GeneralOptions]\r\nFontName=Tahoma\0Bold\r\nFontSize=1\0" "6\r\n"s},
      {"huge values", fileWith({{"FontName", std::string(100000, 'A')},
                                {"FontSize", std::string(100000, '9')},
                                {"WindowPos", std::string(100000, '9')},
                                {"Header", std::string(100000, '&')},
                                {"LeftMargin", "-" + std::string(100000, '9')}})},
      {"duplicate keys and sections",
       "[GeneralOptions]\r\nFontSize=200\r\nFontSize=16\r\n[GeneralOptions]\r\nFontSize=9\r\n" +
           fileWith({})},
      {"sections only", "[GeneralOptions]\n[TextTransfer]\n[PageLayout]\n"},
      {"LF line ends and odd spacing", "[ generaloptions ]\n  fontname =  Tahoma  \nfontsize=11\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start first(c.text);
    first.load();
    // Bad content is repaired silently; the message is for failed writes only.
    EXPECT_TRUE(first.messages.shown.empty());
    EXPECT_EQ(first.profile.writes.size(), fullFile().size());  // every one needed repair
    // What was repaired loads again without any further repair and gives the same state.
    Start second(first.profile.text);
    // The second host starts with the font the first one ended with, so the comparison after
    // loading asks that the repaired file leaves it as it is.
    second.host.edit = first.host.edit;
    second.load();
    EXPECT_EQ(second.profile.writeAttempts, 0);
    EXPECT_EQ(second.host.edit, first.host.edit);
    EXPECT_EQ(second.settings.headerFont, first.settings.headerFont);
    EXPECT_EQ(second.settings.margins, first.settings.margins);
    EXPECT_EQ(second.settings.pasteKeys, first.settings.pasteKeys);
    EXPECT_EQ(second.settings.transferMode, first.settings.transferMode);
  }
}

// Runs the store on a real file in a temporary folder instead of on MemoryProfile. The koraven
// folder does not exist at first; a test that needs an existing file creates the folder itself.
class FirstStart : public ::testing::Test {
 protected:
  // Reads in binary mode so that the \r\n line ends are compared as they are on disk. A file that
  // cannot be opened gives an empty string.
  std::string fileText() const {
    std::ifstream in(path(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path path() const { return home_ / "koraven" / "KORAVEN.INI"; }
  // Must be declared before home_, whose initializer calls folder_.dir(); members are initialized
  // in the order of their declaration.
  koraven::test::TempFolder folder_;
  std::filesystem::path home_ = folder_.dir();
};

TEST_F(FirstStart, OpensHelpAndWritesAWorkingFile) {
  // Neither the file nor its folder exists yet, so the save that ends this load has to create
  // both.
  platform::IniProfile profile(path());
  FakeMessageBoxes messages;
  FakeSettingsHost host;
  Settings settings;
  SettingsStore(profile, messages, host, settings).loadSettings();

  EXPECT_EQ(host.helpQueued, 1);
  EXPECT_TRUE(messages.shown.empty());
  // No face is named, the window system refuses an empty one: the safe settings are saved.
  EXPECT_EQ(host.edit, (ControlFont{"Arial", 12, false, false, false}));
  EXPECT_EQ(host.transferEnabled, true);
  // The whole text is compared, which also fixes the layout of a new file: sections in saving
  // order with one blank line between them. The values are those of the error path, for example
  // RedrawAlways=Yes and FooterUnderline=No.
  EXPECT_EQ(fileText(),
            "[GeneralOptions]\r\n"
            "WindowPos=600 450 9000 6000\r\n"
            "KeyboardPos=300 4000 5175 1500\r\n"
            "KeyboardType=101\r\n"
            "LanguageToggleKey=F10\r\n"
            "FontName=Arial\r\n"
            "FontSize=12\r\n"
            "DisplayToolbar=Yes\r\n"
            "OnScreenKeyboard=No\r\n"
            "UseThaiTrueType=Yes\r\n"
            "ThaiWordWrap=Yes\r\n"
            "RedrawAlways=Yes\r\n"
            "\r\n"
            "[TextTransfer]\r\n"
            "TransferMode=2\r\n"
            "DestinationPasteKey=CTRL+V\r\n"
            "AutoTransfer=Yes\r\n"
            "EraseOriginal=Yes\r\n"
            "\r\n"
            "[PageLayout]\r\n"
            "Header=&f\r\n"
            "Footer=Page &p\r\n"
            "HeaderFontName=Arial\r\n"
            "HeaderFontSize=12\r\n"
            "HeaderUnderline=Yes\r\n"
            "FooterFontName=Arial\r\n"
            "FooterFontSize=12\r\n"
            "FooterUnderline=No\r\n"
            "LeftMargin=20\r\n"
            "RightMargin=20\r\n"
            "TopMargin=20\r\n"
            "BottomMargin=20\r\n"
            "Gutter=0\r\n"
            "LineSpace=1\r\n"
            "ParagraphSpace=1\r\n"
            "DefaultPreviewZoom=1/2\r\n");

  // The next start finds everything in order: no help, no rewrite.
  const std::string written = fileText();
  // The equal text alone would not reveal a rewrite with the same bytes; the unchanged time of the
  // last write does.
  auto stamp = std::filesystem::last_write_time(path());
  FakeSettingsHost again;
  Settings next;
  SettingsStore(profile, messages, again, next).loadSettings();
  EXPECT_EQ(again.helpQueued, 0);
  EXPECT_EQ(again.mainWindow, (WindowGeometry{600, 450, 9000, 6000}));
  EXPECT_EQ(again.edit, (ControlFont{"Arial", 12, false, false, false}));
  EXPECT_EQ(next.transferMode, TransferClipboard);
  EXPECT_EQ(next.previewZoom, 0.5f);
  EXPECT_EQ(fileText(), written);
  EXPECT_EQ(std::filesystem::last_write_time(path()), stamp);
}

TEST_F(FirstStart, SaveIsOneReplacementOfTheFile) {
  std::filesystem::create_directories(path().parent_path());
  // The note before the first section belongs to no key. It has to survive a save, so the save
  // must change the existing text and not write a new one from the settings.
  const std::string old = "; my notes\r\n" + fileWith({{"FontSize", "200"}});
  // The stream is a temporary that is closed at the end of this statement, so the text is on disk
  // before the profile reads it.
  std::ofstream(path(), std::ios::binary) << old;
  platform::fake::FaultyFileSystem files;
  platform::IniProfile profile(path(), files);
  FakeMessageBoxes messages;
  FakeSettingsHost host;
  Settings settings;
  SettingsStore store(profile, messages, host, settings);
  store.loadSettings();  // the size is repaired: all keys saved
  // All the keys go out with one new file and one rename. Saving key by key would give one of each
  // per key.
  EXPECT_EQ(files.renames, 1);
  EXPECT_EQ(files.creates, 1);
  EXPECT_EQ(fileText(), "; my notes\r\n" + fileWith({{"FontSize", "12"}}));
  const int readsBefore = files.reads;
  EXPECT_TRUE(store.saveSettings());  // the menu command
  EXPECT_EQ(files.renames, 2);
  // The save reads the file again once to merge the keys into it, not once per key.
  EXPECT_EQ(files.reads, readsBefore + 1);
  EXPECT_TRUE(messages.shown.empty());
  // Counts the entries in the folder: only KORAVEN.INI may be left, and no file the save wrote on
  // the way.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path().parent_path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(FirstStart, FailedSaveLeavesTheOldFileAndSaysSoOnce) {
  using FailAt = platform::fake::FaultyFileSystem::FailAt;
  std::filesystem::create_directories(path().parent_path());
  const std::string old = fileWith({});
  for (FailAt at : {FailAt::Read, FailAt::Create, FailAt::Write, FailAt::Flush, FailAt::Rename}) {
    SCOPED_TRACE(static_cast<int>(at));
    // Puts the valid file back each time, because the previous round ended with a successful save
    // of size 20.
    std::ofstream(path(), std::ios::binary) << old;
    platform::fake::FaultyFileSystem files;
    platform::IniProfile profile(path(), files);
    FakeMessageBoxes messages;
    FakeSettingsHost host;
    Settings settings;
    SettingsStore store(profile, messages, host, settings);
    store.loadSettings();
    // The counters for create, write, flush and rename must still be 0 here, or the failure set
    // below would not hit the first such call of the save.
    ASSERT_EQ(files.renames, 0);  // nothing to repair
    // Changes one value so that the old file and the new one can be told apart.
    host.edit.size = 20;
    files.failAt = at;
    // Loading has already read the file, so the read to fail is the next one after those counted;
    // for the other calls the save makes the first.
    files.failOn = at == FailAt::Read ? files.reads + 1 : 1;  // the save's own read
    EXPECT_FALSE(store.saveSettings());
    EXPECT_EQ(files.failures, 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, kWriteErrorMessage);
    EXPECT_EQ(fileText(), old);
    // The old file must be alone in the folder, so whatever the failed save had created is gone
    // again, even when the failure came at the rename.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path().parent_path()),
                            std::filesystem::directory_iterator()),
              1);
    // The next try goes through and says nothing.
    EXPECT_TRUE(store.saveSettings());
    EXPECT_EQ(messages.shown.size(), 1u);
    // The failed attempt did not touch the host's font, so the second save writes the 20 that the
    // first could not.
    EXPECT_EQ(platform::ini::findValue(fileText(), "GeneralOptions", "FontSize"), "20");
  }
}

// The power goes at each point of a save's calls in turn: KORAVEN.INI is then the old file or
// the new one, whole; a save that said nothing (it worked) is never lost.
TEST_F(FirstStart, ACrashDuringASaveLeavesTheOldFileOrTheNewOne) {
  const std::string old = "; my notes\r\n" + fileWith({});
  const std::string repaired = "; my notes\r\n" + fileWith({{"FontSize", "20"}});
  const struct {
    const char* what;
    std::optional<std::string> before;  // nullopt: no file yet
    // The file expected after a completed save; nullopt means that it is not known beforehand and
    // is taken from the first run that leaves a file.
    std::optional<std::string> saved;
    std::function<void(SettingsStore&, FakeSettingsHost&)> save;
  } cases[] = {
      {"the menu command", old, repaired,
       [](SettingsStore& store, FakeSettingsHost& host) {
         store.loadSettings();
         host.edit.size = 20;
         // The result is not used here; the run reports success by the absence of a message, which
         // also works for loadSettings, which returns nothing.
         store.saveSettings();
       }},
      {"the first start", std::nullopt, std::nullopt,
       [](SettingsStore& store, FakeSettingsHost&) { store.loadSettings(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The store runs over the ordinary file layer, with only the disk calls below it replaced, so
    // the crash points are those of a save's real sequence of calls.
    platform::fake::CrashingDisk disk;
    std::unique_ptr<platform::FileSystem> files = platform::fileSystemOver(disk);
    std::optional<std::string> written = c.saved;
    // Takes three steps: put the folder back to its starting state, run the save and say whether
    // it worked, then check what is on disk. Each run needs the reset because the one before may
    // have left either file or a half-done save.
    koraven::test::atEveryCrashPoint(
        disk,
        [&] {
          std::filesystem::remove_all(home_);
          if (!c.before) return;
          std::filesystem::create_directories(path().parent_path());
          std::ofstream(path(), std::ios::binary) << *c.before;
        },
        [&] {
          // All objects are new in each run, as after a restart; only the disk connects the run
          // with the check.
          platform::IniProfile profile(path(), *files);
          FakeMessageBoxes messages;
          FakeSettingsHost host;
          Settings settings;
          SettingsStore store(profile, messages, host, settings);
          c.save(store, host);
          if (!written && std::filesystem::exists(path())) written = fileText();  // the first run's
          return messages.shown.empty();
        },
        [&](bool saved) {
          // A missing file and an empty one must stay apart, and fileText gives an empty string
          // for both, so existence is asked first.
          const std::optional<std::string> now =
              std::filesystem::exists(path()) ? std::optional(fileText()) : std::nullopt;
          if (saved) {
            EXPECT_EQ(now, written);
          } else {
            // Either whole file will do here, since the crash may fall before or after the
            // replacement. A mixture or a shortened text equals neither and fails, and the message
            // shows what was found.
            EXPECT_TRUE(now == c.before || now == written) << (now ? *now : "(no file)");
          }
        });
  }
}

TEST_F(FirstStart, UnwritableSettingsFolderShowsTheMessageOnce) {
  std::filesystem::create_directories(home_);
  // A plain file in the folder's place blocks the save whatever rights the test runs with, which a
  // read-only folder would not do for an administrator.
  std::ofstream(home_ / "koraven") << "a file where the folder should be";
  platform::IniProfile profile(path());
  FakeMessageBoxes messages;
  FakeSettingsHost host;
  Settings settings;
  SettingsStore(profile, messages, host, settings).loadSettings();
  // With no face to read, loading goes to the error path and tries to save there. That save fails,
  // and the failure must not lead to a second save or a second message.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].flags, platform::mb::IconExclamation);
  EXPECT_EQ(settings.transferMode, TransferClipboard);  // the safe settings stay in memory
}

}  // namespace
}  // namespace koraven::settings
