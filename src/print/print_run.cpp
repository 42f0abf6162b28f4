// The print dialog's OK and Cancel, and the print job they run.
#include "print/print_run.h"

#include <algorithm>

#include "program/shown_file_name.h"
#include "settings/value_text.h"

namespace koraven::print {

namespace {

int wholeNumber(double value) {
  // A rounded value far outside 16 bits behaves as the nearest end of the range.
  const double r = settings::roundHalfEven(value);
  return r > 32767 ? 32767 : r < -32768 ? -32768 : static_cast<int>(r);
}

// A page number: the page table grows with the document, so any page there is can be asked for.
int pageNumber(double value) {
  const double r = settings::roundHalfEven(value);
  return r >= UnknownLastPage ? UnknownLastPage - 1 : r < 1 ? 1 : static_cast<int>(r);
}

}  // namespace

PrintRun::PrintRun(program::FeatureContext& context, PageState& pages, WindowFactory makeWindow)
    : context_(context), pages_(pages), makeWindow_(std::move(makeWindow)) {}

PrintRun::~PrintRun() = default;

program::Outcome PrintRun::run() {
  outcome_ = program::Outcome::Cancelled;  // until OK has printed
  window_ = makeWindow_(*this);
  window_->runModal();
  window_.reset();
  return outcome_;
}

void PrintRun::cancelClicked() {
  cancel_.request();
  // During the job the loops stop at the next line and close the dialog themselves.
  if (!printing_) window_->close();
}

void PrintRun::okClicked() {
  if (printing_) return;
  PrintWindow& w = *window_;
  auto& messages = context_.platform.messages;
  constexpr int flags = platform::mb::Ok | platform::mb::IconExclamation;
  int first = 1, last = UnknownLastPage;  // all pages: up to the last one, however many there are
  if (w.specifyPages()) {
    const double from = settings::numericValue(w.fromPageText());
    const double to = settings::numericValue(w.toPageText());
    if (from > to || from < 1) {
      messages.show(InvalidPagesMessage, flags);
      w.focusFromPage();
      return;
    }
    first = pageNumber(from);
    last = pageNumber(to);
  }
  const double copies = settings::numericValue(w.copiesText());
  if (copies < 1) {
    messages.show(InvalidCopiesMessage, flags);
    w.focusCopies();
    return;
  }

  printing_ = true;
  w.showProgressMode();
  w.setPageNoLabel(" プリンタの準備中...");
  pages_.resetCache();
  // The name as the editor's caption shows it.
  w.setFileNameLabel(program::shownFileName(context_.document.fileName()));
  w.repaintNow();
  failureShown_ = false;
  if (printPages(first, last, wholeNumber(copies))) {
    outcome_ = cancel_.requested() ? program::Outcome::Cancelled : program::Outcome::Done;
  } else {
    outcome_ = program::Outcome::Failed;
    if (!failureShown_) messages.show(PrintErrorMessage, flags);
  }
  printing_ = false;
  w.close();
}

bool PrintRun::printPages(int first, int last, int copies) {
  PrintWindow& w = *window_;
  pages_.printing = true;
  pages_.lastPage = UnknownLastPage;
  cancel_.clear();

  platform::PrintStatus status = platform::PrintStatus::Ok;
  const std::string fileName = context_.document.fileName();
  const std::string title = "Koraven - " + std::string(fileNamePart(fileName));
  std::unique_ptr<platform::PrintJob> job = context_.platform.printer.startJob(title, status);
  if (!job) return false;

  PageComposer composer({.settings = context_.settings,
                         .state = context_.state,
                         .cancel = cancel_,
                         .printer = context_.platform.printer,
                         .messages = context_.platform.messages,
                         .system = context_.platform.system},
                        pages_);
  composer.onProgress = [&w](const std::string& text) { w.setPercentLabel(text); };
  composer.clock = clock;
  const std::string text = context_.editArea.text();
  const platform::ControlFont bodyFont = context_.window.editFont();

  for (int copy = 1; copy <= copies; ++copy) {
    w.setCopiesLabel("部数: " + std::to_string(copy) + "/" + std::to_string(copies));
    for (pages_.pageNo = first; pages_.pageNo <= last; ++pages_.pageNo) {
      w.setPageNoLabel("ページ: " + std::to_string(pages_.pageNo));
      if (!composer.prepareSurface(*job, bodyFont)) {
        // The printer went away since the dialog opened: its message is shown already.
        failureShown_ = true;
        job->abort();
        return false;
      }
      const DrawResult result = composer.drawPage(text, fileName);
      if (result == DrawResult::Failed) {
        job->abort();
        return false;
      }
      if (result == DrawResult::Beyond || pages_.pageNo == pages_.lastPage || cancel_.requested()) break;
    }
    if (cancel_.requested()) break;
  }
  // A loop that ran to its end has left the page number one past the last page printed.
  pages_.pageNo = std::min({pages_.pageNo, last, pages_.lastPage});
  return job->end() == platform::PrintStatus::Ok;
}

}  // namespace koraven::print
