// The running program: start-up order, the window's own commands, settings host.
#include "app/editor_app.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "app/help_key_filter.h"
#include "app/main_window.h"
#include "app/other_dialog.h"
#include "app/picture_button.h"
#include "app/tool_bar_art.h"
#include "app/utf8_text.h"
#include "settings/settings_store.h"

namespace koraven::app {
namespace {

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

int shiftMaskOf(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? platform::shiftmask::Shift : 0) |
         (modifiers & Qt::ControlModifier ? platform::shiftmask::Ctrl : 0) |
         (modifiers & Qt::AltModifier ? platform::shiftmask::Alt : 0);
}

constexpr std::string_view NewDocumentText = "\r\n";
constexpr std::string_view ReadErrorMessage = "ファイル読み込み中に エラーが発生しました。";

}  // namespace

EditorApp::EditorApp(platform::Platform& platform, std::string programDir)
    : platform_(platform), programDir_(std::move(programDir)) {
  engine_ = std::make_unique<input::InputEngine>(input::InputEngineContext{
      settings_, keyTable_, farEastFont_, platform_.system,
      [this](bool thaiOn) { onThaiModeChanged(thaiOn); }, {}});
  // Building the window sets every tool-bar picture array to its up picture.
  window_ = std::make_unique<MainWindow>();
  window_->setWindowIcon(programIcon());
  helpKeys_ = std::make_unique<HelpKeyFilter>(platform_.help, [this](const QKeyEvent& key) {
    return settings_.toggleKeyCode == platform::vk::F1 &&
           settings_.toggleShiftMask == shiftMaskOf(key.modifiers());
  });
  qApp->installEventFilter(helpKeys_.get());
  wireCommands();
}

EditorApp::~EditorApp() {
  if (qApp) qApp->removeEventFilter(helpKeys_.get());
}

void EditorApp::start(const std::string& commandLine) {
  platform_.help.setHelpFile(programDir_ + "/help/index.html");
  settings::SettingsStore(platform_.profile, platform_.messages, *this, settings_).loadSettings();
  keyTable_.build(settings_.keyboardType);
  engine_->toggleThaiMode();
  window_->layoutWindow();
  document_.fileName = trimmed(commandLine);
  if (document_.fileName.empty())
    newDocument();
  else
    readStartFile();
  window_->show();
  window_->editArea()->setFocus();
  if (helpAtStart_) {
    // The first start: the help opens on top of the window once it is up.
    QTimer::singleShot(0, window_.get(), [this] { helpKeys_->openHelpForCurrent(); });
  }
}

void EditorApp::wireCommands() {
  MainWindow& w = *window_;
  auto* edit = w.editArea();
  edit->setKeyHandler(engine_.get());
  QObject::connect(edit, &platform::qt::ByteTextBox::textBytesChanged, &w,
                   [this] { document_.modified = true; });
  QObject::connect(edit, &platform::qt::ByteTextBox::clicked, &w,
                   [this] { window_->keepToolWindowsOnTop(); });

  w.closeRequested = [this] { return saveChangesPrompt(); };
  // A place set before the window was shown could not allow for the frame; now it can.
  w.frameKnown = [this] {
    if (pendingGeometry_) setMainWindowGeometry(*std::exchange(pendingGeometry_, std::nullopt));
  };
  w.closed = [this] {
    platform_.help.winHelp(platform::help::Quit, 0);
    QApplication::quit();
  };

  w.setCommand("FileNew", [this] { newDocument(); });
  w.setCommand("FileExit", [this] { window_->close(); });
  // The printing dialogs come with their own module; each command checks the printer first.
  for (const char* printing : {"FilePageLayout", "FilePrintPreview", "FilePrint"})
    w.setCommand(printing, [this] { checkPrinter(); });

  w.setCommand("EditUndo", [this] { sendToFocus("%{BACKSPACE}", false); });
  w.setCommand("EditCut", [this] { sendToFocus("+{DEL}", true); });
  w.setCommand("EditCopy", [this] { sendToFocus("^{INSERT}", true); });
  w.setCommand("EditPaste", [this] { sendToFocus("+{INSERT}", true); });
  w.setCommand("EditDelete", [this] { sendToFocus("{DEL}", true); });
  w.setCommand("EditSelectAll", [this] { selectAll(); });
  w.setCommand("EditDateTime", [this] { insertDateTime(); });
  w.setCommand("EditPseudoWYSIWYG", [this] { fitWindowToPrintWidth(); });
  w.setCommand("EditRedraw", [this] { redrawEditor(); });
  w.setCommand("EditThai", [this] { engine_->toggleThaiMode(); });
  w.setCommand("ToggleThaiMode", [this] { engine_->toggleThaiMode(); });

  w.setCommand("OptionFont", [this] { chooseEditFont(); });
  w.setCommand("OptionToolbar", [this] { toggleToolbar(); });
  w.setCommand("OptionKeyboard", [this] { toggleOnScreenKeyboard(); });
  w.setCommand("OptionSave", [this] { saveSettings(); });

  w.setCommand("HelpContents", [this] { platform_.help.winHelp(platform::help::Contents, 0); });
  w.setCommand("HelpSearch", [this] { platform_.help.winHelp(platform::help::PartialKey, 0, ""); });
  w.setCommand("HelpHelp", [this] { platform_.help.winHelp(platform::help::HelpOnHelp, 0); });
  w.setCommand("HelpAbout", [this] {
    showAboutBox(*window_);
    window_->keepToolWindowsOnTop();
  });
}

