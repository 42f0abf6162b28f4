// The page layout values as the dialog's boxes hold them: reading, writing and checking them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "program/program_state.h"
#include "settings/settings.h"

namespace koraven::print {

// The seven numeric boxes of the page layout dialog.
enum class LayoutBox { Left, Right, Top, Bottom, Gutter, LineSpace, ParagraphSpace };
inline constexpr int LayoutBoxCount = 7;

// The boxes' texts, indexed by LayoutBox.
using LayoutTexts = std::array<std::string, LayoutBoxCount>;

// The boxes read as numbers: text that does not start with a number counts as 0.
struct LayoutNumbers {
  double left = 0, right = 0, top = 0, bottom = 0, gutter = 0, lineSpace = 0, paragraphSpace = 0;
};
LayoutNumbers readLayoutNumbers(const LayoutTexts& texts);

// The boxes' texts for the settings: each number in its shortest decimal form, without a
// leading zero before the point (0.5 as .5).
LayoutTexts layoutTexts(const settings::Settings& settings);
std::string layoutNumberText(float value);

inline constexpr std::string_view NegativeValueMessage =
    "余白、とじしろ、行間、段落間に負の値は指定できません。";
inline constexpr std::string_view MarginTooSmallMessage =
    "余白の値が小さすぎます（印刷可能な範囲を超えています）。";
inline constexpr std::string_view MarginTooLargeMessage = "余白またはとじしろの値が大きすぎます。";
inline constexpr std::string_view SpacingTooSmallMessage =
    "行間、段落間には 0.01 より小さい値は指定できません。";

// What the check found: 0 acceptable, -1 a negative value, 1 a spacing below 0.01, a margin too
// small or the margins too large; message is empty for 0.
struct LayoutVerdict {
  int result = 0;
  std::string_view message;
};

// Checks the numbers against the page the last printer check measured (its unreachable strips
// and, with them, the paper). Numbers within a thousandth of a millimetre of a bound count as on
// it: a margin typed as the strip's width must pass although the strip, measured in twips, is
// not a whole number of millimetres.
LayoutVerdict validateLayout(const LayoutNumbers& numbers, const program::PrinterState& printer);

// The numbers into the settings, as the OK button stores them: the margins and spacings as
// single-precision values, the gutter rounded to the nearest whole millimetre (a half to the
// even neighbour). Only for numbers validateLayout accepted.
void storeLayoutNumbers(const LayoutNumbers& numbers, settings::Settings& settings);

}  // namespace koraven::print
