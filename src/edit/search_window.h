// The find window as the find logic sees it; its widget lives with the application.
#pragma once

#include <string_view>

#include "platform/control_font.h"
#include "platform/text_box.h"
#include "settings/settings_host.h"

namespace koraven::edit {

// What the window's buttons and its close box ask for.
class SearchWindowEvents {
 public:
  virtual ~SearchWindowEvents() = default;
  virtual void findClicked() = 0;
  virtual void replaceClicked() = 0;
  virtual void replaceAllClicked() = 0;
  // CloseButton, Esc, or the close box of the window's frame.
  virtual void closeClicked() = 0;
};

// The modeless tool window with SearchText, ReplaceText, MatchCase, Downward/Upward and the
// buttons. It is built once and then only hidden and shown; its boxes and settings persist.
class SearchWindow {
 public:
  SearchWindow() = default;
  SearchWindow(const SearchWindow&) = delete;
  SearchWindow& operator=(const SearchWindow&) = delete;
  virtual ~SearchWindow() = default;

  virtual platform::TextBox& searchText() = 0;
  virtual platform::TextBox& replaceText() = 0;
  virtual bool matchCase() const = 0;
  virtual bool downward() const = 0;

  // The window's caption and the caption of the label of SearchText (UTF-8).
  virtual void setCaptions(std::string_view window, std::string_view searchLabel) = 0;
  // Label2, ReplaceText, ReplaceButton and ReplaceAllButton.
  virtual void setReplaceControlsVisible(bool visible) = 0;
  // The font of both boxes; farEast shows their bytes as Shift-JIS, as the edit box does.
  virtual void setBoxFont(const platform::ControlFont& font, bool farEast) = 0;

  // The outer size (its frame included) and the outer top-left corner, in twips.
  virtual double widthTwips() const = 0;
  virtual double heightTwips() const = 0;
  virtual void moveTo(double leftTwips, double topTwips) = 0;
  // The outer place, its frame included, in twips.
  virtual settings::WindowGeometry place() const = 0;

  virtual bool isVisible() const = 0;
  // Shows the window modeless; with activate it becomes the active window, otherwise it
  // appears without taking the focus from the editor.
  virtual void showModeless(bool activate) = 0;
  virtual void hide() = 0;
  // Raises it above the editor window without activating it.
  virtual void raiseWithoutActivating() = 0;
  // Makes the editor window that owns this one the active window.
  virtual void activateOwner() = 0;
  virtual void focusSearchText() = 0;
};

}  // namespace koraven::edit
