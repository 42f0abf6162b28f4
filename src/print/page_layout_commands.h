// The page layout command: the dialog's filling, its buttons, and what OK stores.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "print/page_layout_window.h"
#include "program/feature_context.h"
#include "program/outcome.h"
#include "typing/single_line_keys.h"

namespace koraven::print {

class PageLayoutCommands : private PageLayoutEvents {
 public:
  // Builds a fresh dialog for each opening; its header and footer boxes' keys go to keys.
  using WindowFactory =
      std::function<std::unique_ptr<PageLayoutWindow>(PageLayoutEvents& events, platform::TextBoxKeyHandler& keys)>;

  // Registers FilePageLayout (the menu item and the tool-bar button).
  PageLayoutCommands(program::FeatureContext& context, WindowFactory makeWindow);
  ~PageLayoutCommands() override;

  // OpenPageLayout: checks the printer, fills the dialog from the settings, shows it modally.
  // Done when OK stored the values; Cancelled when the dialog closed without (or was open
  // already); Failed without a printer, after its message.
  program::Outcome openPageLayout();

  // Shows the layout sample with the settings holding the dialog's values; set by whoever owns
  // the preview window. Without it the preview button only checks the values.
  std::function<void()> showLayoutPreview;

  // The open dialog, while it is open.
  PageLayoutWindow* window() const { return window_.get(); }

 private:
  void okClicked() override;
  void cancelClicked() override;
  void previewClicked() override;
  void fontClicked(LayoutPart part) override;
  void underlineClicked() override;

  void fill();
  // ValidateLayout: the check's message when it fails; true when the values are acceptable.
  bool validate();
  // The dialog's values into the settings, as OK stores them.
  void store();
  int16_t& trueSize(LayoutPart part);

  program::FeatureContext& context_;
  WindowFactory makeWindow_;
  typing::SingleLineKeys keys_;
  std::unique_ptr<PageLayoutWindow> window_;
  program::Outcome outcome_ = program::Outcome::Cancelled;  // of the opening in progress
  // The real point sizes of the header and footer fonts, which the boxes show at most at 20.
  std::array<int16_t, 2> trueSizes_{};
};

}  // namespace koraven::print
