#include "platform/disk_file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <vector>

#include "platform/disk_file_system_side.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kvcal {
namespace {

namespace fs = std::filesystem;

class DiskFileSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("kvcal_disk_" + std::to_string(process_id()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  void put(const std::string& rel, const std::string& bytes) {
    fs::create_directories((root_ / rel).parent_path());
    std::ofstream(root_ / rel, std::ios::binary) << bytes;
  }
  std::string read(disk_file_system& disk, const std::string& dos_path) {
    std::string error;
    auto src = disk.open(dos_path, &error);
    if (!src) return "error: " + error;
    std::string out;
    char buf[7];
    for (long n; (n = src->read(buf, sizeof buf, &error)) > 0;) out.append(buf, n);
    return out;
  }
  // The names in root_/rel, sorted.
  std::vector<std::string> entries(const std::string& rel = "") {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(root_ / rel)) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path root_;
};

#ifndef _WIN32
TEST_F(DiskFileSystem, NamesMatchWithoutRegardToCase) {
  put("DATA/KV_HOLDY.DAT", "upper");
  put("data2/Kv_Holdy.dat", "mixed");
  put("data2/kv_holdy.dat", "exact");
  put("data3/KV_MYHDY.DAT", "big");
  put("data3/kv_MYHDY.dat", "small");
  disk_file_system disk(root_.string());
  struct {
    const char* name;
    std::string path;
    std::string want;
  } cases[] = {
      {"every component folded", "data\\kv_holdy.dat", "upper"},
      {"exact name wins", "data2\\kv_holdy.dat", "exact"},
      {"smallest case variant", "data3\\kv_myhdy.dat", "big"},
      {"drive dropped, root kept", "C:" + root_.string() + "\\DATA\\kv_holdy.dat", "upper"},
      {"forward slashes", "data/KV_HOLDY.dat", "upper"},
      {"missing", "data\\kv_tpics.95", "error: No such file or directory"},
      {"directory", "DATA", "error: Is a directory"},
      {"device, which would never end", "\\dev\\zero", "error: Not a regular file"},
  };
  for (const auto& c : cases) EXPECT_EQ(read(disk, c.path), c.want) << c.name;
}

TEST_F(DiskFileSystem, LongPrefixIsUsedWhole) {
  std::string deep;
  for (int i = 0; i < 12; ++i) deep += "a_rather_long_directory_name_" + std::to_string(i) + "/";
  put(deep + "kv_holdy.dat", "deep");
  disk_file_system disk(root_.string());
  std::string dos = deep;
  for (char& c : dos) c = c == '/' ? '\\' : c;
  EXPECT_GT(dos.size(), 300u);
  EXPECT_EQ(read(disk, dos + "KV_HOLDY.DAT"), "deep");
}
#endif

TEST_F(DiskFileSystem, OutputAppearsOnlyWhenCommitted) {
  disk_file_system disk(root_.string());
  std::string error;
  {
    auto sink = disk.create("temp.txt", &error);
    ASSERT_TRUE(sink) << error;
    ASSERT_TRUE(sink->write("half", 4, &error));
    EXPECT_FALSE(fs::exists(root_ / "temp.txt"));
  }  // abandoned
  EXPECT_TRUE(fs::is_empty(root_)) << "an abandoned output leaves nothing";
  auto sink = disk.create("temp.txt", &error);
  ASSERT_TRUE(sink->write("whole", 5, &error));
  ASSERT_TRUE(sink->commit(&error)) << error;
  EXPECT_EQ(slurp(root_ / "temp.txt"), "whole");
}

#ifndef _WIN32
TEST_F(DiskFileSystem, OutputReplacesItsCaseVariant) {
  put("TEMP.TXT", "old");
  disk_file_system disk(root_.string());
  std::string error;
  auto sink = disk.create("temp.txt", &error);
  ASSERT_TRUE(sink->write("new", 3, &error));
  ASSERT_TRUE(sink->commit(&error));
  EXPECT_EQ(slurp(root_ / "TEMP.TXT"), "new");
  EXPECT_FALSE(fs::exists(root_ / "temp.txt"));
}
#endif

#ifdef _WIN32
std::string upper_ascii(std::string s) {
  for (char& c : s) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return s;
}

TEST_F(DiskFileSystem, PathsGoToTheSystemAsTheyAre) {
  disk_file_system disk("C:\\WORK");
  disk_file_system here;
  struct {
    const char* name;
    const disk_file_system& disk;
    std::string path;
    std::string want;
  } cases[] = {
      {"drive and folders", disk, "C:\\CALDATA\\KV_HOLDY.DAT", "C:\\CALDATA\\KV_HOLDY.DAT"},
      {"drive, forward slashes", disk, "c:/caldata/kv_holdy.dat", "c:/caldata/kv_holdy.dat"},
      {"drive-relative", disk, "C:kv_holdy.dat", "C:kv_holdy.dat"},
      {"root of the current drive", disk, "\\kv_holdy.dat", "\\kv_holdy.dat"},
      {"relative, under the base", disk, "data\\kv_holdy.dat", "C:\\WORK\\data\\kv_holdy.dat"},
      {"relative, no base", here, "data\\kv_holdy.dat", "data\\kv_holdy.dat"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.disk.native_path(c.path), c.want) << c.name;
}

TEST_F(DiskFileSystem, TheSystemMatchesNamesWithoutRegardToCase) {
  put("DATA/KV_HOLDY.DAT", "upper");
  disk_file_system disk(root_.string());
  struct {
    const char* name;
    std::string path;
    std::string want;
  } cases[] = {
      {"every component folded", "data\\kv_holdy.dat", "upper"},
      {"forward slashes", "data/Kv_Holdy.dat", "upper"},
      {"drive path, all upper case", upper_ascii(root_.string()) + "\\DATA\\KV_HOLDY.DAT", "upper"},
      {"missing", "data\\kv_tpics.95", "error: No such file or directory"},
      {"directory", "DATA", "error: Is a directory"},
      {"directory, other case", "data\\", "error: Is a directory"},
  };
  for (const auto& c : cases) EXPECT_EQ(read(disk, c.path), c.want) << c.name;
}

TEST_F(DiskFileSystem, OutputReplacesAnOlderFile) {
  struct {
    const char* name;
    const char* older;
  } cases[] = {
      {"same name", "temp.txt"},
      {"case variant", "TEMP.TXT"},
  };
  for (const auto& c : cases) {
    fs::remove_all(root_);
    fs::create_directories(root_);
    put(c.older, "old");
    disk_file_system disk(root_.string());
    std::string error;
    auto sink = disk.create("temp.txt", &error);
    ASSERT_TRUE(sink) << c.name << ": " << error;
    ASSERT_TRUE(sink->write("new", 3, &error)) << c.name;
    ASSERT_TRUE(sink->commit(&error)) << c.name << ": " << error;
    EXPECT_EQ(read(disk, "TEMP.TXT"), "new") << c.name;
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(root_)) ++entries;
    EXPECT_EQ(entries, 1) << c.name << ": one file, no temporary left";
  }
}
#endif

// The names a test hands in, in order, then fresh ones.
temporary_names names_in_order(std::vector<std::string> names) {
  auto next = std::make_shared<std::size_t>(0);
  return
      [names, next]() { return *next < names.size() ? names[(*next)++] : fresh_temporary_name(); };
}

TEST_F(DiskFileSystem, TemporaryNames) {
  struct {
    const char* name;
    const char* file;
    bool temporary;
  } cases[] = {
      {"lower case", "kv0a9zq3.tmp", true},
      {"upper case, as a volume without long names shows it", "KV0A9ZQ3.TMP", true},
      {"a name too short", "kv0a9zq.tmp", false},
      {"a name too long", "kv0a9zq3x.tmp", false},
      {"another extension", "kv0a9zq3.txt", false},
      {"another start", "kw0a9zq3.tmp", false},
      {"no letter or digit", "kv0a9_q3.tmp", false},
      {"the output itself", "temp.txt", false},
      {"a dot inside", "kv0a.zq3.tmp", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_temporary_name(c.file), c.temporary) << c.name;
  std::set<std::string> fresh;
  for (int i = 0; i < 100; ++i) {
    std::string name = fresh_temporary_name();
    EXPECT_TRUE(is_temporary_name(name)) << name;
    fresh.insert(name);
  }
  EXPECT_EQ(fresh.size(), 100u) << "fresh names do not repeat";
}

// Two outputs of the same name made at the same time, as two runs with one process number (in
// two containers, or on two machines sharing the folder) make them: neither writes into the
// other's file, and each commit publishes its own bytes whole.
TEST_F(DiskFileSystem, OutputsOfOneNameAtOnceKeepTheirOwnBytes) {
  disk_file_system disk(root_.string());
  std::string error;
  auto first = disk.create("temp.txt", &error);
  ASSERT_TRUE(first) << error;
  auto second = disk.create("temp.txt", &error);
  ASSERT_TRUE(second) << error;
  ASSERT_TRUE(first->write("the first run's calendar", 24, &error)) << error;
  ASSERT_TRUE(second->write("second", 6, &error)) << error;
  ASSERT_TRUE(first->commit(&error)) << error;
  EXPECT_EQ(slurp(root_ / "temp.txt"), "the first run's calendar");
  ASSERT_TRUE(second->commit(&error)) << error;
  EXPECT_EQ(slurp(root_ / "temp.txt"), "second");
  EXPECT_EQ(entries(), std::vector<std::string>{"temp.txt"});
}

// A name already taken is never opened: a link planted there is not written through, a file
// another output holds is not touched, and the output goes under the next free name.
TEST_F(DiskFileSystem, TakenTemporaryNamesAreLeftAlone) {
  struct {
    const char* name;
    void (*plant)(const fs::path& at, const fs::path& victim);
  } cases[] = {
#ifndef _WIN32
      {"a symbolic link",
       [](const fs::path& at, const fs::path& victim) { fs::create_symlink(victim, at); }},
      {"a dangling symbolic link",
       [](const fs::path& at, const fs::path& victim) {
         fs::create_symlink(victim.string() + ".none", at);
       }},
#endif
      {"a hard link",
       [](const fs::path& at, const fs::path& victim) { fs::create_hard_link(victim, at); }},
  };
  for (const auto& c : cases) {
    fs::remove_all(root_);
    fs::create_directories(root_ / "work");
    put("victim", "precious");
    c.plant(root_ / "work" / "kvtaken1.tmp", root_ / "victim");
    disk_file_system disk((root_ / "work").string(), names_in_order({"kvtaken1.tmp"}));
    std::string error;
    auto sink = disk.create("temp.txt", &error);
    ASSERT_TRUE(sink) << c.name << ": " << error;
    ASSERT_TRUE(sink->write("calendar", 8, &error)) << c.name;
    ASSERT_TRUE(sink->commit(&error)) << c.name << ": " << error;
    EXPECT_EQ(slurp(root_ / "victim"), "precious") << c.name;
    EXPECT_EQ(slurp(root_ / "work" / "temp.txt"), "calendar") << c.name;
    EXPECT_FALSE(fs::is_symlink(root_ / "work" / "temp.txt")) << c.name;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(root_ / "work" / "kvtaken1.tmp")) ||
                fs::exists(root_ / "work" / "kvtaken1.tmp"))
        << c.name << ": the planted entry stays";
  }
}

TEST_F(DiskFileSystem, TemporaryFileOfALiveOutputIsNotTaken) {
  disk_file_system disk(root_.string(), names_in_order({"kvlive01.tmp", "kvlive01.tmp"}));
  std::string error;
  auto live = disk.create("temp.txt", &error);
  ASSERT_TRUE(live) << error;
  ASSERT_TRUE(live->write("live", 4, &error));
  auto other = disk.create("temp.txt", &error);
  ASSERT_TRUE(other) << error;
  ASSERT_TRUE(other->write("other", 5, &error));
  ASSERT_TRUE(other->commit(&error)) << error;
  ASSERT_TRUE(live->commit(&error)) << error;
  EXPECT_EQ(slurp(root_ / "temp.txt"), "live");
}

// Temporary files that no output holds any longer (those of runs killed outright) go when the
// next output is made in their directory; nothing else does.
TEST_F(DiskFileSystem, NewOutputRemovesStaleTemporaryFilesOnly) {
  put("victim", "precious");
  put("out/kvstale1.tmp", "hd\r\nkilled midway");
  put("out/KVSTALE2.TMP", "");
  put("out/kvstale3.txt", "not a temporary name");
  put("out/kvstale.tmp", "not a temporary name");
  put("out/xch_temp.txt", "the drawing");
  fs::create_directories(root_ / "out" / "kvstale4.tmp");
#ifndef _WIN32
  fs::create_symlink(root_ / "victim", root_ / "out" / "kvstale5.tmp");
  fs::create_hard_link(root_ / "victim", root_ / "out" / "kvstale6.tmp");
#endif
  disk_file_system disk((root_ / "out").string(), names_in_order({"kvlive01.tmp"}));
  std::string error;
  auto live = disk.create("temp.txt", &error);
  ASSERT_TRUE(live) << error;
  ASSERT_TRUE(live->write("live", 4, &error));
  disk_file_system other_run((root_ / "out").string());
  auto next = other_run.create("temp.txt", &error);
  ASSERT_TRUE(next) << error;
  next.reset();
  std::vector<std::string> want = {"kvlive01.tmp", "kvstale.tmp",  "kvstale3.txt", "kvstale4.tmp",
#ifndef _WIN32
                                   "kvstale5.tmp", "kvstale6.tmp",
#endif
                                   "xch_temp.txt"};
  EXPECT_EQ(entries("out"), want);
  EXPECT_EQ(slurp(root_ / "victim"), "precious");
  ASSERT_TRUE(live->commit(&error)) << error;
  EXPECT_EQ(slurp(root_ / "out" / "temp.txt"), "live");
}

#ifndef _WIN32
TEST_F(DiskFileSystem, ReplacedOutputKeepsItsPermissionBits) {
  mode_t mask = umask(022);
  struct {
    const char* name;
    int older;  // -1: no older file
    fs::perms want;
  } cases[] = {
      {"no older file: as the umask has it", -1, fs::perms(0644)},
      {"owner and group may read", 0640, fs::perms(0640)},
      {"read only", 0444, fs::perms(0444)},
      {"all may write", 0666, fs::perms(0666)},
  };
  for (const auto& c : cases) {
    fs::remove_all(root_);
    fs::create_directories(root_);
    if (c.older >= 0) {
      put("temp.txt", "old");
      fs::permissions(root_ / "temp.txt", fs::perms(c.older));
    }
    disk_file_system disk(root_.string());
    std::string error;
    auto sink = disk.create("temp.txt", &error);
    ASSERT_TRUE(sink->write("new", 3, &error));
    ASSERT_TRUE(sink->commit(&error)) << error;
    EXPECT_EQ(fs::status(root_ / "temp.txt").permissions(), c.want) << c.name;
    EXPECT_EQ(slurp(root_ / "temp.txt"), "new") << c.name;
  }
  umask(mask);
}

// Only a file that is not there (nothing at the name, a directory, a device) is absent; one that
// is there but cannot be opened is a failure with the system's reason.
TEST_F(DiskFileSystem, OpenFailuresSayWhetherTheFileIsAbsent) {
  put("data/kv_holdy.dat", "12/23 x\n");
  put("locked/kv_holdy.dat", "12/23 x\n");
  fs::permissions(root_ / "locked", fs::perms::none);
  disk_file_system disk(root_.string());
  struct {
    const char* name;
    std::string path;
    bool absent;
    const char* reason;
  } cases[] = {
      {"missing", "data\\kv_myhdy.dat", true, "No such file or directory"},
      {"in a missing folder", "none\\kv_myhdy.dat", true, "No such file or directory"},
      {"a file taken for a folder", "data\\kv_holdy.dat\\x", true, "Not a directory"},
      {"a directory", "data", true, "Is a directory"},
      {"a device", "\\dev\\null", true, "Not a regular file"},
      {"no access", "locked\\kv_holdy.dat", false, "Permission denied"},
  };
  for (const auto& c : cases) {
    if (!c.absent && geteuid() == 0) continue;  // the superuser may open anything
    open_failure failure;
    EXPECT_EQ(disk.open(c.path, &failure), nullptr) << c.name;
    EXPECT_EQ(failure.absent, c.absent) << c.name;
    EXPECT_EQ(failure.reason, c.reason) << c.name;
  }
  fs::permissions(root_ / "locked", fs::perms::owner_all);
}
#endif

TEST_F(DiskFileSystem, OutputOntoADirectoryFails) {
  fs::create_directories(root_ / "temp.txt");
  disk_file_system disk(root_.string());
  std::string error;
  EXPECT_EQ(disk.create("temp.txt", &error), nullptr);
  EXPECT_EQ(error, "Is a directory");
}

}  // namespace
}  // namespace kvcal
