// Page composition on the printer: cells measured one at a time, lines broken where the next
// cell would not fit, pages where the next line would not end inside the text area.
#include "print/page_composer.h"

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

bool PageComposer::prepareSurface(platform::PageSurface& surface, const platform::ControlFont& bodyFont) {
  auto& printer = services_.state.printer;
  if (!checkPrinter(services_.printer, services_.messages, printer)) return false;
  const auto& s = services_.settings;
  bodyFont_ = bodyFont;
  surface.setFarEastCoding(services_.state.farEastFont);
  surface.setFont(bodyFont);

  settings::PageMargins work = s.margins;
  if (pages_.pageNo % 2 == 0) work.right += s.gutter;
  else work.left += s.gutter;
  const float left = work.left * TwipsPerMm - printer.minMargins.left;
  const float right = work.right * TwipsPerMm + printer.minMargins.left;
  const float top = work.top * TwipsPerMm - printer.minMargins.top;
  const float bottom = work.bottom * TwipsPerMm + printer.minMargins.top;
  // The reachable area is centred on the paper, so the paper is it plus both strips.
  const float paperWidth = printer.printableSize.width + 2 * printer.minMargins.left;
  const float paperHeight = printer.printableSize.height + 2 * printer.minMargins.top;

  PageGeometry& g = geometry_;
  g.originX = left;
  g.originY = top;
  g.textWidth = paperWidth - left - right;
  g.textHeight = paperHeight - top - bottom;
  g.lineWidth = g.textWidth;
  g.printLeft = -left;
  g.printTop = -top;
  g.printRight = g.printLeft + printer.printableSize.width;
  g.printBottom = g.printTop + printer.printableSize.height;
  g.charHeight = static_cast<float>(surface.textHeight("A"));
  g.linePitch = g.charHeight * s.lineSpace;
  g.paraPitch = g.charHeight * s.paragraphSpace;
  // A zero line spacing puts every line on the first; the estimate then counts no lines.
  g.linesPerPage = g.linePitch > 0
                       ? static_cast<int>(std::floor((g.textHeight + (s.lineSpace - 1) * g.charHeight) / g.linePitch))
                       : 0;
  g.topMargin = s.margins.top * TwipsPerMm;
  g.bottomMargin = s.margins.bottom * TwipsPerMm;
  return true;
}

void PageComposer::progress(long done, long toGo) {
  if (!onProgress) return;
  const long percent = toGo > 0 ? 100 * done / toGo : 0;
  onProgress(std::to_string(percent) + "% 完了");
}

DrawResult PageComposer::drawPage(platform::PrintJob& job, std::string_view text, std::string_view fileName) {
  PageState& pages = pages_;
  const PageGeometry& g = geometry_;
  const CellRules rules{.farEast = services_.state.farEastFont, .thaiWordWrap = services_.settings.thaiWordWrap};
  pages.drawing = true;
  if (pages.lastPage == 0) pages.lastPage = 1;
  if (pages.pageNo <= 0) pages.pageNo = 1;
  const int target = pages.pageNo;
  const long length = static_cast<long>(text.size());

  int k = target;
  while (k > 1 && pages.pageStart[k] == 0) --k;
  long p = pages.pageStart[k] - 1;  // 0-based: the next byte to consume
  if (length > 0 && p >= length) --k;  // the cached start belongs to the page after the last
  const long linesToGo = static_cast<long>(target - k + 1) * g.linesPerPage;
  long linesDone = 0;
  --k;

  bool textDone = false, drawn = false;
  job.setFont(bodyFont_);
  do {
    ++k;
    const bool drawThis = k == target;
    double y = 0;
    for (;;) {
      services_.system.processEvents();
      if (services_.state.operationCancelled) {
        pages.drawing = false;
        pages.reopenPreview = false;
        return DrawResult::Cancelled;
      }
      progress(linesDone, linesToGo);
      double used = 0;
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
        const double w = job.textWidth(cell);
        // A cell wider than the whole line still gets a line of its own, so the walk goes on.
        if (used > 0 && used + w > g.lineWidth) break;
        if (drawThis) job.drawText(g.originX + used, g.originY + y, cell);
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
      drawHeaderFooter(job, fileName);
      drawn = true;
    }
    if (k + 1 <= MaxPages) pages.pageStart[k + 1] = static_cast<int>(p + 1);
  } while (k < target && !textDone && k < MaxPages);

  pages.drawing = false;
  pages.reopenPreview = false;
  if (!drawn) return DrawResult::Beyond;
  if (job.endPage() != platform::PrintStatus::Ok) return DrawResult::Failed;
  if (onProgress) onProgress("100% 完了");
  return DrawResult::Drawn;
}

void PageComposer::drawHeaderFooter(platform::PageSurface& surface, std::string_view fileName) {
  const auto& s = services_.settings;
  const PageGeometry& g = geometry_;
  FieldValues values{.fileName = fileName, .pageNo = pages_.pageNo, .printing = pages_.printing,
                     .layoutPreview = pages_.layoutPreview, .now = clock};
  const std::string header = expandFields(s.headerText, values);
  const std::string footer = expandFields(s.footerText, values);

  surface.setFont(fontOf(s.headerFont));
  if (!header.empty()) {
    const double x = (g.textWidth - surface.textWidth(header)) / 2;
    double y = -g.topMargin + (g.topMargin - surface.textHeight(header)) / 2;
    if (y < g.printTop) y = g.printTop;
    surface.drawText(g.originX + x, g.originY + y, header);
  }
  surface.setFont(fontOf(s.footerFont));
  if (!footer.empty()) {
    const double h = surface.textHeight(footer);
    const double x = (g.textWidth - surface.textWidth(footer)) / 2;
    double y = g.textHeight + (g.bottomMargin - h) / 2;
    if (y + h > g.printBottom) y = g.printBottom - h;
    surface.drawText(g.originX + x, g.originY + y, footer);
  }
}

}  // namespace koraven::print
