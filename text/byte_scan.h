// Private to text/: the layers above ask for these searches by what they look for
// (text/placeholder_search.h), and name nothing of byte_scan.
//
// Finding bytes in a run of bytes many at a time: the line reader looks for its stop bytes and
// the transformer for its placeholders this way, since records are short and a call into the C
// library per record costs more than the search itself. Sixteen bytes at a time where the
// processor has SSE2 (every x86-64), else eight at a time in plain C++ on 64-bit words, for any
// byte order.
#ifndef KVCAL_TEXT_BYTE_SCAN_H_
#define KVCAL_TEXT_BYTE_SCAN_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#define KVCAL_BYTE_SCAN_SSE2 1
#include <emmintrin.h>
#endif

namespace kvcal::byte_scan {

inline constexpr std::uint64_t every_byte(unsigned char c) {
  return 0x0101010101010101ull * c;
}

// The top bit of each byte of w that is zero, and no other bit.
inline constexpr std::uint64_t zero_bytes(std::uint64_t w) {
  constexpr std::uint64_t low7 = every_byte(0x7F);
  return ~(((w & low7) + low7) | w | low7);
}

inline std::uint64_t load_word(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// The position, within its word, of the first byte (in memory order) marked by zero_bytes.
inline std::size_t first_marked(std::uint64_t marks) {
  if constexpr (std::endian::native == std::endian::little) {
    return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
  } else {
    return static_cast<std::size_t>(std::countl_zero(marks)) / 8;
  }
}

// marks without those of the first k bytes (in memory order) of the word, k from 0 to 7.
inline std::uint64_t without_first(std::uint64_t marks, std::size_t k) {
  if constexpr (std::endian::native == std::endian::little) {
    return marks & (~0ull << (8 * k));
  } else {
    return marks & (~0ull >> (8 * k));
  }
}

// The position of the first byte of s[0, n) marked by marks_of (a word's bytes to their marks);
// n when there is none. A run shorter than a word is read byte by byte, the end of a longer one
// as the last whole word of the run.
template <class Marks>
std::size_t find_marked(const char* s, std::size_t n, Marks marks_of) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t marks = marks_of(load_word(s + i));
    if (marks != 0) return i + first_marked(marks);
  }
  if (i == n) return n;
  if (n < 8) {
    for (; i < n; ++i) {
      if (marks_of(every_byte(static_cast<unsigned char>(s[i]))) != 0) return i;
    }
    return n;
  }
  std::uint64_t marks = without_first(marks_of(load_word(s + n - 8)), 8 - (n - i));
  return marks != 0 ? n - 8 + first_marked(marks) : n;
}

#if KVCAL_BYTE_SCAN_SSE2
// The same sixteen bytes at a time, for n of at least 16; mask_of gives a bit per byte of a
// block, bit 0 for its first byte.
template <class Mask>
std::size_t find_marked16(const char* s, std::size_t n, Mask mask_of) {
  auto at = [&](std::size_t i) {
    return mask_of(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
  };
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    if (unsigned m = at(i)) return i + static_cast<std::size_t>(std::countr_zero(m));
  }
  if (i == n) return n;
  unsigned m = at(n - 16) >> (16 - (n - i));  // the last block, less the bytes already seen
  return m != 0 ? i + static_cast<std::size_t>(std::countr_zero(m)) : n;
}
#endif

// The position of the first byte of s[0, n) equal to a or to b; n when there is none.
inline std::size_t find_either(const char* s, std::size_t n, char a, char b) {
#if KVCAL_BYTE_SCAN_SSE2
  if (n >= 16) {
    const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b);
    return find_marked16(s, n, [=](__m128i w) {
      return static_cast<unsigned>(
          _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(w, va), _mm_cmpeq_epi8(w, vb))));
    });
  }
#endif
  const std::uint64_t pa = every_byte(static_cast<unsigned char>(a));
  const std::uint64_t pb = every_byte(static_cast<unsigned char>(b));
  return find_marked(s, n,
                     [=](std::uint64_t w) { return zero_bytes(w ^ pa) | zero_bytes(w ^ pb); });
}

// The position of the first byte of s[0, n) equal to a; n when there is none.
inline std::size_t find_byte(const char* s, std::size_t n, char a) {
#if KVCAL_BYTE_SCAN_SSE2
  if (n >= 16) {
    const __m128i va = _mm_set1_epi8(a);
    return find_marked16(s, n, [=](__m128i w) {
      return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(w, va)));
    });
  }
#endif
  const std::uint64_t pa = every_byte(static_cast<unsigned char>(a));
  return find_marked(s, n, [=](std::uint64_t w) { return zero_bytes(w ^ pa); });
}

// A bit for each of the 64 bytes from s that is a or b, bit k for s[k], found a word at a time
// on a processor that stores the low byte of a word first.
inline std::uint64_t either_mask64_by_words(const char* s, char a, char b) {
  const std::uint64_t pa = every_byte(static_cast<unsigned char>(a));
  const std::uint64_t pb = every_byte(static_cast<unsigned char>(b));
  std::uint64_t mask = 0;
  for (std::size_t i = 0; i < 64; i += 8) {
    std::uint64_t w = load_word(s + i);
    std::uint64_t marks = (zero_bytes(w ^ pa) | zero_bytes(w ^ pb)) >> 7;
    // Gathers the low bit of each byte into the top byte, byte k's as bit k.
    mask |= (marks * 0x0102040810204080ull) >> 56 << i;
  }
  return mask;
}

