// The page layout dialog: margins, gutter, spacing, header and footer with their fonts.
#include "app/page_layout_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/center_over.h"
#include "app/send_help_key.h"
#include "app/utf8_text.h"
#include "platform/qt/byte_text_box.h"

namespace koraven::app {
namespace {

using print::LayoutBox;
using print::LayoutPart;

// Builds the page layout form and passes what the user does to a PageLayoutEvents object, keeping
// no layout logic of its own. The constructor creates the controls and files them in arrays
// indexed by LayoutBox or LayoutPart; the getters and setters read and write those controls
// directly, so the widgets are the only store of the values. showModal() then runs the dialog
// until closeDialog() ends it, since neither OK nor Cancel closes it by itself.
constexpr int PageLayoutHelpTopic = 8;
constexpr int NumberWidth = 60;  // pixels
constexpr int PartWidth = 300;   // pixels; the box scrolls its line beyond that

// Qt makes a dialog's push buttons auto-default, so a focused one would take over Enter. Turning
// that off keeps OK the default wherever the focus is.
QPushButton* commandButton(const char* name, std::string_view caption, QWidget* parent) {
  auto* button = new QPushButton(fromUtf8(caption), parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

// The buddy makes the caption's mnemonic work: Alt+L on "左(&L):" moves the focus to the left
// margin's box. The buddy must therefore exist before its label.
QLabel* labelFor(std::string_view caption, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(fromUtf8(caption), parent);
  label->setBuddy(buddy);
  return label;
}

}  // namespace

// events is kept by reference and the text boxes are given the address of keys, so both must
// outlive the dialog's use. The boxes start without values; the caller fills them through the
// setters before showModal().
PageLayoutDialog::PageLayoutDialog(QWidget* owner, print::PageLayoutEvents& events,
                                   platform::TextBoxKeyHandler& keys)
    : QDialog(owner), events_(events) {
  setObjectName("LayoutDialog");
  setWindowTitle(fromUtf8("ページ レイアウトの設定"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setProperty("helpContext", PageLayoutHelpTopic);

  // Filing the box under its LayoutBox is what lets number() and setNumber() find it; a value
  // never passed here would leave a null pointer in numbers_.
  auto numberBox = [this](LayoutBox box, const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFixedWidth(NumberWidth);
    numbers_[static_cast<int>(box)] = edit;
    return edit;
  };

  auto* frame1 = new QGroupBox(fromUtf8("余白(ミリ単位)"), this);
  frame1->setObjectName("Frame1");
  auto* margins = new QGridLayout(frame1);
  struct MarginRow {
    LayoutBox box;
    const char* name;
    std::string_view caption;
    int row, column;
  };
  // Each column is the label's, with the box one to its right: Top has its label in column 2 and
  // its box in column 3. The order of the rows is also the Tab order, as Qt follows creation order
  // by default.
  for (const MarginRow& m : {MarginRow{LayoutBox::Left, "MarginLeft", "左(&L):", 0, 0},
                             MarginRow{LayoutBox::Top, "MarginTop", "上(&T):", 0, 2},
                             MarginRow{LayoutBox::Right, "MarginRight", "右(&R):", 1, 0},
                             MarginRow{LayoutBox::Bottom, "MarginBottom", "下(&B):", 1, 2},
                             MarginRow{LayoutBox::Gutter, "GutterBox", "とじしろ(&G):", 2, 0}}) {
    QLineEdit* edit = numberBox(m.box, m.name, frame1);
    margins->addWidget(labelFor(m.caption, edit, frame1), m.row, m.column, Qt::AlignRight);
    margins->addWidget(edit, m.row, m.column + 1);
  }

  auto* spacing = new QGridLayout;
  int spacingRow = 0;
  for (auto [box, name, caption] : {std::tuple{LayoutBox::LineSpace, "LineSpaceBox", "行間(&S):"},
                                    std::tuple{LayoutBox::ParagraphSpace, "ParagraphBox", "段落間(&A):"}}) {
    QLineEdit* edit = numberBox(box, name, this);
    spacing->addWidget(labelFor(caption, edit, this), spacingRow, 0, Qt::AlignRight);
    spacing->addWidget(edit, spacingRow, 1);
    spacing->addWidget(new QLabel(fromUtf8("行"), this), spacingRow, 2);
    ++spacingRow;
  }
  // spacingRow is 2 by now, an empty row that takes the spare height and keeps the two rows above
  // together at the top.
  spacing->setRowStretch(spacingRow, 1);

  auto* frame2 = new QGroupBox(fromUtf8("ヘッダーとフッター"), this);
  frame2->setObjectName("Frame2");
  auto* partsGrid = new QGridLayout(frame2);
  struct PartRow {
    LayoutPart part;
    std::string_view caption, name;  // the box's label; the part's name for its font and underline
  };
  // The part's value serves as array index, grid row and name suffix, so Header has to be 0 and
  // Footer 1.
  for (auto [part, caption, name] : {PartRow{LayoutPart::Header, "ヘッダー(&H):", "ヘッダー"},
                                     PartRow{LayoutPart::Footer, "フッター(&F):", "フッター"}}) {
    const int i = static_cast<int>(part);
    auto* box = new platform::qt::ByteTextBox(frame2);
    box->setObjectName(part == LayoutPart::Header ? "HeaderText" : "FooterText");
    box->setSingleLine(true);
    box->setKeyHandler(&keys);
    box->setFixedWidth(PartWidth);
    parts_[i] = box;
    fontButtons_[i] = commandButton(i == 0 ? "FontButton0" : "FontButton1", "フォント", frame2);
    underlines_[i] = new QCheckBox(fromUtf8("下線"), frame2);
    underlines_[i]->setObjectName(i == 0 ? "ckUnderline0" : "ckUnderline1");
    // Both rows have a "フォント" and a "下線": heard alone, each says whose it is.
    fontButtons_[i]->setAccessibleName(fromUtf8(name) + fromUtf8("のフォント"));
    underlines_[i]->setAccessibleName(fromUtf8(name) + fromUtf8("の下線"));
    partsGrid->addWidget(labelFor(caption, box, frame2), i, 0, Qt::AlignRight);
    partsGrid->addWidget(box, i, 1);
    partsGrid->addWidget(fontButtons_[i], i, 2);
    partsGrid->addWidget(underlines_[i], i, 3);
    connect(fontButtons_[i], &QPushButton::clicked, this, [this, part] { events_.fontClicked(part); });
    // clicked comes from the user's click, not from setChecked(), so setUnderlineChecked() raises
    // no event. The event names no part; the current states are read through underlineChecked().
    connect(underlines_[i], &QCheckBox::clicked, this, [this] { events_.underlineClicked(); });
  }

  ok_ = commandButton("OkButton", "OK", this);
  ok_->setDefault(true);  // Enter in any box is OK
  cancel_ = commandButton("CancelButton", "キャンセル", this);
  preview_ = commandButton("PreviewButton", "プレビュー(&P)", this);
  help_ = commandButton("HelpButton", "ヘルプ(&E)", this);
  // Only reports the click instead of accepting, so the dialog stays open until the receiver calls
  // closeDialog().
  connect(ok_, &QPushButton::clicked, this, [this] { events_.okClicked(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { events_.cancelClicked(); });
  connect(preview_, &QPushButton::clicked, this, [this] { events_.previewClicked(); });
  connect(help_, &QPushButton::clicked, this, [this] { sendHelpKey(*this); });

  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {ok_, cancel_, preview_, help_}) buttons->addWidget(b);
  buttons->addStretch();

  auto* grid = new QGridLayout(this);
  // Holds the window at the size its contents ask for, so the user cannot resize it.
  grid->setSizeConstraint(QLayout::SetFixedSize);
  grid->addWidget(frame1, 0, 0);
  grid->addLayout(spacing, 0, 1);
  grid->addLayout(buttons, 0, 2, 2, 1);
  grid->addWidget(frame2, 1, 0, 1, 2);
}

// Returns the text as typed, possibly empty or not a number, because the box has no validator;
// parsing is left to the caller.
std::string PageLayoutDialog::number(LayoutBox box) const { return numberBox(box)->text().toStdString(); }

void PageLayoutDialog::setNumber(LayoutBox box, const std::string& text) {
  numberBox(box)->setText(QString::fromStdString(text));
}

// The reference is to the dialog's own box, so it must not be kept after the dialog is gone.
platform::TextBox& PageLayoutDialog::partText(LayoutPart part) { return *partBox(part); }

platform::ControlFont PageLayoutDialog::partFont(LayoutPart part) const { return partBox(part)->boxFont(); }

void PageLayoutDialog::setPartFont(LayoutPart part, const platform::ControlFont& font) {
  partBox(part)->setBoxFont(font);
}

bool PageLayoutDialog::underlineChecked(LayoutPart part) const { return underlineBox(part)->isChecked(); }

void PageLayoutDialog::setUnderlineChecked(LayoutPart part, bool checked) { underlineBox(part)->setChecked(checked); }

// The size is settled first because centring depends on it. exec() returns only once the dialog is
// closed, so the events arrive while this call is still running.
void PageLayoutDialog::showModal() {
  adjustSize();
  if (QWidget* owner = parentWidget()) centerOver(*this, *owner->window());
  exec();
}

void PageLayoutDialog::focusOkButton() { ok_->setFocus(Qt::OtherFocusReason); }

// QDialog calls this for Esc and the close box. The base version is left out so that the dialog
// stays open until closeDialog(), whose done() does not come back through here.
void PageLayoutDialog::reject() { events_.cancelClicked(); }

}  // namespace koraven::app
