// Every fake service of one run, and the Platform that hands them to the program.
#pragma once

#include <string>

#include "platform/fake/fake_clipboard.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_desktop.h"
#include "platform/fake/fake_services.h"
#include "platform/fake/fake_timers.h"
#include "platform/fake/faulty_file_system.h"
#include "platform/fake/memory_profile.h"
#include "platform/platform.h"

namespace koraven::platform::fake {

struct FakeServices {
  explicit FakeServices(std::string ini = {}) : profile(std::move(ini)) {}

  // The services as the program takes them; a test may put real keystrokes or the real
  // clipboard in place of the recording fakes.
  Platform services(KeySender* realKeys = nullptr, Clipboard* realClipboard = nullptr) {
    return {.profile = profile,
            .messages = messages,
            .dialogs = dialogs,
            .fonts = fonts,
            .help = help,
            .system = system,
            .keys = realKeys ? *realKeys : keys,
            .clipboard = realClipboard ? *realClipboard : clipboard,
            .printer = printer,
            .files = files,
            .desktop = desktop,
            .clock = clock,
            .timers = timers};
  }

  MemoryProfile profile;
  FakeMessageBoxes messages;
  FakeDialogs dialogs;
  FakeFontCatalog fonts;
  FakeHelpEngine help;
  FakeSystemServices system;
  FakeKeySender keys;
  FakeClipboard clipboard;
  FakePrinter printer;
  FaultyFileSystem files;  // real files; a step fails on demand
  FakeDesktop desktop;
  FakeClock clock;  // moves only when a test moves it
  FakeTimers timers{clock};
};

}  // namespace koraven::platform::fake
