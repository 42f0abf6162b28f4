// A started editor whose on-screen keyboard has the built pictures and types into the edit box.
#pragma once

#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <string>

#include "app/on_screen_keyboard_window.h"
#include "app_fixture.h"
#include "input/on_screen_keys.h"
#include "support/wait_deadline.h"

namespace koraven::app::test {

// The keyboard pictures stand beside the program, one folder above the tests.
inline std::string builtProgramDir() { return (QCoreApplication::applicationDirPath() + "/..").toStdString(); }

struct KeyboardEditor : StartedEditor {
  explicit KeyboardEditor(std::string ini = QuietIni)
      : StartedEditor(std::move(ini), "", 0, Keys::Delivered, builtProgramDir()) {}
  OnScreenKeyboardWindow* keyboard() {
    return window().findChild<OnScreenKeyboardWindow*>("OnScreenKbd");
  }
  // A click at (x, y) of the keyboard's client area, on the picture wherever it stands.
  void click(int x, int y, Qt::KeyboardModifiers mods = {}) {
    QLabel* image = keyboard()->picture();
    QTest::mouseClick(image, Qt::LeftButton, mods, QPoint(x, y) - image->pos());
  }
  // The text typed before the new document's closing line break.
  bool textBecomes(const std::string& bytes) {
    return QTest::qWaitFor([&] { return edit().text() == bytes + "\r\n"; }, koraven::test::waitDeadlineMs());
  }
};

inline int middleOf(int row) { return (input::KeyBands[row].top + input::KeyBands[row].bottom) / 2; }
inline int columnMiddle(int row, int column) { return input::RowStart[row] + (column - 1) * input::KeyPitch + 11; }

}  // namespace koraven::app::test
