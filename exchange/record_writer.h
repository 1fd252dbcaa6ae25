// Records written in the host's text mode: every line end (0x0A) goes out as 0x0D 0x0A and no
// other byte is changed. Output is buffered and handed to the file in large blocks; the file
// appears under its name only when finish() has written everything.
#ifndef KVCAL_EXCHANGE_RECORD_WRITER_H_
#define KVCAL_EXCHANGE_RECORD_WRITER_H_

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace kvcal {

class record_writer {
 public:
  // name is the file's name for error messages.
  record_writer(std::unique_ptr<byte_sink> sink, std::string name);

  // Writes a record, or several records one after another, byte for byte (an empty one writes
  // nothing). Throws file_error on failure.
  void write(std::string_view rec);
  // Room to write into the buffer directly: at least room_size bytes from room(), taken as written
  // in text mode up to end by advance(end).
  static constexpr std::size_t room_size = 2 * (1 << 15) + 8;
  char* room() { return buf_.get() + used_; }
  void advance(char* end) {
    used_ = static_cast<std::size_t>(end - buf_.get());
    if (used_ >= block) flush();
  }
  // Bytes already in text mode (as another writer made them), written as they are.
  void put_text_mode(std::string_view bytes);
  // Hands what is buffered to the file. Throws file_error on failure.
  void flush();
  // Writes what is buffered and publishes the file. Throws file_error on failure.
  void finish();

 private:
  static constexpr std::size_t block = 1 << 16;        // bytes handed to the file at once
  static constexpr std::size_t piece_max = block / 2;  // input bytes converted at once
  static_assert(room_size == 2 * piece_max + 8);

  std::unique_ptr<byte_sink> sink_;
  std::string name_;
  std::unique_ptr<char[]> buf_;  // less than a block, and room for one more piece in text mode
  std::size_t used_ = 0;
};

}  // namespace kvcal

#endif  // KVCAL_EXCHANGE_RECORD_WRITER_H_
