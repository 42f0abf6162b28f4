// An in-memory profile store for tests, with writes that fail on demand.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/profile_store.h"

namespace koraven::platform::fake {

// Holds the text of one INI file and treats it exactly as IniProfile treats the file: a batch
// of keys is one replacement of the text, all or nothing.
class MemoryProfile : public ProfileStore {
 public:
  struct Write {
    std::string section, key, value;
    bool operator==(const Write&) const = default;
  };

  MemoryProfile() = default;
  explicit MemoryProfile(std::string initial) : text(std::move(initial)) {}

  std::string getString(std::string_view section, std::string_view key, std::string_view fallback,
                        int bufferSize = 255) override;
  // A batch of one key.
  int putString(std::string_view section, std::string_view key, std::string_view value) override;
  int putStrings(std::span<const ProfileEntry> entries) override;

  std::string text;  // the file's content
  // Keys are counted from 1 across all writes; the batch holding this key fails and changes
  // nothing (its keys after the failing one are not counted). 0: none fails.
  int failAtWrite = 0;
  int writeAttempts = 0;      // every key offered, up to and including a failing one
  std::vector<Write> writes;  // the keys of the successful batches, in order
  int replacements = 0;       // successful batches: each one replacement of the whole text
};

}  // namespace koraven::platform::fake
