// Koraven: a plain-text editor for writing Thai on a Japanese desktop (started by `koraven`).
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/display_failure.h"
#include "app/editor_app.h"
#include "app/editor_processes.h"
#include "app/interface_faces.h"
#include "app/late_icon_style.h"
#include "app/main_window.h"
#include "app/print_pdf.h"
#include "app/standard_output.h"
#include "app/version.h"
#include "document/batch_convert.h"
#include "platform/clock.h"
#include "platform/ini_profile.h"
#include "platform/qt/lazy_help_engine.h"
#include "platform/qt/lazy_printer.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_font_catalog.h"
#include "platform/qt/qt_key_sender.h"
#include "platform/qt/qt_message_boxes.h"
#include "platform/qt/qt_system_services.h"
#include "platform/qt/qt_timers.h"
#include "platform/qt/qt_translations.h"
#include "platform/qt/xtest_keys.h"
#include "platform/user_folders.h"

namespace {

constexpr const char* Usage =
    "Usage: koraven [QT-OPTIONS] [--] [FILE...]\n"
    "  or:  koraven --convert MODE [IN [OUT]]\n"
    "  or:  koraven --print-pdf IN OUT.pdf\n"
    "  or:  koraven --help | --version\n"
    "\n"
    "Starts the Thai editor, opening FILE when one is named. Each argument that is not an\n"
    "option names one file (quote a name with spaces): the first opens in this window, each\n"
    "further one in an editor of its own. Qt's own options (-platform NAME, -display NAME,\n"
    "-style NAME, ...) are passed to Qt; any other argument beginning with \"-\" is an error\n"
    "(status 2). To open a file whose name begins with \"-\", write ./-name or put it after --.\n"
    "Without an X display the editor says so and ends with status 1.\n"
    "Settings are kept in $XDG_CONFIG_HOME/koraven/KORAVEN.INI, copies of unsaved work in\n"
    "$XDG_STATE_HOME/koraven/.\n"
    "The print dialog offers a PDF file beside the system's printers. For tests,\n"
    "KORAVEN_PDF_PRINTER=FILE.pdf puts one printer that prints into FILE.pdf in place of the\n"
    "system's printers.\n"
    "\n";

std::string versionText() {
  using namespace koraven::app;
  return "koraven (Koraven) " + std::string(ProgramVersion) + "\n" + std::string(CopyrightLine) +
         "\n\nFree software under the MIT License; there is NO WARRANTY.\n";
}

int runEditor(const char* programName, const koraven::app::CommandLine& line) {
  using namespace koraven;
  // Qt sees its own options only: a file named after "--" must not be taken for one of them.
  std::vector<std::string> qtArguments{programName};
  qtArguments.insert(qtArguments.end(), line.qtArguments.begin(), line.qtArguments.end());
  std::vector<char*> qtArgv;
  for (std::string& argument : qtArguments) qtArgv.push_back(argument.data());
  qtArgv.push_back(nullptr);
  int qtArgc = static_cast<int>(qtArguments.size());
  // Qt's X11 platform aborts when no display opens; the user is told so plainly instead.
  std::optional<app::DisplayFailureWatch> displayWatch;
  if (app::needsXDisplay(line, qEnvironmentVariable("QT_QPA_PLATFORM").toStdString(),
                         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")))
    displayWatch.emplace(line.display);
  QApplication application(qtArgc, qtArgv.data());
  displayWatch.reset();
  // Ties the windows to the installed desktop entry (its icon and name in task lists).
  QGuiApplication::setDesktopFileName(QStringLiteral("koraven"));
  platform::qt::installJapaneseTranslations(application);
  QApplication::setStyle(new app::LateIconStyle);

  platform::IniProfile profile(platform::defaultSettingsPath());
  platform::qt::QtMessageBoxes messages;
  platform::qt::QtDialogs dialogs;
  platform::qt::LazyHelpEngine help;
  platform::qt::QtSystemServices system;
  platform::qt::QtKeySender keys;
  // Keys for another program's window go in through the X server.
  platform::qt::XTestKeys foreignKeys;
  keys.setForeignDelivery([&foreignKeys](const auto& strokes, const auto& gate) {
    return foreignKeys.deliver(strokes, gate).value_or(platform::TypingEnd{0, platform::KeysSent::End::NoKeyboard});
  });
  platform::qt::QtDesktop desktop;
  // The print support is loaded from the program's own folder when printing is first asked for.
  platform::qt::LazyPrinter printer(QCoreApplication::applicationDirPath().toStdString(),
                                    qEnvironmentVariable("KORAVEN_PDF_PRINTER").toStdString());
  platform::qt::QtFontCatalog fonts;
  platform::qt::QtTimers timers;
  platform::Platform services{.profile = profile,
                              .messages = messages,
                              .dialogs = dialogs,
                              .fonts = fonts,
                              .help = help,
                              .system = system,
                              .keys = keys,
                              .clipboard = platform::qt::systemClipboard(),
                              .printer = printer,
                              .files = platform::realFileSystem(),
                              .desktop = desktop,
                              .clock = platform::Clock::steady(),
                              .timers = timers};

  // The window's own texts are Japanese: a face that has both Japanese and Latin letters spares
  // the font fallback search for every caption.
  std::optional<app::EditorApp> editor;
  app::buildMainWindowInCaptionFace(app::interfaceFaces(application.font()), [&]() -> QWidget& {
    editor.emplace(services, QCoreApplication::applicationDirPath().toStdString(), platform::defaultStateFolder());
    return editor->window();
  });
  // Files dropped on the window beyond the first open as further files on the command line do.
  editor->setEditorStarter([&line](const std::vector<std::string>& files) { app::startEditorsFor(files, line.qtArguments); });
  editor->start(line.files.empty() ? std::string() : line.files.front());
  // Each further file opens in an editor of its own.
  if (line.files.size() > 1) app::startEditorsFor({line.files.begin() + 1, line.files.end()}, line.qtArguments);
  // Spare keycodes that an editor killed while typing left holding its characters go back now,
  // once the window is up.
  QTimer::singleShot(0, &foreignKeys, [&foreignKeys] { foreignKeys.giveBackForsaken(); });
  // For start-up measurements: leave once the event loop has shown the window.
  if (qEnvironmentVariableIsSet("KORAVEN_QUIT_WHEN_SHOWN"))
    QTimer::singleShot(0, &application, &QApplication::quit);
  return application.exec();
}

// The pages are composed as for the printer, with no window and no connection to a display.
int printPdfWithoutADisplay(char* programName, const std::string& in, const std::string& out) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Standard error carries one line when the print fails and nothing else: Qt's remarks about
  // the session (no runtime folder, say) are not for this run's user.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) std::fprintf(stderr, "koraven: %s\n", message.toLocal8Bit().constData());
  });
  int qtArgc = 1;
  char* qtArgv[] = {programName, nullptr};
  QApplication application(qtArgc, qtArgv);
  return koraven::app::printPdf(in, out);
}

}  // namespace

int main(int argc, char** argv) {
  using koraven::app::CommandLine;
  std::vector<std::string> args(argv + 1, argv + argc);
  const CommandLine line = koraven::app::parseCommandLine(args);
  switch (line.action) {
    case CommandLine::Action::Help:
      return koraven::app::printForUser(stdout, Usage + std::string(koraven::document::batchConvertUsage()) +
                                                    std::string(koraven::app::printPdfUsage()));
    case CommandLine::Action::Version:
      return koraven::app::printForUser(stdout, versionText());
    case CommandLine::Action::Error:
      std::fprintf(stderr, "koraven: %s\n", line.error.c_str());
      return 2;
    case CommandLine::Action::PrintPdf:
      return printPdfWithoutADisplay(argv[0], line.files[0], line.files[1]);
    case CommandLine::Action::Edit:
      break;
  }
  return runEditor(argv[0], line);
}
