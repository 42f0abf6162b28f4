// The byte text box: many byte changes made as one change of the widget's text.
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <climits>

#include "platform/qt/byte_text_box.h"

namespace koraven::platform::qt {

// Turns byte changes into runs of widget characters and their new text, in one pass over the
// blocks (the changes come in ascending order).
class WidgetChanges {
 public:
  WidgetChanges(const ByteTextBox& box, std::span<const TextChange> changes);

  std::vector<ByteTextBox::WidgetChange> runs;
  std::int64_t fileLengthGrowth = 0;  // by the box's file length rule

 private:
  struct Spot {
    int widget = 0, byte = 0;
  };
  // Widget characters [from, to) (bytes [byteFrom, byteTo)) that changes [first, last) make into
  // bytes; removed is what the characters weigh by the file length rule.
  struct Run {
    int from = 0, to = 0, byteFrom = 0, byteTo = 0;
    std::size_t first = 0, last = 0;
    std::string bytes;
    std::int64_t removed = 0;
    // Where a character of bytes begins that is read the same whatever bytes follow: reading for
    // the last character starts here, so a run grown change by change is read once.
    std::size_t settled = 0;
  };

  Run runOf(std::size_t change);
  void takeInEarlier(Run& run, Run&& before);
  bool nearOnOneLine(const Run& before, const Run& run) const;
  bool widenOverJoiningSeam(Run& run) const;
  bool endsInOneByteCharacter(Run& run) const;
  void compose(Run& run) const;
  void finish(Run& run);

  Spot atOrBefore(int bytePos);
  Spot atOrAfter(int bytePos);
  void restart();
  void nextBlock();
  bool inBlock(int from, int to) const;
  QChar charAt(int widget) const;
  int bytesOfChar(int widget) const;
  unsigned char firstByteOf(int widget) const;
  void appendBytesOf(int from, int to, std::string& out) const;
  std::int64_t fileLengthOf(int from, int to) const;

  const ByteTextBox& box_;
  const QTextDocument& doc_;
  const BoxTextCodec& codec_;
  const bool lineBreaks_;
  const int textLength_;
  const int widgetEnd_;
  std::vector<std::pair<int, int>> ranges_;  // the changes' byte ranges, cut to the text
  std::span<const TextChange> changes_;

  // Where the walk over the blocks stands.
  QTextBlock block_;
  int blockNumber_ = 0, blockPosition_ = 0, blockByte_ = 0, nextBlockByte_ = 0;
  QString blockText_;  // the block's characters, read once
  int scanChar_ = 0, scanByte_ = 0;

