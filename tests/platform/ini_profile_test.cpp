// KORAVEN.INI on disk: lookups, in-place updates, creation, failed writes, one replacement per
// batch and what a crash leaves behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fake/faulty_file_system.h"
#include "platform/fake/memory_profile.h"
#include "platform/ini_profile.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace koraven::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Works on real files in a temporary folder of its own. Tests compare the bytes with read() and
// the folder's entries with names(), so a save that succeeds but leaves something beside the file
// still fails.
class IniProfileTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The owner's rights are added back first, since a folder without them could not be emptied.
    // The error code keeps a failure here from throwing out of the teardown.
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  fs::path file() const { return dir_ / "KORAVEN.INI"; }
  // Replaces any earlier content. The stream is a temporary that closes at the end of the
  // statement, so the bytes are in the file before the code under test opens it.
  void write(const std::string& text) const {
    std::ofstream(file(), std::ios::binary) << text;
  }
  // A file that is not there reads as an empty string.
  std::string read() const {
    std::ifstream in(file(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::set<std::string> names() const {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir_)) found.insert(entry.path().filename());
    return found;
  }
  // A temporary file as an interrupted save leaves it, minutes old unless fresh.
  void leaveTemporary(const std::string& name, bool fresh = false) const {
    // The content stops in the middle of a key, so if such a file were ever taken for the
    // settings, the values would show it.
    std::ofstream(dir_ / name, std::ios::binary) << "[GeneralOptions]\r\nFontSize=";
    if (fresh) return;
    // Moves the file's times 300 seconds back. Age is what tells a dead leftover from a save that
    // another program is making now.
    timespec times[2] = {{::time(nullptr) - 300, 0}, {::time(nullptr) - 300, 0}};
    ::utimensat(AT_FDCWD, (dir_ / name).c_str(), times, 0);
  }
  koraven::test::TempFolder folder_;
  // Has to stay below folder_: members are initialised in the order they are declared, and this
  // one is taken from it.
  fs::path dir_ = folder_.dir();
};

// Every key of one save, all with the same value.
std::vector<ProfileEntry> batchOf(const std::string& value) {
  // Three sections with Key0 to Key9 in each make 30 entries. As they all share one value, a file
  // mixed from two saves shows up as two different values.
  std::vector<ProfileEntry> entries;
  for (const char* section : {"GeneralOptions", "TextTransfer", "PageLayout"})
    for (int i = 0; i < 10; ++i)
      entries.push_back({section, "Key" + std::to_string(i), value});
  return entries;
}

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
      "TransferMode=1\r\n"
      "[Quoted]\r\n"
      "Face=\"Angsana New\"\r\n"
      "Spaced =  \" kept inside \"  \r\n"
      "Empty=\"\"\r\n"
      "Lone=\"\r\n"
      "OpenOnly=\"open\r\n"
      "CloseOnly=close\"\r\n"
      "Inner=a \"b\" c\r\n"
      "Twice=\"\"x\"\"";  // no line end at the end of the file
  // nullopt means the key is not found, "" that it is there with an empty value. "NoEquals" falls
  // under the first, "Empty=" under the second.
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
      {"Quoted", "Face", "Angsana New"},
      {"Quoted", "Spaced", " kept inside "},
      {"Quoted", "Empty", ""},
      {"Quoted", "Lone", "\""},
      {"Quoted", "OpenOnly", "\"open"},
      {"Quoted", "CloseOnly", "close\""},
      {"Quoted", "Inner", "a \"b\" c"},
      {"Quoted", "Twice", "\"x\""},
  };
  // Names match without regard to case or to blanks inside the brackets, and the first match wins
  // for keys and sections alike, so "Later" is not found. The value starts after the first "=",
  // giving "&f = name". Outer blanks go before one pair of quotes does, and quotes go only as a
  // pair: ""x"" gives "x" with one pair left, while a lone quote stays.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(ini::findValue(text, c.section, c.key), c.value);
  }
}

