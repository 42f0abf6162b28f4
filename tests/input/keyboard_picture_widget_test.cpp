// The keyboard pictures made at build time: four 345 x 100 quarters whose keys stand where the clicks meet them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>

#include "input/on_screen_keys.h"

namespace koraven::input {
namespace {

// The pictures stand beside the program, one folder above the tests.
QString picturePath(int type) {
  return QCoreApplication::applicationDirPath() + "/../" + QString::fromLatin1(keyboardFilePrefix(type).data(), 3) +
         "KBD.BMP";
}

QImage picture(int type) {
  QImageReader reader(picturePath(type), "BMP");
  return reader.read();
}

// A pixel of the background around the keys, read at the picture's top-left corner.
bool isBackground(const QImage& image, QPoint quarter, int x, int y) {
  return image.pixel(quarter + QPoint(x, y)) == image.pixel(quarter);
}

TEST(KeyboardPicture, EachTypeHasFourQuartersOfTheKeyboardSize) {
  for (int type = 0; type < 3; ++type) {
    const QImage image = picture(type);
    ASSERT_FALSE(image.isNull()) << picturePath(type).toStdString();
    EXPECT_EQ(image.size(), QSize(2 * QuarterWidth, 2 * QuarterHeight));
    // Latin and Thai legends, unshifted and shifted: four different pictures.
    const QImage q00 = image.copy(0, 0, QuarterWidth, QuarterHeight);
    const QImage q10 = image.copy(QuarterWidth, 0, QuarterWidth, QuarterHeight);
    const QImage q01 = image.copy(0, QuarterHeight, QuarterWidth, QuarterHeight);
    const QImage q11 = image.copy(QuarterWidth, QuarterHeight, QuarterWidth, QuarterHeight);
    EXPECT_NE(q00, q10);
    EXPECT_NE(q00, q01);
    EXPECT_NE(q10, q11);
    EXPECT_NE(q01, q11);
  }
}

// Along the top and bottom rows of every band, each key's face runs over its cells and stops
// one pixel before the column where the click table starts the next key; between the bands
// and left of the first column there is no key.
TEST(KeyboardPicture, KeysStandInTheBandsAndColumnsOfTheClickTable) {
  for (int type = 0; type < 3; ++type) {
    const QImage image = picture(type);
    ASSERT_FALSE(image.isNull());
    for (QPoint quarter : {QPoint(0, 0), QPoint(QuarterWidth, 0), QPoint(0, QuarterHeight),
                           QPoint(QuarterWidth, QuarterHeight)}) {
      for (int row = 0; row < KeyboardRows; ++row) {
        SCOPED_TRACE(::testing::Message() << "type " << type << " quarter " << quarter.x() << "," << quarter.y()
                                          << " row " << row);
        const std::string_view plain = keyRow(type, row, false), shift = keyRow(type, row, true);
        const KeyBand band = KeyBands[row];
        // Just inside the outline: the first pixel row under the key's top edge.
        const int inside = band.top + 1;
        for (int x = 0; x < RowStart[row]; ++x) EXPECT_TRUE(isBackground(image, quarter, x, inside)) << x;
        for (int column = 1; column <= KeyCells; ++column) {
          const int left = RowStart[row] + (column - 1) * KeyPitch;
          if (left >= QuarterWidth) break;
          const auto i = static_cast<std::size_t>(column - 1);
          const bool lastOfKey = column == KeyCells || plain[i + 1] != plain[i] || shift[i + 1] != shift[i];
          const int end = std::min(left + KeyPitch - 1, QuarterWidth - 1);
          for (int x = left + 1; x < end; ++x)
            EXPECT_FALSE(isBackground(image, quarter, x, inside)) << "column " << column << " x " << x;
          if (end == left + KeyPitch - 1) {
            EXPECT_EQ(isBackground(image, quarter, end, inside), lastOfKey) << "column " << column << " x " << end;
            EXPECT_EQ(isBackground(image, quarter, end, band.bottom - 1), lastOfKey) << "column " << column;
          }
          // Above and below the band: no key.
          EXPECT_TRUE(isBackground(image, quarter, left + 5, band.top - 1)) << column;
          EXPECT_TRUE(isBackground(image, quarter, left + 5, band.bottom + 1)) << column;
        }
      }
    }
  }
}

}  // namespace
}  // namespace koraven::input
