// Printing and previewing 32000 bytes of Thai in the real editor, beside a bare Qt program doing
// the same with QTextDocument (bare_qt_print), in one run, the two taking turns:
// - print to PDF: from the print dialog's OK to the finished PDF file, against
//   QTextDocument::print of the same text, page size and font to a PDF file;
// - page turn: from PageDown in the preview to the next page drawn on the screen, against
//   QPrintPreviewDialog's next page.
// Each prints the minimum and the median of each side and their ratios (Koraven over the peer).
// Meant for a real X display (print_speed.sh runs it on a private one): the display's round
// trips are part of what is measured.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/editor_app.h"
#include "app/main_window.h"
#include "app/preview_dialog.h"
#include "app/print_dialog.h"
#include "bare_qt_print.h"
#include "charset/unicode_text.h"
#include "platform/fake/fake_platform.h"
#include "platform/qt/byte_text_box.h"
#include "platform/qt/printing/qt_printer.h"
#include "platform/qt/qt_system_services.h"
#include "platform/qt/qt_timers.h"

namespace {

using namespace koraven;

constexpr const char* Ini =
    "[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=101\r\n"
    "LanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\n"
    "[TextTransfer]\r\nTransferMode=2\r\nDestinationPasteKey=CTRL+V\r\n"
    "[PageLayout]\r\nHeaderFontName=Loma\r\nHeaderFontSize=12\r\nFooterFontName=Loma\r\n"
    "FooterFontSize=12\r\nLineSpace=1\r\nParagraphSpace=1\r\nDefaultPreviewZoom=1/2\r\n";
constexpr double MarginMm = 20;

// Thai paragraphs of a few words to a few lines, with marks, digits and Latin words, to 32000 bytes.
std::string thaiDocument() {
  const std::string words[] = {"\xC0\xD2\xC9\xD2\xE4\xB7\xC2", "\xCA\xC7\xD1\xCA\xB4\xD5", "\xA1\xD4\xE8\xA7",
                               "\xB9\xE9\xD3", "text", "12345", "\xE0\xA1\xE8\xD2", "\xA1\xD1\xB9",
                               "\xBB\xC3\xD0\xE0\xB7\xC8", "\xBB\xD8\xE8\xC2", "\xB9\xE9\xD3\xE3\xA8"};
  std::string text;
  unsigned seed = 7;
  for (;;) {
    std::string paragraph;
    const unsigned length = 20 + (seed = seed * 1103515245 + 12345) % 280;
    while (paragraph.size() < length) {
      seed = seed * 1103515245 + 12345;
      paragraph += words[(seed >> 8) % 11] + " ";
    }
    paragraph.back() = '\r';
    paragraph += '\n';
    if (text.size() + paragraph.size() > 32000) return text;
    text += paragraph;
  }
}

QString unicodeOf(const std::string& bytes) {
  const std::u16string u = charset::bytesToUnicode(bytes);
  return QString::fromUtf16(u.data(), static_cast<qsizetype>(u.size()));
}

// The editor with the real printer (one queue that prints into a PDF file), the real event
// processing and timers; the other services are quiet fakes.
struct Editor {
  explicit Editor(const std::string& pdf) : printer(pdf) {
    app.start("");
    settings::Settings& s = app.settings();
    s.margins = {MarginMm, MarginMm, MarginMm, MarginMm};
    s.gutter = 0;
    s.headerText = "&f";
    s.footerText = "Page &p";
    app.window().editArea()->setText(thaiDocument());
    QTest::qWait(0);
  }
  platform::fake::FakeServices fakes{Ini};
  platform::qt::QtPrinter printer;
  platform::qt::QtSystemServices system;
  platform::qt::QtTimers timers;
  platform::Platform services{.profile = fakes.profile,
                              .messages = fakes.messages,
                              .dialogs = fakes.dialogs,
                              .fonts = fakes.fonts,
                              .help = fakes.help,
                              .system = system,
                              .keys = fakes.keys,
                              .clipboard = fakes.clipboard,
                              .printer = printer,
                              .files = fakes.files,
                              .desktop = fakes.desktop,
                              .clock = fakes.clock,
                              .timers = timers};
  QTemporaryDir state;
  app::EditorApp app{services, "/nonexistent-program-dir", state.filePath(QStringLiteral("koraven")).toStdString()};
};

// Runs act once the active modal window is a T (polled from the event loop that open runs).
template <typename T>
void whenModal(const std::function<void()>& open, const std::function<void(T&)>& act) {
  QDeadlineTimer deadline(10000);
  std::function<void()> poll = [&] {
    auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!window || !window->isVisible()) {
      if (deadline.hasExpired()) std::abort();
      QTimer::singleShot(1, poll);
      return;
    }
    act(*window);
  };
  QTimer::singleShot(0, poll);
  open();
}

