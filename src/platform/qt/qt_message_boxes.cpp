// Windows-numbered message-box flags shown through QMessageBox.
#include "platform/qt/qt_message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <array>
#include <vector>

namespace koraven::platform::qt {

namespace {

using Button = QMessageBox::StandardButton;

struct ButtonSet {
  std::vector<Button> buttons;  // left to right
  Button escape;                // what Esc or closing the box answers
};

// The low four bits pick the set, and a value without a case gets a lone OK. The escape answer
// must be one of the set's own buttons, because showTitled looks it up in the box.
ButtonSet buttonSet(int flags) {
  switch (flags & 0x0F) {
    case 1: return {{QMessageBox::Ok, QMessageBox::Cancel}, QMessageBox::Cancel};
    case 2: return {{QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}, QMessageBox::Abort};
    case 3: return {{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}, QMessageBox::Cancel};
    case 4: return {{QMessageBox::Yes, QMessageBox::No}, QMessageBox::No};
    case 5: return {{QMessageBox::Retry, QMessageBox::Cancel}, QMessageBox::Cancel};
    default: return {{QMessageBox::Ok}, QMessageBox::Ok};
  }
}

// The four bits are compared as one number, not tested singly: 48 is 16 + 32 but means its own
// icon. With flags 36, 36 & 0xF0 is 32, a question, and 36 & 0x0F is 4, Yes/No.
QMessageBox::Icon icon(int flags) {
  switch (flags & 0xF0) {
    case 16: return QMessageBox::Critical;
    case 32: return QMessageBox::Question;
    case 48: return QMessageBox::Warning;
    case 64: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// Callers compare against the Windows numbers, so Qt's own button values must not leak out; 3, 4
// and 5 are Windows' IDABORT, IDRETRY and IDIGNORE.
int resultId(Button button) {
  switch (button) {
    case QMessageBox::Ok: return mb::IdOk;
    case QMessageBox::Cancel: return mb::IdCancel;
    case QMessageBox::Abort: return 3;
    case QMessageBox::Retry: return 4;
    case QMessageBox::Ignore: return 5;
    case QMessageBox::Yes: return mb::IdYes;
    case QMessageBox::No: return mb::IdNo;
    default: return mb::IdCancel;
  }
}

}  // namespace

int QtMessageBoxes::show(std::string_view text, int flags) { return showTitled(text, flags, "Koraven"); }

int QtMessageBoxes::showTitled(std::string_view text, int flags, std::string_view title) {
  QMessageBox box(icon(flags), QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())),
                  QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                  QMessageBox::NoButton, QApplication::activeWindow());
  const ButtonSet set = buttonSet(flags);
  // Kept in the order of the set, so that the default's index can pick from it; the box owns the
  // buttons.
  std::vector<QPushButton*> pushButtons;
  for (Button b : set.buttons) pushButtons.push_back(box.addButton(b));
  const std::size_t defaultIndex = static_cast<std::size_t>((flags >> 8) & 0x0F);
  // An index past the last button falls back to the first: 0x204 asks for the third button of
  // Yes/No, so Yes becomes the default.
  box.setDefaultButton(pushButtons[defaultIndex < pushButtons.size() ? defaultIndex : 0]);
  box.setEscapeButton(box.button(set.escape));
  box.exec();
  // With no clicked button this is NoButton, which is answered as Esc would be.
  const Button pressed = box.standardButton(box.clickedButton());
  return resultId(pressed == QMessageBox::NoButton ? set.escape : pressed);
}

}  // namespace koraven::platform::qt
