// Font lists with "@" companions for the Far-East families.
#include "platform/qt/qt_font_catalog.h"

#include <QFontDatabase>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <array>

namespace koraven::platform::qt {

namespace {

constexpr std::array kFarEastSystems = {QFontDatabase::Japanese, QFontDatabase::SimplifiedChinese,
                                        QFontDatabase::TraditionalChinese, QFontDatabase::Korean};

// One of the four systems is enough, so a family that writes only Korean counts too.
bool writesFarEast(const QString& family) {
  const auto systems = QFontDatabase::writingSystems(family);
  return std::any_of(kFarEastSystems.begin(), kFarEastSystems.end(),
                     [&](auto system) { return systems.contains(system); });
}

}  // namespace

std::vector<std::string> QtFontCatalog::screenFonts() {
  std::vector<std::string> names;
  for (const QString& family : QFontDatabase::families()) {
    names.push_back(family.toStdString());
    if (writesFarEast(family)) names.push_back("@" + family.toStdString());
  }
  return names;
}

// Answers yes or no, never "unknown". The name must match an installed family exactly, case
// included, and only then are its writing systems looked up.
std::optional<bool> QtFontCatalog::knowsFarEastCompanion(const std::string& face) {
  const QString family = QString::fromStdString(face);
  return QFontDatabase::families().contains(family) && writesFarEast(family);
}

// A name of nothing but spaces and tabs counts as empty.
bool QtFontCatalog::acceptsFace(const std::string& face) {
  return face.find_first_not_of(" \t") != std::string::npos;
}

// Any script other than Thai is looked up as Japanese, so Chinese or Korean fonts alone do not
// give a yes for it.
bool QtFontCatalog::hasFaceFor(Script script) {
  return !QFontDatabase::families(script == Script::Thai ? QFontDatabase::Thai : QFontDatabase::Japanese).isEmpty();
}

}  // namespace koraven::platform::qt