TEST(IniText, ByteOrderMarkHidesNoSectionAndStays) {
  // With these three bytes in front, the first line does not begin with "[", so without skipping
  // them the first section would go unseen.
  const std::string bom = "\xEF\xBB\xBF";
  EXPECT_EQ(ini::findValue(bom + "[GeneralOptions]\r\nFontSize=16\r\n", "GeneralOptions",
                           "FontSize"),
            "16");
  // An empty section name does not reach the keys that stand before the first header.
  EXPECT_EQ(ini::findValue(bom + "Key=before any section\r\n", "", "Key"), std::nullopt);
  // Only at the very start is it a mark; anywhere else it is part of the text.
  EXPECT_EQ(ini::findValue("\r\n" + bom + "[A]\r\nk=1\r\n", "A", "k"), std::nullopt);
  // Updates have to look past the mark in the same way and write it back. In the last case the
  // mark alone counts as an empty file: the new section follows it directly, without the blank
  // line that separates a section from earlier text.
  struct Case {
    const char* what;
    std::string before, after;
  } cases[] = {
      {"key in the first section updated in place", bom + "[A]\r\nk=1\r\n[B]\r\n",
       bom + "[A]\r\nk=2\r\n[B]\r\n"},
      {"key added to the first section", bom + "[A]\r\nx=1\r\n",
       bom + "[A]\r\nx=1\r\nk=2\r\n"},
      {"a file of the mark alone", bom, bom + "[a]\r\nk=2\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Asking for "a" finds "[A]" and leaves its spelling alone; the caller's spelling is used only
    // when the section has to be added.
    EXPECT_EQ(ini::withValue(c.before, "a", "k", "2"), c.after);
  }
}

TEST(IniText, UpdatesOneKeyAndKeepsEveryOtherByte) {
  // An updated line keeps the file's spelling of the key and its own line end, but loses the
  // blanks around "=" and all of the old value, including "; not a comment". An added line ends in
  // CR LF, even in a file with bare LF, and goes before the blank lines that close its section.
  // The "s" suffix on the binary case keeps the text from ending at its NUL byte.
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
    // In "section added at the end", the open line "x=1" first gets its line end, then comes a
    // blank line, then the header. In the line break case the value is cut at its first CR,
    // leaving "one", so a value cannot bring in a section of its own.
    SCOPED_TRACE(c.what);
    std::string after = ini::withValue(c.before, c.section, c.key, c.value);
    EXPECT_EQ(after, c.after);
  }
}

TEST(IniText, BufferCutsAtNulAndSize) {
  // The size counts the closing NUL of a C buffer, so 255 leaves room for 254 characters and 1 for
  // none.
  EXPECT_EQ(ini::fitBuffer(std::string(300, 'a'), 255), std::string(254, 'a'));
  EXPECT_EQ(ini::fitBuffer(std::string("ab\0cd", 5), 255), "ab");
  EXPECT_EQ(ini::fitBuffer("abc", 1), "");
  // Size 0 needs its own answer: 0 - 1 in an unsigned size would wrap round and cut nothing.
  EXPECT_EQ(ini::fitBuffer("abc", 0), "");
}

TEST_F(IniProfileTest, CreatesFolderAndFileOnFirstWrite) {
  // Neither of the two folders exists yet. Reading has to give the default, and the first write
  // has to make both.
  IniProfile profile(dir_ / "new" / "koraven" / "KORAVEN.INI");
  EXPECT_EQ(profile.getString("GeneralOptions", "FontSize", "none"), "none");
  EXPECT_NE(profile.putString("GeneralOptions", "FontSize", "12"), 0);
  EXPECT_NE(profile.putString("PageLayout", "Gutter", "0"), 0);
  // The other spelling hits the existing key, so 14 replaces 12 and the file keeps "FontSize" as
  // first written.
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
  // "; big" is gone because all text after "=" belongs to the value. The new key follows the last
  // filled line of its section, ahead of the blank line, and has CR LF although the rest of the
  // file has LF.
  EXPECT_EQ(read(),
            "; my notes\n[GeneralOptions]\nKeyboardType=106\nFontSize=12\nRedrawAlways=No\r\n\n"
            "[Other]\nA=1\n");
}

