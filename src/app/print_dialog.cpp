// The print dialog's widgets; what its buttons do is the printing logic's.
#include "app/print_dialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/center_over.h"
#include "app/paced_update.h"
#include "app/utf8_text.h"

namespace koraven::app {

namespace {

// Builds a dialog that serves twice: first as the form for printer, range and copies, then, after
// showProgressMode, as the progress window of the job. Buttons, Esc and the close box are passed
// on as okClicked or cancelClicked, and the dialog stays open until close() is called. The fields
// are handed out as typed, for the printing logic to judge. Progress texts enter their labels at
// once but are painted at the pace of progressShown_, unless repaintNow brings them out.
template <typename T>
T* named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

PrintDialog::PrintDialog(QWidget* owner, print::PrintWindowEvents& events)
    : QDialog(owner), events_(events), owner_(owner) {
  setObjectName(QStringLiteral("PrintDialog"));
  // F1 opens the print command's help topic.
  setProperty("helpContext", 10);
  setWindowTitle(fromUtf8("印刷"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);

  // Tab visits the controls in the order they are created here. A label's buddy receives its Alt
  // key: Alt+N goes to the printer list and Alt+F to the first page box.
  printerCaption_ = named(new QLabel(fromUtf8("プリンタ(&N):"), this), "PrinterCaption");
  printer_ = named(new QComboBox(this), "PrinterCombo");
  printerCaption_->setBuddy(printer_);

  pageSetFrame_ = named(new QGroupBox(fromUtf8("印刷範囲の選択"), this), "PageSetFrame");
  allPages_ = named(new QRadioButton(fromUtf8("全ページ(&A)"), pageSetFrame_), "AllPages");
  specifyPage_ = named(new QRadioButton(fromUtf8("ページ指定(&P)"), pageSetFrame_), "SpecifyPage");
  fromPage_ = named(new QLineEdit(QStringLiteral("1"), pageSetFrame_), "FromPage");
  fromPageCaption_ = named(new QLabel(fromUtf8("ページから(&F)"), pageSetFrame_), "FromPageCaption");
  toPage_ = named(new QLineEdit(QStringLiteral("1"), pageSetFrame_), "ToPage");
  toPageCaption_ = named(new QLabel(fromUtf8("ページまで(&T)"), pageSetFrame_), "ToPageCaption");
  fromPageCaption_->setBuddy(fromPage_);
  toPageCaption_->setBuddy(toPage_);
  for (QLineEdit* box : {fromPage_, toPage_}) box->setMaximumWidth(60);
  auto* frameLayout = new QGridLayout(pageSetFrame_);
  frameLayout->addWidget(allPages_, 0, 0, 1, 4);
  frameLayout->addWidget(specifyPage_, 1, 0, 1, 4);
  frameLayout->addWidget(fromPage_, 2, 0);
  frameLayout->addWidget(fromPageCaption_, 2, 1);
  frameLayout->addWidget(toPage_, 2, 2);
  frameLayout->addWidget(toPageCaption_, 2, 3);

  copiesCaption_ = named(new QLabel(fromUtf8("部数(&C):"), this), "CopiesCaption");
  copies_ = named(new QLineEdit(QStringLiteral("1"), this), "Copies");
  copies_->setMaximumWidth(60);
  copiesCaption_->setBuddy(copies_);

  ok_ = named(new QPushButton(QStringLiteral("OK"), this), "OkButton");
  cancel_ = named(new QPushButton(fromUtf8("キャンセル"), this), "CancelButton");
  fileNameLabel_ = named(new QLabel(this), "FileNameLabel");
  copiesLabel_ = named(new QLabel(this), "CopiesLabel");
  pageNoLabel_ = named(new QLabel(this), "PageNoLabel");
  percentLabel_ = named(new QLabel(this), "PercentLabel");
  // One pacer serves all three labels, so a single showing brings them up to date together.
  progressShown_ = new PacedUpdate(ProgressInterval, [this] {
    for (QLabel* label : {copiesLabel_, pageNoLabel_, percentLabel_}) label->setUpdatesEnabled(true);  // and repainted
  }, this);

  auto* copiesRow = new QHBoxLayout;
  copiesRow->addWidget(copiesCaption_);
  copiesRow->addWidget(copies_);
  copiesRow->addStretch();
  auto* printerRow = new QHBoxLayout;
  printerRow->addWidget(printerCaption_);
  printerRow->addWidget(printer_, 1);
  auto* left = new QVBoxLayout;
  left->addLayout(printerRow);
  left->addWidget(pageSetFrame_);
  left->addLayout(copiesRow);
  left->addWidget(fileNameLabel_);
  left->addWidget(copiesLabel_);
  left->addWidget(pageNoLabel_);
  left->addWidget(percentLabel_);
  // Cancel below OK.
  buttons_ = new QVBoxLayout;
  buttons_->addWidget(ok_);
  buttons_->addWidget(cancel_);
  buttons_->addStretch();
  // Above everything, the row that holds Cancel centred while the job runs; empty until then.
  outer_ = new QVBoxLayout(this);
  // The dialog takes the size its controls give it; it is neither resized nor maximised.
  outer_->setSizeConstraint(QLayout::SetFixedSize);
  progressRow_ = new QHBoxLayout;
  outer_->addLayout(progressRow_);
  auto* top = new QHBoxLayout;
  top->addLayout(left);
  top->addLayout(buttons_);
  outer_->addLayout(top);

  // percentLabel_ is left out: it stays shown but is empty until setPercentLabel gives it a text.
  for (QLabel* label : {fileNameLabel_, copiesLabel_, pageNoLabel_}) label->hide();
  allPages_->setChecked(true);
  // setChecked does not emit clicked, so the page boxes are disabled here to match the range
  // chosen at the start.
  chooseRange(false);
  ok_->setDefault(true);
  ok_->setAutoDefault(true);
  // Keeps Cancel from becoming the default button just by taking the focus; showProgressMode makes
  // it the default explicitly.
  cancel_->setAutoDefault(false);

  connect(allPages_, &QRadioButton::clicked, this, [this] { chooseRange(false); });
  connect(specifyPage_, &QRadioButton::clicked, this, [this] { chooseRange(true); });
  connect(ok_, &QPushButton::clicked, this, [this] { events_.okClicked(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { events_.cancelClicked(); });
}

// The list names its type because line edits and labels are different pointer types, from which
// the loop could not deduce a common one.
void PrintDialog::chooseRange(bool specify) {
  for (QWidget* w : std::initializer_list<QWidget*>{fromPage_, toPage_, fromPageCaption_, toPageCaption_})
    w->setEnabled(specify);
}

void PrintDialog::setDestinations(const std::vector<std::string>& names, int chosen) {
  printer_->clear();
  for (const std::string& name : names) printer_->addItem(fromUtf8(name));
  // Set after the items, because an empty combo box selects the first item added to it. An index
  // of -1 leaves nothing chosen.
  printer_->setCurrentIndex(chosen);
}

// The index counts in the names given to setDestinations, and is -1 when nothing is chosen, as
// with an empty list.
int PrintDialog::chosenDestination() const { return printer_->currentIndex(); }

bool PrintDialog::specifyPages() const { return specifyPage_->isChecked(); }
std::string PrintDialog::fromPageText() const { return fromPage_->text().toStdString(); }
std::string PrintDialog::toPageText() const { return toPage_->text().toStdString(); }
std::string PrintDialog::copiesText() const { return copies_->text().toStdString(); }

// Selects the whole text along with the focus, so that typing replaces the old number; focusCopies
// does the same for its box.
void PrintDialog::focusFromPage() {
  fromPage_->setFocus();
  fromPage_->selectAll();
}

void PrintDialog::focusCopies() {
  copies_->setFocus();
  copies_->selectAll();
}

// Works one way: nothing in the dialog brings the form back. Hiding pageSetFrame_ also hides the
// range controls, which are its children.
void PrintDialog::showProgressMode() {
  for (QWidget* w : std::initializer_list<QWidget*>{printerCaption_, printer_, pageSetFrame_, copiesCaption_, copies_, ok_})
    w->hide();
  for (QLabel* label : {fileNameLabel_, copiesLabel_, pageNoLabel_}) label->show();
  // Cancel centred horizontally, 122 twips from the top.
  buttons_->removeWidget(cancel_);
  progressRow_->addStretch();
  progressRow_->addWidget(cancel_);
  progressRow_->addStretch();
  const QMargins margins = outer_->contentsMargins();
  // A twip is 1/1440 inch: at 96 dots per inch, 122 * 96 / 1440 is 8.13, rounded to 8 pixels. The
  // other margins stay as they were.
  outer_->setContentsMargins(margins.left(), qRound(122 * logicalDpiY() / 1440.0), margins.right(), margins.bottom());
  // OK is hidden by now, so the default moves to Cancel and Enter stops the job.
  ok_->setDefault(false);
  cancel_->setDefault(true);
  cancel_->setFocus();
  setWindowTitle(fromUtf8("印刷中"));
}

void PrintDialog::setFileNameLabel(std::string_view text) { fileNameLabel_->setText(fromUtf8(text)); }
void PrintDialog::setCopiesLabel(std::string_view text) { showProgress(copiesLabel_, text); }
void PrintDialog::setPageNoLabel(std::string_view text) { showProgress(pageNoLabel_, text); }
void PrintDialog::setPercentLabel(std::string_view text) { showProgress(percentLabel_, text); }

void PrintDialog::showProgress(QLabel* label, std::string_view text) {
  // Between two showings the new text is not painted: the next showing paints it.
  if (progressShown_->pacing()) label->setUpdatesEnabled(false);
  label->setText(fromUtf8(text));
  progressShown_->changed();
}

// Brings the progress onto the screen while the job keeps control: waiting texts are released, the
// dialog takes its size, and pending paint events are run.
void PrintDialog::repaintNow() {
  progressShown_->flush();
  adjustSize();
  // The labels become visible only in progress mode, so sizes are not fixed while the dialog is
  // still a form.
  if (!progressHeld_ && copiesLabel_->isVisible()) {
    // The progress labels keep the place the dialog now gives them: a new text (one a line)
    // then lays nothing out again; the texts to come are no wider than the preparing one.
    progressHeld_ = true;
    for (QLabel* label : {copiesLabel_, pageNoLabel_, percentLabel_})
      label->setFixedSize(label->width(), std::max(label->height(), label->fontMetrics().height()));
    // Laid out once more so that the dialog takes in the sizes just fixed.
    adjustSize();
  }
  // Clicks and keys are not handled here but stay queued for a later pass of the event loop, so
  // cancelClicked does not come from user input during this call.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void PrintDialog::runModal() {
  // Sized before it is centred, since the position depends on the size. exec() then holds the
  // caller until close() ends the dialog.
  adjustSize();
  if (owner_) centerOver(*this, *owner_);
  exec();
}

void PrintDialog::close() {
  // Set before done(), so a close event that follows is let through instead of becoming another
  // cancelClicked.
  closing_ = true;
  done(QDialog::Rejected);
}

// Overrides QDialog's version, which would hide the dialog while the job may still be running.
void PrintDialog::reject() { events_.cancelClicked(); }

void PrintDialog::closeEvent(QCloseEvent* event) {
  if (closing_) {
    QDialog::closeEvent(event);
    return;
  }
  // Refusing the event keeps the window open, and the answer to cancelClicked decides when close()
  // is called.
  event->ignore();
  events_.cancelClicked();
}

}  // namespace koraven::app