// A bit for each byte of s[0, n), n at most 64, that is a or b: bit k for s[k]. The line reader
// finds the line ends of several records at once this way.
inline std::uint64_t either_mask(const char* s, std::size_t n, char a, char b) {
  std::uint64_t mask = 0;
  if (n == 64) {
#if KVCAL_BYTE_SCAN_SSE2
    const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b);
    auto bits = [&](std::size_t i) {
      __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      return static_cast<std::uint64_t>(static_cast<unsigned>(
          _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(w, va), _mm_cmpeq_epi8(w, vb)))));
    };
    // The four blocks written out: a loop of them is not unrolled by every compiler.
    return bits(0) | bits(16) << 16 | bits(32) << 32 | bits(48) << 48;
#else
    if constexpr (std::endian::native == std::endian::little) {
      return either_mask64_by_words(s, a, b);
    }
#endif
  }
  for (std::size_t k = 0; k < n; ++k) mask |= std::uint64_t{s[k] == a || s[k] == b} << k;
  return mask;
}

// Where a text record's placeholders start: its first backslash, and, when it has none, its first
// double quote; each is n when there is none. One pass over s[0, n).
struct backslash_and_quote {
  std::size_t backslash, quote;
};

#if KVCAL_BYTE_SCAN_SSE2
// Bit k of backslashes and quotes: s[at + k] is one, for the 32 bytes from at, or for the 16 from
// at and the 16 from at + shift when shift is less than 16.
struct backslash_and_quote_bits {
  std::uint32_t backslashes, quotes;
};

[[gnu::always_inline]] inline backslash_and_quote_bits backslash_and_quote_at(const char* s,
                                                                              std::size_t at,
                                                                              unsigned shift) {
  const __m128i vb = _mm_set1_epi8('\\'), vq = _mm_set1_epi8('"');
  __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at));
  __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at + shift));
  auto bits = [](__m128i w, __m128i v) {
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(w, v)));
  };
  return {bits(lo, vb) | bits(hi, vb) << shift, bits(lo, vq) | bits(hi, vq) << shift};
}

inline std::size_t first_bit(std::uint32_t bits) {
  return static_cast<std::size_t>(std::countr_zero(bits));
}

// The same for n of 32 and more, 32 bytes at a time.
inline backslash_and_quote find_backslash_then_quote_in_blocks(const char* s, std::size_t n) {
  std::size_t quote = n;
  std::size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    backslash_and_quote_bits b = backslash_and_quote_at(s, i, 16);
    if (b.backslashes != 0) return {i + first_bit(b.backslashes), quote};
    if (b.quotes != 0 && quote == n) quote = i + first_bit(b.quotes);
  }
  if (i < n) {  // the rest, as the end of the last 32 bytes less those looked at already
    backslash_and_quote_bits b = backslash_and_quote_at(s, n - 32, 16);
    unsigned seen = static_cast<unsigned>(i - (n - 32));
    b.backslashes >>= seen, b.quotes >>= seen;
    if (b.backslashes != 0) return {i + first_bit(b.backslashes), quote};
    if (b.quotes != 0 && quote == n) quote = i + first_bit(b.quotes);
  }
  return {n, quote};
}
#endif

[[gnu::always_inline]] inline backslash_and_quote find_backslash_then_quote(const char* s,
                                                                            std::size_t n) {
#if KVCAL_BYTE_SCAN_SSE2
  if (n >= 16 && n < 32) {  // the usual record: one look at all of it
    backslash_and_quote_bits b = backslash_and_quote_at(s, 0, static_cast<unsigned>(n - 16));
    if (b.backslashes != 0) return {first_bit(b.backslashes), n};
    return {n, b.quotes != 0 ? first_bit(b.quotes) : n};
  }
  if (n >= 32 && n <= 64) {  // a longer text: two looks of 32 bytes, the second ending at n
    backslash_and_quote_bits lo = backslash_and_quote_at(s, 0, 16);
    backslash_and_quote_bits hi = backslash_and_quote_at(s, n - 32, 16);
    unsigned shift = static_cast<unsigned>(n - 32);
    std::uint64_t backslashes = lo.backslashes | std::uint64_t{hi.backslashes} << shift;
    if (backslashes != 0) return {static_cast<std::size_t>(std::countr_zero(backslashes)), n};
    std::uint64_t quotes = lo.quotes | std::uint64_t{hi.quotes} << shift;
    return {n, quotes != 0 ? static_cast<std::size_t>(std::countr_zero(quotes)) : n};
  }
  if (n > 64) return find_backslash_then_quote_in_blocks(s, n);
#endif
  std::size_t backslash = find_byte(s, n, '\\');
  return {backslash, backslash == n ? find_byte(s, n, '"') : n};
}

}  // namespace kvcal::byte_scan

#endif  // KVCAL_TEXT_BYTE_SCAN_H_
