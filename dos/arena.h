// The DOS program's heap: one region of the data segment between the static data and the stack,
// handed out by first fit from a list of free blocks kept in address order, neighbours merged
// again when freed, so that the run's few buffers, made and dropped file after file, reuse the
// same room. Every block starts with its size and is a multiple of 8 bytes, aligned to 8.
#ifndef KVCAL_DOS_ARENA_H_
#define KVCAL_DOS_ARENA_H_

#include <cstddef>

namespace kvcal::dos {

class arena {
 public:
  // The region [start, start + size); its ends are rounded inwards to 8 bytes.
  arena(void* start, std::size_t size);

  // At least n bytes aligned to 8, or null when no free block is large enough.
  void* allocate(std::size_t n);
  // Gives back what allocate() gave (null does nothing).
  void release(void* p);

  // Bytes in free blocks, and the most one allocate() can give now.
  std::size_t free_bytes() const;
  std::size_t largest() const;

 private:
  struct block {
    std::size_t size;  // the whole block's bytes, this header included
    block* next;       // the next free block (free blocks only)
  };
  static constexpr std::size_t header = 8;

  block* free_ = nullptr;
};

}  // namespace kvcal::dos

#endif  // KVCAL_DOS_ARENA_H_
