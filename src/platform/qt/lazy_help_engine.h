// The help engine whose window is built the first time help is asked for.
#pragma once

#include <memory>
#include <string>

#include "platform/help_engine.h"

namespace koraven::platform::qt {

class HelpWindow;

// Building the help window lays out a rich-text browser, which costs more start-up time than
// the editor window itself; most runs never open the help.
class LazyHelpEngine : public HelpEngine {
 public:
  LazyHelpEngine();
  ~LazyHelpEngine() override;

  void setHelpFile(const std::string& path) override;
  // Quit before any help was shown has nothing to close.
  void winHelp(int command, int data, const std::string& keyword = {}) override;
  // The window, once built.
  HelpWindow* window() const { return window_.get(); }

 private:
  std::string helpFile_;
  std::unique_ptr<HelpWindow> window_;
};

}  // namespace koraven::platform::qt
