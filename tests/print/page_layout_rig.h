// The page layout command over fakes: a dialog whose user is a script run while it is "modal".
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/fake/fake_text_box.h"
#include "print/page_layout_commands.h"
#include "support/feature_rig.h"

namespace koraven::print::testing {

// Plain arrays stand in for the controls, with the enum values as indexes: part 0 is the header,
// part 1 the footer. Tests read and change the arrays directly, or act as the user through the
// script.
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
    // The script is called once and its return ends the call, whether or not the dialog was
    // closed. It gets the window by reference, valid for this call.
    if (user) user(*this);
  }
  // Just a mark. The script runs on after it, which lets a test check closed right after a click.
  void closeDialog() override { closed = true; }
  void focusOkButton() override { ++okFocus; }

  platform::fake::FakeTextBox& header() { return boxes[0]; }
  platform::fake::FakeTextBox& footer() { return boxes[1]; }
  // Follows the order of the boxes: left, right, top, bottom, gutter, line spacing, paragraph
  // spacing.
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

// The starting values pass the layout check, so a test changes just what it is about. Header and
// footer differ in text and underline, which reveals a mix-up of the two.
struct PageLayoutRig : koraven::testing::DialogFeatureRig {
  PageLayoutRig() {
    settings.headerText = "&f";
    settings.footerText = "Page &p";
    settings.headerFont = {"Loma", 12, false, false, true};
    settings.footerFont = {"Loma", 12, false, false, false};
    settings.margins = {20, 20, 20, 20};
    settings.lineSpace = 1;
    settings.paragraphSpace = 1;
  }
  // Runs the command; user acts in the dialog while it is open (the dialog is gone after).
  program::Outcome open(std::function<void(FakeLayoutWindow&)> user) {
    // Stored first, because the window is built during the command and takes its copy of the
    // script then.
    userScript = std::move(user);
    return layout.openPageLayout();
  }

  std::function<void(FakeLayoutWindow&)> userScript;
  // Set anew with each window that is built; null before the first.
  PageLayoutEvents* events = nullptr;
  int windowsBuilt = 0;
  // Declared after the members its factory uses, so it is constructed after them and destroyed
  // before them. The factory holds this, so a rig must not be copied or moved.
  PageLayoutCommands layout{context, [this](PageLayoutEvents& e, platform::TextBoxKeyHandler& handler) {
                              ++windowsBuilt;
                              events = &e;
                              auto w = std::make_unique<FakeLayoutWindow>();
                              // Both boxes share the command's key handler, so characters typed in
                              // a test go the same way as a user's.
                              w->header().setKeyHandler(&handler);
                              w->footer().setKeyHandler(&handler);
                              w->user = userScript;
                              return w;
                            }};
};

}  // namespace koraven::print::testing
