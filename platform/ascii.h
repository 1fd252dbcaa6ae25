// ASCII classes of single bytes, as kvcal's formats know them: only ASCII bytes are digits or
// letters; a byte of a double-byte character never is.
#ifndef KVCAL_PLATFORM_ASCII_H_
#define KVCAL_PLATFORM_ASCII_H_

namespace kvcal {

inline bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

inline bool is_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

inline char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace kvcal

#endif  // KVCAL_PLATFORM_ASCII_H_
