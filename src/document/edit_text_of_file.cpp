// Reading a file's bytes into the edit text.
#include "document/edit_text_of_file.h"

namespace koraven::document {

// Turns file bytes into edit text: clean-up or decoding, chosen by the file's name, then the Thai
// TrueType conversion, last because it starts from TIS-620.
std::string editTextOfFile(std::string bytes, std::string_view path, bool thaiProcessing, bool holdsThaiTrueType,
                           charset::ConversionProgress& progress, FileFormat* format) {
  using charset::WholeTextConversion;
  *format = FileFormat{};
  // The content is not looked at here; the default format set above stays.
  if (isCuWriterName(path)) {
    charset::runConversion(WholeTextConversion::DocText, bytes, progress);
  } else {
    *format = recogniseFormat(bytes, thaiProcessing);
    bytes = toEditText(std::move(bytes), *format);
  }
  if (holdsThaiTrueType) charset::runConversion(WholeTextConversion::ToThaiTrueType, bytes, progress);
  return bytes;
}

}  // namespace koraven::document
