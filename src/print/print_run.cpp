// The print dialog's OK and Cancel, and the print job they run.
#include "print/print_run.h"

#include <algorithm>

#include "print/print_pages.h"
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

// The PDF file Save As proposes at first: the document's name with ".pdf" in its folder.
std::string proposedPdfName(const std::string& documentName) {
  if (documentName == program::UntitledName) return "koraven.pdf";
  const auto slash = documentName.find_last_of('/');
  const auto dot = documentName.rfind('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  return (hasExtension ? documentName.substr(0, dot) : documentName) + ".pdf";
}

}  // namespace

PrintRun::PrintRun(program::FeatureContext& context, PageState& pages, WindowFactory makeWindow)
    : context_(context), pages_(pages), makeWindow_(std::move(makeWindow)) {}

PrintRun::~PrintRun() = default;

program::Outcome PrintRun::run() {
  outcome_ = program::Outcome::Cancelled;  // until OK has printed
  window_ = makeWindow_(*this);
  // The printers, then the PDF file; chosen is where the printer check measured.
  queues_ = context_.platform.printer.queues();
  std::vector<std::string> names = queues_;
  names.emplace_back(PdfDestinationName);
  int chosen = static_cast<int>(queues_.size());
  const auto& destination = context_.state.printer.destination;
  if (destination && !destination->isPdf())
    for (std::size_t i = 0; i < queues_.size(); ++i)
      if (queues_[i] == destination->queue) chosen = static_cast<int>(i);
  window_->setDestinations(names, chosen);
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

  const std::optional<platform::PrintDestination> destination = chosenDestination();
  if (!destination) return;  // Save As cancelled: the dialog stays as it was

  printing_ = true;
  w.showProgressMode();
  w.setPageNoLabel(" プリンタの準備中...");
  pages_.resetCache();
  // The name as the editor's caption shows it.
  w.setFileNameLabel(program::shownFileName(context_.document.fileName()));
  w.repaintNow();
  failureShown_ = false;
  if (printPages(*destination, first, last, wholeNumber(copies))) {
    outcome_ = cancel_.requested() ? program::Outcome::Cancelled : program::Outcome::Done;
  } else {
    outcome_ = program::Outcome::Failed;
    if (!failureShown_) messages.show(PrintErrorMessage, flags);
  }
  printing_ = false;
  w.close();
}

std::optional<platform::PrintDestination> PrintRun::chosenDestination() {
  const int chosen = window_->chosenDestination();
  auto& printer = context_.state.printer;
  if (chosen >= 0 && chosen < static_cast<int>(queues_.size())) {
    printer.destination = platform::PrintDestination{.queue = queues_[static_cast<std::size_t>(chosen)]};
    return printer.destination;
  }
  platform::FileDialogRequest request{.title = std::string(PdfSaveTitle),
                                      .filter = std::string(PdfFileFilter),
                                      .fileName = !printer.lastPdfFile.empty()
                                                      ? printer.lastPdfFile
                                                      : proposedPdfName(context_.document.fileName()),
                                      .defaultExtension = "pdf"};
  const std::optional<platform::FileDialogResult> file = context_.platform.dialogs.saveFile(request);
  if (!file || file->path.empty()) return std::nullopt;
  printer.destination = platform::PrintDestination{};
  printer.lastPdfFile = file->path;
  return platform::PrintDestination{.pdfFile = file->path};
}

bool PrintRun::printPages(const platform::PrintDestination& destination, int first, int last, int copies) {
  PrintWindow& w = *window_;
  cancel_.clear();

  platform::PrintStatus status = platform::PrintStatus::Ok;
  const std::string fileName = context_.document.fileName();
  const std::string title = "Koraven - " + std::string(fileNamePart(fileName));
  std::unique_ptr<platform::PrintJob> job = context_.platform.printer.startJob(destination, title, status);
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
  const PageRun run{.first = first,
                    .last = last,
                    .copies = copies,
                    .copyStarted = [&w](int copy, int of) {
                      w.setCopiesLabel("部数: " + std::to_string(copy) + "/" + std::to_string(of));
                    },
                    .pageStarted = [&w](int page) { w.setPageNoLabel("ページ: " + std::to_string(page)); }};
  switch (print::printPages(composer, pages_, cancel_, *job, context_.editArea.text(), fileName,
                            context_.window.editFont(), run)) {
    case PagesPrinted::Ended: return true;
    case PagesPrinted::NoPrinter:
      // The printer went away since the dialog opened: its message is shown already.
      failureShown_ = true;
      return false;
    case PagesPrinted::Failed: return false;
  }
  return false;
}

}  // namespace koraven::print
