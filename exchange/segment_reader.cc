#include "exchange/segment_reader.h"

#include <cstring>

#include "exchange/record_reader.h"

namespace kvcal {
namespace {

constexpr char end_of_file = '\x1A';

}  // namespace

std::size_t last_record_start(const char* p, std::size_t n) {
  std::size_t line = n;
  while (line > 0 && p[line - 1] != '\n') --line;
  std::size_t start = line;
  std::size_t counted = 0;
  for (std::size_t i = line; i < n; ++i) {
    if (p[i] != '\r' && ++counted % record_max == 0) start = i + 1;
  }
  return start;
}

segment_reader::segment_reader(byte_source& source, std::string name, std::size_t read_size)
    : source_(source), name_(std::move(name)), read_size_(read_size > 0 ? read_size : 1) {}

bool segment_reader::next(segment_bytes& seg) {
  std::size_t capacity = read_size_ + record_max;
  if (seg.capacity < capacity) {
    seg.data.reset(new char[capacity]);  // not cleared: only bytes read are looked at
    seg.capacity = capacity;
  }
  for (;;) {
    seg.size = waiting_.size();
    std::memcpy(seg.data.get(), waiting_.data(), waiting_.size());
    waiting_.clear();
    if (ended_) return seg.size > 0;
    read_into(seg);
    if (ended_) return seg.size > 0;
    std::size_t cut = last_record_start(seg.data.get(), seg.size);
    keep_waiting(seg, cut);
    seg.size = cut;
    if (cut > 0) return true;
  }
}

// Reads until the segment holds read_size bytes more than were waiting, or the file ends.
void segment_reader::read_into(segment_bytes& seg) {
  std::size_t want = seg.size + read_size_;
  while (seg.size < want) {
    std::string error;
    char* at = seg.data.get() + seg.size;
    long got = source_.read(at, want - seg.size, &error);
    if (got < 0) throw file_error(name_, error);
    const void* eof = std::memchr(at, end_of_file, static_cast<std::size_t>(got));
    seg.size += eof ? static_cast<const char*>(eof) - at : static_cast<std::size_t>(got);
    if (got == 0 || eof) {
      ended_ = true;
      return;
    }
  }
}

void segment_reader::keep_waiting(const segment_bytes& seg, std::size_t from) {
  for (std::size_t i = from; i < seg.size; ++i) {
    if (seg.data[i] != '\r') waiting_ += seg.data[i];
  }
}

}  // namespace kvcal
