// The whole-text conversions on a text that comes in blocks, as the converter streams files.
#include "charset/block_convert.h"

#include "charset/doc_text.h"
#include "charset/lumaset.h"
#include "charset/thai_truetype.h"
#include "charset/thai_unicode.h"

namespace koraven::charset {
namespace {

// The modes that hold back one byte at each edge, for the rules that look ahead.
template <typename Stream>
class StreamConverter : public BlockConverter {
 public:
  std::size_t convert(std::string_view block, bool last, char* out) override {
    return stream_.convert(block, last, out);
  }
  std::size_t maxOutput(std::size_t blockSize) const override { return blockSize + 1; }

 private:
  Stream stream_;
};

class ToTisConverter : public BlockConverter {
 public:
  std::size_t convert(std::string_view block, bool, char* out) override {
    convertToTis(block.data(), block.size(), out);
    return block.size();
  }
  std::size_t maxOutput(std::size_t blockSize) const override { return blockSize; }
};

class LumasetConverter : public BlockConverter {
 public:
  explicit LumasetConverter(const LumasetTable& table) : table_(table) {}
  std::size_t convert(std::string_view block, bool, char* out) override {
    translateLumaset(block.data(), block.size(), out, table_);
    return block.size();
  }
  std::size_t maxOutput(std::size_t blockSize) const override { return blockSize; }

 private:
  const LumasetTable& table_;
};

class ToUtf8Converter : public BlockConverter {
 public:
  std::size_t convert(std::string_view block, bool, char* out) override {
    return thaiBytesToUtf8(block.data(), block.size(), out);
  }
  std::size_t maxOutput(std::size_t blockSize) const override { return 3 * blockSize + 2; }
};

// A byte-order mark at the very start says only that the text is UTF-8: it is no character to
// write as "?". Its bytes may come in more than one block.
class FromUtf8Converter : public BlockConverter {
 public:
  std::size_t convert(std::string_view block, bool last, char* out) override {
    if (markSeen_ == ByteOrderMark.size()) return stream_.convert(block, last, out);
    std::size_t taken = 0;
    while (markSeen_ < ByteOrderMark.size() && taken < block.size() && block[taken] == ByteOrderMark[markSeen_]) {
      ++markSeen_;
      ++taken;
    }
    block.remove_prefix(taken);
    if (markSeen_ == ByteOrderMark.size()) return stream_.convert(block, last, out);
    if (block.empty() && !last) return 0;  // the mark so far: the next block decides
    // Not a mark after all: the bytes held back are the text's own.
    const std::size_t held = stream_.convert(ByteOrderMark.substr(0, markSeen_), false, out);
    markSeen_ = ByteOrderMark.size();
    return held + stream_.convert(block, last, out + held);
  }
  std::size_t maxOutput(std::size_t blockSize) const override { return blockSize + 6; }
  long long unmapped() const override { return static_cast<long long>(stream_.unmapped()); }

 private:
  static constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
  Utf8ToThaiStream stream_;
  std::size_t markSeen_ = 0;  // bytes of the mark read so far; its size once past the start
};

}  // namespace

std::unique_ptr<BlockConverter> makeBlockConverter(std::string_view mode) {
  if (mode == "doc-to-text") return std::make_unique<StreamConverter<DocTextStream>>();
  if (mode == "tis-to-tt") return std::make_unique<StreamConverter<ThaiTrueTypeStream>>();
  if (mode == "tt-to-tis") return std::make_unique<ToTisConverter>();
  if (mode == "to-lumaset") return std::make_unique<LumasetConverter>(keymapCopyTable);
  if (mode == "from-lumaset") return std::make_unique<LumasetConverter>(keymapPasteTable);
  if (mode == "to-utf8") return std::make_unique<ToUtf8Converter>();
  if (mode == "from-utf8") return std::make_unique<FromUtf8Converter>();
  return nullptr;
}

}  // namespace koraven::charset
