// The help engine whose window is built the first time help is asked for.
#include "platform/qt/lazy_help_engine.h"

#include "platform/qt/help_window.h"

namespace koraven::platform::qt {

LazyHelpEngine::LazyHelpEngine() = default;
LazyHelpEngine::~LazyHelpEngine() = default;

void LazyHelpEngine::setHelpFile(const std::string& path) {
  helpFile_ = path;
  if (window_) window_->setHelpFile(path);
}

void LazyHelpEngine::winHelp(int command, int data, const std::string& keyword) {
  if (!window_) {
    if (command == help::Quit) return;
    window_ = std::make_unique<HelpWindow>();
    window_->setHelpFile(helpFile_);
  }
  window_->winHelp(command, data, keyword);
}

}  // namespace koraven::platform::qt
