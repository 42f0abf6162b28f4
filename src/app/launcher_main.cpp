// koraven: the batch conversions run here at once; for everything else the editor beside it starts.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "document/batch_convert.h"

namespace {

// The path of a file in this program's own folder.
std::string besideThisProgram(std::string_view name) {
  std::string self(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", self.data(), self.size());
  self.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  const auto slash = self.rfind('/');
  return (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "/" + std::string(name);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "--convert")
    return koraven::document::batchConvertMain({argv + 2, argv + argc});
  // The window system's libraries load only for the editor, so a conversion does not wait for them;
  // --print-pdf needs Qt to compose its pages and goes to the editor, which runs it without a window.
  // The same process goes on as the editor, under the same name and process id.
  const std::string editor = besideThisProgram("koraven-editor");
  ::execv(editor.c_str(), argv);
  std::fprintf(stderr, "koraven: cannot start %s: %s\n", editor.c_str(), std::strerror(errno));
  return 1;
}