TEST_F(IniProfileTest, ReadsThroughTheBuffer) {
  // The NUL is added as a string of its own: in a plain literal, the conversion from a C string
  // would stop at it and "cd" would never reach the file.
  write("[A]\r\nlong=" + std::string(100000, 'x') + "\r\nnul=ab" + std::string(1, '\0') +
        "cd\r\n");
  IniProfile profile(file());
  // Without a size the limit is 255 with the closing NUL, hence 254 characters; the size of 10
  // below leaves 9.
  EXPECT_EQ(profile.getString("A", "long", ""), std::string(254, 'x'));
  EXPECT_EQ(profile.getString("A", "long", "", 10), std::string(9, 'x'));
  EXPECT_EQ(profile.getString("A", "nul", ""), "ab");
  // A default goes through the same cut as a value from the file.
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
    // Starts each case from an empty folder, as the link of the previous case would make
    // create_symlink fail.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "dotfiles");
    const fs::path target = dir_ / c.target;
    if (!c.before.empty()) std::ofstream(target, std::ios::binary) << c.before;
    // The text of a relative link counts from the folder of the link, not from the working
    // directory, so the write has to resolve it that way.
    fs::create_symlink(c.absolute ? target : fs::path(c.target), file());
    IniProfile profile(file());
    EXPECT_NE(profile.putString("A", "k", "2"), 0);
    // symlink_status() looks at the link itself. Renaming a temporary file onto the link's own
    // path would leave a plain file here and the target unchanged.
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
  // Tests run as root, who writes anywhere: the folder refuses through the fake instead.
  const std::string old = "[GeneralOptions]\r\nFontSize=16\r\n";
  write(old);
  fake::FaultyFileSystem files;
  files.failAt = fake::FaultyFileSystem::FailAt::Create;
  files.reason = "Permission denied";
  IniProfile profile(file(), files);
  EXPECT_EQ(profile.putString("GeneralOptions", "FontSize", "12"), 0);
  // The fake goes on counting across both saves, so the second save's attempt to create a file is
  // number 2, and the failure has to be moved there.
  files.failOn = 2;
  EXPECT_EQ(profile.putString("GeneralOptions", "Other", "1"), 0);
  EXPECT_EQ(files.failures, 2);
  EXPECT_EQ(read(), old);
  EXPECT_EQ(profile.getString("GeneralOptions", "FontSize", ""), "16");
  EXPECT_EQ(names(), std::set<std::string>{"KORAVEN.INI"});
}

TEST_F(IniProfileTest, WriteCutShortLeavesTheOldFileWhole) {
  // A file-size limit makes the write of the new content fail half-way, for root as well.
  const std::string old = "[GeneralOptions]\r\nFontSize=16\r\n";
  write(old);
  // Going over the file-size limit raises SIGXFSZ, which ends the process by default; when it is
  // ignored, the write returns an error instead.
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // The old file has 31 bytes and the new content 256, so the write gets started and breaks off
  // after 64. Only the soft limit is lowered, which lets the process raise it again afterwards.
  small.rlim_cur = 64;
  ::setrlimit(RLIMIT_FSIZE, &small);
  // The result is kept and checked after the limit and the signal are restored, so that a test log
  // written to a file is not held to 64 bytes.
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
  // A file cannot be renamed over a folder, so the save has to fail and leave the folder standing.
  EXPECT_EQ(IniProfile(file()).putString("A", "k", "v"), 0);
  EXPECT_TRUE(fs::is_directory(file()));
  std::ofstream(dir_ / "plain") << "keep";
  // The parent is a plain file, so no folder can be made there. Reads in both situations fall back
  // to the default.
  EXPECT_EQ(IniProfile(dir_ / "plain" / "KORAVEN.INI").putString("A", "k", "v"), 0);
  EXPECT_EQ(IniProfile(dir_ / "plain" / "KORAVEN.INI").getString("A", "k", "d"), "d");
  EXPECT_EQ(IniProfile(file()).getString("A", "k", "d"), "d");
}


