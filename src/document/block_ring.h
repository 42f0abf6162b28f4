// Blocks that pass through a few stages in order (read and convert, then write), each stage on a
// thread of its own, through a ring of slots, so that the stages work on different blocks at once.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace koraven::document {

class BlockRing {
 public:
  struct Slot {
    std::unique_ptr<char[]> input, output;
    std::size_t length = 0;  // the bytes of output
    bool last = false;    // nothing follows: the final block, or a failure
    bool failed = false;  // reading failed; the reader left its reason where it reads
  };

  // Throws std::bad_alloc where the buffers cannot be had.
  BlockRing(std::size_t stages, std::size_t slots, std::size_t inputSize, std::size_t outputSize);
  BlockRing(const BlockRing&) = delete;
  BlockRing& operator=(const BlockRing&) = delete;

  // The next slot for stage, once the stage before is done with it (for the first stage: once
  // the last stage is done with what it held), in the order of the first stage; null after
  // stop(), so a stage waiting for work lets go. A first stage that finds every slot taken
  // waits until half of them are free again, so it is woken once for a few blocks rather
  // than for each one.
  Slot* next(std::size_t stage);
  // Stage is done with the slot next() gave it: the stage after it may take it.
  void done(std::size_t stage);
  // No more work for any stage: the last one failed or has finished.
  void stop();

 private:
  bool ready(std::size_t stage) const;
  bool wakeable(std::size_t stage) const;

  std::vector<Slot> slots_;
  std::vector<std::size_t> done_;  // for each stage, the slots it has been done with so far
  std::vector<char> waiting_;      // for each stage, whether it waits in next()
  std::mutex mutex_;
  std::condition_variable changed_;
  bool stopped_ = false;
};

}  // namespace koraven::document
