// Marking the text objects of a PDF with their text: the file read through its cross-reference
// table, each page's content stream opened, spans added (the pages on several threads: packing a
// page's stream again is most of the work), the file written again with new offsets.
#include "platform/pdf_text_layer.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <map>
#include <thread>

namespace koraven::platform {

namespace {

struct PdfObject {
  int number = 0;
  std::size_t offset = 0;
  std::string body;  // from "N 0 obj" to the end of "endobj" and its line end
};

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

std::optional<long> numberAt(std::string_view text, std::size_t at) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
  if (error != std::errc()) return std::nullopt;
  return value;
}

// The object number of "N 0 R" following key in dict ("/Contents 8 0 R").
std::optional<int> referenceAfter(std::string_view dict, std::string_view key) {
  std::size_t at = dict.find(key);
  while (at != std::string_view::npos) {
    const std::size_t after = at + key.size();
    // "/Contents" but not "/ContentsX".
    if (after < dict.size() && (isSpace(dict[after]) || dict[after] == '[')) {
      std::size_t p = after;
      while (p < dict.size() && isSpace(dict[p])) ++p;
      if (const auto n = numberAt(dict, p)) return static_cast<int>(*n);
      return std::nullopt;
    }
    at = dict.find(key, after);
  }
  return std::nullopt;
}

// All "N 0 R" references of the array following key ("/Kids [ 6 0 R 20 0 R ]").
std::vector<int> referencesInArray(std::string_view dict, std::string_view key) {
  std::vector<int> numbers;
  const std::size_t at = dict.find(key);
  if (at == std::string_view::npos) return numbers;
  const std::size_t open = dict.find('[', at);
  const std::size_t close = dict.find(']', open);
  if (open == std::string_view::npos || close == std::string_view::npos) return numbers;
  std::string_view list = dict.substr(open + 1, close - open - 1);
  std::vector<long> values;
  std::size_t p = 0;
  while (p < list.size()) {
    while (p < list.size() && isSpace(list[p])) ++p;
    if (p >= list.size()) break;
    if (list[p] == 'R') {
      if (values.size() >= 2) numbers.push_back(static_cast<int>(values[values.size() - 2]));
      values.clear();
      ++p;
      continue;
    }
    long v = 0;
    const auto [end, error] = std::from_chars(list.data() + p, list.data() + list.size(), v);
    if (error != std::errc()) return {};
    values.push_back(v);
    p = static_cast<std::size_t>(end - list.data());
  }
  return numbers;
}

std::optional<std::string> inflated(std::string_view data) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return std::nullopt;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  std::string out;
  char buffer[65536];
  int result = Z_OK;
  do {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    result = inflate(&z, Z_NO_FLUSH);
    if (result != Z_OK && result != Z_STREAM_END) {
      inflateEnd(&z);
      return std::nullopt;
    }
    out.append(buffer, sizeof buffer - z.avail_out);
  } while (result != Z_STREAM_END && (z.avail_in > 0 || z.avail_out == 0));
  inflateEnd(&z);
  if (result != Z_STREAM_END) return std::nullopt;
  return out;
}

// The fastest level: a page of Thai cells is a long stream of small text objects, which it packs
// nearly as well as the default level does, in a fraction of the time.
std::string deflated(std::string_view data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
            static_cast<uLong>(data.size()), Z_BEST_SPEED);
  out.resize(size);
  return out;
}

// The content with the k-th text object's inside wrapped in a span of texts[k]; nothing when
// the numbers differ. Operators stand on lines of their own in this writer's content.
std::optional<std::string> markedContent(std::string_view content, const std::vector<std::u16string>& texts) {
  std::string out;
  out.reserve(content.size() + texts.size() * 48);
  std::size_t k = 0, p = 0;
  bool inText = false;
  while (p < content.size()) {
    std::size_t end = content.find('\n', p);
    end = end == std::string_view::npos ? content.size() : end + 1;
    std::string_view line = content.substr(p, end - p);
    std::string_view op = line;
    while (!op.empty() && isSpace(op.back())) op.remove_suffix(1);
    if (op == "ET" && inText) {
      out += "EMC\n";
      inText = false;
    }
    out += line;
    if (op == "BT") {
      if (k >= texts.size() || inText) return std::nullopt;
      out += "/Span <</ActualText " + pdfHexText(texts[k++]) + ">> BDC\n";
      inText = true;
    }
    p = end;
  }
  if (k != texts.size() || inText) return std::nullopt;
  return out;
}

