// The template read in segments: runs of whole records as the record reader hands them out, so
// that a segment read on its own gives the very records the whole file gives there. The first
// 0x1A ends the template. A segment holds at most the bytes of one read and 255 more: memory does
// not grow with the file or its lines.
#ifndef KVCAL_EXCHANGE_SEGMENT_READER_H_
#define KVCAL_EXCHANGE_SEGMENT_READER_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_system.h"
#include "text/byte_buffer.h"
#include "text/record_reader.h"

namespace kvcal {

class segment_reader {
 public:
  // Reads source (named name in error messages) in segments of about read_size bytes.
  segment_reader(byte_source& source, std::string name, std::size_t read_size);

  // Fills seg with the next segment (its storage kept from segment to segment); false when the
  // template has no more bytes. Raises file_error when the file cannot be read.
  bool next(byte_buffer& seg);
  // No bytes are left after the segment last read.
  bool done() const { return records_.at_end(); }
  // The bytes of the file read so far, up to its first 0x1A.
  std::uint64_t bytes_read() const { return records_.bytes_read(); }
  // Hands every byte read from here on, up to the first 0x1A, to w (record_reader::watch_bytes).
  void watch_bytes(byte_watcher* w) { records_.watch_bytes(w); }

 private:
  record_reader records_;
  std::size_t read_size_;
};

}  // namespace kvcal

#endif  // KVCAL_EXCHANGE_SEGMENT_READER_H_
