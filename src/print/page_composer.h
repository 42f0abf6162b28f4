// Page composition: the text broken into lines and pages with the printer's metrics, one page
// drawn with its header and footer, the page starts cached as the walk goes forward.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/control_font.h"
#include "platform/message_boxes.h"
#include "platform/print_surface.h"
#include "platform/printer.h"
#include "platform/system_services.h"
#include "print/header_fields.h"
#include "print/page_state.h"
#include "program/program_state.h"
#include "settings/settings.h"

namespace koraven::print {

// The geometry PrepareSurface computes for one page, in drawing units, relative to the corner
// of the text area; originX and originY place that corner on the surface.
struct PageGeometry {
  float originX = 0, originY = 0;
  float textWidth = 0, textHeight = 0;
  float lineWidth = 0;  // printer twips
  float printLeft = 0, printTop = 0, printRight = 0, printBottom = 0;
  float charHeight = 0, linePitch = 0, paraPitch = 0;
  int linesPerPage = 0;
  float topMargin = 0, bottomMargin = 0;  // the margins the header and footer are centred in
};

enum class DrawResult {
  Drawn,      // the page is drawn and ended
  Beyond,     // the page asked for lies after the end of the text: nothing drawn
  Cancelled,  // stopped by the cancel flag before a line; the page is left as it was
  Failed,     // the printer failed (or went away: its message is shown already)
};

struct CompositionServices {
  const settings::Settings& settings;
  program::ProgramState& state;  // the printer's measurements, the cancel flag, the Far-East flag
  platform::Printer& printer;
  platform::MessageBoxes& messages;
  platform::SystemServices& system;
};

class PageComposer {
 public:
  PageComposer(CompositionServices services, PageState& pages) : services_(services), pages_(pages) {}

  // PrepareSurface for the printer and page pages.pageNo: checks the printer (its message
  // when there is none: false), gives the surface the body font and computes the geometry.
  bool prepareSurface(platform::PageSurface& surface, const platform::ControlFont& bodyFont);
  // DrawPage on the printer: lays out the pages from the nearest known start up to
  // pages.pageNo and draws that one, header and footer after the body, then ends the page.
  DrawResult drawPage(platform::PrintJob& job, std::string_view text, std::string_view fileName);

  const PageGeometry& geometry() const { return geometry_; }
  // The progress text after each line ("45% 完了"), and the clock of the date and time fields.
  std::function<void(const std::string& progress)> onProgress;
  std::function<std::tm()> clock;

 private:
  void drawHeaderFooter(platform::PageSurface& surface, std::string_view fileName);
  void progress(long done, long toGo);

  CompositionServices services_;
  PageState& pages_;
  PageGeometry geometry_;
  platform::ControlFont bodyFont_;
};

}  // namespace koraven::print
