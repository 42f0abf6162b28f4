// Telling the user which fonts are missing and which package brings each.
#include "options/missing_fonts.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "settings/ini_access.h"

namespace koraven::options {
namespace {

using platform::Script;

// Works out which scripts have no font, tells the user when one is newly missing, and stores the
// missing set as a line of words. tellMissingFonts builds the list of scripts; missingFontsText
// turns it into the message and remembered into the stored line, which parseRemembered reads back
// on the next call for comparison. The check, the message and the stored line all walk
// NeededFonts, so a new row reaches all three.
struct NeededFont {
  Script script;
  std::string_view key;  // its word in the remembered list
  std::string_view japanese, japaneseShows;
  std::string_view english, englishShows;
  std::string_view package;
};

// Row order is also the order of the words in the stored line: swapping rows gets a two-word line
// rewritten, without a new message.
constexpr std::array<NeededFont, 2> NeededFonts{{
    {Script::Thai, "Thai", "タイ語", "タイ文字", "Thai", "Thai text", "fonts-thai-tlwg"},
    {Script::Japanese, "Japanese", "日本語", "メニューやメッセージ", "Japanese", "menus and messages", "fonts-noto-cjk"},
}};

bool contains(const std::vector<Script>& scripts, Script script) {
  return std::find(scripts.begin(), scripts.end(), script) != scripts.end();
}

// The missing fonts in table order, each taking what joins it to the one before.
template <typename Part>
std::string joined(const std::vector<Script>& missing, Part part, std::string_view separator) {
  std::string text;
  for (const NeededFont& font : NeededFonts) {
    if (!contains(missing, font.script)) continue;
    if (!text.empty()) text += separator;
    text += part(font);
  }
  return text;
}

std::string remembered(const std::vector<Script>& missing) {
  return joined(missing, [](const NeededFont& f) { return std::string(f.key); }, " ");
}

std::vector<Script> parseRemembered(const std::string& value) {
  std::vector<Script> scripts;
  for (const NeededFont& font : NeededFonts) {
    // Words are separated by spaces; a word is a whole font's key.
    const std::string padded = " " + value + " ";
    // The added spaces let the first and last words match and keep a key from matching inside a
    // longer word: " Thailand " does not contain " Thai ". Unknown words are ignored, and an empty
    // value gives no scripts.
    if (padded.find(" " + std::string(font.key) + " ") != std::string::npos) scripts.push_back(font.script);
  }
  return scripts;
}

}  // namespace

std::string missingFontsText(const std::vector<Script>& missing) {
  if (missing.empty()) return {};
  const auto field = [](std::string_view NeededFont::*member) {
    return [member](const NeededFont& f) { return std::string(f.*member); };
  };
  const bool several = missing.size() > 1;
  std::string text = joined(missing, field(&NeededFont::japanese), "と") + "のフォントが見つかりません。" +
                     joined(missing, field(&NeededFont::japaneseShows), "、") + "が正しく表示されません。\n\nパッケージ " +
                     joined(missing, field(&NeededFont::package), " と ") + " をインストールしてください。";
  if (contains(missing, Script::Japanese)) {
    text += "\n\nNo " + joined(missing, field(&NeededFont::english), " and no ") +
            " font was found: " + joined(missing, field(&NeededFont::englishShows), ", ") +
            " cannot be shown.\nPlease install the package" + (several ? "s " : " ") +
            joined(missing, field(&NeededFont::package), " and ") + ".";
  }
  return text;
}

void tellMissingFonts(platform::FontCatalog& fonts, platform::ProfileStore& profile, platform::MessageBoxes& messages) {
  std::vector<Script> missing;
  for (const NeededFont& font : NeededFonts)
    if (!fonts.hasFaceFor(font.script)) missing.push_back(font.script);
  const std::string stored = settings::getIniString(profile, settings::kGeneralOptions, MissingFontsKey);
  const std::vector<Script> told = parseRemembered(stored);
  const bool somethingNew = std::any_of(missing.begin(), missing.end(), [&](Script s) { return !contains(told, s); });
  // One new lack is enough to show the message, which then lists all the missing fonts, including
  // those already told.
  if (somethingNew) messages.show(missingFontsText(missing), platform::mb::Ok | platform::mb::IconExclamation);
  // A shrinking set is stored too, though nothing is shown: "Thai Japanese" becomes "Thai" once a
  // Japanese font is there, so losing it again counts as new.
  if (const std::string now = remembered(missing); now != stored)
    settings::putIniString(profile, settings::kGeneralOptions, MissingFontsKey, now);
}

}  // namespace koraven::options
