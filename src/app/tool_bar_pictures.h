// The tool bar's pictures as the buttons show them: the ones drawn at build time where they fit,
// else drawn now.
#pragma once

#include <QPixmap>
#include <QSize>
#include <string_view>

namespace koraven::app {

QPixmap toolBarButtonPicture(std::string_view buttonName, QSize size, bool pressed, qreal devicePixelRatio);
QPixmap toolBarLanguageSign(std::string_view buttonName, bool thai, qreal devicePixelRatio);

}  // namespace koraven::app
