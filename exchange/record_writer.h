// Records written in the host's text mode: every line end (0x0A) goes out as 0x0D 0x0A and no
// other byte is changed. Output is buffered and handed to the file in large blocks; the file
// appears under its name only when finish() has written everything.
#ifndef KVCAL_EXCHANGE_RECORD_WRITER_H_
#define KVCAL_EXCHANGE_RECORD_WRITER_H_

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "exchange/byte_scan.h"
#include "platform/file_system.h"

namespace kvcal {

// Copies n bytes from s to out with a few moves of fixed size when n is at most 32, as most
// records are; with the C library's copy when it is longer.
inline void copy_bytes(char* out, const char* s, std::size_t n) {
  if (n > 32) {
    std::memcpy(out, s, n);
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

// Copies s[0, n) to out with every LF as CR LF, a word at a time; returns the bytes written.
// out has room for 2 * n + 8 bytes (the last word is stored whole).
inline std::size_t to_text_mode(const char* s, std::size_t n, char* out) {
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

class record_writer {
 public:
  // name is the file's name for error messages.
  record_writer(std::unique_ptr<byte_sink> sink, std::string name);

  // Writes a record, or several records one after another, byte for byte (an empty one writes
  // nothing). Throws file_error on failure.
  void write(std::string_view rec);
  // The same for a short piece, such as the transformer writes many of.
  void put(std::string_view piece) {
    if (piece.size() > piece_max) return write(piece);
    used_ += to_text_mode(piece.data(), piece.size(), buf_.get() + used_);
    if (used_ >= block) flush();
  }
  // The same for bytes of one record (all of it or a part), which hold a line end at most as
  // their last byte.
  void put_record(std::string_view rec) {
    if (rec.size() > piece_max) return write(rec);
    used_ = static_cast<std::size_t>(copy_record_bytes(buf_.get() + used_, rec) - buf_.get());
    if (used_ >= block) flush();
  }
  // The same for a record made of pieces, each of them bytes of a record.
  void put_record(std::string_view a, std::string_view b, std::string_view c) {
    if (a.size() + b.size() + c.size() > piece_max) {
      put_record(a), put_record(b), put_record(c);
      return;
    }
    char* o = buf_.get() + used_;
    o = copy_record_bytes(o, a);
    o = copy_record_bytes(o, b);
    o = copy_record_bytes(o, c);
    used_ = static_cast<std::size_t>(o - buf_.get());
    if (used_ >= block) flush();
  }
  // A text-type record: "cn", the type character (none when it is NUL), a line end.
  void put_text_type(char type) {
    char* o = buf_.get() + used_;
    o[0] = 'c', o[1] = 'n';
    if (type == '\0') {
      o[2] = '\r', o[3] = '\n', used_ += 4;
    } else if (type == '\n') {
      std::memcpy(o + 2, "\r\n\r\n", 4), used_ += 6;
    } else {
      o[2] = type, o[3] = '\r', o[4] = '\n', used_ += 5;
    }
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

  // Copies bytes of a record to o in text mode; returns the end of what was written.
  static char* copy_record_bytes(char* o, std::string_view rec) {
    std::size_t n = rec.size();
    if (n == 0) return o;
    copy_bytes(o, rec.data(), n);
    if (o[n - 1] == '\n') o[n - 1] = '\r', o[n++] = '\n';
    return o + n;
  }

  std::unique_ptr<byte_sink> sink_;
  std::string name_;
  std::unique_ptr<char[]> buf_;  // less than a block, and room for one more piece in text mode
  std::size_t used_ = 0;
};

}  // namespace kvcal

#endif  // KVCAL_EXCHANGE_RECORD_WRITER_H_
