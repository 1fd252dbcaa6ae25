// Bytes placed in text mode straight into a record writer's buffer (record_writer::room): the
// copies the writer makes of what it is given, and that the transformer makes of the records it
// writes, a few moves of fixed size at a time since records are short.
#ifndef KVCAL_TEXT_RECORD_WRITER_BYTES_H_
#define KVCAL_TEXT_RECORD_WRITER_BYTES_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "text/byte_scan.h"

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

// Copies bytes of a record (all of it or a part, a line end at most as their last byte) to o in
// text mode; returns the end of what was written, at most rec.size() + 1 bytes on.
inline char* put_record_bytes(char* o, std::string_view rec) {
  std::size_t n = rec.size();
  if (n == 0 || rec[n - 1] != '\n') {
    copy_bytes(o, rec.data(), n);
    return o + n;
  }
  copy_bytes(o, rec.data(), n - 1);
  std::memcpy(o + n - 1, "\r\n", 2);
  return o + n + 1;
}

}  // namespace kvcal

#endif  // KVCAL_TEXT_RECORD_WRITER_BYTES_H_
