// The options dialog: keyboard type, Thai/English switch, text transfer, printing and display options.
#include "app/environment_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/center_over.h"
#include "app/send_help_key.h"
#include "app/utf8_text.h"

namespace koraven::app {
namespace {

// Builds the options dialog's controls in the constructor and copies a whole set of options
// between them and options::EnvironmentValues. Clicks on OK, Cancel and the transfer modes are
// only reported to events_, which answers through the window's methods. setListItems has to come
// before setValues, because a combo box can select only an entry it already holds. showModal then
// runs the dialog until closeDialog ends it.
constexpr int EnvironmentHelpTopic = 12;
// The position is the modifier's index throughout: toggleModifiers[1] and pasteModifiers[1] in the
// option values both mean Ctrl.
constexpr std::array<const char*, 3> ModifierCaptions{"Shift", "Ctrl", "Alt"};

QPushButton* commandButton(const char* name, std::string_view caption, QWidget* parent) {
  auto* button = new QPushButton(fromUtf8(caption), parent);
  button->setObjectName(name);
  // Push buttons in a dialog are auto-default unless told otherwise, and a focused one would take
  // Enter. With this off, Enter presses OK even while Cancel or Help has the focus.
  button->setAutoDefault(false);
  return button;
}

QCheckBox* checkBox(const QString& name, std::string_view caption, QWidget* parent) {
  auto* box = new QCheckBox(fromUtf8(caption), parent);
  box->setObjectName(name);
  return box;
}

QGroupBox* frame(const char* name, std::string_view caption, QWidget* parent) {
  auto* box = new QGroupBox(fromUtf8(caption), parent);
  box->setObjectName(name);
  return box;
}

// The index of the checked button of three, the first when none is (the dialog always has one).
int checkedIndex(const std::array<QRadioButton*, 3>& buttons) {
  if (buttons[1]->isChecked()) return 1;
  if (buttons[2]->isChecked()) return 2;
  return 0;
}

void checkIndex(const std::array<QRadioButton*, 3>& buttons, int index) {
  // The range is checked before the cast, since -1 as std::size_t would be a huge index; -1 or 3
  // checks button 0. Checking one button is enough, as its exclusive group unchecks the others.
  buttons[static_cast<std::size_t>(index >= 0 && index < 3 ? index : 0)]->setChecked(true);
}

// The three modifier check boxes and the "+" label, before a key list, in one row.
QHBoxLayout* keyRow(std::array<QCheckBox*, 3>& boxes, const std::array<const char*, 3>& names, QLabel* plus,
                    QComboBox* combo, QWidget* parent) {
  // The row has no parent yet; the caller must pass it to setLayout, which takes ownership.
  auto* row = new QHBoxLayout;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    // boxes is the caller's member array, so this is where toggleModifiers_ and pasteModifiers_
    // get their pointers.
    boxes[i] = checkBox(names[i], ModifierCaptions[i], parent);
    row->addWidget(boxes[i]);
  }
  row->addWidget(plus);
  row->addWidget(combo);
  // Tab and the frame's access key go left to right, as the row reads: the list was made first.
  QWidget::setTabOrder(boxes.back(), combo);
  return row;
}

}  // namespace

