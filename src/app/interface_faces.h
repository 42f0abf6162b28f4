// The faces of the program's own texts. The Japanese interface face holds 65,535 glyphs: opening
// it costs megabytes and millions of instructions. The main window and its menus show only the
// captions of the command table, so they draw them in the caption face, cut from the same face at
// build time with only the glyphs of those captions (same outlines, hints and metrics, so the
// same pixels); every other window, whose texts can be anything, has the full face.
#pragma once

#include <QFont>
#include <functional>

class QWidget;

namespace koraven::app {

inline constexpr const char* FullInterfaceFamily = "Noto Sans CJK JP";
inline constexpr const char* CaptionFamily = "Koraven Captions";

struct InterfaceFaces {
  QFont captions;  // the full face when the caption face could not be registered
  QFont full;
};

// Both faces at the size of base.
InterfaceFaces interfaceFaces(const QFont& base);

// Builds the main window with build(). Meanwhile the application's font is the caption face: Qt
// lays out an empty page in the application's font while it builds an edit box, which alone
// would open the full face. The main window and the menus it has then keep the caption face;
// afterwards the application's font, and with it every other window's, is the full face.
void buildMainWindowInCaptionFace(const InterfaceFaces& faces, const std::function<QWidget&()>& build);

}  // namespace koraven::app