// The body of a stream object with new data: its dictionary without /Length and /Filter, then
// the Flate filter and the data's length given directly.
std::optional<std::string> withStreamData(std::string_view body, std::string_view data) {
  const std::size_t dictStart = body.find("<<");
  const std::size_t streamAt = body.find("stream");
  if (dictStart == std::string_view::npos || streamAt == std::string_view::npos) return std::nullopt;
  const std::size_t dictEnd = body.rfind(">>", streamAt);
  if (dictEnd == std::string_view::npos || dictEnd < dictStart) return std::nullopt;
  const std::string header(body.substr(0, dictStart));
  return header + "<<\n/Length " + std::to_string(data.size()) + "\n/Filter /FlateDecode\n>>\nstream\n" +
         std::string(data) + "\nendstream\nendobj\n";
}

// The data of a stream object; its length may be given directly or by another object.
std::optional<std::string> streamData(const PdfObject& object, const std::map<int, PdfObject*>& byNumber,
                                      bool* compressed) {
  const std::string& body = object.body;
  const std::size_t streamAt = body.find("stream");
  if (streamAt == std::string::npos) return std::nullopt;
  const std::string_view dict(body.data(), streamAt);
  std::size_t dataStart = streamAt + 6;
  if (dataStart < body.size() && body[dataStart] == '\r') ++dataStart;
  if (dataStart < body.size() && body[dataStart] == '\n') ++dataStart;
  // "/Length 398" or, as the writer gives it, "/Length 9 0 R" with the number in object 9.
  const std::size_t lengthAt = dict.find("/Length");
  if (lengthAt == std::string_view::npos) return std::nullopt;
  std::size_t p = lengthAt + 7;
  while (p < dict.size() && isSpace(dict[p])) ++p;
  std::optional<long> length = numberAt(dict, p);
  std::size_t q = p;
  while (q < dict.size() && !isSpace(dict[q]) && dict[q] != '/' && dict[q] != '>') ++q;
  while (q < dict.size() && isSpace(dict[q])) ++q;
  const bool indirect = numberAt(dict, q) && dict.substr(q).find('R') < dict.substr(q).find_first_of("/>");
  if (length && indirect) {
    const auto found = byNumber.find(static_cast<int>(*length));
    if (found == byNumber.end()) return std::nullopt;
    const std::string& lengthBody = found->second->body;
    std::size_t at = lengthBody.find("obj");
    if (at == std::string::npos) return std::nullopt;
    at += 3;
    while (at < lengthBody.size() && isSpace(lengthBody[at])) ++at;
    length = numberAt(lengthBody, at);
  }
  if (!length || *length < 0 || dataStart + static_cast<std::size_t>(*length) > body.size()) return std::nullopt;
  *compressed = dict.find("/FlateDecode") != std::string_view::npos;
  const std::string_view data(body.data() + dataStart, static_cast<std::size_t>(*length));
  if (!*compressed) return std::string(data);
  return inflated(data);
}

}  // namespace

std::string pdfHexText(std::u16string_view text) {
  // Once for every text object of a job: written out by hand, not through a format.
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(6 + 4 * text.size());
  out += "<FEFF";
  for (char16_t c : text)
    for (int shift = 12; shift >= 0; shift -= 4) out += Hex[(c >> shift) & 0xF];
  out += '>';
  return out;
}

