// The tool bar's pictures drawn at build time are the ones the drawing code gives now.
#include "app/tool_bar_pictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <string>

#include "app/tool_bar_art.h"
#include "app/tool_bar_pictures_data.h"
#include "program/command_table.h"

namespace koraven::app {
namespace {

QImage pixelsOf(const QPixmap& picture) { return picture.toImage().convertToFormat(QImage::Format_RGB32); }

// Every picture a button shows at first, at one device pixel to a pixel, is taken from the build
// (the table has it) and looks exactly as drawn; the pressed faces and other scales are drawn.
TEST(ToolBarPictures, TheBuildsPicturesAreTheDrawnOnes) {
  const auto table = prebuiltToolBarPictures();
  const auto hasKey = [&](const std::string& key) {
    return std::any_of(table.begin(), table.end(), [&](const PrebuiltPicture& p) { return p.key == key; });
  };
  for (const program::ToolButtonSpec& spec : program::toolButtonTable()) {
    SCOPED_TRACE(std::string(spec.name));
    const QSize size(spec.width, spec.height);
    const std::string name(spec.name);
    for (const qreal ratio : {1.0, 2.0}) {
      SCOPED_TRACE(ratio);
      if (spec.look == program::PressLook::None) {
        for (const bool thai : {true, false}) {
          EXPECT_TRUE(hasKey(name + (thai ? ":thai" : ":english")));
          const QPixmap shown = toolBarLanguageSign(spec.name, thai, ratio);
          EXPECT_EQ(shown.devicePixelRatio(), ratio);
          EXPECT_EQ(pixelsOf(shown), pixelsOf(languageSignPicture(thai, ratio)));
        }
        continue;
      }
      EXPECT_TRUE(hasKey(name + ":up"));
      for (const bool pressed : {false, true}) {
        const QPixmap shown = toolBarButtonPicture(spec.name, size, pressed, ratio);
        EXPECT_EQ(shown.devicePixelRatio(), ratio);
        EXPECT_EQ(pixelsOf(shown), pixelsOf(buttonPicture(spec.name, size, pressed, ratio)));
      }
    }
  }
  // The table's own pixels are the drawing's.
  for (const PrebuiltPicture& p : table) {
    SCOPED_TRACE(std::string(p.key));
    const QImage image(reinterpret_cast<const uchar*>(p.argb), p.width, p.height, p.width * 4,
                       QImage::Format_ARGB32_Premultiplied);
    const std::string key(p.key), name = key.substr(0, key.find(':')), state = key.substr(key.find(':') + 1);
    const QPixmap drawn = state == "up" ? buttonPicture(name, QSize(p.width, p.height), false)
                                        : languageSignPicture(state == "thai");
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), pixelsOf(drawn));
  }
  // A size the build did not draw is drawn now.
  const QPixmap wider = toolBarButtonPicture("NewButton", QSize(40, 22), false, 1);
  EXPECT_EQ(wider.size(), QSize(40, 22));
  EXPECT_EQ(pixelsOf(wider), pixelsOf(buttonPicture("NewButton", QSize(40, 22), false, 1)));
}

}  // namespace
}  // namespace koraven::app
