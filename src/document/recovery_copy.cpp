// A recovery copy's file: a header of text lines, then the text.
#include "document/recovery_copy.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace koraven::document {
namespace {

// The first line; a later form of the file would change the number.
constexpr std::string_view Magic = "Koraven recovery copy 1\n";

// Reads the header from the front of its rest, one expected piece at a time; any piece that is
// not there makes the whole copy unreadable.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}

  bool ok() const { return ok_; }
  std::string_view rest() const { return rest_; }

  void expect(std::string_view text) {
    if (ok_ && rest_.starts_with(text)) rest_.remove_prefix(text.size());
    else ok_ = false;
  }
  // One of the words, and the one after it (" " or "\n").
  int choice(std::initializer_list<std::string_view> words, char after) {
    int index = 0;
    for (std::string_view word : words) {
      if (ok_ && rest_.size() > word.size() && rest_.starts_with(word) && rest_[word.size()] == after) {
        rest_.remove_prefix(word.size() + 1);
        return index;
      }
      ++index;
    }
    ok_ = false;
    return 0;
  }
  template <class Number>
  Number number(char after) {
    Number n{};
    if (!ok_) return n;
    auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), n);
    const std::size_t used = static_cast<std::size_t>(end - rest_.data());
    if (error != std::errc() || used == 0 || used >= rest_.size() || rest_[used] != after) {
      ok_ = false;
      return n;
    }
    rest_.remove_prefix(used + 1);
    return n;
  }
  // A counted piece: "<count>\n" and that many bytes.
  std::string counted() {
    const std::size_t size = number<std::size_t>('\n');
    if (!ok_ || size > rest_.size()) {
      ok_ = false;
      return {};
    }
    std::string bytes(rest_.substr(0, size));
    rest_.remove_prefix(size);
    return bytes;
  }

 private:
  std::string_view rest_;
  bool ok_ = true;
};

}  // namespace

std::string recoveryCopyBytes(const RecoveryCopy& copy) {
  std::string out(Magic);
  out += "name ";
  out += std::to_string(copy.fileName.size());
  out += "\n" + copy.fileName + "\n";
  out += "form ";
  out += copy.format.encoding == TextEncoding::Utf8 ? "utf-8" : "tis-620";
  out += copy.format.lineEnds == LineEnds::Lf ? " lf" : " crlf";
  out += copy.format.byteOrderMark ? " bom\n" : " nobom\n";
  out += copy.fromDoc ? "origin cu-writer\n" : "origin text\n";
  if (const auto& s = copy.diskStamp) {
    out += "stamp ";
    out += std::to_string(s->size);
    out += " ";
    out += std::to_string(s->modifiedNs);
    out += " ";
    out += std::to_string(s->device);
    out += " ";
    out += std::to_string(s->inode);
    out += "\n";
  } else {
    out += "stamp none\n";
  }
  out += copy.heldInThaiTrueType ? "held thai-truetype\n" : "held as-read\n";
  out += "kept ";
  out += std::to_string(std::chrono::duration_cast<std::chrono::seconds>(copy.keptAt.time_since_epoch()).count());
  out += "\ntext ";
  out += std::to_string(copy.text.size());
  out += "\n" + copy.text;
  return out;
}

std::optional<RecoveryCopy> readRecoveryCopy(std::string_view bytes) {
  if (bytes.size() > MaxRecoveryCopySize) return std::nullopt;
  Reader in(bytes);
  RecoveryCopy copy;
  in.expect(Magic);
  in.expect("name ");
  copy.fileName = in.counted();
  in.expect("\nform ");
  copy.format.encoding = in.choice({"tis-620", "utf-8"}, ' ') == 1 ? TextEncoding::Utf8 : TextEncoding::Tis620;
  copy.format.lineEnds = in.choice({"crlf", "lf"}, ' ') == 1 ? LineEnds::Lf : LineEnds::CrLf;
  copy.format.byteOrderMark = in.choice({"nobom", "bom"}, '\n') == 1;
  in.expect("origin ");
  copy.fromDoc = in.choice({"text", "cu-writer"}, '\n') == 1;
  in.expect("stamp ");
  if (in.rest().starts_with("none\n")) {
    in.expect("none\n");
  } else {
    platform::DiskStamp stamp;
    stamp.size = in.number<std::uintmax_t>(' ');
    stamp.modifiedNs = in.number<std::int64_t>(' ');
    stamp.device = in.number<std::uintmax_t>(' ');
    stamp.inode = in.number<std::uintmax_t>('\n');
    copy.diskStamp = stamp;
  }
  in.expect("held ");
  copy.heldInThaiTrueType = in.choice({"as-read", "thai-truetype"}, '\n') == 1;
  in.expect("kept ");
  copy.keptAt = std::chrono::system_clock::time_point(std::chrono::seconds(in.number<std::int64_t>('\n')));
  in.expect("text ");
  copy.text = in.counted();
  // The text is the whole rest: a copy cut short or with more after it is not the one written.
  if (!in.ok() || !in.rest().empty()) return std::nullopt;
  return copy;
}

}  // namespace koraven::document
