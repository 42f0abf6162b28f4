// Where this user's files of the program live, as the desktop's conventions place them.
#include "platform/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace koraven::platform {

std::string homeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return home;
  // sysconf gives -1 when the system names no size, so 16384 bytes is then the starting guess.
  long hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(hint > 0 ? static_cast<size_t>(hint) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  int result;
  // getpwuid_r returns its error number instead of setting errno. ERANGE means the entry did not
  // fit, so the buffer doubles until it does. The entry's strings lie in that buffer, which must
  // outlive the copy made by the return below.
  while ((result = ::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE)
    buffer.resize(buffer.size() * 2);
  if (result == 0 && found && found->pw_dir && *found->pw_dir == '/') return found->pw_dir;
  return {};
}

std::string defaultStateFolder() {
  std::filesystem::path base;
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && *state == '/') {
    base = state;
  } else {
    const std::string home = homeFolder();
    // Without a home folder this gives the relative path ./.local/state, which follows the current
    // folder.
    base = std::filesystem::path(home.empty() ? "." : home) / ".local" / "state";
  }
  return (base / "koraven").string();
}

}  // namespace koraven::platform
