// What the program prints for the user on standard output, with its write errors reported.
#include "app/standard_output.h"

#include <cerrno>
#include <cstring>

namespace koraven::app {

int printForUser(std::FILE* out, std::string_view text) {
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  if (written && std::fflush(out) == 0 && !std::ferror(out)) return 0;
  const int error = errno;
  std::fprintf(stderr, "koraven: cannot write to standard output: %s\n",
               error != 0 ? std::strerror(error) : "write error");
  return 1;
}

}  // namespace koraven::app
