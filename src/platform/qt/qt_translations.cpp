// Loads Qt's Japanese catalogue from Qt's translations folder.
#include "platform/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtGlobal>

namespace koraven::platform::qt {

// Loads the catalogue into a translator and installs it on app, or warns and deletes the
// translator when loading fails.
void installJapaneseTranslations(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!translator->load(QStringLiteral("qtbase_ja"), folder)) {
    qWarning("Koraven: qtbase_ja not found in %s (package qt6-translations-l10n)", qPrintable(folder));
    delete translator;
    return;
  }
  // app does not take ownership here; the parent given at construction frees the translator.
  app.installTranslator(translator);
}

}  // namespace koraven::platform::qt
