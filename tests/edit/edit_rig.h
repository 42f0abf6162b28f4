// The Edit and Search features over in-memory boxes and recording fakes, without a window.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "edit/edit_commands.h"
#include "edit/search_commands.h"
#include "platform/fake/fake_platform.h"
#include "platform/fake/fake_text_box.h"
#include "program/commands.h"
#include "program/feature_context.h"
#include "support/feature_rig.h"
#include "typing/input_engine.h"

namespace koraven::edit::testing {

// The editor window as the features see it: every request recorded.
class FakeEditorWindow : public program::EditorWindow {
 public:
  std::string caption() const override { return captionText; }
  // Keeps the latest caption for caption() and the whole series in captions, so a test can also
  // see one that was soon replaced.
  void setCaption(const std::string& c) override {
    captionText = c;
    captions.push_back(c);
  }
  // Menu checks and enabling leave no trace here, so a test cannot assert on them through this
  // window.
  void setChecked(program::Command, bool) override {}
  void setEnabled(program::Command, bool) override {}
  void showButtonElement(program::ToolButton button, int element) override {
    // The button's value is used directly as an index, so it must be below ToolButtonCount.
    elements[static_cast<std::size_t>(button)] = element;
  }
  void setButtonEnabled(program::ToolButton, bool) override {}
  settings::WindowGeometry geometry() const override { return place; }
  void setGeometry(const settings::WindowGeometry& p) override { place = p; }
  double screenWidthTwips() const override { return screenWidth; }
  double screenHeightTwips() const override { return screenHeight; }
  bool isMinimizedOrMaximized() const override { return false; }
  void showNormal() override {}
  platform::ControlFont editFont() const override { return font; }
  void setEditFont(const platform::ControlFont& f) override { font = f; }
  void setFarEastMode(bool) override {}
  void layout() override {}
  void keepToolWindowsOnTop() override { ++raises; }
  void focusEditArea() override { ++editFocus; }
  void closeWindow() override {}

  // A button that was never set reads 0, the same as one set to element 0.
  int element(program::ToolButton button) const { return elements[static_cast<std::size_t>(button)]; }

  std::string captionText = "Koraven - (無題)";
  std::vector<std::string> captions;
  std::array<int, program::ToolButtonCount> elements{};
  settings::WindowGeometry place{1500, 1500, 9000, 6000};
  // Twips at 15 to the pixel: 1280 by 1024 pixels give 19200 by 15360.
  double screenWidth = 1280 * 15, screenHeight = 1024 * 15;
  platform::ControlFont font{"Loma", 14};
  int raises = 0, editFocus = 0;
};

// The find window's state and the calls the logic makes on it.
class FakeSearchWindow : public SearchWindow {
 public:
  // Both boxes are handed out by reference, so a test reads in search and replace just what the
  // logic wrote.
  platform::TextBox& searchText() override { return search; }
  platform::TextBox& replaceText() override { return replace; }
  bool matchCase() const override { return caseMatters; }
  bool downward() const override { return down; }
  // The views are copied into strings, because their text need not outlive the call.
  void setCaptions(std::string_view w, std::string_view label) override {
    caption = w;
    label1 = label;
  }
  void setReplaceControlsVisible(bool v) override { replaceControlsVisible = v; }
  void setBoxFont(const platform::ControlFont& f, bool fe) override {
    font = f;
    farEast = fe;
  }
  double widthTwips() const override { return width; }
  double heightTwips() const override { return height; }
  void moveTo(double l, double t) override { moves.push_back({l, t}); }
  // The position is that of the last moveTo, or 0, 0 before the first: after moveTo(100, 200) the
  // place is 100, 200, 6000, 2400.
  settings::WindowGeometry place() const override {
    return {moves.empty() ? 0 : moves.back().first, moves.empty() ? 0 : moves.back().second, width, height};
  }
  bool isVisible() const override { return visible; }
  void showModeless(bool activate) override {
    visible = true;
    // Grows on every call, even when the window is already visible, so repeated showings can be
    // counted.
    shows.push_back(activate);
  }
  void hide() override {
    visible = false;
    ++hides;
  }
  void raiseWithoutActivating() override { ++raises; }
  void activateOwner() override { ++ownerActivations; }
  void focusSearchText() override { ++searchFocus; }

  platform::fake::FakeTextBox search, replace;
  bool caseMatters = false, down = true;
  std::string caption, label1;
  bool replaceControlsVisible = true;
  platform::ControlFont font;
  bool farEast = false;
  double width = 6000, height = 2400;
  std::vector<std::pair<double, double>> moves;
  bool visible = false;
  std::vector<bool> shows;  // activate flag of each showing
  int hides = 0, raises = 0, ownerActivations = 0, searchFocus = 0;
};

struct EditRig : koraven::testing::FeatureRig<FakeEditorWindow> {
  // The body runs after the members are built, so both command objects exist when the start-up
  // steps happen.
  EditRig() { startAsTheEditorDoes(); }
  // The find window the controller builds, once it has built it.
  FakeSearchWindow* searchWindow() const { return built; }
  program::SearchMode mode() const { return state.searchMode; }
  // Opens the window in find mode with s as the search text.
  FakeSearchWindow& openFind(std::string_view s = {}) {
    // Showing has to come first: it makes the controller build the window, and built is null until
    // then.
    search.showSearchDialog(true);
    built->search.setText(s);
    return *built;
  }

  EditCommands editCommands{context};
  int windowsBuilt = 0;
  // Not owned: the factory gives the window away in a unique_ptr, so this pointer is good only
  // while the new owner keeps it.
  FakeSearchWindow* built = nullptr;
  // The factory must not be called while search is being constructed: members are initialized in
  // order of declaration, so events, declared after search, would be reset to null afterwards.
  SearchCommands search{context, [this](SearchWindowEvents& handler, platform::TextBoxKeyHandler&) {
                          ++windowsBuilt;
                          events = &handler;
                          auto w = std::make_unique<FakeSearchWindow>();
                          built = w.get();
                          return w;
                        }};
  // The handler passed to the factory, null until then; through it a test can act as the find
  // window.
  SearchWindowEvents* events = nullptr;
};

}  // namespace koraven::edit::testing
