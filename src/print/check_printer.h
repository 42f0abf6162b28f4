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
// A command starting without a printer offers the PDF file instead (Yes, No).
inline constexpr std::string_view NoPrinterPdfMessage =
    "プリンタが設定されていません。\n\nPDF ファイルに印刷しますか?\n"
    "(プリンタは、システムのプリンタ設定を使って設定できます。)";

// The program's own print support could not be loaded: no printer and no PDF file can help. The
// reason follows on a line of its own.
inline constexpr std::string_view PrintingUnavailableMessage =
    "印刷機能を読み込めないため、印刷できません。\n\nKoraven をインストールし直してください。\n\n";

// Whether a check may offer the PDF file: a command that starts may, a run under way may not
// (its pages must all go where the first one went).
enum class PdfOffer { No, Yes };

// Measures the destination's page into state; the first check takes the print system's default
// queue. When there is no usable printer: with PdfOffer::No, the no-printer message (exclamation
// icon), printerOK off and the measurements left as they were; with PdfOffer::Yes, a chosen queue
// that is gone gives way to the system's default one if there is one, else the message offers the
// PDF file, whose Yes makes it the destination and measures it. A printer that cannot print at all
// (its unavailableReason) gives PrintingUnavailableMessage with the reason instead of either
// message, and printerOK off. Returns state.printerOK.
bool checkPrinter(platform::Printer& printer, platform::MessageBoxes& messages, PrinterState& state,
                  PdfOffer offer = PdfOffer::No);
// The check before each page of a running job: the job's own page (measured as it started, so
// no printer is set up again) while the destination is still there; else as checkPrinter
// without a PDF offer.
bool checkJobPrinter(platform::Printer& printer, platform::MessageBoxes& messages, PrinterState& state,
                     const platform::PrintJob& job);

}  // namespace koraven::print