TEST_F(IniProfileTest, ByteOrderMarkIsReadPastAndKept) {
  write("\xEF\xBB\xBF[GeneralOptions]\r\nFontSize=16\r\nFontName=\"Angsana New\"\r\n");
  IniProfile profile(file());
  EXPECT_EQ(profile.getString("GeneralOptions", "FontSize", ""), "16");
  EXPECT_EQ(profile.getString("GeneralOptions", "FontName", ""), "Angsana New");
  EXPECT_NE(profile.putString("GeneralOptions", "FontSize", "12"), 0);
  // The quotes around the font name are taken off for the reader but stay in the file, since a
  // line that is not updated is copied byte for byte.
  EXPECT_EQ(read(), "\xEF\xBB\xBF[GeneralOptions]\r\nFontSize=12\r\nFontName=\"Angsana New\"\r\n");
}

TEST_F(IniProfileTest, ABatchIsOneReadAndOneReplacement) {
  write("; kept\r\n[GeneralOptions]\r\nKey3=old\r\n");
  fake::FaultyFileSystem files;
  IniProfile profile(file(), files);
  EXPECT_NE(profile.putStrings(batchOf("v")), 0);
  // All 30 keys are set in one text in memory, which is then written once. The counters are
  // checked before the lookups below, which may read the file again.
  EXPECT_EQ(files.reads, 1);
  EXPECT_EQ(files.creates, 1);
  EXPECT_EQ(files.renames, 1);
  for (const ProfileEntry& e : batchOf("v")) EXPECT_EQ(profile.getString(e.section, e.key, ""), "v");
  // Key3 is updated where it stands, so it comes ahead of Key0, which is added after it. rfind
  // with position 0 tests for a prefix.
  EXPECT_EQ(read().rfind("; kept\r\n[GeneralOptions]\r\nKey3=v\r\nKey0=v\r\n", 0), 0u);
  EXPECT_EQ(names(), std::set<std::string>{"KORAVEN.INI"});
  // Single keys keep their own write each.
  EXPECT_NE(profile.putString("GeneralOptions", "Key1", "w"), 0);
  EXPECT_EQ(files.renames, 2);
}

TEST_F(IniProfileTest, FailedBatchLeavesTheOldFileWhole) {
  using FailAt = fake::FaultyFileSystem::FailAt;
  const std::string old = "[GeneralOptions]\r\nKey0=old\r\n";
  // Breaks the save at each of its stages in turn; whichever it is, the old file has to stay as it
  // was and the temporary file has to be gone.
  for (FailAt at : {FailAt::Read, FailAt::Create, FailAt::Write, FailAt::Flush, FailAt::Rename}) {
    SCOPED_TRACE(static_cast<int>(at));
    write(old);
    fake::FaultyFileSystem files;
    files.failAt = at;
    IniProfile profile(file(), files);
    EXPECT_EQ(profile.putStrings(batchOf("new")), 0);
    // Exactly one failure: a failed step ends the save and is not tried again.
    EXPECT_EQ(files.failures, 1);
    EXPECT_EQ(read(), old);
    EXPECT_EQ(names(), std::set<std::string>{"KORAVEN.INI"});
    // The fake counts a rename that was tried, even if it fails. At the earlier stages the save
    // must not get as far as the rename, since that is the step that replaces the old file.
    EXPECT_EQ(files.renames, at == FailAt::Rename ? 1 : 0);
  }
  // A key without a name or section refuses the whole batch before anything is touched.
  fake::FaultyFileSystem files;
  // The bad entry is the last one, so the 29 good ones before it show that checking comes ahead of
  // any writing.
  std::vector<ProfileEntry> entries = batchOf("new");
  entries.back().key = "";
  EXPECT_EQ(IniProfile(file(), files).putStrings(entries), 0);
  EXPECT_EQ(files.creates, 0);
  EXPECT_EQ(read(), old);
}

