// KORAVEN.INI on disk: private-profile reading and writing over one file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/file_system.h"
#include "platform/profile_store.h"

namespace koraven::platform {

// The profile logic on INI text, shared by the file store and the in-memory fake.
namespace ini {

// A UTF-8 byte-order mark, as editors put at the start of a file: not part of the first line.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The trimmed value of key in the first section named section (names compared without
// regard to ASCII case); the first of duplicate keys wins. A value in double quotes (one
// that starts and ends with '"') comes without them. nullopt when either is missing.
std::optional<std::string> findValue(std::string_view text, std::string_view section,
                                     std::string_view key);

// text with key set to value: the first such key is rewritten in place (its line end kept),
// otherwise a line is added after the last non-blank line of the section, or the section is
// added at the end. Every other byte stays as it was (a byte-order mark too); new lines end
// in CR LF. A value is cut at its first NUL, CR or LF, since one profile line cannot hold a
// line break.
std::string withValue(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view value);

// What a caller's buffer of bufferSize bytes receives: cut at the first NUL, then at most
// bufferSize - 1 bytes.
std::string fitBuffer(std::string_view value, int bufferSize);

}  // namespace ini

// A ProfileStore over one INI file, read and written through the file service: every write
// replaces the whole file atomically (a temporary file in the same folder, flushed, renamed
// over the old one), so a failed write or a crash never leaves a truncated file behind. When
// the path is a symbolic link, the file it leads to is the one replaced; the link stays.
// Temporary files an earlier crash left beside the file are removed on first use and on
// every write.
class IniProfile : public ProfileStore {
 public:
  // A settings file is small; anything beyond this is not one and is left alone.
  static constexpr std::size_t kMaxFileBytes = 16 << 20;

  explicit IniProfile(std::filesystem::path path, FileSystem& files = realFileSystem());

  // An unreadable, oversized or missing file reads as all keys missing.
  std::string getString(std::string_view section, std::string_view key, std::string_view fallback,
                        int bufferSize = 255) override;
  // Creates the folder and the file when missing. 0 when the file cannot be read or the new
  // content cannot be written; the old file is then unchanged.
  int putString(std::string_view section, std::string_view key, std::string_view value) override;
  // Reads the file once, applies every entry and replaces the file once: all or nothing.
  int putStrings(std::span<const ProfileEntry> entries) override;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::optional<std::string> readText();
  void removeCrashLeftovers();

  std::filesystem::path path_;
  FileSystem& files_;
  bool tidied_ = false;
};

// A ProfileStore over one reading of an INI text, for a reader that must never change the file
// (another program reading the editor's settings): every write fails.
class IniSnapshot : public ProfileStore {
 public:
  explicit IniSnapshot(std::string text) : text_(std::move(text)) {}
  std::string getString(std::string_view section, std::string_view key, std::string_view fallback,
                        int bufferSize = 255) override;
  int putString(std::string_view, std::string_view, std::string_view) override { return 0; }
  int putStrings(std::span<const ProfileEntry>) override { return 0; }

 private:
  std::string text_;
};

// $XDG_CONFIG_HOME/koraven/KORAVEN.INI, by default ~/.config/koraven/KORAVEN.INI; without
// HOME, the home folder the password database gives for this user.
std::string defaultSettingsPath();

}  // namespace koraven::platform
