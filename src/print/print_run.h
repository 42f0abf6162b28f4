// Printing: the print dialog's checks, then the job, copy after copy, page after page.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <string_view>

#include "print/page_composer.h"
#include "print/page_state.h"
#include "print/print_window.h"
#include "program/cancel_token.h"
#include "program/feature_context.h"
#include "program/outcome.h"

namespace koraven::print {

inline constexpr std::string_view InvalidPagesMessage = "指定されたページの値が不正です。";
inline constexpr std::string_view InvalidCopiesMessage = "指定された部数の値が不正です。";
inline constexpr std::string_view PrintErrorMessage = "印刷中にエラーが発生しました。";
// The PDF file as the print dialog lists it after the printers, and the Save As that names it.
inline constexpr std::string_view PdfDestinationName = "PDF ファイル";
inline constexpr std::string_view PdfSaveTitle = "PDF ファイルに印刷";
inline constexpr std::string_view PdfFileFilter = "PDF ファイル (*.pdf)|*.pdf";

// One opening of the print dialog and the job it starts.
class PrintRun : private PrintWindowEvents {
 public:
  using WindowFactory = std::function<std::unique_ptr<PrintWindow>(PrintWindowEvents& events)>;

  PrintRun(program::FeatureContext& context, PageState& pages, WindowFactory makeWindow);
  ~PrintRun() override;

  // OpenPrint after the printer check: shows the dialog, with the destination the check found
  // chosen, until it closes. Done when the job was printed, Cancelled when the dialog was
  // cancelled before or during printing (what was composed by then is printed), Failed when the
  // printer failed. The PDF file is named in Save As after OK; its Cancel returns to the dialog.
  program::Outcome run();
  // The clock of the date and time fields (tests fix it).
  std::function<std::tm()> clock;

 private:
  void okClicked() override;
  void cancelClicked() override;
  // Steps 8 to 10 of the job; false when the printer or the composition failed.
  bool printPages(const platform::PrintDestination& destination, int first, int last, int copies);
  // The destination chosen in the dialog; for the PDF file, with the file named in Save As
  // (nothing when that was cancelled).
  std::optional<platform::PrintDestination> chosenDestination();

  program::FeatureContext& context_;
  PageState& pages_;
  WindowFactory makeWindow_;
  std::unique_ptr<PrintWindow> window_;
  program::CancelToken cancel_;  // the dialog's Cancel
  program::Outcome outcome_ = program::Outcome::Cancelled;
  std::vector<std::string> queues_;  // as listed in the dialog
  bool printing_ = false;
  bool failureShown_ = false;
};

}  // namespace koraven::print