TEST_F(IniProfileTest, UnreadableFileIsNeverOverwritten) {
  write("[A]\r\nkeep=1\r\n");
  fake::FaultyFileSystem files;
  // A failed read must not pass for an empty file: the save would then write "k" alone and "keep"
  // would be lost.
  files.failAt = fake::FaultyFileSystem::FailAt::Read;
  IniProfile profile(file(), files);
  EXPECT_EQ(profile.putString("A", "k", "v"), 0);
  EXPECT_EQ(files.creates, 0);
  EXPECT_EQ(read(), "[A]\r\nkeep=1\r\n");
  // A file that is not a settings file at all is never replaced either.
  fs::remove(file());
  // Opening a FIFO for reading normally waits for a writer. There is none here, so code that
  // simply opened the path would hang instead of failing.
  ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
  EXPECT_EQ(IniProfile(file()).putString("A", "k", "v"), 0);
  EXPECT_EQ(IniProfile(file()).getString("A", "k", "none"), "none");
  EXPECT_TRUE(fs::is_fifo(file()));
}

TEST_F(IniProfileTest, RemovesWhatACrashLeftOnLoadAndOnSave) {
  write("[A]\r\nk=1\r\n");
  leaveTemporary(".KORAVEN.INI.koraven-Ab12Cd");
  {
    IniProfile profile(file());
    EXPECT_EQ(profile.getString("A", "k", ""), "1");  // loading
    EXPECT_EQ(names(), std::set<std::string>{"KORAVEN.INI"});
    // Placed after the load has already cleaned up, so that its removal can be credited to the
    // save alone.
    leaveTemporary(".KORAVEN.INI.koraven-Ef34Gh");
    leaveTemporary(".KORAVEN.INI.koraven-Ij56Kl", true);  // another program's save right now
    EXPECT_NE(profile.putString("A", "k", "2"), 0);      // saving
  }
  // Ef34Gh is five minutes old and goes; Ij56Kl has just been written and stays, because removing
  // it could break a save still under way elsewhere.
  EXPECT_EQ(names(), (std::set<std::string>{"KORAVEN.INI", ".KORAVEN.INI.koraven-Ij56Kl"}));
  EXPECT_EQ(read(), "[A]\r\nk=2\r\n");
}

TEST_F(IniProfileTest, KilledDuringASaveLeavesTheOldFileOrTheNew) {
  // A child saves all keys again and again, each time with the next number; it is killed at
  // some moment of a save. The file must then hold one whole save: every key the same number.
  IniProfile(file()).putStrings(batchOf("0"));
  // The parent waits round * 150 microseconds before the kill, from 0 in the first round to 2850
  // in the last, to hit different steps of a save.
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    // The child sends one byte through this pipe after its first save, so the kill cannot come
    // before it has begun saving.
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(started[0]);
      IniProfile profile(file());
      for (int i = 1;; ++i) {
        // _exit() leaves without running the parent's exit handlers or flushing its copied output
        // buffers. The loop has no other way out, so the child ends either here, on a failed save,
        // or by the signal.
        if (profile.putStrings(batchOf(std::to_string(i))) == 0) ::_exit(1);
        if (i == 1) (void)!::write(started[1], "s", 1);
      }
    }
    ::close(started[1]);
    char byte;
    // The parent has closed its own writing end, so a child that dies before its first save gives
    // 0 bytes here instead of a wait without end.
    ASSERT_EQ(::read(started[0], &byte, 1), 1);  // the first save is done
    ::close(started[0]);
    ::usleep(static_cast<useconds_t>(round * 150));  // a different moment of a save each round
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // False if the child left through _exit(1), so a save that failed by itself is not mistaken
    // for a kill.
    ASSERT_TRUE(WIFSIGNALED(status));

    IniProfile after(file());
    // Which number was saved last cannot be known, so Key0 supplies it and the other 29 keys have
    // to agree with it.
    const std::string first = after.getString("GeneralOptions", "Key0", "");
    EXPECT_FALSE(first.empty());
    for (const ProfileEntry& e : batchOf(first))
      EXPECT_EQ(after.getString(e.section, e.key, "missing"), first) << e.key;
  }
  // Leftovers of the killed saves are our temporary files only.
  for (const std::string& name : names()) {
    if (name == "KORAVEN.INI") continue;
    EXPECT_EQ(name.rfind(".KORAVEN.INI.koraven-", 0), 0u) << name;
  }
}

