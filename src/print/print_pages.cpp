// The job's page loop: no empty sheets after the last page, every copy complete before the next.
#include "print/print_pages.h"

#include <algorithm>

namespace koraven::print {

PagesPrinted printPages(PageComposer& composer, PageState& pages, const program::CancelToken& cancel,
                        platform::PrintJob& job, std::string_view text, std::string_view fileName,
                        const platform::ControlFont& bodyFont, const PageRun& run) {
  pages.printing = true;
  pages.lastPage = UnknownLastPage;
  for (int copy = 1; copy <= run.copies; ++copy) {
    if (run.copyStarted) run.copyStarted(copy, run.copies);
    for (pages.pageNo = run.first; pages.pageNo <= run.last; ++pages.pageNo) {
      if (run.pageStarted) run.pageStarted(pages.pageNo);
      if (!composer.prepareSurface(job, bodyFont)) {
        job.abort();
        return PagesPrinted::NoPrinter;
      }
      const DrawResult result = composer.drawPage(text, fileName);
      if (result == DrawResult::Failed) {
        job.abort();
        return PagesPrinted::Failed;
      }
      if (result == DrawResult::Beyond || pages.pageNo == pages.lastPage || cancel.requested()) break;
    }
    if (cancel.requested()) break;
  }
  // A loop that ran to its end has left the page number one past the last page printed.
  pages.pageNo = std::min({pages.pageNo, run.last, pages.lastPage});
  return job.end() == platform::PrintStatus::Ok ? PagesPrinted::Ended : PagesPrinted::Failed;
}

}  // namespace koraven::print