bool EditorApp::checkPrinter() {
  return print::checkPrinter(platform_.printer, platform_.messages, print::printerState());
}

void EditorApp::saveSettings() {
  settings::SettingsStore(platform_.profile, platform_.messages, *this, settings_).saveSettings();
}

void EditorApp::onThaiModeChanged(bool thaiOn) {
  window_->button("LangSign")->showElement(thaiOn ? 1 : 2);
  window_->action("EditThai")->setChecked(thaiOn);
}

void EditorApp::updateCaption() { window_->setWindowTitle(fromUtf8(document::captionFor(document_.fileName))); }

void EditorApp::newDocument() {
  if (!saveChangesPrompt()) return;
  window_->editArea()->setText(NewDocumentText);
  window_->editArea()->setSelStart(0);
  document_.fileName = document::UntitledName;
  updateCaption();
  document_.modified = false;
}

void EditorApp::readStartFile() {
  // A name that does not exist yet starts an empty document under that name.
  std::string bytes;
  std::error_code error;
  if (std::filesystem::exists(document_.fileName, error)) {
    bool read = false;
    try {
      std::ifstream file(document_.fileName, std::ios::binary);
      if (file) bytes.assign(std::istreambuf_iterator<char>(file), {});
      read = file.is_open() && !file.bad();
    } catch (const std::exception&) {
      // A folder, or a read the system refused.
    }
    if (!read) {
      platform_.messages.show(ReadErrorMessage, platform::mb::IconExclamation);
      newDocument();
      return;
    }
  }
  // The edit text is held in the set typing produces.
  if (!farEastFont_ && settings_.useThaiTrueType)
    charset::runConversion(charset::WholeTextConversion::ToThaiTrueType, bytes, *this);
  window_->editArea()->setText(bytes);
  updateCaption();
  document_.modified = false;
}

bool EditorApp::saveChangesPrompt() {
  // Saving documents comes with the document commands; until then nothing is asked.
  document_.operationCancelled = false;
  return true;
}

void EditorApp::toggleToolbar() {
  QAction* item = window_->action("OptionToolbar");
  item->setChecked(!item->isChecked());
  window_->layoutWindow();
  window_->editArea()->setFocus();
}

void EditorApp::toggleOnScreenKeyboard() {
  // The keyboard window itself comes with its own module; the check and the button picture
  // already follow the switch (pressed while shown).
  QAction* item = window_->action("OptionKeyboard");
  item->setChecked(!item->isChecked());
  window_->button("KbdButton")->showElement(item->isChecked() ? 2 : 1);
}

void EditorApp::selectAll() {
  auto* edit = window_->editArea();
  edit->setSelStart(0);
  edit->setSelLength(edit->textLength());
}

void EditorApp::insertDateTime() {
  auto* edit = window_->editArea();
  if (!farEastFont_) engine_->snapSelection(*edit);
  const QString now = QDateTime::currentDateTime().toString("yyyy/MM/dd H:mm:ss");
  edit->setSelText(now.toStdString());
}

void EditorApp::redrawEditor() {
  auto* edit = window_->editArea();
  const int caret = edit->selStart();
  std::string text = edit->text();
  edit->setText("");
  edit->setText(text);
  edit->setSelStart(caret);
  if (!text.ends_with("\r\n")) {
    edit->setText(text + "\r\n");
    edit->setSelStart(caret);
  }
}

void EditorApp::fitWindowToPrintWidth() {
  if (!checkPrinter()) return;
  MainWindow& w = *window_;
  const double tppX = platform_.system.twipsPerPixelX();
  if (w.isMinimized() || w.isMaximized()) {
    w.showNormal();
    settings::WindowGeometry g = mainWindowGeometry();
    g.left = 0;
    g.top = 0;
    g.height = screenHeightTwips();
    setMainWindowGeometry(g);
  }
  const auto& margins = settings_.margins;
  settings::WindowGeometry g = mainWindowGeometry();
  g.width = platform_.printer.page().paperWidth -
            (margins.left + margins.right + settings_.gutter) * print::TwipsPerMm +
            (2 * platform_.system.systemMetric(platform::sm::CxFrame) +
             platform_.system.systemMetric(platform::sm::CxVScroll)) * tppX;
  setMainWindowGeometry(g);
}

void EditorApp::chooseEditFont() {
  auto* edit = window_->editArea();
  const platform::ControlFont current = edit->boxFont();
  platform::FontDialogRequest request{current, platform::cf::Both | platform::cf::NoSimulations};
  if (auto chosen = platform_.dialogs.chooseFont(request)) {
    try {
      platform::BusyPointer busy(platform_.system);
      setEditFont(*chosen);
      if (copyFontToFindBoxes) copyFontToFindBoxes(edit->boxFont());
      detectFarEastFont(chosen->face);
      if (edit->boxFont().face != current.face)
        charset::recodeEditText(*edit, farEastFont_, settings_.useThaiTrueType, *this);
    } catch (const std::exception&) {
      // A font the window system refuses leaves everything as it was.
    }
  }
  window_->keepToolWindowsOnTop();
  edit->setFocus();
}

void EditorApp::sendToFocus(std::string_view keys, bool snapFirst) {
  if (snapFirst && !farEastFont_) engine_->snapSelection(*window_->editArea());
  platform_.keys.sendKeys(keys);
}

}  // namespace koraven::app
