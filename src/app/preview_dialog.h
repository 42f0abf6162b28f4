// The preview window: the picture of one sheet, zoom and page menus, stop while drawing.
#pragma once

#include <QDialog>
#include <memory>

#include "platform/qt/qt_sheet_surface.h"
#include "platform/system_services.h"
#include "print/preview_window.h"

class QAction;
class QMenu;
class QMenuBar;
class QScrollArea;

namespace koraven::app {

class PacedUpdate;

// Shows the sheet's picture; it keeps its drawing, so scrolling and uncovering need no redraw.
class SheetView : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  void setSheet(const platform::qt::QtSheetSurface* sheet);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const platform::qt::QtSheetSurface* sheet_ = nullptr;
};

class PreviewDialog : public QDialog, public print::PreviewWindow {
  Q_OBJECT
 public:
  PreviewDialog(QWidget* owner, platform::SystemServices& system, print::PreviewWindowEvents& events);
  ~PreviewDialog() override;

  SheetView* sheetView() const { return view_; }
  QAction* zoomAction(int index) const { return zoom_[index]; }
  QAction* pageAction(print::PageCommand command) const;
  QAction* stopAction() const { return stop_; }
  QMenu* pageMenu() const { return pageMenu_; }
  QMenu* zoomMenu() const { return zoomMenu_; }

  // print::PreviewWindow
  platform::PageSurface& prepareSheet(double widthTwips, double heightTwips) override;
  std::string caption() const override;
  void setCaption(std::string_view caption) override;
  void setDrawing(bool drawing) override;
  void setPageMenuAvailable(bool available) override;
  void setPageCommandsEnabled(bool previousAndFirst, bool nextAndLast) override;
  void setZoomChecked(int index) override;
  std::optional<std::string> askPageNumber(const std::string& text) override;
  void runModal() override;
  void close() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void fitToSheet();

  platform::SystemServices& system_;
  print::PreviewWindowEvents& events_;
  QWidget* owner_;
  QMenuBar* menuBar_;
  QMenu* zoomMenu_;
  QMenu* pageMenu_;
  QAction* zoom_[3];
  QAction* pages_[4];
  QAction* goTo_;
  QAction* stop_;
  QScrollArea* scroll_;
  SheetView* view_;
  std::unique_ptr<platform::qt::QtSheetSurface> sheet_;
  // The sheet on the screen follows the drawing a few times a second, and once it is done.
  PacedUpdate* sheetShown_;
  // The caption: while a page is drawn its percentage changes with every line, and the window's
  // title follows it a few times a second.
  std::string caption_;
  PacedUpdate* captionShown_;
  bool drawing_ = false;
  bool pageMenuAvailable_ = true;
  bool painted_ = false, fitted_ = false, closing_ = false;
};

}  // namespace koraven::app
