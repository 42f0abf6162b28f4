// KORAVEN.INI on disk: private-profile reading and writing over one file.
#include "platform/ini_profile.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>
#include <vector>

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

}  // namespace

std::optional<std::string> findValue(std::string_view text, std::string_view section,
                                     std::string_view key) {
  std::vector<Line> lines = splitLines(text);
  for (size_t i = findSection(text, lines, section) + 1; i < lines.size(); ++i) {
    Parsed p = parseLine(lineText(text, lines[i]));
    if (p.kind == Kind::Section) break;
    if (p.kind == Kind::Key && sameName(p.name, key)) return std::string(p.value);
  }
  return std::nullopt;
}

std::string withValue(std::string_view text, std::string_view section, std::string_view key,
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

std::string fitBuffer(std::string_view value, int bufferSize) {
  if (bufferSize <= 0) return {};
  value = value.substr(0, value.find('\0'));
  return std::string(value.substr(0, static_cast<size_t>(bufferSize - 1)));
}

}  // namespace ini

namespace {

namespace fs = std::filesystem;

// The file's bytes; "" when it does not exist; nullopt when it exists but cannot be read.
std::optional<std::string> readFile(const fs::path& path) {
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);
  if (status.type() == fs::file_type::not_found) return std::string();
  if (ec || !fs::is_regular_file(status)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(content).str();
}

fs::path temporaryBeside(const fs::path& path) {
  static std::mt19937_64 random{std::random_device{}()};
  return path.parent_path() /
         (path.filename().string() + ".tmp" + std::to_string(random() % 1000000000));
}

// Where a write must land: a settings file kept elsewhere and linked in (a dotfiles folder,
// say) is replaced where it lives, since replacing the link would cut it off from its target
// and leave the target stale. A link to a file not there yet is followed too.
fs::path writeTarget(const fs::path& link) {
  std::error_code ec;
  fs::path path = link;
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(path, ec)); ++hops) {
    fs::path next = fs::read_symlink(path, ec);
    if (ec) break;
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return path;
}

bool replaceFile(const fs::path& link, const std::string& content) {
  std::error_code ec;
  const fs::path path = writeTarget(link);
  if (path.has_parent_path()) {
    fs::create_directories(path.parent_path(), ec);
    if (ec) return false;
  }
  fs::path temp = temporaryBeside(path);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.flush();
    if (!out) {
      out.close();
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::file_status old = fs::status(path, ec);
  if (!ec && fs::exists(old)) fs::permissions(temp, old.permissions(), ec);
  fs::rename(temp, path, ec);
  if (ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace

IniProfile::IniProfile(std::filesystem::path path) : path_(std::move(path)) {}

std::string IniProfile::getString(std::string_view section, std::string_view key,
                                  std::string_view fallback, int bufferSize) {
  std::optional<std::string> value;
  if (std::optional<std::string> text = readFile(path_))
    value = ini::findValue(*text, section, key);
  return ini::fitBuffer(value ? std::string_view(*value) : fallback, bufferSize);
}

int IniProfile::putString(std::string_view section, std::string_view key, std::string_view value) {
  if (section.empty() || key.empty()) return 0;
  std::optional<std::string> text = readFile(path_);
  if (!text) return 0;  // never replace a file we could not read
  return replaceFile(path_, ini::withValue(*text, section, key, value)) ? 1 : 0;
}

std::string defaultSettingsPath() {
  std::filesystem::path base;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config == '/') {
    base = config;
  } else {
    const char* home = std::getenv("HOME");
    base = std::filesystem::path(home && *home ? home : ".") / ".config";
  }
  return (base / "koraven" / "KORAVEN.INI").string();
}

}  // namespace koraven::platform
