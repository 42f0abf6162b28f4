// koraven --print-pdf IN OUT.pdf: a file printed into a PDF file without a window, with the
// saved page layout and fonts, through the reader of Open and the composition of Print.
#pragma once

#include <string>
#include <string_view>

namespace koraven::app {

// The usage lines for --help.
std::string_view printPdfUsage();

// Prints in into the PDF file out; needs a Qt application (any platform, offscreen too). 0 when
// the PDF is written; else one line on standard error, no file out left behind, and 2.
int printPdf(const std::string& in, const std::string& out);

}  // namespace koraven::app
