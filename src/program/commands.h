// The handlers behind the commands: each feature's controller registers its own.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "program/command.h"

namespace koraven::program {

class Commands {
 public:
  // A command has at most one handler; setting it again replaces the old one.
  void setHandler(Command command, std::function<void()> handler) {
    handlers_[indexOf(command)] = std::move(handler);
  }
  bool hasHandler(Command command) const { return static_cast<bool>(handlers_[indexOf(command)]); }
  // Runs the command's handler; a command without one does nothing (listed by unhandled()).
  void run(Command command) const {
    if (const auto& handler = handlers_[indexOf(command)]) handler();
  }
  // The commands no controller has taken yet, in table order.
  std::vector<Command> unhandled() const {
    std::vector<Command> missing;
    for (std::size_t i = 0; i < CommandCount; ++i)
      if (!handlers_[i]) missing.push_back(static_cast<Command>(i));
    return missing;
  }

 private:
  std::array<std::function<void()>, CommandCount> handlers_;
};

}  // namespace koraven::program
