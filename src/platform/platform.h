// The platform services one run of the program uses, built once by the application.
#pragma once

#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "platform/font_catalog.h"
#include "platform/help_engine.h"
#include "platform/message_boxes.h"
#include "platform/printer.h"
#include "platform/profile_store.h"
#include "platform/send_keys.h"
#include "platform/system_services.h"
#include "platform/timer.h"

namespace koraven::platform {

struct Platform {
  ProfileStore& profile;
  MessageBoxes& messages;
  Dialogs& dialogs;
  FontCatalog& fonts;
  HelpEngine& help;
  SystemServices& system;
  KeySender& keys;
  Clipboard& clipboard;
  Printer& printer;
  FileSystem& files;
  Desktop& desktop;
  Clock& clock;
  Timers& timers;
};

}  // namespace koraven::platform
