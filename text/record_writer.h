// Records written in the host's text mode: every line end (0x0A) goes out as 0x0D 0x0A and no
// other byte is changed. Output is buffered and handed to the file in whole blocks of
// write_block_size at offsets of whole blocks (every write but the last, and but those flush()
// asks for), which is what file systems and disks take fastest; the file appears under its name
// only when finish() has written everything.
//
// A writer can also keep what it writes in memory, for a file written later (the output of a
// segment of the template, transformed while the segments before it are): its buffer grows as
// needed and is handed over whole, in exchange for storage of the receiver's to go on in.
#ifndef KVCAL_TEXT_RECORD_WRITER_H_
#define KVCAL_TEXT_RECORD_WRITER_H_

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "text/buffer_sizes.h"
#include "text/byte_buffer.h"

namespace kvcal {

class record_writer {
 public:
  // name is the file's name for error messages.
  record_writer(std::unique_ptr<byte_sink> sink, std::string name);
  // Keeps what is written in memory, for hand_over().
  record_writer();

  // Writes a record, or several records one after another, byte for byte (an empty one writes
  // nothing). Raises file_error on failure.
  void write(std::string_view rec);
  // Room to write into the buffer directly: room_size bytes from room() may be written, and
  // advance(end) takes those up to end as written in text mode. Whoever writes there with moves
  // of fixed size may store up to room_slack bytes past the end it advances to: n bytes written
  // so fit in the room when fits_in_room(n). (The writer's own copies take at most 2 x piece_max
  // + 8 bytes: every line end doubled, and the last word stored whole.)
  static constexpr std::size_t room_size = write_block_size + 8;
  static constexpr std::size_t room_slack = 32;
  static constexpr bool fits_in_room(std::size_t n) { return n + room_slack <= room_size; }
  [[gnu::always_inline]] char* room() { return buf_.data.get() + buf_.size; }
  // Places bytes in the room from o, moving short runs with moves of fixed size, and returns the
  // end of what it placed: rec (a record or a part of one, a line end at most as its last byte)
  // in text mode, at most rec.size() + 1 bytes; bytes as they are.
  // The record's line end is written apart, so that the copy does not read the byte that the
  // reader may just have made a line end. With most of short_run, they take only runs of up to
  // short_run bytes, and no call.
  static constexpr std::size_t short_run = 64;
  template <std::size_t most = room_size>
  [[gnu::always_inline]] static char* put_record(char* o, std::string_view rec) {
    std::size_t n = rec.size();
    if (n == 0 || rec[n - 1] != '\n') return put_bytes<most>(o, rec);
    copy_bytes<most>(o, rec.data(), n - 1);
    std::memcpy(o + n - 1, "\r\n", 2);
    return o + n + 1;
  }
  template <std::size_t most = room_size>
  [[gnu::always_inline]] static char* put_bytes(char* o, std::string_view bytes) {
    copy_bytes<most>(o, bytes.data(), bytes.size());
    return o + bytes.size();
  }
  [[gnu::always_inline]] void advance(char* end) {
    buf_.size = static_cast<std::size_t>(end - buf_.data.get());
    if (buf_.size >= limit_) spill();
  }
  // Bytes already in text mode (as another writer made them), written as they are.
  void put_text_mode(std::string_view bytes);
  // Hands what is buffered to the file (in memory, keeps it), a whole block or not. Raises
  // file_error on failure.
  void flush();
  // Writes what is buffered and publishes the file (in memory, does nothing). Raises file_error on
  // failure.
  void finish();
  // In memory: moves to out everything written since the last hand-over, and goes on writing in
  // out's former storage.
  void hand_over(byte_buffer& out);

 private:
  void spill();
  void write_blocks();
  void write_out(const char* bytes, std::size_t n);
  // Copies n bytes (at most most) from s to out with a few moves of fixed size when n is at most
  // short_run, as most records are (storing nothing past out + n); with the C library's copy when
  // it is longer, and where the code is kept small.
  template <std::size_t most>
  [[gnu::always_inline]] static void copy_bytes(char* out, const char* s, std::size_t n) {
    static_assert(short_run == 64);
    if (small_code || (most > short_run && n > 64)) {
      std::memcpy(out, s, n);
    } else if (n > 32) {
      std::memcpy(out, s, 32);
      std::memcpy(out + n - 32, s + n - 32, 32);
    } else if (n >= 16) {
      std::memcpy(out, s, 16);
      std::memcpy(out + n - 16, s + n - 16, 16);
    } else if (n >= 8) {
      std::memcpy(out, s, 8);
      std::memcpy(out + n - 8, s + n - 8, 8);
    } else if (n >= 4) {
      std::memcpy(out, s, 4);
      std::memcpy(out + n - 4, s + n - 4, 4);
    } else if (n > 0) {
      out[0] = s[0];
      out[n / 2] = s[n / 2];
      out[n - 1] = s[n - 1];
    }
  }

  static constexpr std::size_t block = write_block_size;  // bytes handed to the file at once
  static constexpr std::size_t piece_max = block / 2;     // input bytes converted at once
  static_assert(room_size == 2 * piece_max + 8);
  static constexpr std::size_t buffer_size = block + room_size;

  std::unique_ptr<byte_sink> sink_;  // null when in memory
  std::string name_;
  // What is written and not yet handed on, with room for one more piece in text mode after limit_
  // bytes: less than a block for a file, as much as the buffer holds in memory.
  byte_buffer buf_;
  std::size_t limit_ = block;
};

// Appends text to out in text mode: every line end (0x0A) as 0x0D 0x0A.
void append_text_mode(std::string& out, std::string_view text);

}  // namespace kvcal

#endif  // KVCAL_TEXT_RECORD_WRITER_H_
