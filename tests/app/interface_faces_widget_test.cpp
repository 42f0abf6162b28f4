// The caption face draws the main window's menu bar exactly as the full interface face does, and
// only the main window keeps it.
#include "app/interface_faces.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRawFont>
#include <memory>

#include "app/utf8_text.h"
#include "platform/qt/qt_translations.h"
#include "program/command_table.h"

namespace koraven::app {
namespace {

QImage pixelsOf(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

void addMenuTable(QMenuBar& bar) {
  for (const program::MenuSpec& spec : program::menuTable()) bar.addMenu(fromUtf8(spec.caption));
}

TEST(CaptionFace, HoldsEveryCaptionAndDrawsTheMenuBarAsTheFullFace) {
  platform::qt::installJapaneseTranslations(*qApp);
  const InterfaceFaces faces = interfaceFaces(QApplication::font());
  ASSERT_EQ(QFontInfo(faces.captions).family(), QLatin1String(CaptionFamily));
  ASSERT_EQ(QFontInfo(faces.full).family(), QLatin1String(FullInterfaceFamily));
  EXPECT_EQ(faces.captions.pointSizeF(), QApplication::font().pointSizeF());

  // Its own glyphs, not ones another face lends it.
  const QRawFont own = QRawFont::fromFont(faces.captions);
  ASSERT_EQ(own.familyName(), QLatin1String(CaptionFamily));
  const auto expectHeld = [&](const QString& text) {
    for (const char32_t c : text.toUcs4()) EXPECT_TRUE(own.supportsCharacter(c)) << text.toStdString() << " U+" << std::hex << unsigned(c);
  };
  for (const program::MenuSpec& spec : program::menuTable()) expectHeld(fromUtf8(spec.caption));
  for (const program::CommandSpec& item : program::commandTable()) {
    expectHeld(fromUtf8(item.caption));
    // As a menu shows the shortcut, in the words of the translations the program loads.
    expectHeld(QKeySequence(fromUtf8(item.shortcut), QKeySequence::PortableText).toString(QKeySequence::NativeText));
  }

  QMenuBar full, captions;
  addMenuTable(full);
  addMenuTable(captions);
  full.setFont(faces.full);
  captions.setFont(faces.captions);
  for (QMenuBar* bar : {&full, &captions}) bar->resize(900, bar->sizeHint().height());
  EXPECT_EQ(captions.sizeHint(), full.sizeHint());
  EXPECT_EQ(pixelsOf(captions), pixelsOf(full));
}

TEST(CaptionFace, OnlyTheMainWindowKeepsIt) {
  const QFont before = QApplication::font();
  const InterfaceFaces faces = interfaceFaces(before);
  std::unique_ptr<QMainWindow> window;
  QPlainTextEdit* box = nullptr;
  QMenu* menu = nullptr;
  QFont fontWhileBuilt;
  buildMainWindowInCaptionFace(faces, [&]() -> QWidget& {
    window = std::make_unique<QMainWindow>();
    fontWhileBuilt = QApplication::font();
    box = new QPlainTextEdit(window.get());
    window->setCentralWidget(box);
    menu = window->menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    return *window;
  });
  EXPECT_EQ(fontWhileBuilt.family(), QLatin1String(CaptionFamily));
  EXPECT_EQ(QApplication::font().family(), QLatin1String(FullInterfaceFamily));
  window->ensurePolished();
  for (QWidget* part : {static_cast<QWidget*>(window.get()), static_cast<QWidget*>(window->menuBar()), static_cast<QWidget*>(box)}) {
    part->ensurePolished();
    EXPECT_EQ(QFontInfo(part->font()).family(), QLatin1String(CaptionFamily)) << part->metaObject()->className();
  }
  // Its menus show the command table's captions too.
  menu->popup(QPoint(0, 0));
  EXPECT_EQ(QFontInfo(menu->font()).family(), QLatin1String(CaptionFamily));
  menu->hide();
  // Other windows show texts of any kind: a dialog of it, another, a menu made later.
  {
    QDialog own(window.get()), other;
    QMenu later(window.get());
    for (QWidget* shown : {static_cast<QWidget*>(&own), static_cast<QWidget*>(&other), static_cast<QWidget*>(&later)}) {
      shown->ensurePolished();
      EXPECT_EQ(QFontInfo(shown->font()).family(), QLatin1String(FullInterfaceFamily)) << shown->metaObject()->className();
    }
  }
  window.reset();
  QApplication::setFont(before);
}

}  // namespace
}  // namespace koraven::app
