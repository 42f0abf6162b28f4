// The printer check every printing command runs first, and the measurements it leaves behind.
#pragma once

#include <string_view>

#include "platform/message_boxes.h"
#include "platform/printer.h"
#include "program/program_state.h"

namespace koraven::print {

// Millimetres to twips (1440 / 25.4), single precision as the layout values are.
inline constexpr float TwipsPerMm = 56.692913f;

using program::PageSize;
using program::PrinterState;

// Printers are set up in the desktop's own printer settings.
inline constexpr std::string_view NoPrinterMessage =
    "プリンタが設定されていません。\n\nシステムのプリンタ設定を使って、プリンタの設定を行ってください。";

// Measures the default printer's page into state. When there is no usable printer, shows the
// no-printer message (exclamation icon), turns printerOK off and leaves the measurements as they
// were. Returns state.printerOK.
bool checkPrinter(platform::Printer& printer, platform::MessageBoxes& messages, PrinterState& state);

}  // namespace koraven::print
