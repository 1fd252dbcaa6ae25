// The DOS version the program needs, read as int 21h, 30h gives it.
#include "dos/dos_calls.h"

#include <gtest/gtest.h>

namespace kvcal::dos {
namespace {

TEST(DosVersion, ThreeThirtyOrLater) {
  struct {
    const char* name;
    std::uint8_t major, minor;  // as AL and AH hold them
    bool enough;
  } cases[] = {
      {"2.11", 2, 11, false}, {"3.00", 3, 0, false}, {"3.10", 3, 10, false},
      {"3.20", 3, 20, false}, {"3.30", 3, 30, true}, {"3.31", 3, 31, true},
      {"4.00", 4, 0, true},   {"5.00", 5, 0, true},  {"7.10", 7, 10, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(has_file_commit(static_cast<std::uint16_t>(c.minor << 8 | c.major)), c.enough)
        << c.name;
  }
}

}  // namespace
}  // namespace kvcal::dos
