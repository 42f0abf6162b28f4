// What every feature's controller is given: the services and state it may reach.
#pragma once

#include "charset/conversion_progress.h"
#include "platform/platform.h"
#include "platform/text_box.h"
#include "program/commands.h"
#include "program/document_view.h"
#include "program/editor_window.h"
#include "program/program_state.h"
#include "settings/settings.h"
#include "typing/input_engine.h"

namespace koraven::program {

struct FeatureContext {
  platform::Platform& platform;
  settings::Settings& settings;
  ProgramState& state;
  // The document's name for those that show it; the document feature alone changes it.
  const DocumentView& document;
  EditorWindow& window;
  platform::TextBox& editArea;
  typing::InputEngine& engine;
  Commands& commands;
  // The hourglass and a caption text while a whole-text conversion runs.
  charset::ConversionProgress& progress;
};

}  // namespace koraven::program
