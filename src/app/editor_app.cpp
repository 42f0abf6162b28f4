// The running program: it owns the state and the features, and keeps the start-up order.
#include "app/editor_app.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include "app/accessible_controls.h"
#include "app/environment_dialog.h"
#include "app/file_drop.h"
#include "app/help_key_filter.h"
#include "app/main_window.h"
#include "app/on_screen_keyboard_window.h"
#include "app/page_layout_dialog.h"
#include "app/preview_dialog.h"
#include "app/print_dialog.h"
#include "app/search_dialog.h"
#include "app/settings_host_adapter.h"
#include "app/shell_commands.h"
#include "app/tool_bar_art.h"
#include "app/transfer_lock.h"
#include "document/document.h"
#include "document/document_commands.h"
#include "document/recovery_keeper.h"
#include "document/recovery_offer.h"
#include "edit/edit_commands.h"
#include "edit/search_commands.h"
#include "input/input_commands.h"
#include "options/edit_font.h"
#include "options/environment_commands.h"
#include "options/missing_fonts.h"
#include "options/option_commands.h"
#include "platform/qt/virtual_keys.h"
#include "print/page_layout_commands.h"
#include "print/print_commands.h"
#include "program/feature_context.h"
#include "settings/settings_store.h"
#include "transfer/transfer_commands.h"
#include "typing/input_engine.h"

