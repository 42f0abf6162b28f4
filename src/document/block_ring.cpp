// Blocks that pass through a few stages in order, each stage on a thread of its own.
#include "document/block_ring.h"

#include <algorithm>

namespace koraven::document {

BlockRing::BlockRing(std::size_t stages, std::size_t slots, std::size_t inputSize, std::size_t outputSize)
    : slots_(slots), done_(stages, 0), waiting_(stages, 0) {
  for (Slot& slot : slots_) {
    slot.input.reset(new char[inputSize]);
    slot.output.reset(new char[outputSize]);
  }
}

bool BlockRing::ready(std::size_t stage) const {
  if (stage == 0) return done_[0] - done_.back() < slots_.size();
  return done_[stage - 1] > done_[stage];
}

bool BlockRing::wakeable(std::size_t stage) const {
  if (stage != 0) return ready(stage);
  const std::size_t refill = std::max<std::size_t>(1, slots_.size() / 2);
  return done_[0] - done_.back() <= slots_.size() - refill;
}

BlockRing::Slot* BlockRing::next(std::size_t stage) {
  std::unique_lock lock(mutex_);
  if (!stopped_ && !ready(stage)) {
    waiting_[stage] = 1;
    changed_.wait(lock, [&] { return stopped_ || wakeable(stage); });
    waiting_[stage] = 0;
  }
  return stopped_ ? nullptr : &slots_[done_[stage] % slots_.size()];
}

void BlockRing::done(std::size_t stage) {
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    ++done_[stage];
    // Only a stage that waits, and only once it may go on: a wake-up costs the one who gives it.
    const std::size_t after = (stage + 1) % done_.size();
    wake = waiting_[after] && wakeable(after);
  }
  if (wake) changed_.notify_all();
}

void BlockRing::stop() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  changed_.notify_all();
}

}  // namespace koraven::document
