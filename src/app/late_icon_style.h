// The application's style, with the menu bar's overflow picture loaded only when it is shown.
#pragma once

#include <QProxyStyle>

namespace koraven::app {

// Every menu bar builds a button for the menus that do not fit, and its picture is read from
// image files, which wakes every image format the system has. The button shows only on a window
// too narrow for its menus: its picture is read the first time it is drawn.
class LateIconStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace koraven::app