// Counts the paint events of a widget.
struct PaintCounter : QObject {
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

// The milliseconds from act to the next paint of view that ends (painted and sent to the display).
double untilPainted(QWidget* view, const std::function<void()>& act) {
  PaintCounter counter(view);
  QElapsedTimer clock;
  clock.start();
  act();
  const int before = counter.paints;
  QDeadlineTimer deadline(10000);
  while (counter.paints == before && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents);
  return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Each side's minimum and median, and Koraven's over the peer's: of the minima, of the medians.
void report(benchmark::State& state, const char* what, const std::vector<double>& koraven, const std::vector<double>& peer,
            const char* peerName) {
  const double kMin = *std::min_element(koraven.begin(), koraven.end()), pMin = *std::min_element(peer.begin(), peer.end());
  const double kMed = median(koraven), pMed = median(peer);
  state.counters["koraven_min_ms"] = kMin;
  state.counters["koraven_median_ms"] = kMed;
  state.counters["peer_min_ms"] = pMin;
  state.counters["peer_median_ms"] = pMed;
  state.counters["ratio_min"] = kMin / pMin;
  state.counters["ratio_median"] = kMed / pMed;
  std::printf("%s, %zu runs each: Koraven min %.1f ms median %.1f ms; %s min %.1f ms median %.1f ms; ratio min %.2f median %.2f\n",
              what, koraven.size(), kMin, kMed, peerName, pMin, pMed, kMin / pMin, kMed / pMed);
}

void BM_PrintToPdfAgainstTextDocumentPrint(benchmark::State& state) {
  QTemporaryDir folder;
  const QString koravenPdf = folder.filePath(QStringLiteral("k.pdf")), peerPdf = folder.filePath(QStringLiteral("p.pdf"));
  Editor editor(koravenPdf.toStdString());
  const QString text = unicodeOf(thaiDocument());
  const QFont font(QStringLiteral("Loma"), 14);
  std::vector<double> koraven, peer;
  auto printKoraven = [&] {
    QFile::remove(koravenPdf);
    double ms = 0;
    whenModal<app::PrintDialog>([&] { editor.app.commands().run(program::Command::FilePrint); },
                                [&](app::PrintDialog& dialog) {
                                  QElapsedTimer clock;
                                  clock.start();
                                  // The job runs inside the click and ends with the PDF file in place.
                                  QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("OkButton")), Qt::LeftButton);
                                  ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
                                });
    if (!QFile::exists(koravenPdf)) state.SkipWithError("Koraven printed no PDF file");
    koraven.push_back(ms);
  };
  auto printPeer = [&] {
    QFile::remove(peerPdf);
    QElapsedTimer clock;
    clock.start();
    koraven::bench::printWithTextDocument(text, font, MarginMm, peerPdf);
    peer.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    if (!QFile::exists(peerPdf)) state.SkipWithError("the peer printed no PDF file");
  };
  bool koravenFirst = false;
  for (auto _ : state) {
    koravenFirst = !koravenFirst;
    if (koravenFirst) printKoraven(), printPeer();
    else printPeer(), printKoraven();
  }
  report(state, "print to PDF", koraven, peer, "QTextDocument::print");
}

void BM_PreviewPageTurnAgainstQPrintPreviewDialog(benchmark::State& state) {
  QTemporaryDir folder;
  Editor editor(folder.filePath(QStringLiteral("k.pdf")).toStdString());
  const QString text = unicodeOf(thaiDocument());
  const QFont font(QStringLiteral("Loma"), 14);
  // Beside Koraven's preview, which stands in the middle of the screen.
  std::unique_ptr<QWidget> peerPreview(koraven::bench::showTextDocumentPreview(text, font, MarginMm));
  peerPreview->setGeometry(880, 40, 390, 900);
  if (!QTest::qWaitForWindowExposed(peerPreview.get())) state.SkipWithError("the peer's preview did not show");
  std::vector<double> koraven, peer;
  whenModal<app::PreviewDialog>(
      [&] { editor.app.commands().run(program::Command::FilePrintPreview); },
      [&](app::PreviewDialog& preview) {
        QWidget* sheet = preview.findChild<QWidget*>(QStringLiteral("PreviewArea"));
        QDeadlineTimer deadline(10000);
        while (!preview.windowTitle().endsWith(QStringLiteral(" 1")) && !deadline.hasExpired())
          QCoreApplication::processEvents();
        // The document has more pages than turns: each turn shows a page not drawn before.
        int page = 1;
        for (auto _ : state) {
          koraven.push_back(untilPainted(sheet, [&] { QTest::keyClick(&preview, Qt::Key_PageDown); }));
          ++page;
          peer.push_back(untilPainted(koraven::bench::previewPagesView(*peerPreview),
                                      [&] { koraven::bench::nextPreviewPage(*peerPreview); }));
        }
        if (!preview.windowTitle().endsWith(QStringLiteral(" ") + QString::number(page)))
          state.SkipWithError("Koraven's preview is not on its page");
        QTest::keyClick(&preview, Qt::Key_Escape);
      });
  report(state, "preview page turn", koraven, peer, "QPrintPreviewDialog");
}

}  // namespace

BENCHMARK(BM_PrintToPdfAgainstTextDocumentPrint)->Unit(benchmark::kMillisecond)->Iterations(12);
BENCHMARK(BM_PreviewPageTurnAgainstQPrintPreviewDialog)->Unit(benchmark::kMillisecond)->Iterations(12);
