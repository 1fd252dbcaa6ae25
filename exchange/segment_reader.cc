#include "exchange/segment_reader.h"

namespace kvcal {

segment_reader::segment_reader(byte_source& source, std::string name, std::size_t read_size)
    : records_(source, std::move(name)), read_size_(read_size > 0 ? read_size : 1) {}

bool segment_reader::next(segment_bytes& seg) {
  std::size_t capacity = read_size_ + record_max;
  if (seg.capacity < capacity) {
    seg.data.reset(new char[capacity]);  // not cleared: only bytes read are looked at
    seg.capacity = capacity;
  }
  seg.size = records_.next_run(seg.data.get(), read_size_);
  return seg.size > 0;
}

}  // namespace kvcal
