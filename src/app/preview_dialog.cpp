// The preview window's widgets; what its menus and keys do is the preview logic's.
#include "app/preview_dialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/center_over.h"
#include "app/other_dialog.h"
#include "app/paced_update.h"
#include "app/utf8_text.h"
#include "app/window_frame.h"

namespace koraven::app {

using print::PageCommand;

// Builds the preview window and turns its menu items, keys and close box into calls on events_,
// while the printing side drives the window through the setters. A page begins with prepareSheet,
// which hands out a new surface to draw on; changes to that surface reach view_ at the pace of
// sheetShown_, and setDrawing(false) flushes what is still waiting. setCaption takes the same
// paced way while drawing_ is set. The window is fitted to its first sheet and reports firstPaint
// once, after it is first shown. Esc and the close box only ask; close() is what ends the dialog.
void SheetView::setSheet(const platform::qt::QtSheetSurface* sheet) {
  sheet_ = sheet;
  // The view gets the image's exact pixel size, because the scroll area does not resize it. With
  // nullptr it keeps its former size and paints white.
  if (sheet_) setFixedSize(sheet_->image().size());
  update();
}

void SheetView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (sheet_) painter.drawImage(0, 0, sheet_->image());
  else painter.fillRect(rect(), Qt::white);
}

PreviewDialog::PreviewDialog(QWidget* owner, platform::SystemServices& system, print::PreviewWindowEvents& events)
    : QDialog(owner), system_(system), events_(events), owner_(owner) {
  setObjectName(QStringLiteral("PreviewDialog"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
  setFocusPolicy(Qt::StrongFocus);

  menuBar_ = new QMenuBar(this);
  zoomMenu_ = menuBar_->addMenu(fromUtf8("ズーム(&Z)"));
  zoomMenu_->setObjectName(QStringLiteral("ZoomMenu"));
  const char* zoomCaptions[] = {"×1/4", "×1/2", "×1"};
  for (int i = 0; i < 3; ++i) {
    zoom_[i] = zoomMenu_->addAction(fromUtf8(zoomCaptions[i]));
    zoom_[i]->setCheckable(true);
    // A checkable action has already flipped its mark when triggered arrives, so flipping it again
    // restores the mark from before the click. With ×1/2 checked, choosing ×1 leaves ×1/2 checked
    // until setZoomChecked(2) is called.
    connect(zoom_[i], &QAction::triggered, this, [this, i] {
      zoom_[i]->setChecked(!zoom_[i]->isChecked());  // the check follows the zoom, not the click
      events_.zoomChosen(i);
    });
  }
  zoomMenu_->addSeparator();
  QAction* closeItem = zoomMenu_->addAction(fromUtf8("閉じる(&C)"));
  connect(closeItem, &QAction::triggered, this, [this] { events_.escapePressed(); });

  pageMenu_ = menuBar_->addMenu(fromUtf8("ページ(&P)"));
  pageMenu_->setObjectName(QStringLiteral("PageMenu"));
  // The index of a caption is cast to PageCommand, so this order has to match the enum; pageAction
  // and setPageCommandsEnabled index pages_ the same way. The key names are plain text within the
  // captions: the keys themselves are handled in keyPressEvent.
  const char* pageCaptions[] = {"前ページ(&P)　　　 PgUp", "次ページ(&N)　　　PgDn", "最初のページ(&T)　Ctrl+PgUp",
                                "最後のページ(&L)　Ctrl+PgDn"};
  for (int i = 0; i < 4; ++i) {
    pages_[i] = pageMenu_->addAction(fromUtf8(pageCaptions[i]));
    connect(pages_[i], &QAction::triggered, this, [this, i] { events_.pageCommand(static_cast<PageCommand>(i)); });
  }
  pageMenu_->addSeparator();
  goTo_ = pageMenu_->addAction(fromUtf8("ページ指定(&S)...　 F5"));
  connect(goTo_, &QAction::triggered, this, [this] { events_.pageCommand(PageCommand::GoTo); });

  stop_ = menuBar_->addAction(fromUtf8("描画中止!(&S)"));
  stop_->setObjectName(QStringLiteral("StopDrawing"));
  stop_->setVisible(false);
  connect(stop_, &QAction::triggered, this, [this] { events_.stopDrawing(); });

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("PreviewScroll"));
  scroll_->setAlignment(Qt::AlignCenter);
  scroll_->setBackgroundRole(QPalette::Dark);
  // Without focus here, PgUp and PgDn reach the dialog's keyPressEvent as page commands instead of
  // scrolling the view.
  scroll_->setFocusPolicy(Qt::NoFocus);
  // Made without a parent; setWidget below hands it over to the scroll area, which then owns it.
  view_ = new SheetView;
  view_->setObjectName(QStringLiteral("PreviewArea"));
  scroll_->setWidget(view_);
  sheetShown_ = new PacedUpdate(ProgressInterval, [this] { view_->update(); }, this);
  // The callback reads caption_ when it runs, so captions set between two showings are skipped and
  // the newest one appears.
  captionShown_ = new PacedUpdate(ProgressInterval, [this] { setWindowTitle(fromUtf8(caption_)); }, this);
  scroll_->setWidgetResizable(false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setMenuBar(menuBar_);
  layout->addWidget(scroll_);
}

PreviewDialog::~PreviewDialog() = default;

// GoTo has an action outside pages_, so it is sorted out before the command serves as an index.
QAction* PreviewDialog::pageAction(PageCommand command) const {
  return command == PageCommand::GoTo ? goTo_ : pages_[static_cast<int>(command)];
}

// The surface belongs to the dialog: the reference returned is good until the next prepareSheet
// replaces the sheet or the dialog is destroyed.
platform::PageSurface& PreviewDialog::prepareSheet(double widthTwips, double heightTwips) {
  // The view holds a plain pointer to the sheet, so it lets go of the old one before the
  // assignment below destroys it.
  view_->setSheet(nullptr);
  sheet_ = std::make_unique<platform::qt::QtSheetSurface>(widthTwips, heightTwips, system_.twipsPerPixelX());
  sheet_->changed = [this] { sheetShown_->changed(); };
  view_->setSheet(sheet_.get());
  // Only the first sheet sizes the window; later pages and zooms leave it as the user has set it.
  // This comes after setSheet because fitToSheet reads the view's size.
  if (!fitted_) {
    fitted_ = true;
    fitToSheet();
  }
  return *sheet_;
}

namespace {

// What the window manager's frame adds to a window's size; nothing while it is not framed.
QSize frameAdded(const QWidget& window) {
  // Both geometries are equal while there is no frame, which gives 0×0. A frame of 812×639 around
  // a window of 800×600 adds 12×39.
  const QSize added = window.frameGeometry().size() - window.geometry().size();
  return added.width() > 0 || added.height() > 0 ? added : QSize(0, 0);
}

}  // namespace

void PreviewDialog::fitToSheet() {
  // The sheet and a border around it, as far as the screen allows, centred on the screen; the
  // frame counts, so the title bar and the frame's edges stay on the screen too. The window is
  // fitted before the window manager frames it: its frame is taken to be the editor window's,
  // which the same window manager framed long ago.
  const QRect screen = (owner_ && owner_->screen() ? owner_->screen() : QGuiApplication::primaryScreen())->availableGeometry();
  QSize frame = frameAdded(*this);
  if (frame.isNull() && owner_) frame = frameAdded(*owner_);
  // 100 twips in whole pixels, on two sides: at 15 twips per pixel, 100 / 15 is cut to 6 and the
  // border is 12.
  const int border = 2 * static_cast<int>(100 / system_.twipsPerPixelX());
  const QSize wanted = view_->size() + frame +
                       QSize(border + scroll_->verticalScrollBar()->sizeHint().width(),
                             border + menuBar_->sizeHint().height() + scroll_->horizontalScrollBar()->sizeHint().height());
  // Width and height are limited separately: 1300×1800 wanted on a 1920×1040 screen becomes
  // 1300×1040, placed 310 pixels from the left, and the rest of the sheet is scrolled to. The
  // frame is part of this size, so resize, which counts without it, gets it subtracted.
  const QSize outer = wanted.boundedTo(screen.size());
  resize(outer - frame);
  moveFrameTo(*this, QPoint(screen.left() + (screen.width() - outer.width()) / 2,
                            screen.top() + (screen.height() - outer.height()) / 2));
}

std::string PreviewDialog::caption() const { return caption_; }

// caption_ is stored first because the paced callback reads it; caption() therefore returns the
// newest text even while the title lags behind.
void PreviewDialog::setCaption(std::string_view caption) {
  caption_ = caption;
  if (drawing_) {
    captionShown_->changed();
  } else {
    captionShown_->flush();
    setWindowTitle(fromUtf8(caption_));
  }
}

void PreviewDialog::setDrawing(bool drawing) {
  zoomMenu_->menuAction()->setVisible(!drawing);
  pageMenu_->menuAction()->setVisible(!drawing && pageMenuAvailable_);
  stop_->setVisible(drawing);
  drawing_ = drawing;
  if (!drawing) {
    // The last changes may still be waiting for their interval, so they are shown now that the
    // drawing is over.
    sheetShown_->flush();
    captionShown_->flush();
  }
}

void PreviewDialog::setPageMenuAvailable(bool available) {
  pageMenuAvailable_ = available;
  // F1 opens the topic of the command that opened the window: page layout 8, print preview 9.
  setProperty("helpContext", available ? 9 : 8);
  pageMenu_->menuAction()->setVisible(available);
}

// Only the menu items are disabled. The keys send their page commands regardless, so pageCommand
// can arrive for an item that is grey.
void PreviewDialog::setPageCommandsEnabled(bool previousAndFirst, bool nextAndLast) {
  pages_[0]->setEnabled(previousAndFirst);
  pages_[2]->setEnabled(previousAndFirst);
  pages_[1]->setEnabled(nextAndLast);
  pages_[3]->setEnabled(nextAndLast);
}

// An index outside 0 to 2 clears all three marks. setChecked does not emit triggered, so this
// never comes back as zoomChosen.
void PreviewDialog::setZoomChecked(int index) {
  for (int i = 0; i < 3; ++i) zoom_[i]->setChecked(i == index);
}

// Returns what was typed without checking that it is a number. Cancel gives nullopt, while an
// empty box that is accepted gives an empty string.
std::optional<std::string> PreviewDialog::askPageNumber(const std::string& text) {
  OtherDialog dialog(this);
  dialog.setWindowTitle(fromUtf8("ページ番号の指定"));
  dialog.text1()->setPlainText(fromUtf8("プレビューする\n\nページ番号を\n\n入力してください。"));
  dialog.fitMessage();
  dialog.text2()->setText(fromUtf8(text));
  // The box has no label; the message above it asks for the number.
  dialog.text2()->setAccessibleName(fromUtf8("ページ番号"));
  dialog.image1()->hide();
  dialog.text2()->show();
  dialog.cancelButton()->show();
  // The number box has the focus with its text selected, so what is typed replaces it; the
  // same after the invalid-number message, which opens the dialog again.
  dialog.text2()->setFocus();
  dialog.text2()->selectAll();
  centerOver(dialog, *this);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.text2()->text().toStdString();
}

void PreviewDialog::runModal() {
  exec();
}

// closing_ is set before done(), so a close event that follows passes without asking
// closeRequested.
void PreviewDialog::close() {
  closing_ = true;
  done(QDialog::Rejected);
}

void PreviewDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  setFocus();
  if (painted_) return;
  painted_ = true;
  // Runs from the event loop once the show event is finished, and is dropped if the dialog is
  // destroyed first. painted_ keeps a later show from reporting it again.
  QTimer::singleShot(0, this, [this] { events_.firstPaint(); });
}

void PreviewDialog::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  switch (event->key()) {
    case Qt::Key_PageUp: events_.pageCommand(ctrl ? PageCommand::First : PageCommand::Previous); break;
    case Qt::Key_PageDown: events_.pageCommand(ctrl ? PageCommand::Last : PageCommand::Next); break;
    case Qt::Key_F5: events_.pageCommand(PageCommand::GoTo); break;
    case Qt::Key_Escape: events_.escapePressed(); break;
    // Returns before accept(), so that the base class's decision about the key stands.
    default: QDialog::keyPressEvent(event); return;
  }
  event->accept();
}

// QDialog::closeEvent calls reject() on a visible dialog, which here only reports escapePressed,
// and ignores the event if the dialog is still visible afterwards. So even after closeRequested
// agrees, the window goes away only when it has been hidden by then, as close() does.
void PreviewDialog::closeEvent(QCloseEvent* event) {
  if (closing_ || events_.closeRequested()) {
    closing_ = true;
    QDialog::closeEvent(event);
  } else {
    event->ignore();
  }
}

// QDialog's own version would hide the dialog; this one leaves it open until close() calls done().
void PreviewDialog::reject() { events_.escapePressed(); }

}  // namespace koraven::app
