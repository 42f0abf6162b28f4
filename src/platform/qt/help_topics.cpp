// The help topic map.
#include "platform/qt/help_topics.h"

#include <algorithm>
#include <array>

namespace koraven::platform::qt {

namespace {

constexpr std::array<HelpTopic, 11> helpTopics{{
    // 3-7: the menus of the editor window
    {3, "file_menu.html", "topic-3"},
    {4, "edit_menu.html", "topic-4"},
    {5, "search_menu.html", "topic-5"},
    {6, "option_menu.html", "topic-6"},
    {7, "help_menu.html", "topic-7"},
    // 8-10: page layout and printing
    {8, "page_layout.html", "topic-8"},
    {9, "print_preview.html", "topic-9"},
    {10, "print.html", "topic-10"},
    // 11-13: transfer, environment settings, Thai input and the on-screen keyboard
    {11, "text_transfer.html", "topic-11"},
    {12, "environment.html", "topic-12"},
    {13, "thai_input.html", "topic-13"},
}};

}  // namespace

const HelpTopic* findHelpTopic(int number) {
  auto it = std::find_if(helpTopics.begin(), helpTopics.end(),
                         [&](const HelpTopic& t) { return t.number == number; });
  return it == helpTopics.end() ? nullptr : &*it;
}

}  // namespace koraven::platform::qt
