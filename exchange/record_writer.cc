/*
 * Converts records piece by piece into a buffer and hands it to the sink once it holds a block.
 * Each write that returns leaves less than a block buffered, so the next piece fits.
 */
#include "exchange/record_writer.h"

#include <algorithm>
#include <cstring>

#include "exchange/record_writer_bytes.h"

namespace kvcal {

record_writer::record_writer(std::unique_ptr<byte_sink> sink, std::string name)
    : sink_(std::move(sink)),
      name_(std::move(name)),
      buf_(new char[block + room_size]) {}  // not cleared: only bytes put are written

void record_writer::write(std::string_view rec) {
  while (!rec.empty()) {
    // At most 32768 bytes, which become 65536 if each is a line end and still fit behind the fewer
    // than 65536 buffered.
    std::size_t take = std::min(rec.size(), piece_max);
    used_ += to_text_mode(rec.data(), take, buf_.get() + used_);
    rec.remove_prefix(take);
    if (used_ >= block) flush();
  }
}

void record_writer::put_text_mode(std::string_view bytes) {
  if (bytes.size() <= piece_max) {
    std::memcpy(buf_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
    if (used_ >= block) flush();
    return;
  }
  // What is buffered comes earlier in the file, so it goes out first.
  flush();
  std::string error;
  if (!sink_->write(bytes.data(), bytes.size(), &error)) throw file_error(name_, error);
}

void record_writer::flush() {
  std::string error;
  if (used_ > 0 && !sink_->write(buf_.get(), used_, &error)) throw file_error(name_, error);
  used_ = 0;
}

void record_writer::finish() {
  flush();
  std::string error;
  if (!sink_->commit(&error)) throw file_error(name_, error);
}

}  // namespace kvcal
