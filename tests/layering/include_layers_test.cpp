// The modules of src/ include only the layers below them, only app/ and platform/qt/ use the
// window system's headers, and only the printing module the print support's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The layers from the bottom up, as ARCHITECTURE.md draws them. A module may use every layer
// below its own; the features share one layer and never use one another. platform/qt and
// platform/fake count as platform.
const std::vector<std::vector<std::string>> kLayers = {
    {"charset"},
    {"platform"},
    {"settings"},
    {"typing"},
    {"program"},
    {"document", "edit", "input", "print", "transfer", "options", "ime"},
    {"app"},
};

// Who may include whom: each module and the modules it may use besides itself.
const std::map<std::string, std::set<std::string>> kAllowed = [] {
  std::map<std::string, std::set<std::string>> allowed;
  std::set<std::string> below;
  for (const auto& layer : kLayers) {
    for (const std::string& module : layer) allowed[module] = below;
    below.insert(layer.begin(), layer.end());
  }
  return allowed;
}();

// Crossings that are known and still to be undone, each as file and included header. An entry
// that no longer matches fails too, so the list only shrinks.
const std::set<std::pair<std::string, std::string>> kKnownCrossings = {};

// The Qt modules whose headers draw on the screen or the printer.
const std::set<std::string> kWindowSystemQt = {"QtGui", "QtWidgets", "QtPrintSupport"};

// The Qt module of each header name, from the Qt header folders (QtCore/QString, ...).
class QtHeaders {
 public:
  explicit QtHeaders(const fs::path& root) {
    std::error_code error;
    for (const auto& module : fs::directory_iterator(root, error)) {
      if (!module.is_directory()) continue;
      const std::string name = module.path().filename().string();
      if (name.rfind("Qt", 0) != 0) continue;
      moduleOf_[name] = name;  // the module's own header, as in <QtWidgets>
      for (const auto& header : fs::directory_iterator(module.path(), error))
        moduleOf_.emplace(header.path().filename().string(), name);
    }
  }
  bool empty() const { return moduleOf_.empty(); }
  // "" when the header is not Qt's.
  std::string moduleOf(const std::string& header) const {
    const auto slash = header.find('/');
    if (slash != std::string::npos) {
      const std::string folder = header.substr(0, slash);
      return folder.rfind("Qt", 0) == 0 ? folder : "";
    }
    const auto it = moduleOf_.find(header);
    return it == moduleOf_.end() ? "" : it->second;
  }

 private:
  std::map<std::string, std::string> moduleOf_;
};

// A relative path under src/ (platform/qt/box.cpp) to its module (platform).
std::string moduleOfPath(const std::string& path) { return path.substr(0, path.find('/')); }

bool mayUseWindowSystem(const std::string& path) {
  return path.rfind("app/", 0) == 0 || path.rfind("platform/qt/", 0) == 0;
}

// The print support is loaded only with the printing module, built from this folder alone.
const std::string PrintingFolder = "platform/qt/printing/";

struct Violation {
  int line;
  std::string include;  // the line as written
  std::string header;   // the name it includes
  std::string why;
};

// Every include line of one file that breaks the layers; path is relative to src/.
std::vector<Violation> checkFile(const std::string& path, const std::string& content,
                                 const QtHeaders& qt) {
  static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Violation> found;
  const std::string module = moduleOfPath(path);
  const auto allowed = kAllowed.find(module);
  std::istringstream lines(content);
  std::string text;
  for (int number = 1; std::getline(lines, text); ++number) {
    std::smatch match;
    if (!std::regex_search(text, match, includeLine)) continue;
    const std::string header = match[2];
    auto report = [&](const std::string& why) { found.push_back({number, text, header, why}); };
    if (match[1] == "\"") {
      if (allowed == kAllowed.end()) {
        report("module \"" + module + "\" has no place in the layers");
        continue;
      }
      const auto slash = header.find('/');
      if (slash == std::string::npos) {
        report("not a path from src/ (module/file.h)");
        continue;
      }
      const std::string used = header.substr(0, slash);
      if (used == module || allowed->second.count(used) != 0) continue;
      report(kAllowed.count(used) == 0 ? "\"" + used + "\" is no module"
                                       : module + " may not use " + used);
      continue;
    }
    const std::string qtModule = qt.moduleOf(header);
    if (qtModule.empty()) continue;
    if (module == "charset") {
      report("charset depends on nothing, not even " + qtModule);
      continue;
    }
    if (kWindowSystemQt.count(qtModule) != 0 && !mayUseWindowSystem(path))
      report(qtModule + " is for app/ and platform/qt/ only");
    else if (qtModule == "QtPrintSupport" && path.rfind(PrintingFolder, 0) != 0)
      report("QtPrintSupport is for " + PrintingFolder + " only, the printing module");
  }
  return found;
}

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

