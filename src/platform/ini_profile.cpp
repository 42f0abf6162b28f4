// KORAVEN.INI on disk: private-profile reading and writing over one file.
#include "platform/ini_profile.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/user_folders.h"

namespace koraven::platform {
namespace ini {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

// One line of the file: [begin, begin + length) without its line end of eolLength bytes.
struct Line {
  size_t begin = 0, length = 0, eolLength = 0;
};

std::vector<Line> splitLines(std::string_view text) {
  std::vector<Line> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t lf = text.find('\n', pos);
    Line line{pos, 0, 0};
    if (lf == std::string_view::npos) {
      line.length = text.size() - pos;
      pos = text.size();
    } else {
      bool crlf = lf > pos && text[lf - 1] == '\r';
      line.length = lf - pos - (crlf ? 1 : 0);
      line.eolLength = crlf ? 2 : 1;
      pos = lf + 1;
    }
    lines.push_back(line);
  }
  return lines;
}

enum class Kind { Other, Section, Key };

struct Parsed {
  Kind kind = Kind::Other;
  std::string_view name;   // section or key name, trimmed
  std::string_view value;  // key value, trimmed
  size_t nameOffset = 0;   // of the key name within the line
};

Parsed parseLine(std::string_view line) {
  Parsed p;
  std::string_view body = trim(line);
  if (body.empty() || body.front() == ';') return p;
  if (body.front() == '[') {
    std::string_view inner = body.substr(1);
    size_t close = inner.find(']');
    p.kind = Kind::Section;
    p.name = trim(inner.substr(0, close));
    return p;
  }
  size_t eq = body.find('=');
  if (eq == std::string_view::npos) return p;
  p.name = trim(body.substr(0, eq));
  if (p.name.empty()) return p;
  p.kind = Kind::Key;
  p.value = trim(body.substr(eq + 1));
  p.nameOffset = static_cast<size_t>(p.name.data() - line.data());
  return p;
}

std::string_view lineText(std::string_view text, const Line& l) {
  return text.substr(l.begin, l.length);
}

// Index of the first line of the first section named section, or lines.size().
size_t findSection(std::string_view text, const std::vector<Line>& lines, std::string_view section) {
  for (size_t i = 0; i < lines.size(); ++i) {
    Parsed p = parseLine(lineText(text, lines[i]));
    if (p.kind == Kind::Section && sameName(p.name, section)) return i;
  }
  return lines.size();
}

std::string_view cleanValue(std::string_view value) {
  size_t cut = value.find_first_of(std::string_view("\0\r\n", 3));
  return value.substr(0, cut);
}

// As the Windows profile functions read it: "a value" without its quotes, only when both
// ends have one.
std::string_view unquoted(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    return value.substr(1, value.size() - 2);
  return value;
}

// withValue on text without a byte-order mark.
std::string withValueInBody(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value) {
  value = cleanValue(value);
  std::vector<Line> lines = splitLines(text);
  size_t head = findSection(text, lines, section);
  std::string out;
  out.reserve(text.size() + key.size() + value.size() + section.size() + 8);

  if (head == lines.size()) {
    out.append(text);
    if (!out.empty() && out.back() != '\n') out += "\r\n";
    if (!lines.empty() && !trim(lineText(text, lines.back())).empty()) out += "\r\n";
    out.append("[").append(section).append("]\r\n");
    out.append(key).append("=").append(value).append("\r\n");
    return out;
  }

  size_t lastFilled = head;  // the line the new key follows
  for (size_t i = head + 1; i < lines.size(); ++i) {
    std::string_view l = lineText(text, lines[i]);
    Parsed p = parseLine(l);
    if (p.kind == Kind::Section) break;
    if (p.kind == Kind::Key && sameName(p.name, key)) {
      const Line& line = lines[i];
      out.append(text.substr(0, line.begin + p.nameOffset + p.name.size()));
      out.append("=").append(value);
      out.append(text.substr(line.begin + line.length));
      return out;
    }
    if (!trim(l).empty()) lastFilled = i;
  }
  const Line& after = lines[lastFilled];
  size_t split = after.begin + after.length + after.eolLength;
  out.append(text.substr(0, split));
  if (after.eolLength == 0) out += "\r\n";
  out.append(key).append("=").append(value).append("\r\n");
  out.append(text.substr(split));
  return out;
}

}  // namespace

