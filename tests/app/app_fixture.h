// A started editor on fake platform services, for the window tests.
#pragma once

#include <QApplication>
#include <QTest>
#include <deque>
#include <memory>
#include <string>

#include "app/editor_app.h"
#include "app/main_window.h"
#include "document/document.h"
#include "platform/fake/fake_platform.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_key_sender.h"
#include "support/temp_folder.h"

namespace koraven::app::test {

// An INI that starts the editor quietly: a window place (so no help opens) and valid values.
inline constexpr const char* QuietIni =
    "[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=101\r\n"
    "LanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\n"
    "[TextTransfer]\r\nTransferMode=2\r\nDestinationPasteKey=CTRL+V\r\n"
    "[PageLayout]\r\nHeaderFontName=Loma\r\nHeaderFontSize=12\r\nFooterFontName=Loma\r\n"
    "FooterFontSize=12\r\nLineSpace=1\r\nParagraphSpace=1\r\nDefaultPreviewZoom=1/2\r\n";

// A quiet INI leaves the other page layout keys out; these are the values a first start writes.
inline void firstStartPageLayout(settings::Settings& s) {
  s.margins = {20, 20, 20, 20};
  s.gutter = 0;
  s.lineSpace = s.paragraphSpace = 1;
  s.headerText = "&f";
  s.footerText = "Page &p";
  s.headerFont = {.name = "Loma", .size = 12, .underline = true};
  s.footerFont = {.name = "Loma", .size = 12};
}

struct StartedEditor : platform::fake::FakeServices {
  enum class Keys { Recorded, Delivered };

  struct Setup {
    std::string ini = QuietIni;
    std::string commandLine;
    int failAtWrite = 0;
    Keys sentKeys = Keys::Recorded;
    // Holds the files the program loads (help pages, keyboard pictures).
    std::string programDir = "/nonexistent-program-dir";
    // Where the copies of unsaved work go, shared with the test's other editors; empty: a
    // folder of this editor's own.
    std::string recoveryFolder;
    // The message boxes of the start (the offer of unsaved work) get these answers.
    std::deque<int> answersAtStart;
  };

  explicit StartedEditor(std::string ini = QuietIni, std::string commandLine = "",
                         int failAtWrite = 0, Keys sentKeys = Keys::Recorded,
                         std::string programDir = "/nonexistent-program-dir")
      : StartedEditor(Setup{.ini = std::move(ini),
                            .commandLine = std::move(commandLine),
                            .failAtWrite = failAtWrite,
                            .sentKeys = sentKeys,
                            .programDir = std::move(programDir)}) {}

  explicit StartedEditor(Setup setup)
      : FakeServices(std::move(setup.ini)),
        platform(services(setup.sentKeys == Keys::Delivered ? &deliveredKeys : nullptr, &platform::qt::systemClipboard())) {
    profile.failAtWrite = setup.failAtWrite;
    messages.answers = std::move(setup.answersAtStart);
    app = std::make_unique<EditorApp>(platform, std::move(setup.programDir),
                                      setup.recoveryFolder.empty() ? ownRecovery.path("koraven") : setup.recoveryFolder);
    app->start(setup.commandLine);
    window().activateWindow();
    QApplication::setActiveWindow(&window());
    window().editArea()->setFocus();
    QTest::qWait(0);
  }
  MainWindow& window() { return app->window(); }
  platform::qt::ByteTextBox& edit() { return *window().editArea(); }

  platform::qt::QtKeySender deliveredKeys;  // types into the focused box, as the program does
  platform::Platform platform;
  koraven::test::TempFolder ownRecovery;  // outlives the editor
  std::unique_ptr<EditorApp> app;
};

}  // namespace koraven::app::test
