// The preview window as the preview logic sees it; its widget lives with the application.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/print_surface.h"

namespace koraven::print {

// Page commands of the Page menu (PageRedraw indexes) and their keys.
enum class PageCommand { Previous = 0, Next = 1, First = 2, Last = 3, GoTo = 5 };

// What the window's menus, keys and frame ask for.
class PreviewWindowEvents {
 public:
  virtual ~PreviewWindowEvents() = default;
  // The window has been shown and can be drawn on.
  virtual void firstPaint() = 0;
  virtual void pageCommand(PageCommand command) = 0;
  virtual void zoomChosen(int index) = 0;  // 0 ×1/4, 1 ×1/2, 2 ×1
  virtual void stopDrawing() = 0;
  virtual void escapePressed() = 0;
  // The close box or the system menu: whether the window may close now.
  virtual bool closeRequested() = 0;
};

// PreviewDialog: the sheet (PreviewArea) with scroll bars, the Zoom and Page menus, Stop.
class PreviewWindow {
 public:
  PreviewWindow() = default;
  PreviewWindow(const PreviewWindow&) = delete;
  PreviewWindow& operator=(const PreviewWindow&) = delete;
  virtual ~PreviewWindow() = default;

  // Clears the sheet and sizes it (screen twips; the window fits itself to it); the surface
  // draws on it in screen twips from its top-left corner until the next call.
  virtual platform::PageSurface& prepareSheet(double widthTwips, double heightTwips) = 0;
  virtual std::string caption() const = 0;  // UTF-8
  virtual void setCaption(std::string_view caption) = 0;
  // While drawing the Zoom and Page menus are hidden and Stop Drawing shown.
  virtual void setDrawing(bool drawing) = 0;
  // The Page menu exists only in print preview mode.
  virtual void setPageMenuAvailable(bool available) = 0;
  virtual void setPageCommandsEnabled(bool previousAndFirst, bool nextAndLast) = 0;
  virtual void setZoomChecked(int index) = 0;
  // The page-number dialog holding text: the text entered, or nothing when cancelled.
  virtual std::optional<std::string> askPageNumber(const std::string& text) = 0;

  virtual void runModal() = 0;
  virtual void close() = 0;
};

}  // namespace koraven::print
