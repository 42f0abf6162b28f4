// The ring the converter's stages share: every block reaches every stage, in order, never while
// another stage still holds its slot; and a stop lets a waiting stage go.
#include "document/block_ring.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <random>
#include <thread>
#include <vector>

namespace koraven::document {
namespace {

// Each stage runs on a thread of its own and marks the slot it holds; a stage that got a slot
// another stage still holds, or a block out of turn, would see the wrong mark or number.
TEST(BlockRing, EveryStageGetsEveryBlockInOrderAndOnlyOnceTheStageBeforeLetItGo) {
  for (const std::size_t stages : {std::size_t{2}, std::size_t{3}}) {
    for (const std::size_t slots : {std::size_t{1}, std::size_t{2}, std::size_t{4}, std::size_t{8}}) {
      SCOPED_TRACE(std::to_string(stages) + " stages, " + std::to_string(slots) + " slots");
      constexpr std::size_t kBlocks = 3000;
      BlockRing ring(stages, slots, 1, 1);
      std::vector<std::vector<std::size_t>> seen(stages);
      std::vector<int> wrongHolder(stages, 0);
      std::vector<std::thread> threads;
      for (std::size_t stage = 0; stage < stages; ++stage) {
        threads.emplace_back([&, stage] {
          std::minstd_rand rng(static_cast<unsigned>(stage + 1));
          for (std::size_t k = 0; k < kBlocks; ++k) {
            BlockRing::Slot* slot = ring.next(stage);
            if (!slot) return;
            // The mark is the stage that let the slot go last: the one before, or for the first
            // stage the last one (a slot not used yet has none).
            const char expected = static_cast<char>(stage == 0 ? stages : stage);
            if ((stage > 0 || k >= slots) && slot->input[0] != expected) ++wrongHolder[stage];
            if (stage == 0) slot->length = k;
            seen[stage].push_back(slot->length);
            if (rng() % 4 == 0) std::this_thread::yield();  // vary who waits for whom
            slot->input[0] = static_cast<char>(stage + 1);
            ring.done(stage);
          }
        });
      }
      for (std::thread& t : threads) t.join();
      for (std::size_t stage = 0; stage < stages; ++stage) {
        EXPECT_EQ(wrongHolder[stage], 0) << "stage " << stage;
        ASSERT_EQ(seen[stage].size(), kBlocks) << "stage " << stage;
        for (std::size_t k = 0; k < kBlocks; ++k) ASSERT_EQ(seen[stage][k], k) << "stage " << stage;
      }
    }
  }
}

// The writing stage stops after a failure while the reading stage waits for room: it must be let
// go (null), not left waiting for ever; and every stage asking afterwards gets null at once.
TEST(BlockRing, StopLetsAStageWaitingForASlotGo) {
  BlockRing ring(2, 1, 1, 1);
  ASSERT_NE(ring.next(0), nullptr);
  ring.done(0);  // the one slot now waits for the writer, who never takes it
  auto waiting = std::async(std::launch::async, [&] { return ring.next(0); });
  EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  ring.stop();
  ASSERT_EQ(waiting.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  EXPECT_EQ(waiting.get(), nullptr);
  EXPECT_EQ(ring.next(0), nullptr);
  EXPECT_EQ(ring.next(1), nullptr);
}

}  // namespace
}  // namespace koraven::document
