// Screen and style metrics, the busy pointer, the beep and event processing through Qt.
#pragma once

#include "platform/system_services.h"

namespace koraven::platform::qt {

// Metrics in the Windows numbering from the primary screen and the application style. Qt
// windows get their caption and outer frame from the window manager, so CxFrame/CyFrame are the
// frame of a framed control such as the edit box (what lies between a window's inside and its
// text), CyCaption the style's title-bar height and CyMenu the height of a menu bar. Unknown
// indexes give 0.
class QtSystemServices : public SystemServices {
 public:
  QtSystemServices() = default;
  ~QtSystemServices() override;  // takes back its busy pointers
  QtSystemServices(const QtSystemServices&) = delete;
  QtSystemServices& operator=(const QtSystemServices&) = delete;

  int systemMetric(int index) override;
  double twipsPerPixelX() override;
  double twipsPerPixelY() override;
  void beep() override;
  // Nested on/off pairs show one hourglass; an off without an on is ignored, so it cannot take
  // away a pointer someone else set.
  void setBusyPointer(bool busy) override;
  void processEvents() override;

 private:
  int busyDepth_ = 0;
};

}  // namespace koraven::platform::qt
