// The help engine: the program's help pages opened at topics.
#pragma once

#include <string>

namespace koraven::platform {

// Commands in the Windows help numbering.
namespace help {
inline constexpr int Context = 1, Quit = 2, Contents = 3, HelpOnHelp = 4, PartialKey = 0x105;
}

class HelpEngine {
 public:
  virtual ~HelpEngine() = default;
  virtual void setHelpFile(const std::string& path) = 0;
  // Context: data is the topic number; PartialKey: keyword is the search text.
  virtual void winHelp(int command, int data, const std::string& keyword = {}) = 0;
};

}  // namespace koraven::platform
