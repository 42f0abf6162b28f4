// An in-memory profile store for tests, with writes that fail on demand.
#pragma once

#include <string>
#include <vector>

#include "platform/profile_store.h"

namespace koraven::platform::fake {

// Holds the text of one INI file and treats it exactly as IniProfile treats the file.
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
  int putString(std::string_view section, std::string_view key, std::string_view value) override;

  std::string text;           // the file's content
  int failAtWrite = 0;        // this write (counting from 1) fails and changes nothing; 0: none
  int writeAttempts = 0;      // every call of putString, failed ones included
  std::vector<Write> writes;  // the successful writes, in order
};

}  // namespace koraven::platform::fake
