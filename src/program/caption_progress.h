// A whole-text conversion's progress shown as the editor does: hourglass and caption text.
#pragma once

#include <string>

#include "charset/conversion_progress.h"
#include "platform/system_services.h"
#include "program/editor_window.h"

namespace koraven::program {

// Brackets a conversion with the busy pointer and a temporary caption, which end replaces with the
// one begin saved. Only one caption is kept, so begin and end must alternate: a second begin would
// save the temporary text over the original.
class CaptionProgress : public charset::ConversionProgress {
 public:
  CaptionProgress(EditorWindow& window, platform::SystemServices& system)
      : window_(window), system_(system) {}

  void begin(std::string_view caption) override {
    system_.setBusyPointer(true);
    savedCaption_ = window_.caption();
    window_.setCaption(std::string(caption));
  }
  void end() override {
    window_.setCaption(savedCaption_);
    system_.setBusyPointer(false);
  }

 private:
  EditorWindow& window_;
  platform::SystemServices& system_;
  std::string savedCaption_;
};

}  // namespace koraven::program
