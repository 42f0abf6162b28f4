// Page composition: the text broken into lines and pages with the printer's metrics, one page
// drawn with its header and footer, on the printer or on the preview's picture of the sheet;
// the page starts cached as the walk goes forward.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/control_font.h"
#include "platform/message_boxes.h"
#include "platform/print_surface.h"
#include "platform/printer.h"
#include "platform/system_services.h"
#include "print/header_fields.h"
#include "print/page_state.h"
#include "program/cancel_token.h"
#include "program/program_state.h"
#include "settings/settings.h"

namespace koraven::print {

// The light grey of the text-area frame and the gutter line on the preview.
inline constexpr std::uint32_t PreviewLineColour = 0xC0C0C0;

// The geometry PrepareSurface computes for one page, in drawing units (printer twips, or
// screen twips of the zoomed sheet), relative to the corner of the text area; originX and
// originY place that corner on the surface.
struct PageGeometry {
  float zoom = 1;
  float originX = 0, originY = 0;
  float surfaceWidth = 0, surfaceHeight = 0;  // the preview's sheet
  float textWidth = 0, textHeight = 0;
  float lineWidth = 0;  // printer twips
  float printLeft = 0, printTop = 0, printRight = 0, printBottom = 0;
  float charHeight = 0, linePitch = 0, paraPitch = 0;
  int linesPerPage = 0;
  float topMargin = 0, bottomMargin = 0;  // the bands the header and footer are centred in
  float gutterLineX = 0;
};

enum class DrawResult {
  Drawn,      // the page is drawn (and, on the printer, ended)
  Beyond,     // the page asked for lies after the end of the text: nothing of it drawn; on the
              // preview the page number is then the last page, to be prepared and drawn again
  Cancelled,  // stopped by the run's cancel token before a line; the page is left as it was
  Failed,     // the printer failed
};

struct CompositionServices {
  const settings::Settings& settings;
  program::ProgramState& state;  // the printer's measurements, the Far-East flag
  const program::CancelToken& cancel;  // the stop request of the print or preview run
  platform::Printer& printer;
  platform::MessageBoxes& messages;
  platform::SystemServices& system;
};

class PageComposer {
 public:
  PageComposer(CompositionServices services, PageState& pages) : services_(services), pages_(pages) {}

  // PrepareSurface for page pages.pageNo: checks the printer (its message when there is none:
  // false), gives the surfaces the body font and computes the geometry. On the printer the
  // job is measured and drawn on; on the preview, cells are measured on the printer (measure)
  // and drawn on preview, a sheet of paper × zoom.
  bool prepareSurface(platform::PrintJob& job, const platform::ControlFont& bodyFont);
  bool preparePreview(platform::PageSurface& preview, platform::PageSurface& measure,
                      const platform::ControlFont& bodyFont, float zoom);
  // DrawPage: lays out the pages from the nearest known start up to pages.pageNo and draws
  // that one (or the layout sample), header and footer after the body; on the printer it then
  // ends the page. Expects a prepare call for the same page.
  DrawResult drawPage(std::string_view text, std::string_view fileName);

  const PageGeometry& geometry() const { return geometry_; }
  // On the printer, the progress text after each line ("45% 完了"); on the preview, the
  // percentage (at most 99) on the target page, or on every page with previewProgressEveryPage.
  std::function<void(const std::string& progress)> onProgress;
  std::function<void(int percent)> onPreviewProgress;
  bool previewProgressEveryPage = true;
  // The clock of the date and time fields.
  std::function<std::tm()> clock;

 private:
  bool prepare(platform::PageSurface& draw, platform::PageSurface& measure, platform::PrintJob* job,
               const platform::ControlFont& bodyFont, float zoom);
  void computeGeometry(platform::PageSurface& measure, bool onPrinter, bool even, float zoom);
  void drawLayoutSample(std::string_view fileName);
  void drawHeaderFooter(std::string_view fileName);
  void progress(long done, long toGo, bool targetPage);
  platform::ControlFont zoomed(platform::ControlFont font) const;

  CompositionServices services_;
  PageState& pages_;
  PageGeometry geometry_;
  platform::ControlFont bodyFont_;
  platform::PageSurface* draw_ = nullptr;
  platform::PageSurface* measure_ = nullptr;
  platform::PrintJob* job_ = nullptr;  // on the printer
  std::array<std::optional<PageGeometry>, 2> jobGeometry_;  // of job_'s odd and even pages
};

}  // namespace koraven::print
