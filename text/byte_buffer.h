// A block of bytes in memory that is used again and again: a segment of the template as read, or
// the records written for it. Its storage is not cleared (only the bytes up to size are looked
// at) and passes from one owner to another without a copy.
#ifndef KVCAL_TEXT_BYTE_BUFFER_H_
#define KVCAL_TEXT_BYTE_BUFFER_H_

#include <cstddef>
#include <memory>
#include <string_view>

namespace kvcal {

struct byte_buffer {
  std::unique_ptr<char[]> data;
  std::size_t capacity = 0;
  std::size_t size = 0;

  // Storage of at least n bytes; what it held is dropped when it has to grow.
  void make_room(std::size_t n) {
    if (capacity >= n) return;
    data.reset(new char[n]);  // not cleared: only bytes put are looked at
    capacity = n;
    size = 0;
  }
  std::string_view view() const { return {data.get(), size}; }
};

}  // namespace kvcal

#endif  // KVCAL_TEXT_BYTE_BUFFER_H_
