#include "platform/dos_path.h"

#include <gtest/gtest.h>

namespace kvcal {
namespace {

TEST(SplitDosPath, Forms) {
  using parts = std::vector<std::string>;
  struct {
    const char* name;
    const char* path;
    bool from_root;
    parts want;
  } cases[] = {
      {"drive and root", "C:\\DATA\\kv_holdy.dat", true, {"DATA", "kv_holdy.dat"}},
      {"relative", "data\\kv_holdy.dat", false, {"data", "kv_holdy.dat"}},
      {"forward slashes", "/home/u/cal/kv_myhdy.dat", true, {"home", "u", "cal", "kv_myhdy.dat"}},
      {"mixed and doubled", "a\\\\b//c\\", false, {"a", "b", "c"}},
      {"root prefix alone", "\\kv_holdy.dat", true, {"kv_holdy.dat"}},
      {"drive-relative", "d:cal\\x", false, {"cal", "x"}},
      {"bare name", "xch_temp.txt", false, {"xch_temp.txt"}},
      {"digit is no drive", "1:x", false, {"1:x"}},
      {"Shift_JIS trail byte 0x5C separates", "\x95\x5Cx", false, {"\x95", "x"}},
  };
  for (const auto& c : cases) {
    dos_path_parts p = split_dos_path(c.path);
    EXPECT_EQ(p.from_root, c.from_root) << c.name;
    EXPECT_EQ(p.parts, c.want) << c.name;
  }
}

TEST(EqualIgnoringAsciiCase, OnlyAsciiLettersFold) {
  EXPECT_TRUE(equal_ignoring_ascii_case("XCH_TEMP.TXT", "xch_temp.txt"));
  EXPECT_TRUE(equal_ignoring_ascii_case("Kv_Holdy.Dat", "kv_holdy.dat"));
  EXPECT_FALSE(equal_ignoring_ascii_case("kv_holdy.dat", "kv_holdy.da"));
  EXPECT_FALSE(equal_ignoring_ascii_case("\x82\x60", "\x82\x81")) << "Shift_JIS full-width A/a";
  EXPECT_FALSE(equal_ignoring_ascii_case("[", "{"));
}

}  // namespace
}  // namespace kvcal
