// The page layout values as the dialog's boxes hold them: reading, writing and checking them.
#include "print/page_layout.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "print/check_printer.h"
#include "settings/value_text.h"

namespace koraven::print {
namespace {

// Below the smallest step anyone types (a hundredth of a millimetre), above the error of
// twips held in single precision.
constexpr double ToleranceMm = 0.001;

constexpr double MinSpacing = 0.01;

const std::string& textOf(const LayoutTexts& texts, LayoutBox box) { return texts[static_cast<int>(box)]; }

double mmOf(float twips) { return static_cast<double>(twips) / static_cast<double>(TwipsPerMm); }

}  // namespace

LayoutNumbers readLayoutNumbers(const LayoutTexts& texts) {
  auto number = [&](LayoutBox box) { return settings::numericValue(textOf(texts, box)); };
  return {.left = number(LayoutBox::Left),
          .right = number(LayoutBox::Right),
          .top = number(LayoutBox::Top),
          .bottom = number(LayoutBox::Bottom),
          .gutter = number(LayoutBox::Gutter),
          .lineSpace = number(LayoutBox::LineSpace),
          .paragraphSpace = number(LayoutBox::ParagraphSpace)};
}

std::string layoutNumberText(float value) {
  std::string text = settings::decimalString(value);
  const bool negative = text.starts_with('-');
  if (text.compare(negative ? 1 : 0, 2, "0.") == 0) text.erase(negative ? 1 : 0, 1);
  return text;
}

LayoutTexts layoutTexts(const settings::Settings& s) {
  LayoutTexts texts;
  auto set = [&](LayoutBox box, std::string text) { texts[static_cast<int>(box)] = std::move(text); };
  set(LayoutBox::Left, layoutNumberText(s.margins.left));
  set(LayoutBox::Right, layoutNumberText(s.margins.right));
  set(LayoutBox::Top, layoutNumberText(s.margins.top));
  set(LayoutBox::Bottom, layoutNumberText(s.margins.bottom));
  set(LayoutBox::Gutter, settings::decimalString(static_cast<int>(s.gutter)));
  set(LayoutBox::LineSpace, layoutNumberText(s.lineSpace));
  set(LayoutBox::ParagraphSpace, layoutNumberText(s.paragraphSpace));
  return texts;
}

LayoutVerdict validateLayout(const LayoutNumbers& n, const program::PrinterState& printer) {
  for (double v : {n.left, n.right, n.top, n.bottom, n.gutter, n.lineSpace, n.paragraphSpace})
    if (v < 0) return {-1, NegativeValueMessage};
  // A spacing of 0 draws every line over the first; below a hundredth the settings file, which
  // keeps two decimals, would hold 0.
  if (n.lineSpace < MinSpacing || n.paragraphSpace < MinSpacing) return {1, SpacingTooSmallMessage};

  const auto& strip = printer.minMargins;
  auto below = [](double value, double bound) { return value < bound - ToleranceMm; };
  if (below(n.left, mmOf(strip.left)) || below(n.right, mmOf(strip.right)) || below(n.top, mmOf(strip.top)) ||
      below(n.bottom, mmOf(strip.bottom)))
    return {1, MarginTooSmallMessage};

  // The paper is the drawable area with its unreachable strips on both sides.
  const double paperWidth = mmOf(printer.printableSize.width + strip.left + strip.right);
  const double paperHeight = mmOf(printer.printableSize.height + strip.top + strip.bottom);
  auto above = [](double value, double bound) { return value > bound + ToleranceMm; };
  if (above(n.left + n.right + n.gutter, paperWidth) || above(n.top + n.bottom, paperHeight))
    return {1, MarginTooLargeMessage};
  return {};
}

void storeLayoutNumbers(const LayoutNumbers& n, settings::Settings& s) {
  s.margins = {static_cast<float>(n.left), static_cast<float>(n.right), static_cast<float>(n.top),
               static_cast<float>(n.bottom)};
  s.gutter = static_cast<int16_t>(std::clamp(settings::roundHalfEven(n.gutter), 0.0, 32767.0));
  // The spacings have no upper bound, but a single-precision value must stay finite.
  auto spacing = [](double v) { return static_cast<float>(std::min(v, double{std::numeric_limits<float>::max()})); };
  s.lineSpace = spacing(n.lineSpace);
  s.paragraphSpace = spacing(n.paragraphSpace);
}

}  // namespace koraven::print
