// The text layer of a PDF file the print job wrote: each text object marked with the text it
// draws, so that reading, searching and copying the PDF give the document's characters, whatever
// glyphs the font put on the page for them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace koraven::platform {

// For each page, the text of each text object drawn on it, in drawing order.
using PageTexts = std::vector<std::vector<std::u16string>>;

// The PDF with every text object (BT ... ET) of page p wrapped, inside it, in a span whose
// ActualText is texts[p][k] for the k-th one. The drawing stays as it was, byte for byte. A page
// whose number of text objects is not the number of texts given stays unmarked (its glyphs read
// as the font maps them). Nothing when the file is not a PDF laid out as this job's writer lays
// it out (a cross-reference table, page contents as one stream, compressed or not).
std::optional<std::string> withActualText(std::string_view pdf, const PageTexts& texts);

// A PDF text string in UTF-16BE with its byte-order mark, as a hexadecimal string: <FEFF...>.
std::string pdfHexText(std::u16string_view text);

}  // namespace koraven::platform
