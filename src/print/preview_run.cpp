// The preview window's logic: opening, the page cache across zoom changes, page commands.
#include "print/preview_run.h"

#include <cmath>

#include "print/check_printer.h"
#include "settings/value_text.h"

namespace koraven::print {

namespace {

constexpr std::string_view CountingPages = "ページ数を計算中...";

}  // namespace

float zoomOfIndex(int index) { return std::ldexp(1.0f, index - 2); }

// Values between the steps fall to the lower one: 0.75 gives 1, 0.1 gives 0 and 4 gives 2. The
// drawn zoom is thus one of the three menu steps whatever the settings hold.
int indexOfZoom(float zoom) {
  if (zoom >= 1) return 2;
  return zoom >= 0.5f ? 1 : 0;
}

PreviewRun::PreviewRun(program::FeatureContext& context, PageState& pages, WindowFactory makeWindow)
    : context_(context), pages_(pages), makeWindow_(std::move(makeWindow)) {}

PreviewRun::~PreviewRun() = default;

void PreviewRun::run(bool layoutSample) {
  // A flag left set from an earlier run would make the first showOnce() keep the page starts of a
  // text that may have changed since.
  pages_.reopenPreview = false;
  if (!layoutSample) pages_.pageNo = 1;
  text_ = context_.editArea.text();
  do {
    pages_.layoutPreview = layoutSample;
    showOnce();
  } while (pages_.reopenPreview);
}

void PreviewRun::showOnce() {
  // The page breaks do not depend on the zoom: a reopening for a zoom change keeps the cache.
  if (pages_.layoutPreview || !pages_.reopenPreview) pages_.resetCache();
  // Each window is new and needs its own first drawing, which firstPaint() does only while this is
  // false.
  drawn_ = false;
  idle_ = true;
  pages_.printing = false;
  platform::PrintStatus status = platform::PrintStatus::Ok;
  // Measured where the pages would go; the PDF file is not named for that.
  const platform::PrintDestination destination = context_.state.printer.destination.value_or(platform::PrintDestination{});
  measure_ = context_.platform.printer.startJob(destination, "Koraven", status);
  if (!measure_) {
    // Ends the loop in run(). After a zoom change the flag is still set, and the message would
    // come again for as long as no job can be started.
    pages_.reopenPreview = false;
    context_.platform.messages.show(NoPrinterMessage, platform::mb::Ok | platform::mb::IconExclamation);
    return;
  }
  window_ = makeWindow_(*this);
  window_->setPageMenuAvailable(!pages_.layoutPreview);
  window_->setDrawing(false);
  window_->setZoomChecked(indexOfZoom(context_.settings.previewZoom));
  window_->runModal();
  window_.reset();
  measure_.reset();  // nothing was drawn on it: the job prints nothing
}

void PreviewRun::drawCurrent() {
  PreviewWindow& w = *window_;
  auto& state = context_.state;
  const float zoom = zoomOfIndex(indexOfZoom(context_.settings.previewZoom));
  PageComposer composer({.settings = context_.settings,
                         .state = state,
                         .cancel = cancel_,
                         .printer = context_.platform.printer,
                         .messages = context_.platform.messages,
                         .system = context_.platform.system},
                        pages_);
  composer.clock = clock;
  // pageCommand() sets the counting caption before Last and GoTo draw, which turns this flag off
  // for them. The caption must be read here, before the progress callback rewrites it.
  composer.previewProgressEveryPage = !w.caption().starts_with("ペ");
  composer.onPreviewProgress = [&w](int percent) { w.setCaption("描画中 ... " + std::to_string(percent) + "%"); };
  const platform::ControlFont bodyFont = context_.window.editFont();
  DrawResult result;
  do {
    if (!checkPrinter(context_.platform.printer, context_.platform.messages, state.printer)) {
      w.close();
      return;
    }
    const auto& printer = state.printer;
    platform::PageSurface& sheet = w.prepareSheet((printer.printableSize.width + 2 * printer.minMargins.left) * zoom,
                                                  (printer.printableSize.height + 2 * printer.minMargins.top) * zoom);
    if (!composer.preparePreview(sheet, *measure_, bodyFont, zoom)) {
      w.close();
      return;
    }
    if (!pages_.layoutPreview) w.setDrawing(true);
    // This loop does not change pageNo itself; it relies on drawPage() having moved it back to the
    // last page before answering Beyond, or it would not end.
    result = composer.drawPage(text_, context_.document.fileName());
    // A page after the end: the last page, prepared for its own side of the gutter.
  } while (result == DrawResult::Beyond);
  w.setDrawing(false);
  if (result != DrawResult::Drawn) {
    w.close();
    return;
  }
  if (pages_.layoutPreview) {
    w.setCaption("ページ レイアウト");
    return;
  }
  w.setCaption("印刷プレビュー : ページ " + std::to_string(pages_.pageNo));
  // While the end of the text has not been reached, lastPage is UnknownLastPage, so Next and Last
  // stay enabled.
  w.setPageCommandsEnabled(pages_.pageNo > 1, pages_.pageNo != pages_.lastPage);
}

void PreviewRun::firstPaint() {
  if (drawn_) return;
  // Set before the drawing, so a further paint event during it does not start a second one.
  drawn_ = true;
  cancel_.clear();
  drawCurrent();
  idle_ = true;
}

void PreviewRun::pageCommand(PageCommand command) {
  // Commands that arrive during a drawing are dropped, not queued, as the drawing uses the pageNo
  // they would change.
  if (pages_.drawing || pages_.layoutPreview || !window_) return;
  cancel_.clear();
  idle_ = false;
  auto& pageNo = pages_.pageNo;
  bool changed = false;
  switch (command) {
    case PageCommand::Previous:
      if ((changed = pageNo > 1)) --pageNo;
      break;
    case PageCommand::Next:
      if ((changed = pageNo < pages_.lastPage)) ++pageNo;
      break;
    case PageCommand::First:
      if ((changed = pageNo != 1)) pageNo = 1;
      break;
    case PageCommand::Last:
      // The last page once the walk reaches the end of the text, however many pages it has.
      if ((changed = pageNo != pages_.lastPage)) pageNo = UnknownLastPage;
      break;
    case PageCommand::GoTo: {
      std::string text = std::to_string(pageNo);
      for (;;) {
        const std::optional<std::string> entered = window_->askPageNumber(text);
        if (!entered) break;  // nothing is drawn: no stop to ask for
        const double number = settings::numericValue(*entered);
        // The range is checked before rounding: 0.6 and 999.4 are refused, and 2.5 goes to page 2.
        // A number past the end, such as 500 in a text of 10 pages, is accepted and left to the
        // Beyond loop in drawCurrent().
        if (number < 1 || number > MaxPages) {
          context_.platform.messages.show(InvalidPageNumberMessage, platform::mb::Ok | platform::mb::IconExclamation);
          text = *entered;
          continue;
        }
        const int chosen = static_cast<int>(settings::roundHalfEven(number));
        if ((changed = chosen != pageNo)) pageNo = chosen;
        break;
      }
      break;
    }
  }
  if (!changed) {
    idle_ = true;
    return;
  }
  if (command == PageCommand::Last || command == PageCommand::GoTo) window_->setCaption(std::string(CountingPages));
  drawCurrent();
  idle_ = true;
}

void PreviewRun::zoomChosen(int index) {
  if (pages_.drawing || !window_ || index == indexOfZoom(context_.settings.previewZoom)) return;
  context_.settings.previewZoom = zoomOfIndex(index);
  // Both values must be in place before the window closes: run() then looks at the flag, and the
  // next window takes its zoom from the settings.
  pages_.reopenPreview = true;
  window_->close();
}

// Just raises the request; drawCurrent() closes the window when the drawing ends without a page.
// With nothing being drawn it has no effect, since the token is cleared before the next drawing.
void PreviewRun::stopDrawing() { cancel_.request(); }

void PreviewRun::escapePressed() {
  if (pages_.drawing) cancel_.request();
  else if (window_) window_->close();
}

bool PreviewRun::closeRequested() {
  if (!pages_.drawing) return true;
  // The stopped drawing closes the window itself.
  cancel_.request();
  return false;
}

}  // namespace koraven::print
