// The print dialog as the printing logic sees it; its widget lives with the application.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace koraven::print {

// What the dialog's buttons ask for.
class PrintWindowEvents {
 public:
  virtual ~PrintWindowEvents() = default;
  virtual void okClicked() = 0;
  // CancelButton, Esc, or the close box.
  virtual void cancelClicked() = 0;
};

// PrintDialog: the destination (PrinterCombo: the print system's printers and the PDF file), the
// range (AllPages or SpecifyPage with FromPage and ToPage), Copies, OK and Cancel; in progress
// mode the file name, copy, page and percent labels. Texts are UTF-8.
class PrintWindow {
 public:
  PrintWindow() = default;
  PrintWindow(const PrintWindow&) = delete;
  PrintWindow& operator=(const PrintWindow&) = delete;
  virtual ~PrintWindow() = default;

  // The destinations listed, in order, and the one chosen (an index into them).
  virtual void setDestinations(const std::vector<std::string>& names, int chosen) = 0;
  virtual int chosenDestination() const = 0;
  virtual bool specifyPages() const = 0;
  virtual std::string fromPageText() const = 0;
  virtual std::string toPageText() const = 0;
  virtual std::string copiesText() const = 0;
  virtual void focusFromPage() = 0;
  virtual void focusCopies() = 0;

  // Hides the range frame, the copies and OK; shows the progress labels; Cancel centred near
  // the top as the default button; the caption "印刷中".
  virtual void showProgressMode() = 0;
  virtual void setFileNameLabel(std::string_view text) = 0;
  virtual void setCopiesLabel(std::string_view text) = 0;
  virtual void setPageNoLabel(std::string_view text) = 0;
  virtual void setPercentLabel(std::string_view text) = 0;
  // Lets the window system draw the dialog as it now is.
  virtual void repaintNow() = 0;

  // Shows the dialog modally, centred over the editor window; returns when it is closed.
  virtual void runModal() = 0;
  virtual void close() = 0;
};

}  // namespace koraven::print
