// The probe's engine: it draws nothing and keeps the characters of each text item it is given.
#include "platform/qt/text_item_probe.h"

#include <QPaintEngine>
#include <climits>
#include <utility>

namespace koraven::platform::qt {

class TextItemProbe::Engine : public QPaintEngine {
 public:
  Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  // Nothing is drawn; the defaults of these would call each other.
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
  void drawPath(const QPainterPath&) override {}
  void drawLines(const QLineF*, int) override {}
  void drawRects(const QRectF*, int) override {}
  void drawTextItem(const QPointF&, const QTextItem& item) override { items.push_back(item.text()); }
  Type type() const override { return QPaintEngine::User; }
  std::vector<QString> items;
};

TextItemProbe::TextItemProbe(int width, int height, int dotsPerInch)
    : engine_(std::make_unique<Engine>()), width_(width), height_(height), dotsPerInch_(dotsPerInch) {}

TextItemProbe::~TextItemProbe() = default;

QPaintEngine* TextItemProbe::paintEngine() const { return engine_.get(); }

// Fonts are resolved as for a printer, whose text the probe must split as the printer does.
int TextItemProbe::devType() const { return QInternal::Printer; }

std::vector<QString> TextItemProbe::takeItems() { return std::exchange(engine_->items, {}); }

int TextItemProbe::metric(PaintDeviceMetric metric) const {
  switch (metric) {
    case PdmWidth: return width_;
    case PdmHeight: return height_;
    case PdmWidthMM: return static_cast<int>(width_ * 25.4 / dotsPerInch_);
    case PdmHeightMM: return static_cast<int>(height_ * 25.4 / dotsPerInch_);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return dotsPerInch_;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    default: return 0;
  }
}

}  // namespace koraven::platform::qt
