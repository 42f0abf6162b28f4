// Printing a file into a PDF file from the command line.
#include "app/print_pdf.h"

#include <QCoreApplication>
#include <cstdio>
#include <deque>

#include "app/headless_settings.h"
#include "document/document_commands.h"
#include "document/edit_text_of_file.h"
#include "platform/ini_profile.h"
#include "platform/qt/qt_font_catalog.h"
#include "platform/qt/lazy_printer.h"
#include "platform/qt/qt_system_services.h"
#include "print/header_fields.h"
#include "print/page_composer.h"
#include "print/print_pages.h"
#include "settings/settings_store.h"

namespace koraven::app {

namespace {

// Messages have no window to go to: the first one is kept to tell why a print failed.
class KeptMessages : public platform::MessageBoxes {
 public:
  int show(std::string_view text, int flags) override { return showTitled(text, flags, {}); }
  int showTitled(std::string_view text, int, std::string_view) override {
    // Only the first message that has a text stays, as later ones may merely follow from it.
    // printPdf empties it after loading the settings, so the next message counts as the first
    // again.
    if (first.empty()) first = text;
    return platform::mb::IdNo;  // nothing is offered to a run without a window
  }
  std::string first;
};

// The conversion needs an object to report to; without a window there is nothing to show.
class NoProgress : public charset::ConversionProgress {
 public:
  void begin(std::string_view) override {}
  void end() override {}
};

// Returns the exit code, so that a failing step can end printPdf with a single return. The caller
// sees to it that the text has no line breaks.
int fail(const std::string& line) {
  std::fprintf(stderr, "koraven: %s\n", line.c_str());
  return 2;
}

// A message shown for the window as part of one line.
std::string oneLine(std::string text) {
  // Each break character becomes one space, so a CR LF pair leaves two and the length stays the
  // same.
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

}  // namespace

std::string_view printPdfUsage() {
  return "  --print-pdf IN OUT.pdf     print IN into the PDF file OUT.pdf without opening a window, with\n"
         "                             the page layout and fonts saved in the settings; OUT.pdf is\n"
         "                             written only once it is complete\n";
}

// Loads the settings, reads the file, starts the job and then prints the pages. The settings come
// first because the font and Thai options decide how the file is converted.
int printPdf(const std::string& in, const std::string& out) {
  platform::IniProfile saved(platform::defaultSettingsPath());
  ReadOnlyProfile profile(saved);
  KeptMessages messages;
  platform::qt::QtFontCatalog fonts;
  program::ProgramState state;
  settings::Settings settings;
  HeadlessSettingsHost host(fonts, state);
  settings::SettingsStore(profile, messages, host, settings).loadSettings();
  messages.first.clear();  // a settings file repaired is no failure of the print

  std::string bytes;
  // Read before the job is started, so an input that cannot be read never gets as far as the
  // output.
  const platform::FileStatus read = platform::realFileSystem().readFile(in, &bytes, document::MaxFileSize);
  if (!read.isOk()) return fail(read.message());
  const bool thaiProcessing = !state.farEastFont;
  NoProgress progress;
  document::FileFormat format;
  // useThaiTrueType counts only when the font is not a Far East one; otherwise both flags are
  // false. bytes is moved from here and must not be used afterwards.
  const std::string text = document::editTextOfFile(std::move(bytes), in, thaiProcessing,
                                                    thaiProcessing && settings.useThaiTrueType, progress, &format);

  platform::qt::LazyPrinter printer(QCoreApplication::applicationDirPath().toStdString());
  platform::qt::QtSystemServices system;
  state.printer.destination = platform::PrintDestination{};
  platform::PrintStatus status = platform::PrintStatus::Ok;
  const auto job = printer.startJob({.pdfFile = out}, "Koraven - " + std::string(print::fileNamePart(in)), status);
  // A reason given by the printer takes precedence; without one the output path is named as the
  // cause.
  if (!job)
    return fail(printer.unavailableReason().empty() ? "cannot write " + out
                                                   : "cannot print: " + printer.unavailableReason());
  // Nothing in this function cancels the token; the composer and printPages take one.
  program::CancelToken cancel;
  print::PageState pages;
  print::PageComposer composer({.settings = settings,
                                .state = state,
                                .cancel = cancel,
                                .printer = printer,
                                .messages = messages,
                                .system = system},
                               pages);
  const print::PagesPrinted printed =
      print::printPages(composer, pages, cancel, *job, text, in, host.editFont(), print::PageRun{});
  // Every result but Ended counts as failure. The first message kept explains it, or the output
  // path when there was none.
  if (printed != print::PagesPrinted::Ended)
    return fail(messages.first.empty() ? "cannot write " + out : oneLine(messages.first));
  return 0;
}

}  // namespace koraven::app
