// A feature context on fakes: every fake service, the settings, the state, an editor window of the
// test's choice, an in-memory edit box, the key table and the engine, the commands.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "charset/conversion_progress.h"
#include "platform/fake/fake_platform.h"
#include "platform/fake/fake_text_box.h"
#include "program/commands.h"
#include "program/document_view.h"
#include "program/feature_context.h"
#include "typing/input_engine.h"
#include "typing/thai_key_table.h"

namespace koraven::testing {

// The editor window as a modal dialog sees it: nothing is asked of it.
class QuietEditorWindow : public program::EditorWindow {
 public:
  std::string caption() const override { return "Koraven - (無題)"; }
  void setCaption(const std::string&) override {}
  void setChecked(program::Command, bool) override {}
  void setEnabled(program::Command, bool) override {}
  void showButtonElement(program::ToolButton, int) override {}
  void setButtonEnabled(program::ToolButton, bool) override {}
  settings::WindowGeometry geometry() const override { return {1500, 1500, 9000, 6000}; }
  void setGeometry(const settings::WindowGeometry&) override {}
  double screenWidthTwips() const override { return 1280 * 15; }
  double screenHeightTwips() const override { return 1024 * 15; }
  bool isMinimizedOrMaximized() const override { return false; }
  void showNormal() override {}
  platform::ControlFont editFont() const override { return {"Loma", 14}; }
  void setEditFont(const platform::ControlFont&) override {}
  void setFarEastMode(bool) override {}
  void layout() override {}
  void keepToolWindowsOnTop() override {}
  void focusEditArea() override {}
  void closeWindow() override {}
};

// The document as the features that only read it see it, named as the test likes.
struct NamedDocument : program::DocumentView {
  const std::string& fileName() const override { return name; }
  std::string name{program::UntitledName};
};

// Records the caption shown while a whole-text conversion runs.
class RecordingProgress : public charset::ConversionProgress {
 public:
  void begin(std::string_view caption) override { captions.emplace_back(caption); }
  void end() override { ++ends; }
  std::vector<std::string> captions;
  int ends = 0;
};

// Window is the editor window the feature sees; QuietEditorWindow for modal dialogs, which ask
// nothing of it. A rig that starts as the editor does builds the key table and turns Thai on.
template <class Window>
struct FeatureRig : platform::fake::FakeServices {
  void startAsTheEditorDoes() {
    table.build(settings.keyboardType);
    engine.toggleThaiMode();
  }

  platform::Platform platform = services();
  settings::Settings settings;
  program::ProgramState state;
  NamedDocument document;
  Window window;
  platform::fake::FakeTextBox edit;
  typing::ThaiKeyTable table;
  // What the window would show of the engine's mode and shift state; empty: nothing.
  std::function<void(bool)> showThaiMode;
  std::function<void(int)> showShiftState;
  typing::InputEngine engine{{.settings = settings,
                              .keyTable = table,
                              .farEastFont = state.farEastFont,
                              .system = system,
                              .onThaiModeChanged = [this](bool on) { if (showThaiMode) showThaiMode(on); },
                              .showKeyboardShiftState = [this](int mask) { if (showShiftState) showShiftState(mask); }}};
  program::Commands commands;
  RecordingProgress progress;
  program::FeatureContext context{.platform = platform,
                                  .settings = settings,
                                  .state = state,
                                  .document = document,
                                  .window = window,
                                  .editArea = edit,
                                  .engine = engine,
                                  .commands = commands,
                                  .progress = progress};
};

struct DialogFeatureRig : FeatureRig<QuietEditorWindow> {
  DialogFeatureRig() { startAsTheEditorDoes(); }
};

}  // namespace koraven::testing
