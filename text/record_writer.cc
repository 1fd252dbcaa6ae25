#include "text/record_writer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "text/record_writer_bytes.h"

namespace kvcal {

record_writer::record_writer(std::unique_ptr<byte_sink> sink, std::string name)
    : sink_(std::move(sink)), name_(std::move(name)) {
  buf_.make_room(buffer_size);
}

record_writer::record_writer() {
  buf_.make_room(buffer_size);
}

void record_writer::write(std::string_view rec) {
  while (!rec.empty()) {
    std::size_t take = std::min(rec.size(), piece_max);
    buf_.size += to_text_mode(rec.data(), take, room());
    rec.remove_prefix(take);
    if (buf_.size >= limit_) spill();
  }
}

void record_writer::put_text_mode(std::string_view bytes) {
  if (sink_ && bytes.size() > piece_max) {
    flush();
    std::string error;
    if (!sink_->write(bytes.data(), bytes.size(), &error)) raise_file_error(name_, error);
    return;
  }
  while (!bytes.empty()) {
    std::size_t take = std::min(bytes.size(), piece_max);
    std::memcpy(room(), bytes.data(), take);
    buf_.size += take;
    bytes.remove_prefix(take);
    if (buf_.size >= limit_) spill();
  }
}

// The buffer has reached its limit: a file is given its bytes, memory twice the room.
void record_writer::spill() {
  if (sink_) return flush();
  byte_buffer larger;
  larger.make_room(2 * buf_.capacity);
  std::memcpy(larger.data.get(), buf_.data.get(), buf_.size);
  larger.size = buf_.size;
  buf_ = std::move(larger);
  limit_ = buf_.capacity - room_size;
}

void record_writer::flush() {
  if (!sink_) return;
  std::string error;
  if (buf_.size > 0 && !sink_->write(buf_.data.get(), buf_.size, &error)) {
    raise_file_error(name_, error);
  }
  buf_.size = 0;
}

void record_writer::finish() {
  if (!sink_) return;
  flush();
  std::string error;
  if (!sink_->commit(&error)) raise_file_error(name_, error);
}

void record_writer::hand_over(byte_buffer& out) {
  std::swap(buf_, out);
  buf_.size = 0;
  buf_.make_room(buffer_size);
  limit_ = buf_.capacity - room_size;
}

}  // namespace kvcal