std::optional<std::string> withActualText(std::string_view pdf, const PageTexts& texts) {
  // The cross-reference table, found from its offset at the end of the file.
  const std::size_t startxref = pdf.rfind("startxref");
  if (startxref == std::string_view::npos) return std::nullopt;
  std::size_t p = startxref + 9;
  while (p < pdf.size() && isSpace(pdf[p])) ++p;
  const auto xrefAt = numberAt(pdf, p);
  if (!xrefAt || static_cast<std::size_t>(*xrefAt) >= pdf.size() || pdf.substr(*xrefAt, 4) != "xref") return std::nullopt;
  const std::size_t trailerAt = pdf.find("trailer", *xrefAt);
  if (trailerAt == std::string_view::npos) return std::nullopt;

  std::vector<PdfObject> objects;
  p = static_cast<std::size_t>(*xrefAt) + 4;
  while (p < trailerAt) {
    while (p < trailerAt && isSpace(pdf[p])) ++p;
    if (p >= trailerAt) break;
    const auto first = numberAt(pdf, p);
    const std::size_t gap = pdf.find(' ', p);
    const std::size_t lineEnd = pdf.find('\n', p);
    if (!first || gap == std::string_view::npos || lineEnd == std::string_view::npos) return std::nullopt;
    const auto count = numberAt(pdf, gap + 1);
    if (!count) return std::nullopt;
    p = lineEnd + 1;
    for (long i = 0; i < *count; ++i, p += 20) {  // each entry is 20 bytes
      if (p + 18 > trailerAt) return std::nullopt;
      if (pdf[p + 17] != 'n') continue;
      const auto offset = numberAt(pdf, p);
      if (!offset) return std::nullopt;
      objects.push_back({static_cast<int>(*first + i), static_cast<std::size_t>(*offset), {}});
    }
  }
  if (objects.empty()) return std::nullopt;
  std::sort(objects.begin(), objects.end(), [](const PdfObject& a, const PdfObject& b) { return a.offset < b.offset; });
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const std::size_t end = i + 1 < objects.size() ? objects[i + 1].offset : static_cast<std::size_t>(*xrefAt);
    if (objects[i].offset >= end || end > pdf.size()) return std::nullopt;
    objects[i].body = std::string(pdf.substr(objects[i].offset, end - objects[i].offset));
  }
  std::map<int, PdfObject*> byNumber;
  for (PdfObject& o : objects) byNumber[o.number] = &o;

  // The pages in order: the catalogue's page tree, one level deep as this writer makes it.
  const std::string_view trailer = pdf.substr(trailerAt, startxref - trailerAt);
  const auto root = referenceAfter(trailer, "/Root");
  if (!root || !byNumber.count(*root)) return std::nullopt;
  const auto pagesRef = referenceAfter(byNumber[*root]->body, "/Pages");
  if (!pagesRef || !byNumber.count(*pagesRef)) return std::nullopt;
  const std::vector<int> pages = referencesInArray(byNumber[*pagesRef]->body, "/Kids");

  // Each page's content stream, each once.
  const std::size_t marking = std::min(pages.size(), texts.size());
  std::vector<PdfObject*> contents(marking);
  for (std::size_t page = 0; page < marking; ++page) {
    if (!byNumber.count(pages[page])) return std::nullopt;
    const auto contentsRef = referenceAfter(byNumber[pages[page]]->body, "/Contents");
    if (!contentsRef || !byNumber.count(*contentsRef)) return std::nullopt;
    contents[page] = byNumber[*contentsRef];
    if (std::find(contents.begin(), contents.begin() + static_cast<std::ptrdiff_t>(page), contents[page]) !=
        contents.begin() + static_cast<std::ptrdiff_t>(page))
      return std::nullopt;
  }
  // The new bodies, page by page on the threads; each only reads the objects.
  enum class Marked { Unchanged, Replaced, Broken };
  std::vector<Marked> outcome(marking, Marked::Unchanged);
  std::vector<std::string> bodies(marking);
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t page = next++; page < marking; page = next++) {
      bool compressed = false;
      const auto content = streamData(*contents[page], byNumber, &compressed);
      if (!content) {
        outcome[page] = Marked::Broken;
        continue;
      }
      const auto marked = markedContent(*content, texts[page]);
      if (!marked) continue;
      auto body = withStreamData(contents[page]->body, deflated(*marked));
      if (!body) {
        outcome[page] = Marked::Broken;
        continue;
      }
      bodies[page] = std::move(*body);
      outcome[page] = Marked::Replaced;
    }
  };
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t workers = std::min<std::size_t>({marking, cores, 8});  // this thread is one of them
  std::vector<std::thread> threads;
  for (std::size_t i = 1; i < workers; ++i) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  for (std::size_t page = 0; page < marking; ++page) {
    if (outcome[page] == Marked::Broken) return std::nullopt;
    if (outcome[page] == Marked::Replaced) contents[page]->body = std::move(bodies[page]);
  }

  // The file again: the same objects in the same order, at their new offsets.
  std::string out(pdf.substr(0, objects.front().offset));
  std::map<int, std::size_t> offsets;
  for (const PdfObject& o : objects) {
    offsets[o.number] = out.size();
    out += o.body;
  }
  const std::size_t newXref = out.size();
  const int size = std::max_element(objects.begin(), objects.end(), [](const PdfObject& a, const PdfObject& b) {
                     return a.number < b.number;
                   })->number + 1;
  out += "xref\n0 " + std::to_string(size) + "\n0000000000 65535 f \n";
  char entry[24];
  for (int n = 1; n < size; ++n) {
    const auto found = offsets.find(n);
    if (found == offsets.end()) std::snprintf(entry, sizeof entry, "0000000000 65535 f \n");
    else std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", found->second);
    out += entry;
  }
  out += std::string(trailer);
  out += "startxref\n" + std::to_string(newXref) + "\n%%EOF\n";
  return out;
}

}  // namespace koraven::platform