// events is kept as a reference and must outlive the dialog. The controls are owned by the dialog
// or its frames through Qt's parent links and are deleted with it.
EnvironmentDialog::EnvironmentDialog(QWidget* owner, options::EnvironmentEvents& events)
    : QDialog(owner), events_(events) {
  setObjectName("EnvironmentDialog");
  setWindowTitle(fromUtf8("環境設定"));
  // CustomizeWindowHint drops the default decorations, leaving just the title and close box named
  // here.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // HelpKeyFilter::currentTopic reads this property from the active window, so F1 in this dialog
  // asks for topic 12.
  setProperty("helpContext", EnvironmentHelpTopic);

  auto* frame3 = frame("Frame3", "キーボードの種類(&K)", this);
  auto* keyboards = new QHBoxLayout(frame3);
  auto* keyboardGroup = new QButtonGroup(this);
  const std::array<const char*, 3> keyboardCaptions{"DOS/V 101", "DOS/V 106", "NEC PC-9801"};
  for (int i = 0; i < 3; ++i) {
    keyboards_[i] = new QRadioButton(keyboardCaptions[i], frame3);
    keyboards_[i]->setObjectName(QString("opKbd%1").arg(i));
    keyboardGroup->addButton(keyboards_[i], i);
    keyboards->addWidget(keyboards_[i]);
  }

  auto* frame1 = frame("Frame1", "タイ語/英語の切替(&C)", this);
  auto* label1 = new QLabel("+", frame1);
  label1->setObjectName("Label1");
  keyCombo_ = new QComboBox(frame1);
  keyCombo_->setObjectName("KeyCombo");
  frame1->setLayout(keyRow(toggleModifiers_, {"ShiftCheck", "CtrlCheck", "AltCheck"}, label1, keyCombo_, frame1));

  auto* frame4 = frame("Frame4", "テキスト転送(&T)", this);
  auto* transfer = new QGridLayout(frame4);
  auto* modeGroup = new QButtonGroup(this);
  const std::array<std::string_view, 3> modeCaptions{"しない", "キーストロークとして", "クリップボード経由"};
  for (int i = 0; i < 3; ++i) {
    transferModes_[i] = new QRadioButton(fromUtf8(modeCaptions[i]), frame4);
    transferModes_[i]->setObjectName(QString("opTransferMode%1").arg(i));
    modeGroup->addButton(transferModes_[i], i);
    transfer->addWidget(transferModes_[i], i, 0);
    // clicked comes from the user's action, not from setChecked, so setValues does not raise
    // transferModeClicked. After loading values, the enabled state has to be set separately
    // through setTransferControlsEnabled.
    connect(transferModes_[i], &QRadioButton::clicked, this, [this] { events_.transferModeClicked(); });
  }
  autoTransfer_ = checkBox("AutoTransferCheck", "自動テキスト転送(&A)", frame4);
  eraseOriginal_ = checkBox("EraseOriginalCheck", "転送した文字を消去(&D)", frame4);
  transfer->addWidget(autoTransfer_, 0, 1);
  transfer->addWidget(eraseOriginal_, 1, 1);
  pasteFrame_ = frame("frDestPasteKey", "転送先の貼り付け(&P)", frame4);
  // A frame inside a frame would be named by the outer one's caption; its key list and boxes
  // are labelled by this frame.
  pasteFrame_->setAccessibleName(pasteFrame_->title().remove(QLatin1Char('&')));
  pastePlus_ = new QLabel("+", pasteFrame_);
  pastePlus_->setObjectName("lbPlus");
  pasteCombo_ = new QComboBox(pasteFrame_);
  pasteCombo_->setObjectName("PasteCombo");
  pasteFrame_->setLayout(
      keyRow(pasteModifiers_, {"ckPasteShift0", "ckPasteShift1", "ckPasteShift2"}, pastePlus_, pasteCombo_, pasteFrame_));
  // The modes fill rows 0 to 2, so the paste frame goes in row 3, one row high and across both
  // columns.
  transfer->addWidget(pasteFrame_, 3, 0, 1, 2);

  wordWrap_ = checkBox("WordWrapCheck", "印刷時のタイ語禁則処理(&W)", this);
  auto* frame2 = frame("Frame2", "タイ語 TrueType ﾌｫﾝﾄｾｯﾄ", this);
  thaiTrueType_ = checkBox("UseThaiTrueTypeCheck", "使用する(&U)", frame2);
  (new QVBoxLayout(frame2))->addWidget(thaiTrueType_);
  redrawAlways_ = checkBox("ckRedrawAlways", "常に編集画面の再描画を行う(&R)", this);

  ok_ = commandButton("OkButton", "OK", this);
  ok_->setDefault(true);
  cancel_ = commandButton("CancelButton", "キャンセル", this);
  help_ = commandButton("HelpButton", "ヘルプ(&H)", this);
  connect(ok_, &QPushButton::clicked, this, [this] { events_.okClicked(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { events_.cancelClicked(); });
  connect(help_, &QPushButton::clicked, this, [this] { sendHelpKey(*this); });
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {ok_, cancel_, help_}) buttons->addWidget(b);
  buttons->addStretch();

  auto* grid = new QGridLayout(this);
  // The layout holds the dialog at its size hint, so the user cannot resize it.
  grid->setSizeConstraint(QLayout::SetFixedSize);
  grid->addWidget(frame3, 0, 0);
  grid->addWidget(frame1, 1, 0);
  grid->addWidget(frame4, 2, 0);
  grid->addWidget(wordWrap_, 3, 0);
  grid->addWidget(frame2, 4, 0);
  grid->addWidget(redrawAlways_, 5, 0);
  // The button column spans rows 0 to 5, level with the six rows on the left; another row there
  // needs a larger span.
  grid->addLayout(buttons, 0, 1, 6, 1);
}

void EnvironmentDialog::setListItems(const std::vector<std::string>& toggleKeys,
                                     const std::vector<std::string>& pasteKeys) {
  for (auto [combo, items] : {std::pair{keyCombo_, &toggleKeys}, std::pair{pasteCombo_, &pasteKeys}}) {
    // Clearing loses the selection, and the first item added to an empty list becomes current.
    // Refilling after setValues would therefore fall back to index 0.
    combo->clear();
    for (const std::string& item : *items) combo->addItem(QString::fromStdString(item));
  }
}

options::EnvironmentValues EnvironmentDialog::values() const {
  options::EnvironmentValues v;
  v.keyboardType = checkedIndex(keyboards_);
  for (std::size_t i = 0; i < 3; ++i) {
    v.toggleModifiers[i] = toggleModifiers_[i]->isChecked();
    v.pasteModifiers[i] = pasteModifiers_[i]->isChecked();
  }
  // Keys are stored as list positions, so the order given to setListItems gives the number its
  // meaning; an empty list yields -1.
  v.toggleKey = keyCombo_->currentIndex();
  v.transferMode = checkedIndex(transferModes_);
  v.autoTransfer = autoTransfer_->isChecked();
  v.eraseOriginal = eraseOriginal_->isChecked();
  v.pasteKey = pasteCombo_->currentIndex();
  v.thaiWordWrap = wordWrap_->isChecked();
  v.useThaiTrueType = thaiTrueType_->isChecked();
  v.redrawAlways = redrawAlways_->isChecked();
  return v;
}

void EnvironmentDialog::setValues(const options::EnvironmentValues& v) {
  checkIndex(keyboards_, v.keyboardType);
  for (std::size_t i = 0; i < 3; ++i) {
    toggleModifiers_[i]->setChecked(v.toggleModifiers[i]);
    pasteModifiers_[i]->setChecked(v.pasteModifiers[i]);
  }
  // Unlike checkIndex, this has no fallback to the first entry: index 9 in a list of five leaves
  // nothing selected, and values() then returns -1.
  keyCombo_->setCurrentIndex(v.toggleKey);
  checkIndex(transferModes_, v.transferMode);
  autoTransfer_->setChecked(v.autoTransfer);
  eraseOriginal_->setChecked(v.eraseOriginal);
  pasteCombo_->setCurrentIndex(v.pasteKey);
  wordWrap_->setChecked(v.thaiWordWrap);
  thaiTrueType_->setChecked(v.useThaiTrueType);
  redrawAlways_->setChecked(v.redrawAlways);
}

void EnvironmentDialog::setTransferControlsEnabled(const options::TransferControls& enabled) {
  // A child disabled by its own setEnabled(false) stays disabled when its frame is enabled again,
  // so the frame and each control inside it are always set together, in both directions.
  pasteFrame_->setEnabled(enabled.pasteKey);
  for (QWidget* w : {static_cast<QWidget*>(pastePlus_), static_cast<QWidget*>(pasteCombo_)})
    w->setEnabled(enabled.pasteKey);
  for (QCheckBox* box : pasteModifiers_) box->setEnabled(enabled.pasteKey);
  autoTransfer_->setEnabled(enabled.transferChecks);
  eraseOriginal_->setEnabled(enabled.transferChecks);
}

void EnvironmentDialog::showModal() {
  // The size must be settled before centering, which depends on it.
  adjustSize();
  if (QWidget* owner = parentWidget()) centerOver(*this, *owner->window());
  exec();
}

// QDialog::reject is deliberately not called, so Esc alone closes nothing. closeDialog uses done()
// rather than reject(), so events_ can close the dialog from cancelClicked without coming back
// here.
void EnvironmentDialog::reject() { events_.cancelClicked(); }

}  // namespace koraven::app
