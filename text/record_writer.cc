#include "text/record_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "text/byte_scan.h"

namespace kvcal {

namespace {

// Copies s[0, n) to out with every LF as CR LF, a word at a time; returns the bytes written.
// out has room for 2 * n + 8 bytes (the last word is stored whole).
std::size_t to_text_mode(const char* s, std::size_t n, char* out) {
  using namespace byte_scan;
  const std::uint64_t lf = every_byte('\n');
  char* o = out;
  std::size_t i = 0;
  while (i + 8 <= n) {
    std::uint64_t w = load_word(s + i);
    std::uint64_t marks = zero_bytes(w ^ lf);
    std::memcpy(o, &w, sizeof w);
    if (marks == 0) {
      o += 8, i += 8;
      continue;
    }
    std::size_t k = first_marked(marks);
    o[k] = '\r';
    o[k + 1] = '\n';
    o += k + 2, i += k + 1;
  }
  for (; i < n; ++i) {
    if (s[i] == '\n') *o++ = '\r';
    *o++ = s[i];
  }
  return static_cast<std::size_t>(o - out);
}

}  // namespace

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
  if (sink_ && buf_.size + bytes.size() >= 2 * block) {
    // A long run (a segment's output): the buffer filled to its block and written, the run's
    // whole blocks written from where they lie, and the rest kept.
    std::size_t fill = block - buf_.size;
    std::memcpy(room(), bytes.data(), fill);
    buf_.size = block;
    bytes.remove_prefix(fill);
    write_blocks();
    std::size_t whole = bytes.size() / block * block;
    write_out(bytes.data(), whole);
    bytes.remove_prefix(whole);
  }
  while (!bytes.empty()) {
    std::size_t take = std::min(bytes.size(), piece_max);
    std::memcpy(room(), bytes.data(), take);
    buf_.size += take;
    bytes.remove_prefix(take);
    if (buf_.size >= limit_) spill();
  }
}

// The buffer has reached its limit: a file is given its whole blocks, memory twice the room.
void record_writer::spill() {
  if (sink_) return write_blocks();
  byte_buffer larger;
  larger.make_room(2 * buf_.capacity);
  std::memcpy(larger.data.get(), buf_.data.get(), buf_.size);
  larger.size = buf_.size;
  buf_ = std::move(larger);
  limit_ = buf_.capacity - room_size;
}

// Every write but a file's last is of whole blocks, so that the file system is handed whole
// aligned blocks of the file; what is left over (less than a block, mostly a few bytes of the
// last record) moves to the buffer's start.
void record_writer::write_blocks() {
  std::size_t whole = buf_.size / block * block;
  write_out(buf_.data.get(), whole);
  std::memmove(buf_.data.get(), buf_.data.get() + whole, buf_.size - whole);
  buf_.size -= whole;
}

void record_writer::write_out(const char* bytes, std::size_t n) {
  std::string error;
  if (n > 0 && !sink_->write(bytes, n, &error)) raise_file_error(name_, error);
}

void record_writer::flush() {
  if (!sink_) return;
  write_out(buf_.data.get(), buf_.size);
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

void append_text_mode(std::string& out, std::string_view text) {
  std::size_t at = out.size();
  out.resize(at + 2 * text.size() + 8);  // the room to_text_mode asks for
  out.resize(at + to_text_mode(text.data(), text.size(), out.data() + at));
}

}  // namespace kvcal
