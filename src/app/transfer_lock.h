// The main window's side of a text transfer: locking it, the cancel key, the button's place.
#pragma once

#include <QObject>
#include <QPointer>

#include "transfer/transfer_window.h"

namespace koraven::app {

// Disables the editor's menus, commands and controls for a transfer, then re-enables the transfer
// item and button; an application-wide event filter turns cancelling input into a handler call.
class MainWindow;

class TransferLock : public QObject, public transfer::TransferWindow {
 public:
  explicit TransferLock(MainWindow& window);
  ~TransferLock() override;

  platform::WindowId windowId() override;
  void lockForTransfer() override;
  void unlockAfterTransfer() override;
  std::string transferItemCaption() override;
  void setTransferItemCaption(const std::string& caption) override;
  void setHelpContext(int topic) override;
  std::pair<int, int> transferButtonCentre() override;
  bool pointerOnTransferButton() override;
  void setCancelHandler(std::function<void()> handler) override { cancel_ = std::move(handler); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void enableAll(bool enabled);

  MainWindow& window_;
  // May be empty: Escape or the button press is still swallowed, but nothing is called.
  std::function<void()> cancel_;
  // True while the filter is installed, so locking twice installs it once.
  bool locked_ = false;
};

}  // namespace koraven::app
