// Small window-system services: metrics, pointer shape, beep.
#pragma once

namespace koraven::platform {

// Indexes in the Windows GetSystemMetrics numbering.
namespace sm {
inline constexpr int CxScreen = 0, CyScreen = 1, CxVScroll = 2, CyCaption = 4, CyBorder = 6,
                     CyMenu = 15, CxFrame = 32, CyFrame = 33;
}

class SystemServices {
 public:
  virtual ~SystemServices() = default;
  virtual int systemMetric(int index) = 0;          // pixels
  virtual double twipsPerPixelX() = 0;
  virtual double twipsPerPixelY() = 0;
  virtual void beep() = 0;
  // The hourglass pointer over the whole program on or off; calls nest.
  virtual void setBusyPointer(bool busy) = 0;
  // Lets queued window events run during long work.
  virtual void processEvents() = 0;
};

// Shows the hourglass pointer for one scope.
class BusyPointer {
 public:
  explicit BusyPointer(SystemServices& s) : services_(s) { services_.setBusyPointer(true); }
  ~BusyPointer() { services_.setBusyPointer(false); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  SystemServices& services_;
};

}  // namespace koraven::platform