const QtHeaders& qtHeaders() {
  static const QtHeaders headers{fs::path(KORAVEN_QT_HEADERS)};
  return headers;
}

TEST(IncludeLayers, EverySourceFileKeepsToTheLayers) {
  ASSERT_FALSE(qtHeaders().empty()) << "no Qt headers under " << KORAVEN_QT_HEADERS;
  const fs::path root(KORAVEN_SOURCE_DIR);
  int files = 0;
  std::set<std::string> modules;
  std::set<std::pair<std::string, std::string>> crossingsSeen;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    const std::string path = fs::relative(entry.path(), root).generic_string();
    ++files;
    modules.insert(moduleOfPath(path));
    for (const Violation& v : checkFile(path, readAll(entry.path()), qtHeaders())) {
      if (kKnownCrossings.count({path, v.header}) != 0) {
        crossingsSeen.insert({path, v.header});
        continue;
      }
      ADD_FAILURE() << "src/" << path << ":" << v.line << ": " << v.include << "  (" << v.why << ")";
    }
  }
  for (const auto& [path, header] : kKnownCrossings) {
    EXPECT_TRUE(crossingsSeen.count({path, header}))
        << "src/" << path << " no longer includes " << header << ": take it off the known crossings";
  }
  EXPECT_GT(files, 50);
  for (const auto& layer : kLayers)
    for (const std::string& module : layer) EXPECT_TRUE(modules.count(module)) << module;
}

TEST(IncludeLayers, CatchesEachKindOfWrongInclude) {
  struct Case {
    std::string path, line;
    bool ok;
  };
  const Case cases[] = {
      {"charset/lumaset.cpp", "#include \"charset/lumaset.h\"", true},
      {"charset/thai_unicode.cpp", "#include \"platform/display_codec.h\"", false},
      {"platform/display_codec.h", "#include \"charset/byte_chars.h\"", true},
      {"platform/qt/box_text_codec.cpp", "#include \"charset/unicode_text.h\"", true},
      {"platform/fake/fake_services.h", "#include \"settings/settings.h\"", false},
      {"settings/settings_store.cpp", "#include \"platform/profile_store.h\"", true},
      {"input/input_commands.cpp", "#include \"program/program_state.h\"", true},
      {"program/feature_context.h", "#include \"typing/input_engine.h\"", true},
      {"program/command_table.cpp", "#include \"input/input_commands.h\"", false},
      {"typing/input_engine.h", "#include \"program/program_state.h\"", false},
      {"edit/search_commands.h", "#include \"typing/single_line_keys.h\"", true},
      {"edit/search_commands.h", "#include \"input/on_screen_keyboard.h\"", false},
      {"options/option_commands.cpp", "#include \"document/batch_convert.h\"", false},
      {"document/batch_convert.cpp", "#include \"app/editor_app.h\"", false},
      {"print/check_printer.h", "  #  include \"settings/settings.h\"", true},
      {"print/check_printer.h", "  #  include \"app/main_window.h\"", false},
      {"app/editor_app.cpp", "#include \"options/edit_font.h\"", true},
      {"edit/find.cpp", "#include \"find.h\"", false},
      {"edit/find.cpp", "#include \"nowhere/find.h\"", false},
      {"newmodule/thing.cpp", "#include \"charset/lumaset.h\"", false},
      {"edit/find.cpp", "// #include \"app/main_window.h\"", true},
      {"settings/value_text.cpp", "#include <QString>", true},
      {"settings/value_text.cpp", "#include <QWidget>", false},
      {"print/page.cpp", "#include <QtPrintSupport/QPrinter>", false},
      {"document/file_format.cpp", "#include <QPainter>", false},
      {"charset/lumaset.cpp", "#include <QString>", false},
      {"charset/lumaset.cpp", "#include <array>", true},
      {"platform/qt/printing/qt_printer.cpp", "#include <QPrinter>", true},
      {"platform/qt/lazy_printer.cpp", "#include <QPrinter>", false},
      {"app/print_pdf.cpp", "#include <QtPrintSupport/QPrinterInfo>", false},
      {"platform/qt/qt_sheet_surface.cpp", "#include <QPageLayout>", true},
      {"app/main_window.cpp", "#include <QtWidgets>", true},
      {"typing/input_engine.cpp", "#include <QtGui>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + ": " + c.line);
    const auto found = checkFile(c.path, "// one line before\n" + c.line + "\n", qtHeaders());
    EXPECT_EQ(found.empty(), c.ok);
    if (!found.empty()) {
      EXPECT_EQ(found[0].line, 2);
    }
  }
}

}  // namespace
