// The editor's command line: which arguments are Qt's, which are ours, what file is named.
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace koraven::app {
namespace {

using Action = CommandLine::Action;
using Args = std::vector<std::string>;

// Each row holds an argument list and the two lists it must split into, both kept in the order
// given. An option that takes a value swallows the next argument whatever it looks like, so
// -qwindowtitle followed by -x- leaves only "a" as a file.
TEST(CommandLine, SeparatesQtOptionsFromTheFiles) {
  const struct {
    const char* name;
    Args arguments;
    Args files;
    Args qtArguments;
  } cases[] = {
      {"nothing", {}, {}, {}},
      {"one file", {"memo.txt"}, {"memo.txt"}, {}},
      {"each argument one name", {"Thai", "Notes.txt"}, {"Thai", "Notes.txt"}, {}},
      {"a name with a space is one argument", {"Thai Notes.txt"}, {"Thai Notes.txt"}, {}},
      {"blanks kept for the editor to trim", {"  memo.txt "}, {"  memo.txt "}, {}},
      {"Qt's options with their values", {"-platform", "offscreen", "memo.txt", "-style", "fusion"}, {"memo.txt"},
       {"-platform", "offscreen", "-style", "fusion"}},
      {"double dashes as Qt takes them", {"--platform", "offscreen", "--reverse", "a"}, {"a"},
       {"--platform", "offscreen", "--reverse"}},
      {"a value that looks like an option", {"-qwindowtitle", "-x-", "a"}, {"a"}, {"-qwindowtitle", "-x-"}},
      {"joined values", {"-style=fusion", "-qmljsdebugger=port:1234", "a"}, {"a"},
       {"-style=fusion", "-qmljsdebugger=port:1234"}},
      {"X11 options", {"-display", ":3", "-name", "k", "-nograb", "a"}, {"a"},
       {"-display", ":3", "-name", "k", "-nograb"}},
      {"a dashed name written as a path", {"./-v"}, {"./-v"}, {}},
      {"after -- everything is a file", {"--", "-v", "--help", "-platform"}, {"-v", "--help", "-platform"}, {}},
      {"options before --, files after", {"-platform", "xcb", "--", "-platform"}, {"-platform"}, {"-platform", "xcb"}},
      {"a second -- is a file name", {"--", "--"}, {"--"}, {}},
  };
  // Every row must parse as Edit, so a refused argument fails the row even if the lists happen to
  // match; streaming the error text then shows what the parser objected to.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandLine line = parseCommandLine(c.arguments);
    EXPECT_EQ(line.action, Action::Edit) << line.error;
    EXPECT_EQ(line.files, c.files);
    EXPECT_EQ(line.qtArguments, c.qtArguments);
  }
}

// A repeated option keeps its last value: xcb and then xcb:nograb gives xcb:nograb, with the
// plugin options after the colon still attached. -display between the two is remembered
// separately.
TEST(CommandLine, RemembersPlatformAndDisplay) {
  const CommandLine line = parseCommandLine({"-platform", "xcb", "-display", ":1", "-platform", "xcb:nograb", "f"});
  EXPECT_EQ(line.platform, "xcb:nograb");
  EXPECT_EQ(line.display, ":1");
  // Without -platform the field stays empty, which tells "not given" apart from any platform name.
  EXPECT_EQ(parseCommandLine({"f"}).platform, "");
}

TEST(CommandLine, OurOwnOptions) {
  EXPECT_EQ(parseCommandLine({"--help"}).action, Action::Help);
  EXPECT_EQ(parseCommandLine({"-h"}).action, Action::Help);
  EXPECT_EQ(parseCommandLine({"--version"}).action, Action::Version);
  // A Qt option and its value in front do not hide one of our own options.
  EXPECT_EQ(parseCommandLine({"-platform", "offscreen", "--version"}).action, Action::Version);
  // Help wins over version even when it comes second, so the result does not depend on their
  // order.
  EXPECT_EQ(parseCommandLine({"--version", "--help"}).action, Action::Help);
  // After -- the text --help is only a file name, and the editor opens as usual.
  EXPECT_EQ(parseCommandLine({"--", "--help"}).action, Action::Edit);
}

// Its two files are taken as they are, even a name that looks like an option.
TEST(CommandLine, PrintPdfTakesTheFileAndThePdf) {
  // Elsewhere a leading dash makes an argument an option or an error; after --print-pdf the two
  // names are taken by position, so -memo.txt needs no ./ in front.
  const CommandLine line = parseCommandLine({"--print-pdf", "-memo.txt", "out.pdf"});
  EXPECT_EQ(line.action, Action::PrintPdf);
  EXPECT_EQ(line.files, (Args{"-memo.txt", "out.pdf"}));
}

TEST(CommandLine, UnknownOrIncompleteOptionsAreOneLineErrors) {
  const struct {
    Args arguments;
    // Only a part of the message is compared, because the full text may add advice, as it does for
    // an unknown option.
    std::string mentions;
  } cases[] = {
      {{"-v"}, "unknown option -v"},
      {{"--bogus", "memo.txt"}, "unknown option --bogus"},
      {{"memo.txt", "-x"}, "unknown option -x"},
      {{"-"}, "unknown option -"},
      {{"-style="}, "unknown option -style="},
      {{"-platform"}, "-platform needs a value"},
      {{"memo.txt", "--convert", "tis-to-tt"}, "--convert must come first"},
      {{"memo.txt", "--print-pdf", "a.txt", "a.pdf"}, "--print-pdf must come first"},
      {{"--print-pdf", "a.txt"}, "usage: koraven --print-pdf IN OUT.pdf"},
      {{"--print-pdf", "a.txt", "a.pdf", "b.pdf"}, "usage: koraven --print-pdf IN OUT.pdf"},
  };
  for (const auto& c : cases) {
    // The first argument labels the row, so no row may have an empty argument list.
    SCOPED_TRACE(c.arguments.front());
    const CommandLine line = parseCommandLine(c.arguments);
    EXPECT_EQ(line.action, Action::Error);
    EXPECT_NE(line.error.find(c.mentions), std::string::npos) << line.error;
    // The whole error must fit on one line, including any advice.
    EXPECT_EQ(line.error.find('\n'), std::string::npos);
  }
  // The message says how to name such a file after all.
  const std::string hint = parseCommandLine({"-v"}).error;
  // Both ways out must be named: a path such as ./-v, or -- in front. The two searches are
  // independent, as ./-v does not itself contain two dashes in a row.
  EXPECT_NE(hint.find("./-v"), std::string::npos) << hint;
  EXPECT_NE(hint.find("--"), std::string::npos) << hint;
}

// The platform option is considered first, then the environment value, and the session type only
// when neither is given. Thus xcb from the environment needs a display even under Wayland, while a
// list such as xcb;offscreen does not, since Qt can go on to the next entry.
TEST(CommandLine, AnXDisplayIsNeededOnlyForTheX11Platform) {
  const struct {
    const char* name;
    Args arguments;
    const char* qpaEnv;
    bool wayland;
    bool needed;
  } cases[] = {
      {"Qt's default here", {}, "", false, true},
      {"a Wayland session lets Qt choose", {}, "", true, false},
      {"xcb from the environment", {}, "xcb", true, true},
      {"offscreen from the environment", {}, "offscreen", false, false},
      {"the option wins", {"-platform", "offscreen"}, "xcb", false, false},
      {"xcb by option", {"-platform", "xcb"}, "offscreen", false, true},
      {"xcb with plugin options", {"-platform", "xcb:nograb"}, "", false, true},
      {"a list lets Qt fall back", {}, "xcb;offscreen", false, false},
      {"minimal", {"-platform", "minimal"}, "", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(needsXDisplay(parseCommandLine(c.arguments), c.qpaEnv, c.wayland), c.needed);
  }
}

}  // namespace
}  // namespace koraven::app
