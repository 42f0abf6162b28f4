// What the input method put before the caret since the caret last moved.
#include "ime/typed_run.h"

#include <algorithm>

#include "charset/thai_unicode.h"

namespace koraven::ime {
namespace {

// Only the last character is ever asked for; a few more let Backspace step back over them.
constexpr std::size_t kKept = 64;

}  // namespace

void TypedRun::add(unsigned char c) {
  if (typed_.size() == kKept) {
    // Too long to follow the reports by: the run goes on from here.
    typed_.erase(0, 1);
    states_.assign(1, charset::thaiBytesToUtf8(typed_));
    origin_.reset();
    shown_ = 0;
  }
  typed_ += static_cast<char>(c);
  addState();
}

void TypedRun::takeBack() {
  if (typed_.empty()) return;
  typed_.pop_back();
  addState();
}

void TypedRun::forget() {
  typed_.clear();
  states_.assign(1, std::string());
  origin_.reset();
  shown_ = 0;
}

void TypedRun::addState() {
  if (states_.size() >= 4 * kKept) {
    // Backspace and typing back and forth, in a client whose reports lag so far behind: the
    // older half goes. Each state is of the same origin, so the rest still tell.
    const std::size_t dropped = states_.size() / 2;
    states_.erase(states_.begin(), states_.begin() + static_cast<std::ptrdiff_t>(dropped));
    shown_ = shown_ > dropped ? shown_ - dropped : 0;
  }
  states_.push_back(charset::thaiBytesToUtf8(typed_));
}

bool TypedRun::clientReported(std::string_view beforeCaret) {
  if (typed_.empty() && states_.size() == 1) return true;  // nothing typed: nothing to disagree with
  if (origin_) {
    for (std::size_t i = shown_; i < states_.size(); ++i) {
      if (beforeCaret.size() == origin_->size() + states_[i].size() && beforeCaret.starts_with(*origin_) &&
          beforeCaret.ends_with(states_[i])) {
        shown_ = i;
        return true;
      }
    }
    forget();
    return false;
  }
  // Where the run began is learnt from the first report that shows part of it.
  for (std::size_t i = states_.size(); i-- > std::max<std::size_t>(shown_, 1);) {
    if (!states_[i].empty() && beforeCaret.ends_with(states_[i])) {
      origin_ = std::string(beforeCaret.substr(0, beforeCaret.size() - states_[i].size()));
      shown_ = i;
      return true;
    }
  }
  return true;  // a report from before the run
}

}  // namespace koraven::ime
