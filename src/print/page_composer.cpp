// Page composition: cells measured one at a time on the printer, lines broken where the next
// cell would not fit, pages where the next line would not end inside the text area.
#include "print/page_composer.h"

#include <algorithm>
#include <cmath>

#include "print/character_cells.h"
#include "print/check_printer.h"

namespace koraven::print {

namespace {

platform::ControlFont fontOf(const settings::FontSpec& spec) {
  return {.face = spec.name, .size = static_cast<double>(spec.size), .bold = spec.bold, .italic = spec.italic,
          .underline = spec.underline};
}

}  // namespace

platform::ControlFont PageComposer::zoomed(platform::ControlFont font) const {
  font.size *= geometry_.zoom;
  return font;
}

bool PageComposer::prepareSurface(platform::PrintJob& job, const platform::ControlFont& bodyFont) {
  return prepare(job, job, &job, bodyFont, 1);
}

bool PageComposer::preparePreview(platform::PageSurface& preview, platform::PageSurface& measure,
                                  const platform::ControlFont& bodyFont, float zoom) {
  return prepare(preview, measure, nullptr, bodyFont, zoom > 0 ? zoom : 1);
}

bool PageComposer::prepare(platform::PageSurface& draw, platform::PageSurface& measure, platform::PrintJob* job,
                           const platform::ControlFont& bodyFont, float zoom) {
  auto& printer = services_.state.printer;
  const bool onPrinter = job != nullptr;
  if (onPrinter ? !checkJobPrinter(services_.printer, services_.messages, printer, *job)
                : !checkPrinter(services_.printer, services_.messages, printer))
    return false;
  draw_ = &draw;
  measure_ = &measure;
  bodyFont_ = bodyFont;
  for (platform::PageSurface* surface : {&draw, &measure}) surface->setFarEastCoding(services_.state.farEastFont);
  measure.setFont(bodyFont);
  draw.setFont(zoomed(bodyFont));
  const bool even = pages_.pageNo % 2 == 0;
  // A job's pages all have the printer's page and the run's settings: the geometry of an odd
  // and of an even page is computed once for the job.
  if (job != job_) jobGeometry_ = {};
  job_ = job;
  if (onPrinter && jobGeometry_[even]) {
    geometry_ = *jobGeometry_[even];
    return true;
  }
  computeGeometry(measure, onPrinter, even, zoom);
  if (onPrinter) jobGeometry_[even] = geometry_;
  return true;
}

void PageComposer::computeGeometry(platform::PageSurface& measure, bool onPrinter, bool even, float zoom) {
  const auto& printer = services_.state.printer;
  const auto& s = services_.settings;
  PageGeometry& g = geometry_;
  g = PageGeometry{};
  g.zoom = onPrinter ? 1 : zoom;

  settings::PageMargins work = s.margins;
  if (even) work.right += s.gutter;
  else work.left += s.gutter;
  // The reachable area is centred on the paper, so the paper is it plus both strips.
  const float paperWidth = printer.printableSize.width + 2 * printer.minMargins.left;
  const float paperHeight = printer.printableSize.height + 2 * printer.minMargins.top;
  float left, right, top, bottom;
  if (onPrinter) {
    left = work.left * TwipsPerMm - printer.minMargins.left;
    right = work.right * TwipsPerMm + printer.minMargins.left;
    top = work.top * TwipsPerMm - printer.minMargins.top;
    bottom = work.bottom * TwipsPerMm + printer.minMargins.top;
    g.textWidth = paperWidth - left - right;
    g.textHeight = paperHeight - top - bottom;
    g.lineWidth = g.textWidth;
    g.printLeft = -left;
    g.printTop = -top;
    g.printRight = g.printLeft + printer.printableSize.width;
    g.printBottom = g.printTop + printer.printableSize.height;
  } else {
    // The preview shows the whole sheet, the unreachable strips included.
    g.surfaceWidth = paperWidth * g.zoom;
    g.surfaceHeight = paperHeight * g.zoom;
    left = work.left * g.zoom * TwipsPerMm;
    right = work.right * g.zoom * TwipsPerMm;
    top = work.top * g.zoom * TwipsPerMm;
    bottom = work.bottom * g.zoom * TwipsPerMm;
    g.textWidth = g.surfaceWidth - left - right;
    g.textHeight = g.surfaceHeight - top - bottom;
    g.lineWidth = g.textWidth / g.zoom;
    g.printLeft = -left + printer.minMargins.left * g.zoom;
    g.printTop = -top + printer.minMargins.top * g.zoom;
    g.printRight = g.printLeft + printer.printableSize.width * g.zoom;
    g.printBottom = g.printTop + printer.printableSize.height * g.zoom;
  }
  g.originX = left;
  g.originY = top;
  g.charHeight = static_cast<float>(measure.textHeight("A")) * g.zoom;
  g.linePitch = g.charHeight * s.lineSpace;
  g.paraPitch = g.charHeight * s.paragraphSpace;
  // A zero line spacing puts every line on the first; the estimate then counts no lines.
  g.linesPerPage = g.linePitch > 0
                       ? static_cast<int>(std::floor((g.textHeight + (s.lineSpace - 1) * g.charHeight) / g.linePitch))
                       : 0;
  g.topMargin = s.margins.top * TwipsPerMm * g.zoom;
  g.bottomMargin = s.margins.bottom * TwipsPerMm * g.zoom;
  // The binding edge: the margin without the gutter, on the side the gutter is on.
  g.gutterLineX = even ? g.textWidth + s.margins.right * TwipsPerMm * g.zoom : -s.margins.left * TwipsPerMm * g.zoom;
}

void PageComposer::progress(long done, long toGo, bool targetPage) {
  const long percent = toGo > 0 ? 100 * done / toGo : 0;
  if (job_) {
    if (onProgress) onProgress(std::to_string(percent) + "% 完了");
  } else if (onPreviewProgress && (targetPage || previewProgressEveryPage)) {
    onPreviewProgress(static_cast<int>(std::min(percent, 99L)));
  }
}

DrawResult PageComposer::drawPage(std::string_view text, std::string_view fileName) {
  PageState& pages = pages_;
  const PageGeometry& g = geometry_;
  platform::PageSurface& draw = *draw_;
  platform::PageSurface& measure = *measure_;
  const CellRules rules{.farEast = services_.state.farEastFont, .thaiWordWrap = services_.settings.thaiWordWrap};
  auto finish = [&pages] {
    pages.drawing = false;
    pages.reopenPreview = false;
  };
  pages.drawing = true;
  if (pages.lastPage == 0) pages.lastPage = 1;
  if (pages.pageNo <= 0) pages.pageNo = 1;
  const int target = pages.pageNo;
  const long length = static_cast<long>(text.size());

  // The starts are known for pages 1 to knownPages(), as far as a walk went.
  int k = std::min(target, pages.knownPages());
  while (k > 1 && pages.startOf(k) == 0) --k;
  long p = pages.startOf(k) - 1;  // 0-based: the next byte to consume
  if (length > 0 && p >= length) --k;  // the cached start belongs to the page after the last
  const long linesToGo = (static_cast<long>(target) - k + 1) * g.linesPerPage;
  long linesDone = 0;
  --k;

  if (!job_) {
    // The text area's frame and the binding edge of the gutter, from the paper's top edge down.
    const float l = g.originX, t = g.originY, r = l + g.textWidth, b = t + g.textHeight;
    draw.drawLine(l, t, r, t, PreviewLineColour);
    draw.drawLine(r, t, r, b, PreviewLineColour);
    draw.drawLine(r, b, l, b, PreviewLineColour);
    draw.drawLine(l, b, l, t, PreviewLineColour);
    draw.drawLine(l + g.gutterLineX, 0, l + g.gutterLineX, g.surfaceHeight, PreviewLineColour);
    if (pages.layoutPreview) {
      drawLayoutSample(fileName);
      finish();
      return DrawResult::Drawn;
    }
  }

  bool textDone = false, drawn = false;
  measure.setFont(bodyFont_);
  draw.setFont(zoomed(bodyFont_));
  do {
    ++k;
    const bool drawThis = k == target;
    double y = 0;
    for (;;) {
      services_.system.processEvents();
      if (services_.cancel.requested()) {
        finish();
        return DrawResult::Cancelled;
      }
      progress(linesDone, linesToGo, drawThis);
      double used = 0;  // printer twips
      bool paragraphEnd = false;
      for (;;) {
        if (p >= length) {
          textDone = true;
          pages.lastPage = k;
          break;
        }
        if (text[p] == '\r') {
          ++p;
          if (p < length && text[p] == '\n') ++p;
          paragraphEnd = true;
          break;
        }
        const auto n = static_cast<long>(cellLength(text, static_cast<std::size_t>(p), rules));
        const std::string_view cell = text.substr(static_cast<std::size_t>(p), static_cast<std::size_t>(n));
        const double w = measure.textWidth(cell);
        // A cell wider than the whole line still gets a line of its own, so the walk goes on.
        if (used > 0 && used + w > g.lineWidth) break;
        // Each cell where the printer puts it, also on a zoomed sheet.
        if (drawThis) draw.drawText(g.originX + used * g.zoom, g.originY + y, cell);
        used += w;
        p += n;
      }
      y += paragraphEnd ? g.paraPitch : g.linePitch;
      if (y + g.charHeight > g.textHeight) {
        // A text that ends with the page's last line has no page after it.
        if (p >= length && !textDone) {
          textDone = true;
          pages.lastPage = k;
        }
        break;
      }
      ++linesDone;
      if (textDone) break;
    }
    if (drawThis) {
      drawHeaderFooter(fileName);
      drawn = true;
    }
    pages.setStart(k + 1, static_cast<int>(p + 1));
  } while (k < target && !textDone);

  finish();
  if (!drawn) {
    // A page after the end: the preview shows the last page instead.
    if (!job_ && textDone) pages.pageNo = pages.lastPage;
    return DrawResult::Beyond;
  }
  if (job_) {
    if (job_->endPage() != platform::PrintStatus::Ok) return DrawResult::Failed;
    if (onProgress) onProgress("100% 完了");
  }
  return DrawResult::Drawn;
}

void PageComposer::drawLayoutSample(std::string_view fileName) {
  const PageGeometry& g = geometry_;
  platform::PageSurface& draw = *draw_;
  draw.setFont(zoomed(bodyFont_));
  double y = 0;
  draw.drawText(g.originX, g.originY + y, "Paragraph Space");
  y += g.paraPitch;
  int lines = 0;
  do {
    draw.drawText(g.originX, g.originY + y, "Line Space");
    y += g.linePitch;
    ++lines;
  } while (!(y + g.charHeight > g.textHeight || lines > g.linesPerPage));
  drawHeaderFooter(fileName);
}

void PageComposer::drawHeaderFooter(std::string_view fileName) {
  const auto& s = services_.settings;
  const PageGeometry& g = geometry_;
  platform::PageSurface& surface = *draw_;
  FieldValues values{.fileName = fileName, .pageNo = pages_.pageNo, .printing = job_ != nullptr,
                     .layoutPreview = pages_.layoutPreview, .now = clock};
  const platform::MixedText header = expandFields(s.headerText, values);
  const platform::MixedText footer = expandFields(s.footerText, values);

  // The height of a line is the font's, whatever its text.
  surface.setFont(zoomed(fontOf(s.headerFont)));
  if (!header.empty()) {
    const double x = (g.textWidth - surface.mixedTextWidth(header)) / 2;
    double y = -g.topMargin + (g.topMargin - surface.textHeight({})) / 2;
    if (y < g.printTop) y = g.printTop;
    surface.drawMixedText(g.originX + x, g.originY + y, header);
  }
  surface.setFont(zoomed(fontOf(s.footerFont)));
  if (!footer.empty()) {
    const double h = surface.textHeight({});
    const double x = (g.textWidth - surface.mixedTextWidth(footer)) / 2;
    double y = g.textHeight + (g.bottomMargin - h) / 2;
    if (y + h > g.printBottom) y = g.printBottom - h;
    surface.drawMixedText(g.originX + x, g.originY + y, footer);
  }
}

}  // namespace koraven::print
