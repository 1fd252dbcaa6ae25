/*
 * Asks the record reader for one run of records per call, written over the previous segment in the
 * caller's buffer.
 */
#include "exchange/segment_reader.h"

namespace kvcal {

segment_reader::segment_reader(byte_source& source, std::string name, std::size_t read_size)
    : records_(source, std::move(name)), read_size_(read_size > 0 ? read_size : 1) {}

bool segment_reader::next(byte_buffer& seg) {
  // A run can pass read_size_ to finish a record, hence the extra room.
  seg.make_room(read_size_ + record_max);
  seg.size = records_.next_run(seg.data.get(), read_size_);
  return seg.size > 0;
}

}  // namespace kvcal
