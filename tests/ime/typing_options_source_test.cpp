// The input method follows KORAVEN.INI as the editor saves it, and never writes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ime/typing_options_source.h"
#include "support/temp_folder.h"

namespace koraven::ime {
namespace {

namespace fs = std::filesystem;

void save(const std::string& path, const std::string& text) {
  // As the editor saves: a new file renamed over the old one.
  { std::ofstream(path + ".new", std::ios::binary) << text; }
  fs::rename(path + ".new", path);
}

TEST(TypingOptionsSource, FollowsEachSaveAndOnlyReadsAgainWhenTheFileChanged) {
  test::TempFolder folder;
  const std::string path = folder.path("koraven/KORAVEN.INI");
  TypingOptionsSource source(path);

  // No file yet: the defaults, and no folder made for it.
  EXPECT_TRUE(source.refresh());
  EXPECT_EQ(source.options().keyboardType, 0);
  EXPECT_EQ(source.options().toggle, (settings::ToggleKey{0x79, 0}));
  EXPECT_FALSE(source.refresh());
  EXPECT_FALSE(fs::exists(folder.path("koraven")));

  fs::create_directories(folder.path("koraven"));
  const std::string nec = "[GeneralOptions]\r\nKeyboardType=NEC\r\nLanguageToggleKey=SHIFT+F9\r\n";
  save(path, nec);
  EXPECT_TRUE(source.refresh());
  EXPECT_EQ(source.options().keyboardType, 2);
  EXPECT_EQ(source.options().toggle, (settings::ToggleKey{0x78, 1}));
  EXPECT_FALSE(source.options().bad);
  EXPECT_FALSE(source.refresh());

  save(path, "[GeneralOptions]\r\nKeyboardType=106\r\nLanguageToggleKey=CTRL+ALT+T\r\n");
  EXPECT_TRUE(source.refresh());
  EXPECT_EQ(source.options().keyboardType, 1);
  EXPECT_EQ(source.options().toggle, (settings::ToggleKey{'T', 6}));

  // A value the editor would repair on its next start stays unwritten here: it reads as the default.
  const std::string bad = "[GeneralOptions]\r\nKeyboardType=98\r\nLanguageToggleKey=F99\r\n";
  save(path, bad);
  EXPECT_TRUE(source.refresh());
  EXPECT_EQ(source.options().keyboardType, 0);
  EXPECT_EQ(source.options().toggle, (settings::ToggleKey{0x79, 0}));
  EXPECT_TRUE(source.options().bad);
  EXPECT_EQ(test::TempFolder::read(path), bad);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path("koraven")), fs::directory_iterator()), 1);

  fs::remove(path);
  EXPECT_TRUE(source.refresh());
  EXPECT_EQ(source.options().keyboardType, 0);
}

}  // namespace
}  // namespace koraven::ime
