// The page layout command: the dialog's filling, its buttons, and what OK stores.
#include "print/page_layout_commands.h"

#include <algorithm>

#include "print/check_printer.h"
#include "settings/font_spec.h"
#include "settings/value_text.h"

namespace koraven::print {
namespace {

// The boxes show their font at most this large, so the dialog keeps its size.
constexpr int MaxBoxFontSize = 20;
// The font dialog's choice: screen and printer fonts, a limited size range, no simulated styles.
constexpr int FontDialogFlags = platform::cf::Both | platform::cf::LimitSize | platform::cf::NoSimulations;
constexpr int MaxFontSize = 72;

constexpr std::array<LayoutPart, 2> Parts{LayoutPart::Header, LayoutPart::Footer};

int indexOf(LayoutPart part) { return static_cast<int>(part); }

// Works on a copy, so the caller's font keeps its size: 36 points come back as 20, 12 stay 12. The
// box cannot tell the real size afterwards, so it has to be kept in trueSizes_.
platform::ControlFont cappedForBox(platform::ControlFont font) {
  if (font.size > MaxBoxFontSize) font.size = MaxBoxFontSize;
  return font;
}

// A saved layout whose field codes and fonts the OK and preview buttons set together.
struct LayoutSnapshot {
  // Copies exactly the fields store() writes. A field added to store() must be added here and to
  // restore() as well, or a preview would leave its unconfirmed value in the settings.
  explicit LayoutSnapshot(const settings::Settings& s)
      : headerText(s.headerText), footerText(s.footerText), headerFont(s.headerFont), footerFont(s.footerFont),
        margins(s.margins), gutter(s.gutter), lineSpace(s.lineSpace), paragraphSpace(s.paragraphSpace) {}
  void restore(settings::Settings& s) const {
    s.headerText = headerText;
    s.footerText = footerText;
    s.headerFont = headerFont;
    s.footerFont = footerFont;
    s.margins = margins;
    s.gutter = gutter;
    s.lineSpace = lineSpace;
    s.paragraphSpace = paragraphSpace;
  }
  std::string headerText, footerText;
  settings::FontSpec headerFont, footerFont;
  settings::PageMargins margins;
  int16_t gutter;
  float lineSpace, paragraphSpace;
};

}  // namespace

PageLayoutCommands::PageLayoutCommands(program::FeatureContext& context, WindowFactory makeWindow)
    : context_(context), makeWindow_(std::move(makeWindow)), keys_(context.engine) {
  context.commands.setHandler(program::Command::FilePageLayout, [this] { openPageLayout(); });
}

PageLayoutCommands::~PageLayoutCommands() = default;

int16_t& PageLayoutCommands::trueSize(LayoutPart part) { return trueSizes_[indexOf(part)]; }

program::Outcome PageLayoutCommands::openPageLayout() {
  // Already open: a second request from inside the modal dialog.
  if (window_) return program::Outcome::Cancelled;
  if (!checkPrinter(context_.platform.printer, context_.platform.messages, context_.state.printer, PdfOffer::Yes))
    return program::Outcome::Failed;
  window_ = makeWindow_(*this, keys_);
  fill();
  outcome_ = program::Outcome::Cancelled;  // until OK
  window_->showModal();
  window_.reset();
  return outcome_;
}

void PageLayoutCommands::fill() {
  const settings::Settings& s = context_.settings;
  PageLayoutWindow& w = *window_;
  for (LayoutPart part : Parts) {
    const bool header = part == LayoutPart::Header;
    const settings::FontSpec& spec = header ? s.headerFont : s.footerFont;
    w.partText(part).setText(header ? s.headerText : s.footerText);
    // The record is laid over the font the box already has. The real size is noted apart from the
    // cap: a saved 36 leaves 36 in trueSizes_ and 20 in the box.
    platform::ControlFont font = w.partFont(part);
    settings::applyFontRecord(spec, font);
    trueSize(part) = spec.size;
    w.setPartFont(part, cappedForBox(font));
    w.setUnderlineChecked(part, spec.underline);
  }
  const LayoutTexts texts = layoutTexts(s);
  for (int i = 0; i < LayoutBoxCount; ++i) w.setNumber(static_cast<LayoutBox>(i), texts[i]);
}

bool PageLayoutCommands::validate() {
  LayoutTexts texts;
  for (int i = 0; i < LayoutBoxCount; ++i) texts[i] = window_->number(static_cast<LayoutBox>(i));
  // Text that is not a number counts as 0, so a line spacing of abc is refused as too small, while
  // the same text in the gutter box passes as no gutter.
  const LayoutVerdict verdict = validateLayout(readLayoutNumbers(texts), context_.state.printer);
  if (verdict.result != 0)
    context_.platform.messages.show(verdict.message, platform::mb::Ok | platform::mb::IconExclamation);
  return verdict.result == 0;
}

void PageLayoutCommands::store() {
  settings::Settings& s = context_.settings;
  PageLayoutWindow& w = *window_;
  s.headerText = settings::trimBlanks(w.partText(LayoutPart::Header).text());
  s.footerText = settings::trimBlanks(w.partText(LayoutPart::Footer).text());
  // The underline check boxes are not read here; their state arrives through the box's font, which
  // underlineClicked() keeps in step. The size in that font is the capped one, so the next line
  // replaces it with the real size.
  s.headerFont = settings::getFontSpec(w.partFont(LayoutPart::Header));
  s.headerFont.size = trueSize(LayoutPart::Header);
  s.footerFont = settings::getFontSpec(w.partFont(LayoutPart::Footer));
  s.footerFont.size = trueSize(LayoutPart::Footer);
  LayoutTexts texts;
  for (int i = 0; i < LayoutBoxCount; ++i) texts[i] = w.number(static_cast<LayoutBox>(i));
  storeLayoutNumbers(readLayoutNumbers(texts), s);
}

void PageLayoutCommands::okClicked() {
  if (!validate()) return;
  store();
  // Set before the dialog closes, because openPageLayout() returns outcome_ once showModal() ends.
  // Cancel leaves it at the Cancelled set there.
  outcome_ = program::Outcome::Done;
  window_->closeDialog();
}

void PageLayoutCommands::cancelClicked() { window_->closeDialog(); }

void PageLayoutCommands::previewClicked() {
  if (!validate()) return;
  // The preview works from the settings, so the dialog's values are put there while it runs; the
  // copy must be taken before store() overwrites them.
  const LayoutSnapshot before(context_.settings);
  store();
  if (showLayoutPreview) showLayoutPreview();
  // The dialog keeps the edited values; the settings hold them only once OK is chosen.
  before.restore(context_.settings);
  window_->focusOkButton();
}

void PageLayoutCommands::fontClicked(LayoutPart part) {
  PageLayoutWindow& w = *window_;
  platform::FontDialogRequest request{.font = w.partFont(part), .flags = FontDialogFlags, .maxSize = MaxFontSize};
  // The box may hold a capped font. Without this the font dialog would open at 20 for a 36 point
  // font, and confirming it unchanged would shrink the font.
  request.font.size = trueSize(part);
  const std::optional<platform::ControlFont> chosen = context_.platform.dialogs.chooseFont(request);
  if (!chosen) return;  // cancelled: the box keeps its font
  platform::BusyPointer busy(context_.platform.system);
  trueSize(part) = settings::getFontSpec(*chosen).size;
  w.setPartFont(part, cappedForBox(*chosen));
  // setPartFont() has just replaced the whole font, underline included, so the check boxes are
  // applied again and win over the chosen font's underline.
  underlineClicked();
}

// Goes over both parts because the event does not say which check box changed. Nothing but the
// underline is altered, so the capped size in the box and trueSizes_ stay as they were.
void PageLayoutCommands::underlineClicked() {
  for (LayoutPart part : Parts) {
    platform::ControlFont font = window_->partFont(part);
    font.underline = window_->underlineChecked(part);
    window_->setPartFont(part, font);
  }
}

}  // namespace koraven::print
