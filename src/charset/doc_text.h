// Clean-up of the raw bytes of a CU-Writer document into plain edit text.
#pragma once

#include <string>

namespace koraven::charset {

// Keeps CR LF line ends, TAB, ASCII and TIS-620 Thai; drops soft line ends (0x8D LF), stray
// CRs and LFs, control codes and a 0x1A that is not the last byte; other codes become spaces.
void convertDocText(std::string& text);

}  // namespace koraven::charset
