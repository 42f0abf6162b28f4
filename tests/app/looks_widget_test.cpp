// What the user sees of the window's details: a readable About box, a disabled button that looks
// disabled, and the caption of a file whose name begins with a parenthesis.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/other_dialog.h"
#include "app/picture_button.h"
#include "app/tool_bar_art.h"
#include "app_fixture.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace koraven::app {
namespace {

using test::StartedEditor;

// Judges what the user sees by grabbing widgets into images and examining the pixels, next to
// checks of captions and texts. luminance feeds textContrast, which the About box test uses to
// decide whether the text is readable; colouredPixels tells a greyed button from a coloured one.
// Most tests start an editor of their own, so no state passes between them; the greyed-picture
// test works on a drawn pixmap without a window.
double luminance(QColor c) {
  // Undoes the display's gamma so that the weighted sum is proportional to light: a channel of 128
  // gives about 0.216, not 0.5. The weights add up to 1, so black is 0 and white is 1.
  const auto channel = [](double v) {
    v /= 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The contrast of the darkest pixel of the picture against its most common (background) colour.
double textContrast(const QImage& image) {
  std::map<QRgb, int> counts;
  // Starts at white so that any darker pixel replaces it.
  QColor darkest = Qt::white;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      ++counts[c.rgb()];
      if (luminance(c) < luminance(darkest)) darkest = c;
    }
  }
  const QColor background(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                            return a.second < b.second;
                          })->first);
  const double light = luminance(background), dark = luminance(darkest);
  // The 0.05 keeps the divisor above zero for black. Black on white gives 1.05 / 0.05 = 21, a
  // picture of a single colour gives 1.
  return (std::max(light, dark) + 0.05) / (std::min(light, dark) + 0.05);
}

TEST(WindowLooks, AboutBoxTextReadsAsNormalTextAndCannotBeEdited) {
  StartedEditor editor;
  bool seen = false;
  // Queued before the command because the dialog is modal: the callback runs in the dialog's own
  // event loop while runCommand is still waiting.
  QTimer::singleShot(50, [&] {
    auto* about = qobject_cast<OtherDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(about, nullptr);
    seen = true;
    QPlainTextEdit* text = about->text1();
    const QPalette& palette = text->palette();
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Text), about->palette().color(QPalette::Active, QPalette::WindowText));
    // What is drawn: dark text on the dialog's background, at least the 4.5:1 of readable text.
    EXPECT_GE(textContrast(text->grab().toImage()), 4.5);
    QTest::keyClicks(text, "x");
    EXPECT_EQ(text->toPlainText(), "Koraven\n\nVersion 1.02");
    // Ends the modal loop; without this click runCommand would not return.
    QTest::mouseClick(about->okButton(), Qt::LeftButton);
  });
  editor.window().runCommand(program::Command::HelpAbout);
  EXPECT_TRUE(seen);
}

// Colours of a picture other than the greys of a button face, its light and shadow and black.
int colouredPixels(const QImage& image) {
  int coloured = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // A pixel is grey exactly when its three channels are equal; the comparison adds 0 or 1.
      coloured += c.red() != c.green() || c.green() != c.blue();
    }
  return coloured;
}

TEST(WindowLooks, DisabledTransferButtonIsGreyed) {
  for (const char* mode : {"0", "2"}) {
    SCOPED_TRACE(mode);
    std::string ini = test::QuietIni;
    const std::string from = "TransferMode=2";
    ini.replace(ini.find(from), from.size(), std::string("TransferMode=") + mode);
    StartedEditor editor(ini);
    PictureButton* button = editor.window().button(program::ToolButton::TransferButton);
    const QImage shown = button->grab().toImage();
    // Images of different formats compare unequal, so the picture takes the format of the grab
    // first.
    const QImage upPicture = button->picture(1).toImage().convertToFormat(shown.format());
    if (std::string(mode) == "0") {
      EXPECT_NE(shown, upPicture) << "a disabled button does not look like an enabled one";
      EXPECT_EQ(colouredPixels(shown), 0);
      EXPECT_EQ(shown, greyedPicture(button->picture(1)).toImage().convertToFormat(shown.format()));
    } else {
      EXPECT_EQ(shown, upPicture);
      EXPECT_GT(colouredPixels(shown), 0);
    }
  }
}

TEST(WindowLooks, GreyedPictureKeepsTheFrameAndEtchesTheGlyph) {
  const QPixmap face = buttonPicture("TransferButton", QSize(25, 22), false);
  const QImage up = face.toImage().convertToFormat(QImage::Format_RGB32);
  const QImage greyed = greyedPicture(face).toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(greyed.size(), up.size());
  int shadow = 0, light = 0;
  for (int y = 0; y < up.height(); ++y) {
    for (int x = 0; x < up.width(); ++x) {
      // The outer two pixels on each side: in this 25 x 22 picture columns 0, 1, 23, 24 and rows
      // 0, 1, 20, 21.
      const bool frame = x < 2 || y < 2 || x >= up.width() - 2 || y >= up.height() - 2;
      if (frame) {
        EXPECT_EQ(greyed.pixel(x, y), up.pixel(x, y)) << x << "," << y;
      }
      shadow += !frame && greyed.pixel(x, y) == qRgb(128, 128, 128);
      light += !frame && greyed.pixel(x, y) == qRgb(255, 255, 255);
    }
  }
  EXPECT_GT(shadow, 10);
  EXPECT_GT(light, 5);
}

TEST(WindowLooks, AFileNamedWithAParenthesisIsCaptionedInCapitals) {
  const koraven::test::TempFolder folder;
  const auto& dir = folder.dir();
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // editor opens it.
  std::ofstream(dir / "(memo).txt", std::ios::binary) << "ok\r\n";
  // Named as a user in that folder names it: the command line's text starts with "(".
  {
    // Must come before the editor starts, since the name it is given is relative to the working
    // folder.
    const koraven::test::ScopedWorkingFolder inFolder(dir);
    StartedEditor editor(test::QuietIni, "(memo).txt");
    EXPECT_EQ(editor.window().windowTitle(), QString::fromUtf8("Koraven - (MEMO).TXT"));
    EXPECT_EQ(editor.edit().text(), "ok\r\n");
    StartedEditor untitled;
    EXPECT_EQ(untitled.window().windowTitle(), QString::fromUtf8("Koraven - (無題)"));
  }
}

}  // namespace
}  // namespace koraven::app
