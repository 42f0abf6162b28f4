// The program-wide state: one instance, owned by the application and passed to every feature.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/printer.h"
#include "settings/settings.h"
#include "settings/settings_host.h"

namespace koraven::program {

struct PageSize {  // twips
  float width = 0, height = 0;
  bool operator==(const PageSize&) const = default;
};

// Where pages go and what the last printer check found there; read by composition, preview and
// printing.
struct PrinterState {
  // The destination: the print system's default queue as the first check found it, until the
  // user picks another one in the print dialog; the PDF file when there was no printer and the
  // user took it instead. Empty until a check finds one.
  std::optional<platform::PrintDestination> destination;
  // The PDF file printed into last, offered again by the next Save As.
  std::string lastPdfFile;
  bool printerOK = false;
  PageSize printableSize;            // the area the printer reaches
  settings::PageMargins minMargins;  // in twips here: right = left, bottom = top
};

// The on-screen keyboard window as the settings and the window rules see it.
struct KeyboardWindowState {
  std::optional<settings::WindowGeometry> geometry;  // until the settings or the window give one
  // Its key rows and picture are built for the keyboard type and it has been placed; cleared
  // when the keyboard type changes.
  bool ready = false;
  // Meant to be shown (OptionKeyboard checked): the window may still be hidden with the editor.
  bool shown = false;
};

// The find window's mode: closed, open for finding, open for replacing.
enum class SearchMode { Closed = 0, Find = 1, Replace = 2 };

struct ProgramState {
  // The edit font is a Far-East font: no Thai processing anywhere while it is set.
  bool farEastFont = false;
  PrinterState printer;
  bool transferInProgress = false;
  SearchMode searchMode = SearchMode::Closed;
  KeyboardWindowState keyboard;
  // The tool bar is shown (OptionToolbar checked); off, the edit box covers it.
  bool toolbarShown = true;
};

}  // namespace koraven::program
