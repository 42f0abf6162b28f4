// The application's style, with the menu bar's overflow picture loaded only when it is shown.
#include "app/late_icon_style.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace koraven::app {
namespace {

// An icon that asks for the real one the first time anything of it is needed but whether it
// exists.
class LateIconEngine : public QIconEngine {
 public:
  explicit LateIconEngine(std::function<QIcon()> load) : load_(std::move(load)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }
  bool isNull() override { return loaded_ && loaded_->isNull(); }
  QString key() const override { return QStringLiteral("LateIconEngine"); }
  QIconEngine* clone() const override {
    auto* copy = new LateIconEngine(load_);
    copy->loaded_ = loaded_;
    return copy;
  }

 private:
  const QIcon& icon() {
    if (!loaded_) loaded_ = load_();
    return *loaded_;
  }

  std::function<QIcon()> load_;
  std::optional<QIcon> loaded_;
};

}  // namespace

QIcon LateIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
  if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
    return QProxyStyle::standardIcon(icon, option, widget);
  // The style or the widget may be gone by the time the picture is wanted.
  QPointer<QStyle> base = baseStyle();
  QPointer<QWidget> owner = const_cast<QWidget*>(widget);
  return QIcon(new LateIconEngine([base, owner, icon]() -> QIcon {
    return base ? base->standardIcon(icon, nullptr, owner.data()) : QIcon();
  }));
}

}  // namespace koraven::app
