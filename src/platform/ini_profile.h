// KORAVEN.INI on disk: private-profile reading and writing over one file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/profile_store.h"

namespace koraven::platform {

// The profile logic on INI text, shared by the file store and the in-memory fake.
namespace ini {

// The trimmed value of key in the first section named section (names compared without
// regard to ASCII case); the first of duplicate keys wins. nullopt when either is missing.
std::optional<std::string> findValue(std::string_view text, std::string_view section,
                                     std::string_view key);

// text with key set to value: the first such key is rewritten in place (its line end kept),
// otherwise a line is added after the last non-blank line of the section, or the section is
// added at the end. Every other byte stays as it was; new lines end in CR LF. A value is cut
// at its first NUL, CR or LF, since one profile line cannot hold a line break.
std::string withValue(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view value);

// What a caller's buffer of bufferSize bytes receives: cut at the first NUL, then at most
// bufferSize - 1 bytes.
std::string fitBuffer(std::string_view value, int bufferSize);

}  // namespace ini

// A ProfileStore over one INI file. Writes go to a temporary file in the same folder that
// then replaces the old one, so a failed write never leaves a truncated file behind. When the
// path is a symbolic link, the file it leads to is the one replaced; the link stays.
class IniProfile : public ProfileStore {
 public:
  explicit IniProfile(std::filesystem::path path);

  std::string getString(std::string_view section, std::string_view key, std::string_view fallback,
                        int bufferSize = 255) override;
  // Creates the folder and the file when missing. 0 when the file cannot be read or the new
  // content cannot be written; the old file is then unchanged.
  int putString(std::string_view section, std::string_view key, std::string_view value) override;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// $XDG_CONFIG_HOME/koraven/KORAVEN.INI, by default ~/.config/koraven/KORAVEN.INI.
std::string defaultSettingsPath();

}  // namespace koraven::platform