  // Most runs are one occurrence replaced by the same bytes: decoded and weighed once.
  std::string decodedBytes_;
  QString decodedText_;
  std::int64_t decodedLength_ = 0;
  bool decodedAny_ = false;
};

namespace {
constexpr QChar kSeparator = QChar(BoxTextCodec::kBlockSeparator);
// Runs on one line with at most this many characters between them are replaced as one piece:
// each change of Qt's document costs as much as moving a few hundred characters.
constexpr int kNearCharacters = 64;
}  // namespace

WidgetChanges::WidgetChanges(const ByteTextBox& box, std::span<const TextChange> changes)
    : box_(box),
      doc_(*box.document()),
      codec_(box.codec_),
      lineBreaks_(!box.isSingleLine()),
      textLength_(box.textLength()),
      widgetEnd_(box.document()->characterCount() - 1),
      changes_(changes) {
  if (box.farEastMode()) box.rebuildFarEastIndex();
  restart();
  ranges_.reserve(changes.size());
  for (const TextChange& c : changes) {
    const int start = std::clamp(c.start, 0, textLength_);
    ranges_.emplace_back(start, std::clamp(start + std::max(c.length, 0), start, textLength_));
  }
  std::vector<Run> built;
  built.reserve(changes.size());
  for (std::size_t i = 0; i < changes.size(); ++i) {
    Run run = runOf(i);
    do {
      // Touching runs are one, so that no seam lies between two new texts; near ones on a line too.
      while (!built.empty() && (built.back().to >= run.from || nearOnOneLine(built.back(), run))) {
        takeInEarlier(run, std::move(built.back()));
        built.pop_back();
      }
    } while (widenOverJoiningSeam(run));
    built.push_back(std::move(run));
  }
  runs.reserve(built.size());
  for (Run& run : built) finish(run);
}

// The run of one change, its characters read from the block the walk comes to.
WidgetChanges::Run WidgetChanges::runOf(std::size_t change) {
  const auto [start, end] = ranges_[change];
  const Spot from = atOrBefore(start);
  const Spot to = atOrAfter(end);
  Run run{.from = from.widget, .to = to.widget, .byteFrom = from.byte, .byteTo = to.byte, .first = change,
          .last = change + 1};
  if (run.byteFrom == start && run.byteTo == end) run.bytes = changes_[change].bytes;
  else compose(run);
  run.removed = fileLengthOf(run.from, run.to);
  return run;
}

// One run of before and run: the characters between them join it as they are.
void WidgetChanges::takeInEarlier(Run& run, Run&& before) {
  if (before.to <= run.from) {
    std::string bytes = std::move(before.bytes);
    appendBytesOf(before.to, run.from, bytes);
    bytes += run.bytes;
    run.bytes = std::move(bytes);
    run.settled = before.settled;  // before's bytes lead, read as they were
    run.removed += before.removed + fileLengthOf(before.to, run.from);
    run.from = before.from;
    run.byteFrom = before.byteFrom;
    run.first = before.first;
    return;
  }
  // Overlapping, after a run took in a character beside it.
  if (before.to > run.to) run.to = before.to, run.byteTo = before.byteTo;
  run.from = before.from;
  run.byteFrom = before.byteFrom;
  run.first = before.first;
  compose(run);
  run.removed = fileLengthOf(run.from, run.to);
}

// Both in the block the walk stands in, so no line break comes between them.
bool WidgetChanges::nearOnOneLine(const Run& before, const Run& run) const {
  return run.from - before.to <= kNearCharacters && inBlock(before.from, run.to);
}

// Takes in the character beside the run when a one-byte character on one side of the seam and
// the byte on the other would be read as one character, as setText would read them.
bool WidgetChanges::widenOverJoiningSeam(Run& run) const {
  const int after = !run.bytes.empty() ? static_cast<unsigned char>(run.bytes[0])
                    : run.to < widgetEnd_  ? firstByteOf(run.to)
                                           : -1;
  if (run.from > 0 && after >= 0 && codec_.mayJoinPrevious(static_cast<unsigned char>(after), lineBreaks_)) {
    const QChar before = charAt(run.from - 1);
    unsigned char bytes[2];
    if (before != kSeparator && codec_.bytesOf(before, bytes) == 1 &&
        codec_.joins(bytes[0], static_cast<unsigned char>(after), lineBreaks_)) {
      run.bytes.insert(run.bytes.begin(), static_cast<char>(bytes[0]));
      run.settled = 0;  // the characters may begin elsewhere now
      run.removed += fileLengthOf(run.from - 1, run.from);
      --run.from;
      --run.byteFrom;
      return true;
    }
  }
  // Mostly the end of a run that grew change by change: taken in, not read again.
  if (run.to < widgetEnd_ && !run.bytes.empty() &&
      codec_.mayJoinNext(static_cast<unsigned char>(run.bytes.back()), lineBreaks_) &&
      endsInOneByteCharacter(run) &&
      codec_.joins(static_cast<unsigned char>(run.bytes.back()), firstByteOf(run.to), lineBreaks_)) {
    appendBytesOf(run.to, run.to + 1, run.bytes);
    run.removed += fileLengthOf(run.to, run.to + 1);
    run.byteTo += bytesOfChar(run.to);
    ++run.to;
    return true;
  }
  return false;
}

// Read as decode reads, from a character known to begin there.
bool WidgetChanges::endsInOneByteCharacter(Run& run) const {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(run.bytes[i]); };
  std::size_t last = run.settled, i = run.settled;
  int length = 1;
  while (i < run.bytes.size()) {
    last = i;
    length = i + 1 < run.bytes.size() && codec_.joins(byte(i), byte(i + 1), lineBreaks_) ? 2 : 1;
    i += static_cast<std::size_t>(length);
  }
  run.settled = last;
  return length == 1;
}

// The run's new bytes: what its characters held, with its changes made.
void WidgetChanges::compose(Run& run) const {
  std::string old;
  appendBytesOf(run.from, run.to, old);
  run.bytes.clear();
  run.settled = 0;
  int at = run.byteFrom;
  for (std::size_t k = run.first; k < run.last; ++k) {
    const auto [start, end] = ranges_[k];
    run.bytes.append(old, static_cast<std::size_t>(at - run.byteFrom), static_cast<std::size_t>(start - at));
    run.bytes.append(changes_[k].bytes);
    at = end;
  }
  if (at < run.byteTo)
    run.bytes.append(old, static_cast<std::size_t>(at - run.byteFrom), static_cast<std::size_t>(run.byteTo - at));
}

// The run's widget text, and what it adds to the file length.
void WidgetChanges::finish(Run& run) {
  if (!decodedAny_ || run.bytes != decodedBytes_) {
    decodedBytes_ = run.bytes;
    decodedText_ = codec_.decode(decodedBytes_, lineBreaks_);
    decodedLength_ = 0;
    for (const QChar c : decodedText_) decodedLength_ += box_.fileLengthOfChar(c);
    decodedAny_ = true;
  }
  fileLengthGrowth += decodedLength_ - run.removed;
  runs.push_back({.from = run.from, .to = run.to, .text = decodedText_});
}

