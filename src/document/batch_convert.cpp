// `koraven --convert MODE [IN [OUT]]`: the character-set conversions on files, without a window.
#include "charset/batch_convert.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <optional>

#include "charset/doc_text.h"
#include "charset/lumaset.h"
#include "charset/thai_truetype.h"
#include "charset/thai_unicode.h"

namespace koraven::charset {
namespace {

constexpr std::string_view kProgram = "koraven --convert: ";

struct Mode {
  std::string_view name;
  std::string (*convert)(std::string text);
};

constexpr std::array<Mode, 7> kModes = {{
    {"doc-to-text", [](std::string t) { convertDocText(t); return t; }},
    {"tis-to-tt", [](std::string t) { convertToThaiTrueType(t); return t; }},
    {"tt-to-tis", [](std::string t) { convertToTis(t); return t; }},
    {"to-lumaset", [](std::string t) { return translateLumaset(t, keymapCopyTable); }},
    {"from-lumaset", [](std::string t) { return translateLumaset(t, keymapPasteTable); }},
    {"to-utf8", [](std::string t) { return thaiBytesToUtf8(t); }},
    {"from-utf8", nullptr},  // also reports what it could not map
}};

int fail(const std::string& message) {
  std::cerr << kProgram << message << std::endl;
  return 2;
}

std::string describe(const std::string& path) { return path == "-" ? "standard input" : '"' + path + '"'; }

std::string errorText(int error) { return std::strerror(error); }

// Reads everything from fd; false with errno kept on a read error.
bool readAll(int fd, std::string& out) {
  std::array<char, 1 << 16> buffer;
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    out.append(buffer.data(), static_cast<std::size_t>(got));
  }
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

std::optional<std::string> readInput(const std::string& path, int& error) {
  std::string text;
  if (path == "-") {
    if (!readAll(STDIN_FILENO, text)) return error = errno, std::nullopt;
    return text;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return error = errno, std::nullopt;
  const bool ok = readAll(fd, text);
  error = errno;
  ::close(fd);
  if (!ok) return std::nullopt;
  return text;
}

// The mode a new file gets: that of the file it replaces, else what the umask allows.
mode_t modeFor(const std::string& path) {
  struct stat existing{};
  if (::stat(path.c_str(), &existing) == 0) return existing.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Writes bytes to path through a temporary file beside it, so that a failure never leaves a
// partial or truncated OUT behind; 0 on success, else the errno.
int writeOutput(const std::string& path, std::string_view bytes) {
  if (path == "-") {
    return writeAll(STDOUT_FILENO, bytes) ? 0 : errno;
  }
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return errno;
  int error = 0;
  if (!writeAll(fd, bytes) || ::fchmod(fd, modeFor(path)) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temp.c_str());
  return error;
}

}  // namespace

int batchConvertMain(const std::vector<std::string>& args) {
  if (args.empty()) return fail("missing mode (see koraven --help)");
  const Mode* mode = nullptr;
  for (const Mode& m : kModes) {
    if (m.name == args[0]) mode = &m;
  }
  if (mode == nullptr) return fail("unknown mode \"" + args[0] + "\" (see koraven --help)");
  if (args.size() > 3) return fail("unexpected argument \"" + args[3] + "\"");
  const std::string inPath = args.size() > 1 ? args[1] : "-";
  const std::string outPath = args.size() > 2 ? args[2] : "-";

  int error = 0;
  std::optional<std::string> input = readInput(inPath, error);
  if (!input) return fail("cannot read " + describe(inPath) + ": " + errorText(error));

  std::string output;
  std::size_t unmapped = 0;
  if (mode->convert != nullptr) {
    output = mode->convert(std::move(*input));
  } else {
    output = utf8ToThaiBytes(*input, &unmapped);
  }

  if (const int writeError = writeOutput(outPath, output); writeError != 0) {
    const std::string where = outPath == "-" ? "standard output" : '"' + outPath + '"';
    return fail("cannot write " + where + ": " + errorText(writeError));
  }
  if (mode->convert == nullptr) {
    std::cerr << kProgram << unmapped
              << " character(s) without a TIS-620 code written as \"?\"" << std::endl;
  }
  return 0;
}

std::string_view batchConvertUsage() {
  return "  --convert MODE [IN [OUT]]  convert IN (default: standard input) to OUT (default:\n"
         "                             standard output) without opening a window; MODE is one of\n"
         "      doc-to-text   clean up the text of a CU-Writer document\n"
         "      tis-to-tt     TIS-620 to the Thai TrueType set (positional variants)\n"
         "      tt-to-tis     the Thai TrueType set to TIS-620\n"
         "      to-lumaset    TIS-620 or Thai TrueType to the Lumaset code\n"
         "      from-lumaset  the Lumaset code to the Thai TrueType set\n"
         "      to-utf8       TIS-620 or Thai TrueType to UTF-8\n"
         "      from-utf8     UTF-8 to TIS-620 (unmappable characters become \"?\")\n"
         "    Exit status 0 on success, 2 on a bad mode or an unreadable or unwritable file.\n";
}

}  // namespace koraven::charset
