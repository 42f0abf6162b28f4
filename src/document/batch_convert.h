// `koraven --convert MODE [IN [OUT]]`: the character-set conversions on files, without a window.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace koraven::document {

// Read, converted and written this much at a time, so memory does not grow with the input:
// few system calls per mebibyte, yet a block and its conversion stay in the processor's cache.
inline constexpr std::size_t kConvertBlockSize = std::size_t{256} << 10;
// Blocks under way at once: converted ahead while the ones before are written, enough that the
// writer goes on while the converting thread waits its turn for a processor.
inline constexpr std::size_t kConvertSlots = 8;

// args are the words after --convert. Reads IN (or standard input when absent or "-") and
// writes OUT (or standard output when absent or "-") through files, block by block. A regular
// OUT (also at the end of a symbolic link) appears only complete, replacing the old file at
// once; any other OUT (a FIFO, a device, a terminal) is written straight into.
// Returns 0 on success, 2 after one line on standard error naming what went wrong.
int batchConvertMain(const std::vector<std::string>& args,
                     platform::FileSystem& files = platform::realFileSystem(),
                     std::size_t blockSize = kConvertBlockSize);

// A few lines on --convert and its modes, for --help.
std::string_view batchConvertUsage();

}  // namespace koraven::document
