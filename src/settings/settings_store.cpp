// Loading the program's settings from KORAVEN.INI at start-up and saving them back.
#include "settings/settings_store.h"

#include <array>
#include <cfloat>
#include <exception>
#include <vector>

#include "settings/font_spec.h"
#include "settings/geometry.h"
#include "settings/ini_access.h"
#include "settings/key_names.h"
#include "settings/preview_zoom.h"
#include "settings/typing_options.h"
#include "settings/value_text.h"

namespace koraven::settings {
namespace {

inline constexpr double kMaxEditFontSize = 127, kMaxPageFontSize = 72;
inline constexpr double kMinFontSize = 1;
inline constexpr double kDefaultFontSize = 12;
inline constexpr float kDefaultMargin = 20, kDefaultSpacing = 1;

// Single-precision settings must hold the number read; a larger one is as bad as a negative.
bool fitsSingle(double v) { return v >= 0 && v <= FLT_MAX; }

// A float widened to double shows its binary error: 1.2f is about 1.20000005. Scaling to 120,
// rounding and dividing by 100 gives 1.2 again.
std::string twoDecimals(float value) {
  return decimalString(roundHalfEven(static_cast<double>(value) * 100) / 100);
}

// Runs step; false when it threw (the window system refusing a font, say): the error path goes on.
template <class Step>
bool survives(Step step) {
  // Only exceptions derived from std::exception are absorbed, and whatever step changed before it
  // threw stays changed.
  try {
    step();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

SettingsStore::SettingsStore(platform::ProfileStore& profile, platform::MessageBoxes& messages,
                             SettingsHost& host, Settings& settings)
    : profile_(profile), messages_(messages), host_(host), settings_(settings) {}

std::string SettingsStore::get(std::string_view section, std::string_view key) {
  return getIniString(profile_, section, key);
}

// Values go straight into settings_ and the host as they are read. A value out of range is
// replaced on the spot and only sets repair_; an exception, such as a refused font, abandons the
// remaining keys and sections and switches to the fallback set.
void SettingsStore::loadSettings() {
  // Cleared first, so that a fault found by an earlier load does not cause a save now.
  repair_ = false;
  try {
    readGeneralOptions();
    readTextTransfer();
    readPageLayout();
  } catch (const std::exception&) {
    takeErrorPath();
    return;
  }
  // One save after all three sections writes every replacement together. Saving earlier would
  // overwrite keys not read yet with the values held in memory.
  if (repair_) saveSettings();
}

void SettingsStore::readGeneralOptions() {
  const auto g = kGeneralOptions;
  std::string pos = get(g, "WindowPos");
  if (pos.empty())
    host_.queueHelpAtStart();  // the first start
  else
    host_.setMainWindowGeometry(
        readGeometry(pos, host_.screenWidthTwips(), host_.screenHeightTwips()));

  const TypingOptions typing = readTypingOptions(profile_);
  settings_.keyboardType = typing.keyboardType;
  settings_.toggleKeyCode = typing.toggle.code;
  settings_.toggleShiftMask = typing.toggle.shiftMask;
  // Or-ed in, here and below, so that a good value never clears a fault found before it.
  repair_ |= typing.bad;

  // The spec carries only face, bold and italic, so it is applied to the box's present font, which
  // supplies the rest. If the window system refuses the face, setEditFont throws and loadSettings
  // takes the error path.
  platform::ControlFont font = host_.editFont();
  applyFontSpec(get(g, "FontName"), font);
  host_.setEditFont(font);

  double size = numericValue(get(g, "FontSize"));
  // A missing size reads 0, which is below the minimum, so it becomes 12 and the file is repaired.
  // The limits 1 and 127 themselves are accepted.
  if (size < kMinFontSize || size > kMaxEditFontSize) {
    size = kDefaultFontSize;
    repair_ = true;
  }
  font = host_.editFont();
  font.size = size;
  host_.setEditFont(font);
  // Asked only once the face is set, and with the face the box reports rather than the text from
  // the file.
  host_.detectFarEastFont(host_.editFont().face);

  host_.setToolbarChecked(isNotNo(get(g, "DisplayToolbar")));
  if (isYes(get(g, "OnScreenKeyboard"))) host_.showOnScreenKeyboard();
  std::string keyboardPos = get(g, "KeyboardPos");
  if (!keyboardPos.empty())
    host_.setKeyboardWindowGeometry(
        readGeometry(keyboardPos, host_.screenWidthTwips(), host_.screenHeightTwips()));

  settings_.useThaiTrueType = isNotNo(get(g, "UseThaiTrueType"));
  settings_.thaiWordWrap = isNotNo(get(g, "ThaiWordWrap"));
  settings_.redrawAlways = isYes(get(g, "RedrawAlways"));
}

void SettingsStore::readTextTransfer() {
  const auto t = kTextTransfer;
  // A missing mode reads 0 (transfer off) and is not a fault.
  double mode = roundHalfEven(numericValue(get(t, "TransferMode")));
  // The range is tested after rounding: 2.4 counts as 2 and is kept, while 2.6 becomes 3 and is
  // replaced by the clipboard mode.
  if (mode < 0 || mode > 2) {
    mode = TransferClipboard;
    repair_ = true;
  }
  settings_.transferMode = static_cast<int16_t>(mode);
  host_.setTransferEnabled(settings_.transferMode != TransferNone);

  PasteKeyReading paste = readPasteKey(get(t, "DestinationPasteKey"));
  settings_.pasteKeys = paste.keys;
  // readPasteKey has already put "^(V)" in place of a name it did not understand, so only the
  // repair is left to note.
  repair_ |= paste.bad;
  settings_.autoTransfer = isNotNo(get(t, "AutoTransfer"));
  settings_.eraseOriginal = isNotNo(get(t, "EraseOriginal"));
}

// Builds one header or footer font from its three keys. The page box's font is the starting point,
// and the box itself is not changed. A refused face throws from checkFace and ends the whole load.
FontSpec SettingsStore::readPageFont(std::string_view nameKey, std::string_view sizeKey,
                                     std::string_view underlineKey) {
  const auto p = kPageLayout;
  platform::ControlFont box = host_.pageBoxFont();
  applyFontSpec(get(p, nameKey), box);
  host_.checkFace(box.face);
  FontSpec spec = getFontSpec(box);
  double size = numericValue(get(p, sizeKey));
  if (size < kMinFontSize || size > kMaxPageFontSize) {
    size = kDefaultFontSize;
    repair_ = true;
  }
  // Replaces the size getFontSpec took from the box. The check above keeps it within 1 to 72, so
  // the cast cannot overflow; 10.5 rounds to 10.
  spec.size = static_cast<int16_t>(roundHalfEven(size));
  spec.underline = isNotNo(get(p, underlineKey));
  return spec;
}

void SettingsStore::readPageLayout() {
  const auto p = kPageLayout;
  settings_.headerText = get(p, "Header");
  settings_.footerText = get(p, "Footer");
  settings_.headerFont = readPageFont("HeaderFontName", "HeaderFontSize", "HeaderUnderline");
  settings_.footerFont = readPageFont("FooterFontName", "FooterFontSize", "FooterUnderline");

  // Reads one number that must fit a float. Zero passes, so a margin may be 0; a negative or too
  // large number gives the fallback and marks the file for repair.
  auto single = [&](std::string_view key, float fallback) {
    double v = numericValue(get(p, key));
    if (fitsSingle(v)) return static_cast<float>(v);
    repair_ = true;
    return fallback;
  };
  settings_.margins.left = single("LeftMargin", kDefaultMargin);
  settings_.margins.right = single("RightMargin", kDefaultMargin);
  settings_.margins.top = single("TopMargin", kDefaultMargin);
  settings_.margins.bottom = single("BottomMargin", kDefaultMargin);

  // Beyond 16 bits the gutter cannot be held; such a value is as bad as a negative one.
  double gutter = roundHalfEven(numericValue(get(p, "Gutter")));
  // Tested after rounding, so -0.4 is taken as 0 and 32767.4 as 32767, neither being a fault.
  if (gutter < 0 || gutter > INT16_MAX) {
    gutter = 0;
    repair_ = true;
  }
  settings_.gutter = static_cast<int16_t>(gutter);

  // A spacing of 0 (also what a missing key reads as) would draw every line over the first.
  auto spacing = [&](std::string_view key) {
    // A negative number comes back from single already replaced by 1, so this test is for zero. It
    // looks at the converted float, which also catches a positive number too small for a float to
    // hold.
    const float v = single(key, kDefaultSpacing);
    if (v > 0) return v;
    repair_ = true;
    return kDefaultSpacing;
  };
  settings_.lineSpace = spacing("LineSpace");
  settings_.paragraphSpace = spacing("ParagraphSpace");

  PreviewZoomReading zoom = readPreviewZoom(get(p, "DefaultPreviewZoom"));
  settings_.previewZoom = zoom.zoom;
  repair_ |= zoom.bad;
}

// Sets the fallback values after a failed load. Each host call that may throw is wrapped on its
// own, so one refusal does not keep the later settings from being set. Settings not assigned here,
// such as keyboardType and autoTransfer, keep the value they have.
void SettingsStore::takeErrorPath() {
  // Even the fallback face may be refused; the box then keeps what it has.
  survives([&] {
    platform::ControlFont font = host_.editFont();
    font.face = "Arial";
    font.size = kDefaultFontSize;
    font.bold = font.italic = false;
    host_.setEditFont(font);
  });
  // Detection follows the font attempt and asks the box for its face, so it fits whichever font
  // the box ended up with.
  survives([&] { host_.detectFarEastFont(host_.editFont().face); });
  settings_.toggleKeyCode = kVkF10;
  settings_.toggleShiftMask = 0;
  settings_.useThaiTrueType = settings_.thaiWordWrap = settings_.redrawAlways = true;
  settings_.transferMode = TransferClipboard;
  settings_.pasteKeys = "^(V)";
  settings_.headerText = "&f";
  settings_.footerText = "Page &p";
  survives([&] { settings_.headerFont = settings_.footerFont = getFontSpec(host_.editFont()); });
  // Must come after the copy from the edit font, which would overwrite it. The footer keeps the
  // edit font's own underline.
  settings_.headerFont.underline = true;
  settings_.margins = {kDefaultMargin, kDefaultMargin, kDefaultMargin, kDefaultMargin};
  settings_.gutter = 0;
  settings_.lineSpace = settings_.paragraphSpace = kDefaultSpacing;
  settings_.previewZoom = 0.5f;
  // The failure may have come before the transfer command was set up; with the mode now 2
  // the command must be usable.
  survives([&] { host_.setTransferEnabled(true); });
  // The result is not needed: saveSettings itself tells the user when writing fails.
  saveSettings();
}

// The same message covers both ways to fail: a value that could not be gathered and a store that
// refused the write.
bool SettingsStore::saveSettings() {
  if (writeAll()) return true;
  messages_.show(kWriteErrorMessage, platform::mb::IconExclamation);
  return false;
}

// The value comes back trimmed, so a key holding only blanks counts as no place, just as loading
// treats it.
bool SettingsStore::hasWindowPlace() { return !get(kGeneralOptions, "WindowPos").empty(); }

// Writes this single key and leaves the other settings in the file alone. No message is shown; the
// caller gets false.
bool SettingsStore::writeWindowPlace() {
  return putIniString(profile_, kGeneralOptions, "WindowPos", geometryString(host_.mainWindowGeometry())) != 0;
}

bool SettingsStore::writeAll() {
  // Any error while gathering the values fails the save before anything is written.
  std::vector<platform::ProfileEntry> entries;
  bool gathered = survives([&] { entries = allEntries(); });
  // After a failed gathering the store is not called at all, so the file keeps its old contents. A
  // result of 0 from the store means failure.
  return gathered && profile_.putStrings(entries) != 0;
}

// Key names here must match those the read methods ask for, or a saved value would not be found at
// the next load.
std::vector<platform::ProfileEntry> SettingsStore::allEntries() {
  std::vector<platform::ProfileEntry> entries;
  std::string_view section;
  // section is captured by reference, so each entry gets the section current at the time of the
  // call; it has to be assigned before the first put of its group.
  auto put = [&](std::string_view key, std::string value) {
    entries.push_back({std::string(section), std::string(key), std::move(value)});
  };

  section = kGeneralOptions;
  put("WindowPos", geometryString(host_.mainWindowGeometry()));
  put("KeyboardPos", geometryString(host_.keyboardWindowGeometry()));
  // A negative type turns into a huge size_t, so the one bound check below covers both ends: -1
  // and a number past the table are both written as the first name.
  size_t type = static_cast<size_t>(settings_.keyboardType);
  put("KeyboardType", std::string(kKeyboardTypeNames[type < kKeyboardTypeNames.size() ? type : 0]));
  put("LanguageToggleKey", toggleKeyString({settings_.toggleKeyCode, settings_.toggleShiftMask}));
  // The edit font, like the window places and the two check marks, is asked of the host at this
  // moment; settings_ holds no copy of it.
  platform::ControlFont font = host_.editFont();
  put("FontName", fontSpecString(font));
  put("FontSize", decimalString(font.size));
  put("DisplayToolbar", yesNo(host_.toolbarChecked()));
  put("OnScreenKeyboard", yesNo(host_.keyboardChecked()));
  put("UseThaiTrueType", yesNo(settings_.useThaiTrueType));
  put("ThaiWordWrap", yesNo(settings_.thaiWordWrap));
  put("RedrawAlways", yesNo(settings_.redrawAlways));

  section = kTextTransfer;
  put("TransferMode", decimalString(settings_.transferMode));
  put("DestinationPasteKey", pasteKeyString(settings_.pasteKeys));
  put("AutoTransfer", yesNo(settings_.autoTransfer));
  put("EraseOriginal", yesNo(settings_.eraseOriginal));

  section = kPageLayout;
  put("Header", settings_.headerText);
  put("Footer", settings_.footerText);
  // The spec text holds only face, bold and italic, so size and underline need the keys that
  // follow.
  put("HeaderFontName", fontSpecString(settings_.headerFont));
  put("HeaderFontSize", decimalString(settings_.headerFont.size));
  put("HeaderUnderline", yesNo(settings_.headerFont.underline));
  put("FooterFontName", fontSpecString(settings_.footerFont));
  put("FooterFontSize", decimalString(settings_.footerFont.size));
  put("FooterUnderline", yesNo(settings_.footerFont.underline));
  put("LeftMargin", decimalString(settings_.margins.left));
  put("RightMargin", decimalString(settings_.margins.right));
  put("TopMargin", decimalString(settings_.margins.top));
  put("BottomMargin", decimalString(settings_.margins.bottom));
  put("Gutter", decimalString(settings_.gutter));
  put("LineSpace", twoDecimals(settings_.lineSpace));
  put("ParagraphSpace", twoDecimals(settings_.paragraphSpace));
  // 0.25 is written as "1/4", whose last digit leads readPreviewZoom back to 0.25.
  put("DefaultPreviewZoom", previewZoomString(settings_.previewZoom));
  return entries;
}

}  // namespace koraven::settings