namespace koraven::app {
EditorApp::EditorApp(platform::Platform& platform, std::string programDir, std::string recoveryFolder)
    : platform_(platform), programDir_(std::move(programDir)) {
  engine_ = std::make_unique<typing::InputEngine>(typing::InputEngineContext{
      .settings = settings_,
      .keyTable = keyTable_,
      .farEastFont = state_.farEastFont,
      .system = platform_.system,
      .onThaiModeChanged = [this](bool thaiOn) { input_->showThaiMode(thaiOn); },
      .showKeyboardShiftState = [this](int shiftMask) { input_->showKeyboardShiftState(shiftMask); },
  });
  installAccessibleControls();
  // Building the window sets every tool-bar picture array to its up picture.
  window_ = std::make_unique<MainWindow>(commands_, state_, platform_.system);
  // The icon is drawn in four sizes; the window manager shows it in task lists, not on the window.
  window_->afterFirstPaint([this] { window_->setWindowIcon(programIcon()); });
  progress_ = std::make_unique<program::CaptionProgress>(*window_, platform_.system);
  documentModel_ = std::make_unique<document::Document>([this](const std::string& caption) { window_->setCaption(caption); });
  context_ = std::make_unique<program::FeatureContext>(program::FeatureContext{
      .platform = platform_,
      .settings = settings_,
      .state = state_,
      .document = *documentModel_,
      .window = *window_,
      .editArea = *window_->editArea(),
      .engine = *engine_,
      .commands = commands_,
      .progress = *progress_,
  });

  input_ = std::make_unique<input::InputCommands>(*context_, keyboardSetup());
  document_ = std::make_unique<document::DocumentCommands>(*context_, *documentModel_);
  recovery_ = std::make_unique<document::RecoveryKeeper>(*context_, *documentModel_, std::move(recoveryFolder));
  edit_ = std::make_unique<edit::EditCommands>(*context_);
  search_ = std::make_unique<edit::SearchCommands>(
      *context_, [this](edit::SearchWindowEvents& events, platform::TextBoxKeyHandler& keys) {
        return std::make_unique<SearchDialog>(window_.get(), platform_.system, events, keys);
      });
  print_ = std::make_unique<print::PrintCommands>(*context_);
  print_->setPrintWindowFactory([this](print::PrintWindowEvents& events) {
    return std::make_unique<PrintDialog>(window_.get(), events);
  });
  print_->setPreviewWindowFactory([this](print::PreviewWindowEvents& events) {
    return std::make_unique<PreviewDialog>(window_.get(), platform_.system, events);
  });
  pageLayout_ = std::make_unique<print::PageLayoutCommands>(
      *context_, [this](print::PageLayoutEvents& events, platform::TextBoxKeyHandler& keys) {
        return std::make_unique<PageLayoutDialog>(window_.get(), events, keys);
      });
  pageLayout_->showLayoutPreview = [this] { print_->openLayoutPreview(); };
  transferLock_ = std::make_unique<TransferLock>(*window_);
  transfer_ = std::make_unique<transfer::TransferCommands>(*context_, *transferLock_);
  editFont_ = std::make_unique<options::EditFont>(*context_);
  shell_ = std::make_unique<ShellCommands>(*context_, *window_);
  settingsHost_ = std::make_unique<SettingsHostAdapter>(SettingsParts{
      .window = *window_,
      .shell = *shell_,
      .input = *input_,
      .editFont = *editFont_,
      .transfer = *transfer_,
      .queueHelpAtStart = [this] { helpAtStart_ = true; },
  });
  options_ = std::make_unique<options::OptionCommands>(*context_, *editFont_, *settingsHost_);
  environment_ = std::make_unique<options::EnvironmentCommands>(
      *context_,
      [this](options::EnvironmentEvents& events) { return std::make_unique<EnvironmentDialog>(window_.get(), events); },
      options::EnvironmentHooks{
          .setTransferEnabled = [this](bool enabled) { transfer_->setTransferEnabled(enabled); },
          .keyboardTypeChanged = [this] { input_->keyboardTypeChanged(); },
      });
  // The font command settles the Far-East flag after telling the new font; the find window's
  // boxes follow once the command has finished.
  options_->editFontChanged = [this](const platform::ControlFont&) {
    QTimer::singleShot(0, window_.get(), [this] { search_->copyEditFont(); });
  };

  helpKeys_ = std::make_unique<HelpKeyFilter>(platform_.help, [this](const QKeyEvent& key) {
    return settings_.toggleKeyCode == platform::vk::F1 &&
           settings_.toggleShiftMask == platform::qt::shiftMaskOf(key.modifiers());
  });
  qApp->installEventFilter(helpKeys_.get());
  wireWindow();
}

EditorApp::~EditorApp() {
  if (qApp) qApp->removeEventFilter(helpKeys_.get());
}

void EditorApp::start(const std::string& commandLine) {
  platform_.help.setHelpFile(programDir_ + "/help/index.html");
  settings::SettingsStore store(platform_.profile, platform_.messages, *settingsHost_, settings_);
  const bool firstStart = !store.hasWindowPlace();
  store.loadSettings();
  if (firstStart && store.hasWindowPlace()) {
    // The repair wrote the built-in place before the window manager had framed the window;
    // once it has, the place with its frame is the one the next start must find.
    window_->frameKnown = [this] {
      settings::SettingsStore(platform_.profile, platform_.messages, *settingsHost_, settings_).writeWindowPlace();
    };
  }
  keyTable_.build(settings_.keyboardType);
  engine_->toggleThaiMode();
  window_->layoutWindow();
  document_->openAtStart(commandLine);
  window_->show();
  window_->editArea()->setFocus();
  // Once the window is up, so the message stands over it: a font the menus or the documents
  // need is missing.
  QTimer::singleShot(0, window_.get(), [this] {
    options::tellMissingFonts(platform_.fonts, platform_.profile, platform_.messages);
  });
  // Work an editor left unsaved is offered over the window once it is up.
  QTimer::singleShot(0, window_.get(), [this] { document::offerLeftCopies(*context_, *document_, *recovery_); });
  if (helpAtStart_) {
    // The first start: the help opens on top of the window once it is up.
    QTimer::singleShot(0, window_.get(), [this] { helpKeys_->openHelpForCurrent(); });
  }
}

void EditorApp::saveSettings() { options_->saveSettings(); }

input::OnScreenKeyboardSetup EditorApp::keyboardSetup() {
  return {
      .makeWindow = [this](input::KeyboardWindowEvents& events) -> std::unique_ptr<input::KeyboardWindow> {
        return std::make_unique<OnScreenKeyboardWindow>(window_.get(), platform_.system, events);
      },
      .keyTable = &keyTable_,
      .programDir = programDir_,
      .findWindowPlace = [this]() -> std::optional<settings::WindowGeometry> {
        return search_ ? search_->windowPlace() : std::nullopt;
      },
  };
}

void EditorApp::wireWindow() {
  MainWindow& w = *window_;
  w.setToolWindowHooks({
      .hideAll =
          [this] {
            search_->hideWithEditor();
            // Before the editor is first shown its size means nothing yet; hiding the keyboard
            // the settings just showed, to show it again a moment later, makes the window
            // manager lose it.
            if (window_->isVisible()) input_->keyboard().hideWithEditor();
          },
      .showAgain = [this] { search_->showWithEditor(); input_->keyboard().showWithEditor(); },
      .raiseOnTop = [this] { search_->raiseOnTop(); input_->keyboard().raiseOnTop(); },
  });
  auto* edit = w.editArea();
  edit->setKeyHandler(engine_.get());
  QObject::connect(edit, &platform::qt::ByteTextBox::textBytesChanged, &w, [this] { document_->textChanged(); });
  QObject::connect(edit, &platform::qt::ByteTextBox::clicked, &w, [this] { window_->keepToolWindowsOnTop(); });
  // Coming back from another program: its work on the file is offered for reading, once the
  // event that activated the editor is over and only while no dialog or transfer is running.
  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &w, [this](Qt::ApplicationState state) {
    if (state != Qt::ApplicationActive) return;
    QTimer::singleShot(0, window_.get(), [this] {
      if (window_->isVisible() && !QApplication::activeModalWidget() && window_->editArea()->isEnabled())
        document_->offerReload();
    });
  });
  // A file dragged from a file manager onto the window or its edit box.
  fileDrop_ = std::make_unique<FileDrop>([this](const QList<QUrl>& urls) {
    openDropped(droppedItems(urls), *document_, platform_.messages, startEditors_);
  });
  fileDrop_->watch(w);
  fileDrop_->watch(*edit->viewport());
  w.closeRequested = [this] { return document_->saveChangesPrompt() == program::Outcome::Done; };
  w.previewReopening = [this] { return print_->pages().reopenPreview; };
  w.closed = [this] {
    recovery_->closedCleanly();
    platform_.help.winHelp(platform::help::Quit, 0);
    QApplication::quit();
  };
}

}  // namespace koraven::app
