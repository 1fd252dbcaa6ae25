/*
 * Checks path splitting, the data-directory prefix and case folding, mostly from tables whose rows
 * carry a name that a failed expectation prints. Shift_JIS text is spelled as hex escapes, so the
 * cases do not depend on the encoding of the source. The expectations are the non-fatal kind, so
 * one bad row does not hide the rows after it.
 */
#include "platform/dos_path.h"

#include <gtest/gtest.h>

namespace kvcal {
namespace {

TEST(SplitDosPath, Forms) {
  using parts = std::vector<std::string>;
  // A drive does not make a path start at the root: "d:cal\\x" is relative, and "Z:\\DATA" is
  // rooted by its backslash.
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
      {"drive Z", "Z:\\DATA", true, {"DATA"}},
      {"drive z", "z:cal", false, {"cal"}},
      {"bare name", "xch_temp.txt", false, {"xch_temp.txt"}},
      {"digit is no drive", "1:x", false, {"1:x"}},
  };
  for (const auto& c : cases) {
    dos_path_parts p = split_dos_path(c.path);
    EXPECT_EQ(p.from_root, c.from_root) << c.name;
    EXPECT_EQ(p.parts, c.want) << c.name;
  }
}

// A path is its view's bytes only: what lies after the view in memory is no part of it.
TEST(SplitDosPath, ViewEndsThePath) {
  // Views of 1, 2 and 3 bytes share this array. Reading past the first view would find the colon
  // and take "C" for a drive.
  const char bytes[] = "C:\\DATA";
  dos_path_parts one = split_dos_path(std::string_view(bytes, 1));
  EXPECT_FALSE(one.from_root);
  EXPECT_EQ(one.parts, std::vector<std::string>{"C"}) << "a drive letter needs its colon";
  dos_path_parts drive = split_dos_path(std::string_view(bytes, 2));
  EXPECT_FALSE(drive.from_root);
  EXPECT_TRUE(drive.parts.empty()) << "the drive alone";
  dos_path_parts root = split_dos_path(std::string_view(bytes, 3));
  EXPECT_TRUE(root.from_root);
  EXPECT_TRUE(root.parts.empty()) << "the drive's root";
}

// 予定表 is 97 5C 92 E8 95 5C, ソ is 83 5C: a 0x5C that ends a double-byte character is part of
// the name.
TEST(SplitDosPath, ShiftJisNames) {
  using parts = std::vector<std::string>;
  // A lead byte takes whatever byte follows it, even a backslash; at the end of the path it stands
  // alone. In a new row, a hex escape swallows every hex digit after it, so split the literal when
  // the next character is 0-9 or a-f.
  struct {
    const char* name;
    const char* path;
    parts want;
  } cases[] = {
      {"ends in one", "C:\\\x97\x5C\x92\xE8\x95\x5C", {"\x97\x5C\x92\xE8\x95\x5C"}},
      {"ends in one, then a separator",
       "\x97\x5C\x92\xE8\x95\x5C\\kv_holdy.dat",
       {"\x97\x5C\x92\xE8\x95\x5C", "kv_holdy.dat"}},
      {"holds one inside", "cal\x83\x5Cx\\kv_myhdy.dat", {"cal\x83\x5Cx", "kv_myhdy.dat"}},
      {"mixed with real backslashes",
       "\x83\x5C\\\\\x95\x5C\\a\x93\xFA\\b",
       {"\x83\x5C", "\x95\x5C", "a\x93\xFA", "b"}},
      {"other double-byte characters", "\x93\xFA/\x82\xA0", {"\x93\xFA", "\x82\xA0"}},
      {"lone lead byte at the end", "data\\\x95", {"data", "\x95"}},
      {"lead byte before a backslash takes it", "cal\x95\\x", {"cal\x95\\x"}},
      {"half-width katakana are single bytes", "\xB1\\\xB2", {"\xB1", "\xB2"}},
  };
  for (const auto& c : cases) EXPECT_EQ(split_dos_path(c.path).parts, c.want) << c.name;
}

TEST(DataPathOf, AppendsOneBackslash) {
  // A trailing "/" does not count as a backslash. The resulting "data/\\" still splits into "data"
  // alone, as the empty component between the two separators is dropped.
  struct {
    const char* name;
    std::string arg;
    std::string want;
  } cases[] = {
      {"without backslash", "C:\\DATA", "C:\\DATA\\"},
      {"with backslash", "C:\\DATA\\", "C:\\DATA\\"},
      {"empty is the root", "", "\\"},
      {"forward slash gets one", "data/", "data/\\"},
      // 予定表 is 97 5C 92 E8 95 5C: its last 0x5C is the second byte of 表.
      {"ending in a double-byte 0x5C", "\x97\x5C\x92\xE8\x95\x5C", "\x97\x5C\x92\xE8\x95\x5C\\"},
      {"that, with a backslash", "\x97\x5C\x92\xE8\x95\x5C\\", "\x97\x5C\x92\xE8\x95\x5C\\"},
      {"one inside", "C:\\\x83\x5Cx", "C:\\\x83\x5Cx\\"},
      {"real backslash after a double-byte one", "\x83\x5C\\", "\x83\x5C\\"},
      {"lone lead byte at the end", "cal\x95", "cal\x95\\"},
      {"half-width katakana before a backslash", "\xB1\\", "\xB1\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(data_path_of(c.arg), c.want) << c.name;
}

TEST(EqualIgnoringAsciiCase, OnlyAsciiLettersFold) {
  EXPECT_TRUE(equal_ignoring_ascii_case("XCH_TEMP.TXT", "xch_temp.txt"));
  EXPECT_TRUE(equal_ignoring_ascii_case("Kv_Holdy.Dat", "kv_holdy.dat"));
  EXPECT_TRUE(equal_ignoring_ascii_case("AZ", "az")) << "the ends of the alphabet";
  EXPECT_FALSE(equal_ignoring_ascii_case("kv_holdy.dat", "kv_holdy.da"));
  EXPECT_FALSE(equal_ignoring_ascii_case("\x82\x60", "\x82\x81")) << "Shift_JIS full-width A/a";
  // '[' is 0x5B and '{' is 0x7B, 0x20 apart like 'A' and 'a': folding by that bit without a range
  // check would match them.
  EXPECT_FALSE(equal_ignoring_ascii_case("[", "{"));
}

}  // namespace
}  // namespace kvcal