TEST(DefaultSettingsPath, FollowsXdgConfigHome) {
  const koraven::test::ScopedEnv config("XDG_CONFIG_HOME", "/cfg");
  const koraven::test::ScopedEnv home("HOME");
  // An absolute XDG_CONFIG_HOME decides by itself and gets no ".config" added; that part belongs
  // to the path built from the home folder.
  EXPECT_EQ(defaultSettingsPath(), "/cfg/koraven/KORAVEN.INI");
  config.set("relative");  // not absolute: ignored, as XDG asks
  home.set("/home/u");
  EXPECT_EQ(defaultSettingsPath(), "/home/u/.config/koraven/KORAVEN.INI");
  config.unset();
  EXPECT_EQ(defaultSettingsPath(), "/home/u/.config/koraven/KORAVEN.INI");
}

TEST(DefaultSettingsPath, WithoutHomeAsksThePasswordDatabase) {
  const koraven::test::ScopedEnv config("XDG_CONFIG_HOME");
  const koraven::test::ScopedEnv home("HOME");
  const passwd* me = ::getpwuid(::geteuid());
  ASSERT_NE(me, nullptr);
  // Copied into a string before the calls below: getpwuid() returns static storage, which a later
  // look into the password database may overwrite.
  const std::string expected = std::string(me->pw_dir) + "/.config/koraven/KORAVEN.INI";
  config.unset();
  home.unset();
  EXPECT_EQ(defaultSettingsPath(), expected);
  // An empty HOME counts as none. Taken literally, it would give "/.config/koraven/KORAVEN.INI" at
  // the root.
  home.set("");
  EXPECT_EQ(defaultSettingsPath(), expected);
  home.set("relative/home");  // never a folder relative to wherever we started
  EXPECT_EQ(defaultSettingsPath(), expected);
}

TEST(MemoryProfile, FailsTheChosenWriteOnly) {
  fake::MemoryProfile profile;
  // Writes count from 1 and the failure strikes once: "two" is refused, and the third write goes
  // through again.
  profile.failAtWrite = 2;
  EXPECT_NE(profile.putString("A", "one", "1"), 0);
  EXPECT_EQ(profile.putString("A", "two", "2"), 0);
  EXPECT_NE(profile.putString("a", "THREE", "3"), 0);
  EXPECT_EQ(profile.text, "[A]\r\none=1\r\nTHREE=3\r\n");
  EXPECT_EQ(profile.writeAttempts, 3);
  ASSERT_EQ(profile.writes.size(), 2u);
  // The record holds the names as the caller gave them, "a" here, while the text keeps the
  // existing "[A]". The refused write counts as an attempt but is not recorded.
  EXPECT_EQ(profile.writes[1], (fake::MemoryProfile::Write{"a", "THREE", "3"}));
  EXPECT_EQ(profile.getString("A", "three", ""), "3");
  EXPECT_EQ(profile.getString("A", "two", "none"), "none");
}

TEST(MemoryProfile, FailingBatchChangesNothing) {
  fake::MemoryProfile profile("[A]\r\nold=1\r\n");
  // The third key is the first of section B, so by the time of the failure two keys of A have been
  // accepted and must not show in the text or the record.
  profile.failAtWrite = 3;
  const std::vector<ProfileEntry> batch = {{"A", "one", "1"}, {"A", "two", "2"}, {"B", "three", "3"},
                                           {"B", "four", "4"}};
  EXPECT_EQ(profile.putStrings(batch), 0);
  EXPECT_EQ(profile.text, "[A]\r\nold=1\r\n");
  EXPECT_TRUE(profile.writes.empty());
  EXPECT_EQ(profile.writeAttempts, 3);  // it stopped at the failing key
  EXPECT_EQ(profile.replacements, 0);
  // The same batch now works without a reset: its keys are attempts 4 to 7, past the chosen one.
  // All four count as writes but as a single replacement.
  EXPECT_NE(profile.putStrings(batch), 0);
  EXPECT_EQ(profile.text, "[A]\r\nold=1\r\none=1\r\ntwo=2\r\n\r\n[B]\r\nthree=3\r\nfour=4\r\n");
  EXPECT_EQ(profile.writes.size(), 4u);
  EXPECT_EQ(profile.replacements, 1);
}

}  // namespace
}  // namespace koraven::platform
