// The pages of one print job, copy after copy, page after page, on any job: the print dialog's
// and the command line's.
#pragma once

#include <functional>
#include <string_view>

#include "platform/control_font.h"
#include "platform/print_surface.h"
#include "print/page_composer.h"
#include "print/page_state.h"
#include "program/cancel_token.h"

namespace koraven::print {

enum class PagesPrinted {
  Ended,      // the job has ended: every page asked for, or the pages until a stop
  Failed,     // the printer or the composition failed; the job is aborted
  NoPrinter,  // the printer went away since the job started (its message shown); aborted
};

struct PageRun {
  int first = 1, last = UnknownLastPage, copies = 1;
  // Told before each copy and each page.
  std::function<void(int copy, int copies)> copyStarted;
  std::function<void(int page)> pageStarted;
};

// Prints the range of text, the document called fileName, with bodyFont, on job through
// composer; the cancel token the composer reads stops it between lines. Ends the job.
PagesPrinted printPages(PageComposer& composer, PageState& pages, const program::CancelToken& cancel,
                        platform::PrintJob& job, std::string_view text, std::string_view fileName,
                        const platform::ControlFont& bodyFont, const PageRun& run);

}  // namespace koraven::print
