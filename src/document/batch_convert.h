// `koraven --convert MODE [IN [OUT]]`: the character-set conversions on files, without a window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace koraven::charset {

// args are the words after --convert. Reads IN (or standard input when absent or "-"), writes
// OUT (or standard output when absent or "-"), both as raw bytes. OUT appears only complete:
// it is written beside itself under a temporary name and renamed at the end.
// Returns 0 on success, 2 after one line on standard error naming what went wrong.
int batchConvertMain(const std::vector<std::string>& args);

// A few lines on --convert and its modes, for --help.
std::string_view batchConvertUsage();

}  // namespace koraven::charset
