// Page composition of a whole 32000-byte Thai document: the walk to its last page from an
// empty page cache, and one page forward from a cached start, with the fake printer's metrics
// and with the real printer's font measurements (a PDF file as the printer).
#include <benchmark/benchmark.h>

#include <QDir>
#include <memory>

#include "platform/qt/printing/qt_printer.h"
#include "print/page_composer.h"
#include "print_rig.h"

namespace {

using namespace koraven;

// Thai words with marks and ASCII, in lines of about seventy bytes, to 32000 bytes.
std::string longDocument() {
  // One line is 52 bytes with its CR LF, so 615 lines fit and the text is 31980 bytes; a further
  // line would pass 32000.
  const std::string line =
      "\xC0\xD2\xC9\xD2\xE4\xB7\xC2 \xCA\xC7\xD1\xCA\xB4\xD5 \xA1\xD4\xE8\xA7 \xB9\xE9\xD3 text 12345 "
      "\xE0\xA1\xE8\xD2 \xA1\xD1\xB9 \xBB\xC3\xD0\xE0\xB7\xC8\r\n";
  std::string text;
  while (text.size() + line.size() <= 32000) text += line;
  return text;
}

// One composer with all it works on, set up for preview. A realMeasure passed in is only borrowed
// and must outlive the Walk; null picks the fake one held here.
struct Walk {
  explicit Walk(platform::PageSurface* realMeasure) {
    rig.printer.pageInfo = {11906, 16838, 11906, 16838};
    rig.settings.margins = {20, 20, 20, 20};
    rig.settings.thaiWordWrap = true;
    rig.window.font = {"Loma", 14};
    pages.printing = false;
    measure = realMeasure ? realMeasure : &fakeMeasure;
  }
  // Composes one page: pageNo is set first, then the surfaces are prepared, then the page is
  // drawn. The sheet is a fake job in both variants, so only the measuring surface differs between
  // them.
  print::DrawResult show(int pageNo) {
    pages.pageNo = pageNo;
    if (!composer.preparePreview(sheet, *measure, rig.window.font, 0.5f)) return print::DrawResult::Failed;
    return composer.drawPage(text, "(無題)");
  }
  print::testing::PrintRig rig;
  print::PageState pages;
  std::string text = longDocument();
  platform::fake::FakePrintJob sheet{std::make_shared<platform::fake::Printout>()};
  platform::fake::FakePrintJob fakeMeasure{std::make_shared<platform::fake::Printout>()};
  platform::PageSurface* measure;
  program::CancelToken cancel;
  // Stays the last member: its initializer names rig, pages and cancel, and members are built in
  // the order they are declared.
  print::PageComposer composer{{.settings = rig.settings, .state = rig.state, .cancel = cancel,
                                .printer = rig.printer, .messages = rig.messages, .system = rig.system},
                               pages};
};

// Starts a job only to have its surface to measure on; no page is drawn into it here.
std::unique_ptr<platform::PrintJob> pdfMeasure(platform::qt::QtPrinter& printer) {
  platform::PrintStatus status;
  return printer.startJob(platform::PrintDestination{}, "bench", status);
}

void walkToTheLastPage(benchmark::State& state, platform::PageSurface* measure) {
  Walk walk(measure);
  for (auto _ : state) {
    // Without the reset, rounds after the first would find the page starts in the cache and skip
    // the walk being timed.
    walk.pages.resetCache();
    benchmark::DoNotOptimize(walk.show(print::UnknownLastPage));
  }
  state.counters["pages"] = walk.pages.lastPage;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(walk.text.size()));
}

void pageForwardFromTheCache(benchmark::State& state, platform::PageSurface* measure) {
  Walk walk(measure);
  // Done before the timed loop, so the walk is not counted; it also sets lastPage, which is read
  // next.
  walk.show(print::UnknownLastPage);  // every page start known
  const int last = walk.pages.lastPage;
  int page = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(walk.show(page));
    // Goes round the pages from 1 to last: with last 3 the pages are 1, 2, 3, 1. This needs last
    // to be at least 1.
    page = page % last + 1;
  }
}

void BM_WalkToTheLastPage_FakeMetrics(benchmark::State& state) { walkToTheLastPage(state, nullptr); }
void BM_PageForwardFromTheCache_FakeMetrics(benchmark::State& state) { pageForwardFromTheCache(state, nullptr); }

void BM_WalkToTheLastPage_PrinterFont(benchmark::State& state) {
  // Declared before the job, so the job is destroyed first, while its printer still exists. The
  // Walk inside the call is gone before either.
  platform::qt::QtPrinter printer;
  auto job = pdfMeasure(printer);
  walkToTheLastPage(state, job.get());
}

void BM_PageForwardFromTheCache_PrinterFont(benchmark::State& state) {
  platform::qt::QtPrinter printer;
  auto job = pdfMeasure(printer);
  pageForwardFromTheCache(state, job.get());
}

BENCHMARK(BM_WalkToTheLastPage_FakeMetrics)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageForwardFromTheCache_FakeMetrics)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkToTheLastPage_PrinterFont)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageForwardFromTheCache_PrinterFont)->Unit(benchmark::kMillisecond);

}  // namespace
