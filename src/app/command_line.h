// The editor's command line: our options, Qt's own options, and the files named.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace koraven::app {

struct CommandLine {
  enum class Action { Edit, Help, Version, Error, PrintPdf };
  Action action = Action::Edit;
  // Qt's own options with their values, in the order given, for QApplication to take.
  std::vector<std::string> qtArguments;
  // The arguments that are not options, in order, each one file's name: the first opens in this
  // window, each further one in an editor of its own. For Action::PrintPdf: IN and OUT.pdf.
  std::vector<std::string> files;
  // For Action::Error: one line saying what is wrong, without the program name.
  std::string error;
  // The values of -platform and -display when they are given (the last one counts).
  std::string platform;
  std::string display;
};

// Reads the arguments after the program name. "--" ends the options; after it every argument is
// a file's name, and so is "./-v". --help (-h) and --version are ours; Qt's options are
// kept aside with their values; any other argument beginning with "-" is an error.
// "--print-pdf IN OUT.pdf" stands alone, first, with exactly its two files.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// Whether the editor can only run on the X11 platform, so a display must open first: the
// -platform option, else QT_QPA_PLATFORM, else Qt's default here, which is X11 unless a Wayland
// session is there for Qt to choose. A list of platforms leaves the choice to Qt.
bool needsXDisplay(const CommandLine& line, std::string_view qpaPlatformEnv, bool waylandSession);

}  // namespace koraven::app
