// On a screen scaled to two device pixels per pixel: the on-screen keyboard and the tool bar are
// drawn for those device pixels, not enlarged from one-pixel pictures.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "app/keyboard_art.h"
#include "app/picture_button.h"
#include "app/tool_bar_art.h"
#include "input/keyboard_keys.h"
#include "keyboard_editor.h"
#include "program/command_table.h"

namespace koraven::app::test {
namespace {

using program::Command;

constexpr int Ratio = 2;

QImage deviceImage(const QPixmap& picture) { return picture.toImage().convertToFormat(QImage::Format_RGB32); }

// The picture enlarged without drawing anything anew: each pixel a Ratio x Ratio block.
QImage enlarged(const QImage& picture) {
  return picture.convertToFormat(QImage::Format_RGB32).scaled(picture.size() * Ratio, Qt::IgnoreAspectRatio,
                                                              Qt::FastTransformation);
}

// Some Ratio x Ratio block of device pixels inside rect holds two colours: detail finer than a pixel.
bool hasFinerDetail(const QImage& image, QRect rect) {
  for (int y = rect.top(); y + Ratio - 1 <= rect.bottom(); y += Ratio)
    for (int x = rect.left(); x + Ratio - 1 <= rect.right(); x += Ratio)
      for (int dy = 0; dy < Ratio; ++dy)
        for (int dx = 0; dx < Ratio; ++dx)
          if (image.pixel(x + dx, y + dy) != image.pixel(x, y)) return true;
  return false;
}

TEST(TwoDevicePixels, TheScreenIsScaled) {
  ASSERT_EQ(qApp->devicePixelRatio(), Ratio) << "run with QT_SCALE_FACTOR=2";
}

// What the keyboard window shows is the keyboard drawn for two device pixels: each key's edge
// on the device pixels of its place in the rows, one pixel (two device pixels) wide, with no
// blend of colours across it, and legends finer than the one-pixel picture's.
TEST(TwoDevicePixels, TheKeyboardIsDrawnForTheScreen) {
  KeyboardEditor editor;
  editor.window().runCommand(Command::OptionKeyboard);
  OnScreenKeyboardWindow* kbd = editor.keyboard();
  ASSERT_NE(kbd, nullptr);
  ASSERT_TRUE(editor.messages.shown.empty());
  const QPixmap picture = kbd->picture()->pixmap();
  EXPECT_EQ(picture.devicePixelRatio(), Ratio);
  EXPECT_EQ(picture.size(), QSize(2 * input::QuarterWidth, 2 * input::QuarterHeight) * Ratio);

  // The window as the screen gets it: the Thai quarter, unshifted.
  const QPixmap shot = kbd->grab();
  ASSERT_EQ(shot.devicePixelRatio(), Ratio);
  const QImage shown = deviceImage(shot);
  const QImage drawing = drawKeyboard(0, Ratio).convertToFormat(QImage::Format_RGB32);
  const QSize quarter = QSize(input::QuarterWidth, input::QuarterHeight) * Ratio;
  EXPECT_EQ(shown.copy(QRect(QPoint(0, 0), quarter)), drawing.copy(QRect(QPoint(input::QuarterWidth * Ratio, 0), quarter)));

  const QRgb background = shown.pixel(0, 0);
  for (const input::KeyboardKey& key : input::keyboardKeys(0)) {
    const input::KeyRect r = input::keyRect(key);
    if (r.left >= input::QuarterWidth) continue;
    SCOPED_TRACE(::testing::Message() << "row " << key.row << " column " << key.firstColumn);
    const int y = (r.top + 1) * Ratio, left = r.left * Ratio;
    const QRgb edge = shown.pixel(left, y);
    EXPECT_NE(edge, background);
    if (r.left > 0) {
      EXPECT_EQ(shown.pixel(left - 1, y), background);
    }
    EXPECT_EQ(shown.pixel(left + Ratio - 1, y), edge);
    EXPECT_NE(shown.pixel(left + Ratio, y), edge);  // the key's face
    EXPECT_EQ(shown.pixel(left + Ratio, (r.top + 1) * Ratio - 1), edge);  // the top edge's second row
  }
  // The d key's legend, ก, has detail no one-pixel picture has.
  for (const input::KeyboardKey& key : input::keyboardKeys(0)) {
    if (key.row != 2 || key.firstColumn != 4) continue;
    const input::KeyRect r = input::keyRect(key);
    const QRect face(QPoint(r.left + 2, r.top + 2) * Ratio, QPoint(r.right - 1, r.bottom - 1) * Ratio);
    EXPECT_TRUE(hasFinerDetail(shown, face));
    const QImage onePixel = drawKeyboard(0, 1).copy(QRect(QPoint(input::QuarterWidth, 0), QSize(input::QuarterWidth, input::QuarterHeight)));
    EXPECT_NE(shown.copy(face), enlarged(onePixel).copy(face));
  }
}

// Clicks at two device pixels per pixel still meet the keys of the rows.
TEST(TwoDevicePixels, KeyboardClicksTypeTheKeysOfTheRows) {
  KeyboardEditor editor;
  editor.window().runCommand(Command::OptionKeyboard);
  editor.click(columnMiddle(2, 4), middleOf(2));  // the d key
  ASSERT_TRUE(editor.textBecomes("\xA1"));
  editor.click(columnMiddle(2, 4), middleOf(2), Qt::ShiftModifier);
  ASSERT_TRUE(editor.textBecomes("\xA1\xAF"));
}

// Each tool-bar picture is drawn for two device pixels: its frame exactly the one-pixel frame
// enlarged (lines on whole device pixels), its glyph where it has slopes and curves finer than
// the enlargement, and the button on the screen shows it as it is.
TEST(TwoDevicePixels, ToolBarPicturesAreDrawnForTheScreen) {
  StartedEditor editor;
  for (const program::ToolButtonSpec& spec : program::toolButtonTable()) {
    SCOPED_TRACE(std::string(spec.name));
    PictureButton* button = editor.window().button(spec.id);
    const QSize size(spec.width, spec.height);
    for (int element : {1, 2}) {
      const QPixmap picture = button->picture(element);
      ASSERT_EQ(picture.devicePixelRatio(), Ratio);
      ASSERT_EQ(picture.size(), size * Ratio);
      const bool sign = spec.look == program::PressLook::None;
      const QImage onePixel = deviceImage(sign ? languageSignPicture(element == 1)
                                               : buttonPicture(spec.name, size, element == 2));
      const QImage drawn = deviceImage(picture), big = enlarged(onePixel);
      // The frame's outer line all round (a wide button's glyph reaches into its inner line).
      const QRect inside(QPoint(1, 1) * Ratio, (QPoint(size.width(), size.height()) - QPoint(1, 1)) * Ratio - QPoint(1, 1));
      for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
          if (!inside.contains(x, y)) {
            ASSERT_EQ(drawn.pixel(x, y), big.pixel(x, y)) << "device pixel " << x << "," << y;
          }
        }
      }
    }
  }
  for (auto id : {program::ToolButton::LangSign, program::ToolButton::UndoButton, program::ToolButton::CutButton,
                  program::ToolButton::SearchButton, program::ToolButton::ReplaceButton}) {
    const program::ToolButtonSpec& spec = program::toolButtonSpec(id);
    SCOPED_TRACE(std::string(spec.name));
    const QImage drawn = deviceImage(editor.window().button(id)->picture(1));
    EXPECT_TRUE(hasFinerDetail(drawn, drawn.rect()));
  }
  PictureButton* save = editor.window().button(program::ToolButton::SaveButton);
  EXPECT_EQ(deviceImage(save->grab()), deviceImage(save->picture(1)));
}

}  // namespace
}  // namespace koraven::app::test
