/*
 * Checks store_slot row by row: texts that fit, cuts with and without a line end, and bytes on the
 * edges of the Shift_JIS lead range.
 */
#include "annotations/slot_text.h"

#include <gtest/gtest.h>

namespace kvcal {
namespace {

// start, then s n times, then end.
std::string times(const char* start, const std::string& s, int n, const char* end) {
  std::string out = start;
  while (n-- > 0) out += s;
  return out += end;
}

// In the kanji row of 22 bytes, capacity 20 leaves 19 before the line end: "a" and nine pairs fill
// it, and the tenth pair goes whole. In the 0x5C row, with capacity 5 and no line end, two pairs
// take 4 bytes and the fifth stays unused.
TEST(StoreSlot, ShortensWithoutSplittingCharacters) {
  const std::string kanji = "\x93\xFA";  // one double-byte character
  struct {
    const char* name;
    std::string text;
    std::size_t capacity;
    std::string want;
  } cases[] = {
      {"fits", "abc\n", 20, "abc\n"},
      {"exactly full", std::string(19, 'a') + "\n", 20, std::string(19, 'a') + "\n"},
      {"ASCII cut keeps the line end", std::string(25, 'a') + "\n", 20,
       std::string(19, 'a') + "\n"},
      {"no line end", std::string(25, 'a'), 20, std::string(20, 'a')},
      {"cut would split a character", times("a", kanji, 10, "\n"), 20, times("a", kanji, 9, "\n")},
      {"cut after whole characters", kanji + kanji + kanji + "x\n", 5, kanji + kanji + "\n"},
      {"trail byte 0x5C is not a lead", "\x95\x5C\x95\x5C\x95\x5C", 5, "\x95\x5C\x95\x5C"},
      {"half-width katakana is one byte", "\xB1\xB2\xB3\xB4\n", 4, "\xB1\xB2\xB3\n"},
      {"lead range E0-FC", "\xE0\x40\xFC\x40\n", 4, "\xE0\x40\n"},
      {"NUL is a byte", std::string("a\0b\0c\n", 6), 4, std::string("a\0b\n", 4)},
  };
  for (const auto& c : cases) {
    // The old content must be gone afterwards, whether the text fits or is cut.
    std::string slot = "old";
    store_slot(slot, c.text, c.capacity);
    EXPECT_EQ(slot, c.want) << c.name;
    EXPECT_LE(slot.size(), c.capacity) << c.name;
  }
}

}  // namespace
}  // namespace kvcal
