// The help topic numbers of menus and dialogs and the help pages that answer them.
#pragma once

#include <string_view>

namespace koraven::platform::qt {

struct HelpTopic {
  int number;
  std::string_view page;    // file name beside the help index
  std::string_view anchor;  // "topic-N" on that page
};

inline constexpr std::string_view HelpContentsPage = "index.html";
inline constexpr std::string_view HelpOnHelpPage = "using_help.html";

// The page of a topic number; nullptr for a number no page answers.
const HelpTopic* findHelpTopic(int number);

}  // namespace koraven::platform::qt