std::optional<std::string> findValue(std::string_view text, std::string_view section,
                                     std::string_view key) {
  if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
  std::vector<Line> lines = splitLines(text);
  for (size_t i = findSection(text, lines, section) + 1; i < lines.size(); ++i) {
    Parsed p = parseLine(lineText(text, lines[i]));
    if (p.kind == Kind::Section) break;
    if (p.kind == Kind::Key && sameName(p.name, key)) return std::string(unquoted(p.value));
  }
  return std::nullopt;
}

std::string withValue(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view value) {
  if (text.starts_with(kUtf8Bom))
    return std::string(kUtf8Bom) +
           withValueInBody(text.substr(kUtf8Bom.size()), section, key, value);
  return withValueInBody(text, section, key, value);
}

std::string fitBuffer(std::string_view value, int bufferSize) {
  if (bufferSize <= 0) return {};
  value = value.substr(0, value.find('\0'));
  return std::string(value.substr(0, static_cast<size_t>(bufferSize - 1)));
}

}  // namespace ini

IniProfile::IniProfile(std::filesystem::path path, FileSystem& files)
    : path_(std::move(path)), files_(files) {}

// The file's bytes; "" when it does not exist; nullopt when it exists but cannot be read
// (or is no settings file: a folder, a FIFO, something huge).
std::optional<std::string> IniProfile::readText() {
  removeCrashLeftovers();
  std::string text;
  FileStatus status = files_.readFile(path_.string(), &text, kMaxFileBytes);
  if (status.kind() == FileStatus::Kind::NotFound) return std::string();
  if (!status.isOk()) return std::nullopt;
  return text;
}

// Loading reads every key separately; the folder is looked at once for leftovers.
void IniProfile::removeCrashLeftovers() {
  if (tidied_) return;
  tidied_ = true;
  files_.removeStaleTemporaries(path_.string());
}

std::string IniProfile::getString(std::string_view section, std::string_view key,
                                  std::string_view fallback, int bufferSize) {
  std::optional<std::string> value;
  if (std::optional<std::string> text = readText()) value = ini::findValue(*text, section, key);
  return ini::fitBuffer(value ? std::string_view(*value) : fallback, bufferSize);
}

int IniProfile::putString(std::string_view section, std::string_view key, std::string_view value) {
  const ProfileEntry entry{std::string(section), std::string(key), std::string(value)};
  return putStrings(std::span(&entry, 1));
}

int IniProfile::putStrings(std::span<const ProfileEntry> entries) {
  for (const ProfileEntry& e : entries)
    if (e.section.empty() || e.key.empty()) return 0;
  // Every save looks again: an earlier save of this run may have been cut short.
  tidied_ = true;
  files_.removeStaleTemporaries(path_.string());
  // The folder the file really lives in, behind any link, is made when missing; a file that
  // stands where a folder should be makes this fail.
  std::string target;
  if (!resolveWriteTarget(path_.string(), &target).isOk()) return 0;
  if (std::filesystem::path folder = std::filesystem::path(target).parent_path(); !folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return 0;
  }
  std::optional<std::string> text = readText();
  if (!text) return 0;  // never replace a file we could not read
  for (const ProfileEntry& e : entries) *text = ini::withValue(*text, e.section, e.key, e.value);
  return files_.writeFile(path_.string(), *text).isOk() ? 1 : 0;
}

std::string IniSnapshot::getString(std::string_view section, std::string_view key,
                                   std::string_view fallback, int bufferSize) {
  const std::optional<std::string> value = ini::findValue(text_, section, key);
  return ini::fitBuffer(value ? std::string_view(*value) : fallback, bufferSize);
}

std::string defaultSettingsPath() {
  std::filesystem::path base;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config == '/') {
    base = config;
  } else {
    // A user the system does not know leaves only the current folder.
    std::string home = homeFolder();
    base = std::filesystem::path(home.empty() ? "." : home) / ".config";
  }
  return (base / "koraven" / "KORAVEN.INI").string();
}

}  // namespace koraven::platform
