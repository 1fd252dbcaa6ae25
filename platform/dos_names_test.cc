/*
 * Checks the DOS name functions without touching a disk. The path and command line tests run
 * tables of input and wanted result, and print the row's name on a mismatch, so one bad row does
 * not hide the others. The temporary name test draws from a fixed seed, so each run sees the same
 * names.
 */
#include "platform/dos_names.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

namespace kvcal::dos {
namespace {

TEST(DosNames, NativePathJoinsComponentsWithOneBackslash) {
  struct {
    const char* name;
    std::string path;
    std::string want;
  } cases[] = {
      {"plain", "xch_temp.txt", "xch_temp.txt"},
      {"drive and root", "C:\\DATA\\kv_holdy.dat", "C:\\DATA\\kv_holdy.dat"},
      {"slashes and doubled", "C:/data//x", "C:\\data\\x"},
      {"trailing dropped", "data\\\\kv_tpics.95", "data\\kv_tpics.95"},
      {"root alone", "\\", "\\"},
      {"drive relative", "A:data\\x", "A:data\\x"},
      // 表 is 95 5C: its second byte separates nothing.
      {"double-byte 0x5C", "\x95\x5C\\x", "\x95\x5C\\x"},
  };
  for (const auto& c : cases) EXPECT_EQ(native_path(c.path), c.want) << c.name;
}

// In "D\" followed by 95 5C, a search by bytes would stop at the final 5C and return the whole
// path; stepping by characters gives "D\".
TEST(DosNames, FolderPrefixEndsAtTheLastBackslashOrDrive) {
  struct {
    const char* name;
    std::string path;
    std::string want;
  } cases[] = {
      {"no folder", "TEMP.TXT", ""},
      {"folder", "C:\\DATA\\TEMP.TXT", "C:\\DATA\\"},
      {"root", "\\TEMP.TXT", "\\"},
      {"drive only", "C:TEMP.TXT", "C:"},
      {"double-byte 0x5C in the name", "D\\\x95\x5C", "D\\"},
      {"double-byte 0x5C in the folder", "\x95\x5C\\T", "\x95\x5C\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(folder_prefix(c.path), c.want) << c.name;
}

TEST(DosNames, CommandWordsAreSplitAtSpacesAndTabs) {
  struct {
    const char* name;
    std::string tail;
    std::vector<std::string> want;
  } cases[] = {
      {"none", "", {}},
      {"blanks only", " \t ", {}},
      {"one after the name's space", " data", {"data"}},
      {"usage right after the name", "/?", {"/?"}},
      {"several, tabs and doubled", "  C:\\DATA\t x  ", {"C:\\DATA", "x"}},
      {"Shift_JIS bytes kept", " \x97\x5C\x92\xE8", {"\x97\x5C\x92\xE8"}},
  };
  // Splitting by bytes cannot cut a double-byte character, since Shift_JIS second bytes start at
  // 0x40, above both space and tab.
  for (const auto& c : cases) EXPECT_EQ(command_words(c.tail), c.want) << c.name;
}

TEST(DosNames, TemporaryNamesAreEightThreeAndVary) {
  std::uint32_t seed = 12345;
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    std::string name = temporary_name(&seed);
    // Two letters, six drawn and four for ".tmp" make 12. This one is an ASSERT because substr(8)
    // below throws on a name shorter than 8.
    ASSERT_EQ(name.size(), 12u) << name;
    EXPECT_EQ(name.substr(0, 2), "kv");
    EXPECT_EQ(name.substr(8), ".tmp");
    for (char c : name.substr(2, 6)) EXPECT_TRUE(std::isdigit(c) || std::islower(c)) << name;
    seen.insert(name);
  }
  // The set drops duplicates, so 100 entries mean that no name came twice.
  EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
}  // namespace kvcal::dos
