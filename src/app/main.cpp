// Koraven: a plain-text editor for writing Thai on a Japanese desktop.
#include <QApplication>
#include <QFont>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "app/editor_app.h"
#include "document/batch_convert.h"
#include "platform/ini_profile.h"
#include "platform/qt/lazy_help_engine.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_font_catalog.h"
#include "platform/qt/qt_key_sender.h"
#include "platform/qt/qt_message_boxes.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/qt_system_services.h"
#include "platform/qt/qt_translations.h"

namespace {

constexpr const char* Usage =
    "Usage: koraven [FILE]\n"
    "       koraven --convert MODE [IN [OUT]]\n"
    "       koraven --help | --version\n"
    "\n"
    "Starts the Thai editor, opening FILE when one is named (all arguments together form\n"
    "the file path). Settings are kept in $XDG_CONFIG_HOME/koraven/KORAVEN.INI.\n"
    "Set KORAVEN_PDF_PRINTER=FILE.pdf to print into a PDF file instead of the default printer.\n"
    "\n";

// The window's own texts are Japanese: a face that has both Japanese and Latin letters spares
// the font fallback search for every menu caption (a noticeable part of start-up).
void useJapaneseUiFont(QApplication& application) {
  QFont ui(QStringLiteral("Noto Sans CJK JP"));
  ui.setPointSizeF(application.font().pointSizeF());
  application.setFont(ui);
}

int runEditor(int argc, char** argv, const std::string& commandLine) {
  using namespace koraven;
  QApplication application(argc, argv);
  platform::qt::installJapaneseTranslations(application);
  useJapaneseUiFont(application);

  platform::IniProfile profile(platform::defaultSettingsPath());
  platform::qt::QtMessageBoxes messages;
  platform::qt::QtDialogs dialogs;
  platform::qt::LazyHelpEngine help;
  platform::qt::QtSystemServices system;
  platform::qt::QtKeySender keys;
  platform::qt::QtPrinter printer;
  printer.setPdfFile(qEnvironmentVariable("KORAVEN_PDF_PRINTER").toStdString());
  platform::qt::QtFontCatalog fonts;
  platform::Platform services{.profile = profile,
                              .messages = messages,
                              .dialogs = dialogs,
                              .fonts = fonts,
                              .help = help,
                              .system = system,
                              .keys = keys,
                              .clipboard = platform::qt::systemClipboard(),
                              .printer = printer,
                              .files = platform::realFileSystem()};

  app::EditorApp editor(services, QCoreApplication::applicationDirPath().toStdString());
  editor.start(commandLine);
  // For start-up measurements: leave once the event loop has shown the window.
  if (qEnvironmentVariableIsSet("KORAVEN_QUIT_WHEN_SHOWN"))
    QTimer::singleShot(0, &application, &QApplication::quit);
  return application.exec();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "--convert")
    return koraven::document::batchConvertMain({args.begin() + 1, args.end()});
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(Usage, stdout);
    std::fputs(std::string(koraven::document::batchConvertUsage()).c_str(), stdout);
    return 0;
  }
  if (!args.empty() && args[0] == "--version") {
    std::puts("Koraven 1.02");
    return 0;
  }
  std::string commandLine;
  for (const auto& arg : args) commandLine += (commandLine.empty() ? "" : " ") + arg;
  return runEditor(argc, argv, commandLine);
}
