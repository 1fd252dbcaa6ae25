/*
 * Keeps a heap inside one given region, with its bookkeeping in the blocks themselves. allocate()
 * unlinks or splits the first free block that fits and returns the address just past its header;
 * release() steps back over that header to find the block again. The list must stay in address
 * order, since release() finds the neighbours to merge by it.
 */
#include "dos/arena.h"

#include <cstdint>

namespace kvcal::dos {
namespace {

constexpr std::size_t unit = 8;

std::uintptr_t round_up(std::uintptr_t n) {
  return (n + unit - 1) & ~std::uintptr_t{unit - 1};
}

}  // namespace

arena::arena(void* start, std::size_t size) {
  std::uintptr_t from = round_up(reinterpret_cast<std::uintptr_t>(start));
  std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(start) + size) & ~std::uintptr_t{unit - 1};
  if (to <= from || to - from < 2 * header) return;
  free_ = reinterpret_cast<block*>(from);
  free_->size = to - from;
  free_->next = nullptr;
}

void* arena::allocate(std::size_t n) {
  // Keeps n + header and the rounding from wrapping round to a small size.
  if (n > SIZE_MAX / 2) return nullptr;
  std::size_t need = round_up(n + header);
  if (need < 2 * header) need = 2 * header;  // room for the free list's link when given back
  for (block** link = &free_; *link; link = &(*link)->next) {
    block* b = *link;
    if (b->size < need) continue;
    // Split only if the rest can be a block of its own, 16 bytes or more. With need 24, a block of
    // 32 is given whole and keeps size 32, so that release() gets all of it back.
    if (b->size - need >= 2 * header) {
      // The rest stays free, in b's place in the list.
      block* rest = reinterpret_cast<block*>(reinterpret_cast<char*>(b) + need);
      rest->size = b->size - need;
      rest->next = b->next;
      *link = rest;
      b->size = need;
    } else {
      *link = b->next;
    }
    return reinterpret_cast<char*>(b) + header;
  }
  return nullptr;
}

void arena::release(void* p) {
  if (!p) return;
  block* b = reinterpret_cast<block*>(static_cast<char*>(p) - header);
  block* before = nullptr;
  block* after = free_;
  while (after && after < b) {
    before = after;
    after = after->next;
  }
  auto end_of = [](block* x) { return reinterpret_cast<char*>(x) + x->size; };
  b->next = after;
  if (after && end_of(b) == reinterpret_cast<char*>(after)) {
    b->size += after->size;
    b->next = after->next;
  }
  // b may have taken in the block after it by now, so all three can become one.
  if (before && end_of(before) == reinterpret_cast<char*>(b)) {
    before->size += b->size;
    before->next = b->next;
  } else if (before) {
    before->next = b;
  } else {
    free_ = b;
  }
}

std::size_t arena::free_bytes() const {
  std::size_t n = 0;
  for (const block* b = free_; b; b = b->next) n += b->size - header;
  return n;
}

std::size_t arena::largest() const {
  std::size_t n = 0;
  for (const block* b = free_; b; b = b->next) {
    if (b->size - header > n) n = b->size - header;
  }
  return n;
}

}  // namespace kvcal::dos
