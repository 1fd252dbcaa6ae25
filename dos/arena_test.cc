/*
 * Checks the arena on small regions: alignment and bounds of what it gives, null when it is full,
 * and the merging and reuse of freed blocks. Comparing largest() with free_bytes() shows whether
 * the free room is in one piece, as the first counts the biggest free block and the second the sum
 * of them all.
 */
#include "dos/arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace kvcal::dos {
namespace {

struct region {
  alignas(8) unsigned char bytes[4096];
};

TEST(Arena, GivesAlignedDisjointBlocksUntilFull) {
  region r;
  arena a(r.bytes, sizeof r.bytes);
  std::vector<unsigned char*> got;
  for (std::size_t n : {1, 7, 8, 9, 100, 255, 0}) {
    auto* p = static_cast<unsigned char*>(a.allocate(n));
    ASSERT_NE(p, nullptr) << n;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 8, 0u) << n;
    EXPECT_GE(p, r.bytes);
    EXPECT_LE(p + n, r.bytes + sizeof r.bytes);
    std::memset(p, static_cast<int>(got.size()), n);
    got.push_back(p);
  }
  // Each block still holds its own bytes: none overlaps another.
  std::size_t sizes[] = {1, 7, 8, 9, 100, 255, 0};
  for (std::size_t i = 0; i < got.size(); ++i) {
    for (std::size_t k = 0; k < sizes[i]; ++k) ASSERT_EQ(got[i][k], i) << i;
  }
  EXPECT_EQ(a.allocate(sizeof r.bytes), nullptr) << "more than the region";
  EXPECT_EQ(a.allocate(SIZE_MAX), nullptr) << "a size that would wrap";
  void* rest = a.allocate(a.largest());
  EXPECT_NE(rest, nullptr) << "the largest free block is all given";
  EXPECT_EQ(a.allocate(1), nullptr) << "nothing left";
}

TEST(Arena, FreedNeighboursMergeWhateverTheOrder) {
  struct {
    const char* name;
    int order[3];
  } cases[] = {
      {"in order", {0, 1, 2}},
      {"backwards", {2, 1, 0}},
      {"middle last", {0, 2, 1}},
      {"middle first", {1, 0, 2}},
  };
  for (const auto& c : cases) {
    region r;
    arena a(r.bytes, sizeof r.bytes);
    std::size_t whole = a.largest();
    // Each takes 1008 bytes with its header, 3024 of the 4096. The free tail after the third block
    // must merge too before largest() is 4088 again.
    void* p[3] = {a.allocate(1000), a.allocate(1000), a.allocate(1000)};
    for (void* q : p) ASSERT_NE(q, nullptr) << c.name;
    for (int i : c.order) a.release(p[i]);
    EXPECT_EQ(a.largest(), whole) << c.name << ": one free block again";
    EXPECT_EQ(a.free_bytes(), whole) << c.name;
  }
}

TEST(Arena, ReusesFreedRoomForBuffersMadeFileAfterFile) {
  region r;
  arena a(r.bytes, sizeof r.bytes);
  void* kept = a.allocate(64);
  // A round takes 1512 + 32 bytes, so the region would run out in the third round if freed room
  // were not reused.
  for (int file = 0; file < 1000; ++file) {
    void* chunk = a.allocate(1500);
    void* name = a.allocate(20);
    ASSERT_NE(chunk, nullptr) << file;
    ASSERT_NE(name, nullptr) << file;
    a.release(chunk);
    a.release(name);
  }
  a.release(kept);
  EXPECT_EQ(a.largest(), a.free_bytes()) << "no room lost to splinters";
  a.release(nullptr);
}

TEST(Arena, RegionTooSmallOrUnalignedGivesNothingOrAlignedBlocks) {
  region r;
  // Rounded inwards, offsets 1 to 13 become 8 to 8, which leaves no room for a block.
  arena tiny(r.bytes + 1, 12);
  EXPECT_EQ(tiny.allocate(1), nullptr);
  arena odd(r.bytes + 3, 200);
  auto* p = static_cast<unsigned char*>(odd.allocate(10));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 8, 0u);
  // The arena covers offsets 8 to 200 and p is at 16. The next block's bytes start 24 further on
  // and largest() is 160, so the sum is exactly 200.
  EXPECT_LE(p + odd.largest() + 24, r.bytes + 203);
}

}  // namespace
}  // namespace kvcal::dos
