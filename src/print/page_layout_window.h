// The page layout dialog as the layout logic sees it; its widget lives with the application.
#pragma once

#include <string>

#include "platform/control_font.h"
#include "platform/text_box.h"
#include "print/page_layout.h"

namespace koraven::print {

// The header (0) and the footer (1) rows of the dialog.
enum class LayoutPart { Header = 0, Footer = 1 };

// What the dialog's buttons and check boxes ask for.
class PageLayoutEvents {
 public:
  virtual ~PageLayoutEvents() = default;
  virtual void okClicked() = 0;
  // The cancel button, Esc, or the close box of the dialog's frame.
  virtual void cancelClicked() = 0;
  virtual void previewClicked() = 0;
  virtual void fontClicked(LayoutPart part) = 0;
  // Either underline check box was clicked (its check has already changed).
  virtual void underlineClicked() = 0;
};

// The modal dialog with the margin, gutter and spacing boxes, the header and footer boxes with
// their font buttons and underline check boxes, and OK, Cancel, Preview and Help.
class PageLayoutWindow {
 public:
  PageLayoutWindow() = default;
  PageLayoutWindow(const PageLayoutWindow&) = delete;
  PageLayoutWindow& operator=(const PageLayoutWindow&) = delete;
  virtual ~PageLayoutWindow() = default;

  // The text of a numeric box; the box shows it as typed.
  virtual std::string number(LayoutBox box) const = 0;
  virtual void setNumber(LayoutBox box, const std::string& text) = 0;

  // HeaderText or FooterText: Thai-capable one-line byte boxes.
  virtual platform::TextBox& partText(LayoutPart part) = 0;
  // The font the box shows itself in.
  virtual platform::ControlFont partFont(LayoutPart part) const = 0;
  virtual void setPartFont(LayoutPart part, const platform::ControlFont& font) = 0;
  virtual bool underlineChecked(LayoutPart part) const = 0;
  virtual void setUnderlineChecked(LayoutPart part, bool checked) = 0;

  // Centres the dialog over the editor window and shows it modally; returns once it is closed.
  virtual void showModal() = 0;
  // Closes the dialog, so that showModal returns.
  virtual void closeDialog() = 0;
  virtual void focusOkButton() = 0;
};

}  // namespace koraven::print
