// What a text transfer asks of the editor's windows beyond the common window interface.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/desktop.h"

namespace koraven::transfer {

class TransferWindow {
 public:
  virtual ~TransferWindow() = default;

  // The editor's main window, as the desktop names it.
  virtual platform::WindowId windowId() = 0;
  // Disables the find window, the on-screen keyboard and every control and menu item of the
  // main window, then enables the Edit menu, the transfer item and the transfer button again;
  // the window itself keeps taking keys (ESC).
  virtual void lockForTransfer() = 0;
  // Enables all of them, whatever their state before the lock.
  virtual void unlockAfterTransfer() = 0;
  // The caption of the transfer menu item (UTF-8, with its "&").
  virtual std::string transferItemCaption() = 0;
  virtual void setTransferItemCaption(const std::string& caption) = 0;
  // The help topic F1 opens while no menu is open; 0 is the contents.
  virtual void setHelpContext(int topic) = 0;
  // The centre of the transfer button on the screen, in pixels.
  virtual std::pair<int, int> transferButtonCentre() = 0;
  // The mouse pointer is on the transfer button now.
  virtual bool pointerOnTransferButton() = 0;
  // Called while the window is locked for the ESC key pressed in the main window or in a tool
  // window of ours, for a mouse press on the transfer button (at once: its release may come only
  // once the transfer has ended, and must not start another), and when the main window closes.
  virtual void setCancelHandler(std::function<void()> handler) = 0;
};

}  // namespace koraven::transfer
