// Blocks that pass through a few stages in order, each stage on a thread of its own.
#include "document/block_ring.h"

namespace koraven::document {

BlockRing::BlockRing(std::size_t stages, std::size_t slots, std::size_t inputSize, std::size_t outputSize)
    : slots_(slots), done_(stages, 0) {
  for (Slot& slot : slots_) {
    slot.input.reset(new char[inputSize]);
    slot.output.reset(new char[outputSize]);
  }
}

bool BlockRing::ready(std::size_t stage) const {
  if (stage == 0) return done_[0] - done_.back() < slots_.size();
  return done_[stage - 1] > done_[stage];
}

BlockRing::Slot* BlockRing::next(std::size_t stage) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return stopped_ || ready(stage); });
  return stopped_ ? nullptr : &slots_[done_[stage] % slots_.size()];
}

void BlockRing::done(std::size_t stage) {
  {
    std::lock_guard lock(mutex_);
    ++done_[stage];
  }
  changed_.notify_all();
}

void BlockRing::stop() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  changed_.notify_all();
}

}  // namespace koraven::document
