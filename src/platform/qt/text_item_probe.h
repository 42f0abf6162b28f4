// Which text objects a drawing of text becomes: the painter splits a text into items (one per
// font it falls back to), and the PDF writer makes each item one text object; the probe runs the
// same painter on a device of the same resolution and keeps each item's characters.
#pragma once

#include <QPaintDevice>
#include <QString>
#include <memory>
#include <vector>

class QPaintEngine;

namespace koraven::platform::qt {

class TextItemProbe : public QPaintDevice {
 public:
  // A device of width x height dots at dotsPerInch, as the printer it stands beside.
  TextItemProbe(int width, int height, int dotsPerInch);
  ~TextItemProbe() override;

  QPaintEngine* paintEngine() const override;
  int devType() const override;
  // The items drawn since the last take, each as its characters.
  std::vector<QString> takeItems();

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  class Engine;
  std::unique_ptr<Engine> engine_;
  int width_, height_, dotsPerInch_;
};

}  // namespace koraven::platform::qt
