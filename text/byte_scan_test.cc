/*
 * Checks the byte searches against answers found byte by byte or known from the test data's
 * layout. The lengths straddle the 8, 16 and 32 byte steps, so short runs, whole blocks and
 * overlapping tails are all reached. The word-at-a-time forms are also called directly, since with
 * SSE2 the other functions take the wider path for longer runs.
 */
#include "text/byte_scan.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

namespace kvcal {
namespace {

using namespace byte_scan;

// Every length from 0 to 70 and every position of the sought bytes, so that each block, each
// tail and each width of the scans is met, against a plain byte-by-byte search.
TEST(ByteScan, FindsTheFirstAtEveryPositionAndLength) {
  for (std::size_t n = 0; n <= 70; ++n) {
    for (std::size_t at = 0; at <= n; ++at) {
      for (std::size_t later = at; later <= n; later += 7) {
        std::string s(n, 'x');
        if (at < n) s[at] = '"';
        if (later < n) s[later] = '\\';
        std::string where = "length " + std::to_string(n) + ", quote at " + std::to_string(at) +
                            ", backslash at " + std::to_string(later);
        // When later equals at, the backslash has replaced the quote, so the expected positions
        // are searched for in s.
        std::size_t first_quote = s.find('"') == std::string::npos ? n : s.find('"');
        std::size_t first_backslash = s.find('\\') == std::string::npos ? n : s.find('\\');
        std::size_t first_either = std::min(first_quote, first_backslash);
        ASSERT_EQ(find_byte(s.data(), n, '"'), first_quote) << where;
        auto quote_marks = [](std::uint64_t w) { return zero_bytes(w ^ every_byte('"')); };
        ASSERT_EQ(find_marked(s.data(), n, quote_marks), first_quote) << where << ", by words";
        ASSERT_EQ(find_either(s.data(), n, '\\', '"'), first_either) << where;
        backslash_and_quote both = find_backslash_then_quote(s.data(), n);
        ASSERT_EQ(both.backslash, first_backslash) << where;
        // The quote counts only without a backslash: with SSE2, length 40, quote at 0 and
        // backslash at 35 give quote 0, while lengths 16 to 31 give n.
        if (first_backslash == n) {
          ASSERT_EQ(both.quote, first_quote) << where;
        }
      }
    }
  }
}

TEST(ByteScan, OnlyTheSoughtBytesMatch) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(find_byte(all.data(), all.size(), static_cast<char>(c)), static_cast<std::size_t>(c))
        << "byte " << c;
  }
  // 0x8A and 0x8D are LF and CR with the top bit set, so a comparison that lost that bit would
  // stop there.
  EXPECT_EQ(find_either(all.data() + 0x81, all.size() - 0x81, '\n', '\r'), all.size() - 0x81)
      << "Shift_JIS bytes are no line end";
}

// Every length up to 64 with the sought bytes, their neighbours in value and Shift_JIS bytes at
// every position, against a plain byte-by-byte mask.
TEST(ByteScan, MasksEveryByteSought) {
  const char others[] = {'\n', '\r', '\x0B', '\x0C', '\x0E', '\x8A', '\x8D', '\0', 'x'};
  for (std::size_t n = 0; n <= 64; ++n) {
    for (std::size_t at = 0; at < 64; ++at) {
      for (char c : others) {
        std::string s(64, 'y');
        s[at] = c;
        // Never overwrites c: 6 * at + 3 is odd, so no multiple of 64; at 10 gives 9.
        s[(at * 7 + 3) % 64] = '\n';
        std::uint64_t want = 0;
        // s always has 64 bytes, so stop bytes from n on must leave their bits clear.
        for (std::size_t k = 0; k < n; ++k) {
          if (s[k] == '\n' || s[k] == '\r') want |= std::uint64_t{1} << k;
        }
        std::string where = "length " + std::to_string(n) + ", byte " +
                            std::to_string(static_cast<unsigned char>(c)) + " at " +
                            std::to_string(at);
        ASSERT_EQ(either_mask(s.data(), n, '\n', '\r'), want) << where;
        if (std::endian::native == std::endian::little && n == 64) {
          ASSERT_EQ(either_mask64_by_words(s.data(), '\n', '\r'), want) << where;
        }
      }
    }
  }
}

}  // namespace
}  // namespace kvcal
