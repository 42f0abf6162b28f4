// KORAVEN.INI on disk: lookups, in-place updates, creation and failed writes.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/fake/memory_profile.h"
#include "platform/ini_profile.h"

namespace koraven::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class IniProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("KORAVEN_TEST_TMP");
    dir_ = fs::path(base && *base ? base : "/tmp") /
           ("ini_profile_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  fs::path file() const { return dir_ / "KORAVEN.INI"; }
  void write(const std::string& text) const {
    std::ofstream(file(), std::ios::binary) << text;
  }
  std::string read() const {
    std::ifstream in(file(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_;
};

TEST(IniText, FindsValuesLikeThePrivateProfileFunctions) {
  const std::string text =
      "; settings\r\n"
      "Orphan=before any section\r\n"
      "[GeneralOptions]\r\n"
      "  FontName =  Angsana New Bold  \r\n"
      "fontsize=16\n"
      "FontSize=99\r\n"
      "; FontFace=commented\r\n"
      "Empty=\r\n"
      "NoEquals\r\n"
      "Tabbed=\tx\t\r\n"
      "[ pagelayout ]\r\n"
      "Header=&f = name\r\n"
      "[GeneralOptions]\r\n"
      "Later=second section is not read\r\n"
      "[TextTransfer]\r\n"
      "TransferMode=1";  // no line end at the end of the file
  struct Case {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  } cases[] = {
      {"GeneralOptions", "FontName", "Angsana New Bold"},
      {"GENERALOPTIONS", "FONTNAME", "Angsana New Bold"},
      {"GeneralOptions", "FontSize", "16"},  // the first of two wins
      {"GeneralOptions", "FontFace", std::nullopt},
      {"GeneralOptions", "; FontFace", std::nullopt},
      {"GeneralOptions", "Empty", ""},
      {"GeneralOptions", "NoEquals", std::nullopt},
      {"GeneralOptions", "Tabbed", "x"},
      {"GeneralOptions", "Header", std::nullopt},
      {"GeneralOptions", "Later", std::nullopt},
      {"GeneralOptions", "Orphan", std::nullopt},
      {"PageLayout", "Header", "&f = name"},
      {"TextTransfer", "TransferMode", "1"},
      {"Missing", "TransferMode", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(ini::findValue(text, c.section, c.key), c.value);
  }
}

TEST(IniText, UpdatesOneKeyAndKeepsEveryOtherByte) {
  struct Case {
    const char* what;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
  } cases[] = {
      {"in place, LF and comments kept", "; mine\n[A]\nkey = old ; not a comment\nz=1\n", "a",
       "KEY", "new", "; mine\n[A]\nkey=new\nz=1\n"},
      {"first of duplicates", "[A]\r\nk=1\r\nk=2\r\n", "A", "k", "3", "[A]\r\nk=3\r\nk=2\r\n"},
      {"added after the last line of the section", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "A", "k",
       "v", "[A]\r\nx=1\r\nk=v\r\n\r\n[B]\r\ny=2\r\n"},
      {"added to a last line without line end", "[A]\r\nx=1", "A", "k", "v",
       "[A]\r\nx=1\r\nk=v\r\n"},
      {"section added at the end", "[A]\nx=1", "B", "k", "v", "[A]\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
      {"new file", "", "GeneralOptions", "KeyboardType", "101",
       "[GeneralOptions]\r\nKeyboardType=101\r\n"},
      {"a line break cannot enter the file", "[A]\r\n", "A", "Header", "one\r\n[B]\r\nx=1",
       "[A]\r\nHeader=one\r\n"},
      {"binary kept", "[A]\r\n\xff\x00\x01=\x80\r\n"s, "A", "k", "\xa1",
       "[A]\r\n\xff\x00\x01=\x80\r\nk=\xa1\r\n"s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string after = ini::withValue(c.before, c.section, c.key, c.value);
    EXPECT_EQ(after, c.after);
  }
}

TEST(IniText, BufferCutsAtNulAndSize) {
  EXPECT_EQ(ini::fitBuffer(std::string(300, 'a'), 255), std::string(254, 'a'));
  EXPECT_EQ(ini::fitBuffer(std::string("ab\0cd", 5), 255), "ab");
  EXPECT_EQ(ini::fitBuffer("abc", 1), "");
  EXPECT_EQ(ini::fitBuffer("abc", 0), "");
}

TEST_F(IniProfileTest, CreatesFolderAndFileOnFirstWrite) {
  IniProfile profile(dir_ / "new" / "koraven" / "KORAVEN.INI");
  EXPECT_EQ(profile.getString("GeneralOptions", "FontSize", "none"), "none");
  EXPECT_NE(profile.putString("GeneralOptions", "FontSize", "12"), 0);
  EXPECT_NE(profile.putString("PageLayout", "Gutter", "0"), 0);
  EXPECT_NE(profile.putString("generaloptions", "fontsize", "14"), 0);
  std::ifstream in(profile.path(), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "[GeneralOptions]\r\nFontSize=14\r\n\r\n[PageLayout]\r\nGutter=0\r\n");
  EXPECT_EQ(profile.getString("GENERALOPTIONS", "FONTSIZE", ""), "14");
  // Nothing but the file itself is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(profile.path().parent_path()),
                          fs::directory_iterator()),
            1);
}

TEST_F(IniProfileTest, UpdatesInPlaceKeepingCommentsAndOtherLines) {
  write("; my notes\n[GeneralOptions]\nKeyboardType=106\nFontSize=16 ; big\n\n[Other]\nA=1\n");
  IniProfile profile(file());
  EXPECT_NE(profile.putString("GeneralOptions", "FontSize", "12"), 0);
  EXPECT_NE(profile.putString("GeneralOptions", "RedrawAlways", "No"), 0);
  EXPECT_EQ(read(),
            "; my notes\n[GeneralOptions]\nKeyboardType=106\nFontSize=12\nRedrawAlways=No\r\n\n"
            "[Other]\nA=1\n");
}

TEST_F(IniProfileTest, ReadsThroughTheBuffer) {
  write("[A]\r\nlong=" + std::string(100000, 'x') + "\r\nnul=ab" + std::string(1, '\0') +
        "cd\r\n");
  IniProfile profile(file());
  EXPECT_EQ(profile.getString("A", "long", ""), std::string(254, 'x'));
  EXPECT_EQ(profile.getString("A", "long", "", 10), std::string(9, 'x'));
  EXPECT_EQ(profile.getString("A", "nul", ""), "ab");
  EXPECT_EQ(profile.getString("A", "none", std::string(300, 'f')), std::string(254, 'f'));
}

TEST_F(IniProfileTest, WritesThroughALinkAndKeepsTheLink) {
  struct Case {
    const char* what;
    const char* target;  // the link's text, relative to the link's folder or absolute
    bool absolute;
    std::string before;  // "" : the target does not exist yet
    std::string after;
  } cases[] = {
      {"relative link", "dotfiles/KORAVEN.INI", false, "[A]\r\nk=1\r\n", "[A]\r\nk=2\r\n"},
      {"absolute link", "dotfiles/abs.ini", true, "[A]\r\nk=1\r\n", "[A]\r\nk=2\r\n"},
      {"link to a file not there yet", "dotfiles/new/KORAVEN.INI", false, "",
       "[A]\r\nk=2\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "dotfiles");
    const fs::path target = dir_ / c.target;
    if (!c.before.empty()) std::ofstream(target, std::ios::binary) << c.before;
    fs::create_symlink(c.absolute ? target : fs::path(c.target), file());
    IniProfile profile(file());
    EXPECT_NE(profile.putString("A", "k", "2"), 0);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file())));
    std::ifstream in(target, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), c.after);
    EXPECT_EQ(profile.getString("A", "k", ""), "2");
    // No temporary file is left beside the link or the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
  }
}

TEST_F(IniProfileTest, UnwritableFolderFailsAndKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
  const std::string old = "[GeneralOptions]\r\nFontSize=16\r\n";
  write(old);
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  IniProfile profile(file());
  EXPECT_EQ(profile.putString("GeneralOptions", "FontSize", "12"), 0);
  EXPECT_EQ(profile.putString("GeneralOptions", "Other", "1"), 0);
  EXPECT_EQ(read(), old);
  EXPECT_EQ(profile.getString("GeneralOptions", "FontSize", ""), "16");
}

TEST_F(IniProfileTest, WriteCutShortLeavesTheOldFileWhole) {
  // A file-size limit makes the write of the new content fail half-way, for root as well.
  const std::string old = "[GeneralOptions]\r\nFontSize=16\r\n";
  write(old);
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 64;
  ::setrlimit(RLIMIT_FSIZE, &small);
  int result = IniProfile(file()).putString("PageLayout", "Header", std::string(200, 'h'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(read(), old);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(IniProfileTest, FailsWithoutTouchingWhatItCannotReplace) {
  // A folder where the file should be, and a file in place of the parent folder.
  fs::create_directories(file());
  EXPECT_EQ(IniProfile(file()).putString("A", "k", "v"), 0);
  EXPECT_TRUE(fs::is_directory(file()));
  std::ofstream(dir_ / "plain") << "keep";
  EXPECT_EQ(IniProfile(dir_ / "plain" / "KORAVEN.INI").putString("A", "k", "v"), 0);
  EXPECT_EQ(IniProfile(dir_ / "plain" / "KORAVEN.INI").getString("A", "k", "d"), "d");
  EXPECT_EQ(IniProfile(file()).getString("A", "k", "d"), "d");
}

TEST_F(IniProfileTest, UnreadableFileIsNeverOverwritten) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads anything";
  write("[A]\r\nkeep=1\r\n");
  fs::permissions(file(), fs::perms::owner_write);
  EXPECT_EQ(IniProfile(file()).putString("A", "k", "v"), 0);
  fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(read(), "[A]\r\nkeep=1\r\n");
}

TEST(DefaultSettingsPath, FollowsXdgConfigHome) {
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  std::string keep = saved ? saved : "";
  ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(defaultSettingsPath(), "/cfg/koraven/KORAVEN.INI");
  ::setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored, as XDG asks
  ::setenv("HOME", "/home/u", 1);
  EXPECT_EQ(defaultSettingsPath(), "/home/u/.config/koraven/KORAVEN.INI");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(defaultSettingsPath(), "/home/u/.config/koraven/KORAVEN.INI");
  if (saved) ::setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
}

TEST(MemoryProfile, FailsTheChosenWriteOnly) {
  fake::MemoryProfile profile;
  profile.failAtWrite = 2;
  EXPECT_NE(profile.putString("A", "one", "1"), 0);
  EXPECT_EQ(profile.putString("A", "two", "2"), 0);
  EXPECT_NE(profile.putString("a", "THREE", "3"), 0);
  EXPECT_EQ(profile.text, "[A]\r\none=1\r\nTHREE=3\r\n");
  EXPECT_EQ(profile.writeAttempts, 3);
  ASSERT_EQ(profile.writes.size(), 2u);
  EXPECT_EQ(profile.writes[1], (fake::MemoryProfile::Write{"a", "THREE", "3"}));
  EXPECT_EQ(profile.getString("A", "three", ""), "3");
  EXPECT_EQ(profile.getString("A", "two", "none"), "none");
}

}  // namespace
}  // namespace koraven::platform
