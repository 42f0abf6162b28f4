// An input engine wired to an in-memory box, with recording services, for the engine tests.
#pragma once

#include <string_view>
#include <vector>

#include "key_script.h"
#include "platform/fake/fake_services.h"
#include "platform/fake/fake_text_box.h"
#include "typing/input_engine.h"

namespace koraven::typing::testing {

// Feeds scripted keystrokes to a fake text box that has the engine as its key handler, while the
// fake services and two vectors record what the engine reports. Tests adjust settings and
// farEastFont after construction, before typing.
struct EngineRig {
  explicit EngineRig(int keyboardType = 0) {
    settings.keyboardType = static_cast<int16_t>(keyboardType);
    table.build(keyboardType);
    box.setKeyHandler(&engine);
    engine.toggleThaiMode();  // start-up switches Thai input on once
    // The toggle above has just recorded true; without this, a test pressing the toggle key once
    // would see {true, false} instead of {false}.
    modeChanges.clear();
  }
  void type(std::string_view script) {
    forEachKeystroke(script, [this](Keystroke k) {
      box.typeKey(k.virtualKey, k.shiftMask, k.charCode);
    });
  }

  settings::Settings settings;
  ThaiKeyTable table;
  bool farEastFont = false;
  platform::fake::FakeSystemServices system;
  std::vector<bool> modeChanges;
  std::vector<int> shiftStates;
  // Must stay below the members named here, which are built in declaration order. The callbacks
  // capture this, so a copied rig would record into the original.
  InputEngine engine{{.settings = settings,
                      .keyTable = table,
                      .farEastFont = farEastFont,
                      .system = system,
                      .onThaiModeChanged = [this](bool on) { modeChanges.push_back(on); },
                      .showKeyboardShiftState = [this](int mask) { shiftStates.push_back(mask); }}};
  platform::fake::FakeTextBox box;
};

}  // namespace koraven::typing::testing
