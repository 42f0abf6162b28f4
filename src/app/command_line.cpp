// The editor's command line: our options, Qt's own options, and the files named.
#include "app/command_line.h"

#include <algorithm>
#include <array>

namespace koraven::app {
namespace {

// Reads the argument list from left to right into one CommandLine, then judges from it whether an
// X display must open before Qt starts. An argument with a dash is tried against the editor's own
// options, then Qt's by exact name, then Qt's joined "name=value" forms, and is an error if none
// fits. Qt's options are passed on as typed, while the platform and display values are also copied
// out, the platform for needsXDisplay to read.
struct QtOption {
  std::string_view name;  // without the leading dash; Qt takes "-name" and "--name" alike
  bool takesValue;
};

// The options QApplication takes on this platform family (Qt 6 with its X11 plugin).
constexpr std::array QtOptions{
    QtOption{"platform", true},      QtOption{"platformpluginpath", true}, QtOption{"platformtheme", true},
    QtOption{"plugin", true},        QtOption{"qwindowgeometry", true},    QtOption{"qwindowicon", true},
    QtOption{"qwindowtitle", true},  QtOption{"reverse", false},           QtOption{"session", true},
    QtOption{"testability", false},  QtOption{"style", true},              QtOption{"stylesheet", true},
    QtOption{"widgetcount", false},
    // Read by the X11 plugin.
    QtOption{"display", true},       QtOption{"geometry", true},           QtOption{"title", true},
    QtOption{"icon", true},          QtOption{"name", true},               QtOption{"visual", true},
    QtOption{"nograb", false},       QtOption{"dograb", false},
};
// Options Qt takes in the one-argument form "-name=value".
constexpr std::array QtJoinedOptions{std::string_view("style="), std::string_view("stylesheet="),
                                     std::string_view("qmljsdebugger=")};

// The argument must begin with a dash, which parseCommandLine has checked before its lookups come
// here. A lone "-" leaves an empty name, which matches neither table and so ends as an unknown
// option.
std::string_view withoutDashes(std::string_view argument) {
  argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
  return argument;
}

// The match is on the whole name, so "-style" is found but "-style=fusion" is not and falls to
// isJoinedQtOption. The pointer is into the constant table and stays valid.
const QtOption* qtOption(std::string_view argument) {
  const std::string_view name = withoutDashes(argument);
  auto found = std::find_if(QtOptions.begin(), QtOptions.end(), [&](const QtOption& o) { return o.name == name; });
  return found == QtOptions.end() ? nullptr : &*found;
}

// Something must follow the equals sign: "-style=fusion" passes, "-style=" is refused.
bool isJoinedQtOption(std::string_view argument) {
  const std::string_view name = withoutDashes(argument);
  return std::any_of(QtJoinedOptions.begin(), QtJoinedOptions.end(),
                     [&](std::string_view prefix) { return name.starts_with(prefix) && name.size() > prefix.size(); });
}

// Starts from a fresh CommandLine, so files and Qt options gathered before the error are not in
// the result.
CommandLine failed(std::string message) {
  CommandLine line;
  line.action = CommandLine::Action::Error;
  line.error = std::move(message);
  return line;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  if (!arguments.empty() && arguments.front() == "--print-pdf") {
    // The count includes the option itself: three is "--print-pdf", IN and OUT.pdf.
    if (arguments.size() != 3) return failed("usage: koraven --print-pdf IN OUT.pdf");
    line.action = CommandLine::Action::PrintPdf;
    line.files = {arguments[1], arguments[2]};
    return line;
  }
  bool optionsEnded = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // An empty argument has no dash either, so it is kept as a file name.
    if (optionsEnded || !argument.starts_with("-")) {
      line.files.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help" || argument == "-h") {
      line.action = CommandLine::Action::Help;
    } else if (argument == "--version") {
      // Help wins in either order. Reading goes on after both options, so a later unknown one
      // still turns the result into an error.
      if (line.action != CommandLine::Action::Help) line.action = CommandLine::Action::Version;
    } else if (argument == "--convert") {
      return failed("--convert must come first: koraven --convert MODE [IN [OUT]]");
    } else if (argument == "--print-pdf") {
      return failed("--print-pdf must come first: koraven --print-pdf IN OUT.pdf");
    } else if (const QtOption* option = qtOption(argument)) {
      line.qtArguments.push_back(argument);
      if (!option->takesValue) continue;
      if (i + 1 == arguments.size()) return failed("option " + argument + " needs a value");
      // The next argument is the value whatever it looks like: in "-title --help" the title is
      // "--help" and no help is asked for. Advancing i keeps it from being read again as an option
      // or a file.
      const std::string& value = arguments[++i];
      line.qtArguments.push_back(value);
      if (option->name == "platform") line.platform = value;
      if (option->name == "display") line.display = value;
    } else if (isJoinedQtOption(argument)) {
      line.qtArguments.push_back(argument);
    } else {
      return failed("unknown option " + argument +
                    " (see koraven --help; to open a file whose name begins with \"-\", write ./" + argument +
                    " or put it after --)");
    }
  }
  return line;
}

bool needsXDisplay(const CommandLine& line, std::string_view qpaPlatformEnv, bool waylandSession) {
  // An empty -platform value counts as not given, so the environment's choice applies.
  std::string_view platform = !line.platform.empty() ? std::string_view(line.platform) : qpaPlatformEnv;
  if (platform.empty()) return !waylandSession;
  // A list "xcb;offscreen" lets Qt go on to the next one when a display does not open.
  if (platform.find(';') != std::string_view::npos) return false;
  // Without a colon find gives npos, and substr then keeps the whole name.
  return platform.substr(0, platform.find(':')) == "xcb";  // "xcb:option=value"
}

}  // namespace koraven::app
