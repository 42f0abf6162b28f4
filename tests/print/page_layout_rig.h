// The page layout command over fakes: a dialog whose user is a script run while it is "modal".
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "input/input_engine.h"
#include "input/thai_key_table.h"
#include "platform/fake/fake_platform.h"
#include "platform/fake/fake_text_box.h"
#include "print/page_layout_commands.h"
#include "program/commands.h"
#include "program/feature_context.h"

namespace koraven::print::testing {

// The editor window as the page layout sees it: nothing is asked of it.
class QuietEditorWindow : public program::EditorWindow {
 public:
  std::string caption() const override { return "Koraven - (無題)"; }
  void setCaption(const std::string&) override {}
  bool isChecked(program::Command) const override { return false; }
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

class FakeLayoutWindow : public PageLayoutWindow {
 public:
  std::string number(LayoutBox box) const override { return numbers[static_cast<int>(box)]; }
  void setNumber(LayoutBox box, const std::string& text) override { numbers[static_cast<int>(box)] = text; }
  platform::TextBox& partText(LayoutPart part) override { return boxes[static_cast<int>(part)]; }
  platform::ControlFont partFont(LayoutPart part) const override { return fonts[static_cast<int>(part)]; }
  void setPartFont(LayoutPart part, const platform::ControlFont& font) override { fonts[static_cast<int>(part)] = font; }
  bool underlineChecked(LayoutPart part) const override { return underlines[static_cast<int>(part)]; }
  void setUnderlineChecked(LayoutPart part, bool checked) override { underlines[static_cast<int>(part)] = checked; }
  // The user acts until the dialog closes; a script that leaves it open ends the "modal loop".
  void showModal() override {
    ++shows;
    if (user) user(*this);
  }
  void closeDialog() override { closed = true; }
  void focusOkButton() override { ++okFocus; }

  platform::fake::FakeTextBox& header() { return boxes[0]; }
  platform::fake::FakeTextBox& footer() { return boxes[1]; }
  void setAll(const LayoutTexts& texts) {
    for (int i = 0; i < LayoutBoxCount; ++i) numbers[i] = texts[i];
  }

  std::function<void(FakeLayoutWindow&)> user;
  LayoutTexts numbers;
  std::array<platform::fake::FakeTextBox, 2> boxes;
  std::array<platform::ControlFont, 2> fonts;
  std::array<bool, 2> underlines{};
  int shows = 0, okFocus = 0;
  bool closed = false;
};

struct PageLayoutRig : platform::fake::FakeServices {
  PageLayoutRig() {
    table.build(settings.keyboardType);
    engine.toggleThaiMode();
    settings.headerText = "&f";
    settings.footerText = "Page &p";
    settings.headerFont = {"Loma", 12, false, false, true};
    settings.footerFont = {"Loma", 12, false, false, false};
    settings.margins = {20, 20, 20, 20};
    settings.lineSpace = 1;
    settings.paragraphSpace = 1;
  }
  // Runs the command; user acts in the dialog while it is open (the dialog is gone after).
  void open(std::function<void(FakeLayoutWindow&)> user) {
    userScript = std::move(user);
    commands.run(program::Command::FilePageLayout);
  }

  platform::Platform platform = services();
  settings::Settings settings;
  program::ProgramState state;
  QuietEditorWindow window;
  platform::fake::FakeTextBox edit;
  input::ThaiKeyTable table;
  input::InputEngine engine{{.settings = settings, .keyTable = table, .state = state, .system = system}};
  program::Commands commands;
  struct NoProgress : charset::ConversionProgress {
    void begin(std::string_view) override {}
    void end() override {}
  } progress;
  program::FeatureContext context{.platform = platform,
                                  .settings = settings,
                                  .state = state,
                                  .window = window,
                                  .editArea = edit,
                                  .engine = engine,
                                  .commands = commands,
                                  .progress = progress};
  std::function<void(FakeLayoutWindow&)> userScript;
  PageLayoutEvents* events = nullptr;
  int windowsBuilt = 0;
  PageLayoutCommands layout{context, [this](PageLayoutEvents& e, platform::TextBoxKeyHandler& handler) {
                              ++windowsBuilt;
                              events = &e;
                              auto w = std::make_unique<FakeLayoutWindow>();
                              w->header().setKeyHandler(&handler);
                              w->footer().setKeyHandler(&handler);
                              w->user = userScript;
                              return w;
                            }};
};

}  // namespace koraven::print::testing
