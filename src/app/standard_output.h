// What the program prints for the user on standard output (--help, --version): a write that
// fails (a full disk, a closed terminal) is an error the caller hears of, never a silent success.
#pragma once

#include <cstdio>
#include <string_view>

namespace koraven::app {

// Writes text to out and flushes it. Returns 0, or 1 after one line on standard error naming
// what failed.
int printForUser(std::FILE* out, std::string_view text);

}  // namespace koraven::app