// ---- The walk over the blocks ----

void WidgetChanges::restart() {
  block_ = doc_.begin();
  blockNumber_ = 0;
  blockByte_ = 0;
  nextBlockByte_ = block_.next().isValid() ? box_.blockByteStart(1) : INT_MAX;
  blockPosition_ = block_.position();
  blockText_ = block_.text();
  scanChar_ = scanByte_ = 0;
}

void WidgetChanges::nextBlock() {
  block_ = block_.next();
  ++blockNumber_;
  blockByte_ = nextBlockByte_;
  nextBlockByte_ = block_.next().isValid() ? box_.blockByteStart(blockNumber_ + 1) : INT_MAX;
  blockPosition_ = block_.position();
  blockText_ = block_.text();
  scanChar_ = scanByte_ = 0;
}

// The character that holds bytePos or begins at it (the block separator between CR and LF).
WidgetChanges::Spot WidgetChanges::atOrBefore(int bytePos) {
  if (bytePos < blockByte_) restart();
  while (bytePos >= nextBlockByte_) nextBlock();
  const int offset = bytePos - blockByte_;
  const int chars = static_cast<int>(blockText_.size());
  if (!box_.farEastMode()) {
    const int w = std::min(offset, chars);
    return {blockPosition_ + w, blockByte_ + w};
  }
  if (offset < scanByte_) scanChar_ = scanByte_ = 0;
  while (scanChar_ < chars) {
    const int length = codec_.byteLength(blockText_[scanChar_]);
    if (scanByte_ + length > offset) break;
    scanByte_ += length;
    ++scanChar_;
  }
  return {blockPosition_ + scanChar_, blockByte_ + scanByte_};
}

// The first character boundary at or after bytePos.
WidgetChanges::Spot WidgetChanges::atOrAfter(int bytePos) {
  Spot spot = atOrBefore(bytePos);
  if (spot.byte < bytePos) {
    spot.byte += bytesOfChar(spot.widget);
    ++spot.widget;
  }
  return spot;
}

// Characters [from, to) in the walk's block, its separator left out.
bool WidgetChanges::inBlock(int from, int to) const {
  return from >= blockPosition_ && to <= blockPosition_ + blockText_.size();
}

QChar WidgetChanges::charAt(int widget) const {
  return inBlock(widget, widget + 1) ? blockText_[widget - blockPosition_] : doc_.characterAt(widget);
}

int WidgetChanges::bytesOfChar(int widget) const {
  const QChar c = charAt(widget);
  return c == kSeparator ? 2 : codec_.byteLength(c);
}

unsigned char WidgetChanges::firstByteOf(int widget) const {
  const QChar c = charAt(widget);
  if (c == kSeparator) return '\r';
  unsigned char bytes[2];
  codec_.bytesOf(c, bytes);
  return bytes[0];
}

void WidgetChanges::appendBytesOf(int from, int to, std::string& out) const {
  unsigned char bytes[2];
  for (int w = from; w < to; ++w) {
    const QChar c = charAt(w);
    if (c == kSeparator) out += "\r\n";
    else out.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(codec_.bytesOf(c, bytes)));
  }
}

std::int64_t WidgetChanges::fileLengthOf(int from, int to) const {
  if (!inBlock(from, to)) return box_.fileLengthOfWidgetRange(from, to);
  std::int64_t length = 0;
  for (int w = from; w < to; ++w) length += box_.fileLengthOfChar(blockText_[w - blockPosition_]);
  return length;
}

// ---- ByteTextBox ----

bool ByteTextBox::replaceEach(std::span<const TextChange> changes, int caretAfter) {
  const WidgetChanges widget(*this, changes);
  const std::vector<WidgetChange>& runs = widget.runs;
  if (lengthRule_.limit != FileLengthRule::NoLimit) {
    const std::int64_t before = fileLength();
    if (!changeFits(lengthRule_, before, before + widget.fileLengthGrowth)) return false;
  }
  if (fileLengthKnown_) pendingGrowth_ = widget.fileLengthGrowth;
  replacingEach_ = true;
  QTextCursor cursor(document());
  cursor.beginEditBlock();
  // The last first, so that the places of those before it still hold.
  for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
    cursor.setPosition(run->from);
    cursor.setPosition(run->to, QTextCursor::KeepAnchor);
    cursor.insertText(run->text);
  }
  cursor.endEditBlock();
  replacingEach_ = false;
  pendingGrowth_.reset();
  setSelStart(caretAfter);
  return true;
}

}  // namespace koraven::platform::qt
