#include "platform/disk_file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

TEST_F(DiskFileSystem, OutputOntoADirectoryFails) {
  fs::create_directories(root_ / "temp.txt");
  disk_file_system disk(root_.string());
  std::string error;
  EXPECT_EQ(disk.create("temp.txt", &error), nullptr);
  EXPECT_EQ(error, "Is a directory");
}

}  // namespace
}  // namespace kvcal
