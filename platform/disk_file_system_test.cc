/*
 * Checks the disk file system against real files: DOS path lookups, outputs from creation to
 * commit or abandonment, and the temporary names between. A test works in its own scratch folder,
 * which a disk_file_system usually takes as its base. Expected bytes go in and come out through
 * the standard library, so that a fault in the code under test does not hide itself. Tests of
 * outputs often run once for each way of making the temporary file, emptying the folder between
 * rounds. What rests on a case-sensitive file system, links or permission bits is built for POSIX
 * alone, and the Windows path rules have their own tests.
 */
#include "platform/disk_file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <vector>

#include "platform/disk_file_system_side.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kvcal {
namespace {

namespace fs = std::filesystem;

// Fixture that gives a test an empty folder before it starts and removes it afterwards. The
// helpers take names relative to that folder, except read, which goes through the disk under test,
// and slurp, which takes a full path.
class DiskFileSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps apart test programs running side by side, and the test's name keeps
    // apart the tests within one.
    root_ = fs::temp_directory_path() /
            ("kvcal_disk_" + std::to_string(process_id()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was killed never reached TearDown, and a later process can get the same number,
    // so what it left is cleared first.
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // Writes a file under the folder, making its parent folders, since a stream creates none. The
  // unnamed stream is closed at the end of its statement, so the bytes are there for whatever the
  // test does next.
  void put(const std::string& rel, const std::string& bytes) {
    fs::create_directories((root_ / rel).parent_path());
    std::ofstream(root_ / rel, std::ios::binary) << bytes;
  }
  // Reads a file through the disk under test. A failed open comes back as "error: " and the
  // reason, so that a table can expect bytes or a failure in one string.
  std::string read(disk_file_system& disk, const std::string& dos_path) {
    std::string error;
    auto src = disk.open(dos_path, &error);
    if (!src) return "error: " + error;
    std::string out;
    // Small on purpose: a file over 7 bytes takes more than one read, and the pieces must join up.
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
    // A directory is listed in no particular order, so only sorted names can be compared with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Reads a file past the disk under test. A missing file gives an empty string, like an empty
  // one, so the tests compare with bytes that are not empty.
  std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path root_;
};

// The two ways an output's temporary file is made: unnamed where the system can, and named, as
// on a file system that cannot.
struct output_way {
  const char* name;
  // Copied to output_options::named_temporary; when true, create_beside does not try an unnamed
  // file at all.
  bool named;
};
// The order matters: TemporaryNamesAtTheLengthTheStopHandlerHolds takes the named way by its
// index, 1.
const output_way output_ways[] = {{"unnamed where the system can", false}, {"named", true}};

// Options for one of the two ways. A test passes names only when it has to choose the temporary
// names itself, to force a collision or a certain length.
output_options way(const output_way& w, temporary_names names = {}) {
  output_options o;
  o.names = std::move(names);
  o.named_temporary = w.named;
  return o;
}

#ifndef _WIN32
TEST_F(DiskFileSystem, NamesMatchWithoutRegardToCase) {
  put("DATA/KV_HOLDY.DAT", "upper");
  put("data2/Kv_Holdy.dat", "mixed");
  // Both spellings stand in data2, and 'K' (75) sorts before 'k' (107), so Kv_Holdy.dat would win
  // if find_entry did not try the name as written before looking for variants.
  put("data2/kv_holdy.dat", "exact");
  put("data3/KV_MYHDY.DAT", "big");
  // Neither spelling is the kv_myhdy.dat asked for, so the smaller one must win: 'K' sorts before
  // 'k', which gives KV_MYHDY.DAT and "big", in whatever order the directory lists them.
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
  // Ten folders of 30 characters and two of 31, each with its slash, make a prefix of 374
  // characters. Cut at any fixed length below that, it would no longer lead to the file.
  for (int i = 0; i < 12; ++i) deep += "a_rather_long_directory_name_" + std::to_string(i) + "/";
  put(deep + "kv_holdy.dat", "deep");
  disk_file_system disk(root_.string());
  std::string dos = deep;
  for (char& c : dos) c = c == '/' ? '\\' : c;
  EXPECT_GT(dos.size(), 300u);
  // The file's name is asked for in the other case, so the last folder has to be listed through
  // the whole prefix, not just opened.
  EXPECT_EQ(read(disk, dos + "KV_HOLDY.DAT"), "deep");
}
#endif

TEST_F(DiskFileSystem, OutputAppearsOnlyWhenCommitted) {
  for (const output_way& w : output_ways) {
    fs::remove_all(root_);
    fs::create_directories(root_);
    disk_file_system disk(root_.string(), way(w));
    std::string error;
    {
      // The sink lives only in this block and is destroyed without a commit, which is how an
      // output is abandoned.
      auto sink = disk.create("temp.txt", &error);
      ASSERT_TRUE(sink) << w.name << ": " << error;
      ASSERT_TRUE(sink->write("half", 4, &error));
      EXPECT_FALSE(fs::exists(root_ / "temp.txt")) << w.name;
#ifndef _WIN32
      // Only the unnamed way can be held to this, since a named temporary file stands in the
      // folder while it is written. It needs a scratch folder whose file system has unnamed files:
      // elsewhere create_beside falls back to a named one.
      if (!w.named) {
        EXPECT_TRUE(fs::is_empty(root_)) << w.name << ": no name while it is written";
      }
#endif
    }  // abandoned
    EXPECT_TRUE(fs::is_empty(root_)) << w.name << ": an abandoned output leaves nothing";
    auto sink = disk.create("temp.txt", &error);
    ASSERT_TRUE(sink->write("whole", 5, &error));
    ASSERT_TRUE(sink->commit(&error)) << w.name << ": " << error;
    EXPECT_EQ(slurp(root_ / "temp.txt"), "whole") << w.name;
    // Looked at while the committed sink is still alive, so it is the commit itself, not the
    // destructor, that must leave no temporary name.
    EXPECT_EQ(entries(), std::vector<std::string>{"temp.txt"}) << w.name;
  }
}

#ifndef _WIN32
// Without options, as kvcal makes it, an output has no name while it is written: a run killed
// then leaves no kv*.tmp behind.
TEST_F(DiskFileSystem, OutputHasNoNameWhileWrittenAsARunMakesIt) {
  // No options are passed here, unlike in the tests that use way(), so what is checked is the
  // default a caller gets.
  disk_file_system disk(root_.string());
  std::string error;
  auto sink = disk.create("temp.txt", &error);
  ASSERT_TRUE(sink) << error;
  ASSERT_TRUE(sink->write("half", 4, &error));
  EXPECT_TRUE(fs::is_empty(root_)) << "a named temporary file while it is written";
}
#endif

// The rename is done, but the folder could not be flushed to the disk: the commit fails with
// the reason, and the new file stands whole.
TEST_F(DiskFileSystem, FailedFlushOfTheFolderFailsTheCommit) {
  for (const output_way& w : output_ways) {
    fs::remove_all(root_);
    fs::create_directories(root_);
    put("temp.txt", "old");
    output_options o = way(w);
    // On the POSIX side flush_folder returns this text instead of calling fsync, which brings
    // about a failure that a test could hardly get from a real disk. By then the rename has been
    // made.
    o.folder_flush_failure = "Input/output error";
    disk_file_system disk(root_.string(), o);
    std::string error;
    auto sink = disk.create("temp.txt", &error);
    ASSERT_TRUE(sink) << w.name << ": " << error;
    ASSERT_TRUE(sink->write("new", 3, &error));
    EXPECT_FALSE(sink->commit(&error)) << w.name;
    EXPECT_EQ(error, "Input/output error") << w.name;
    // Destroys the sink after its failed commit. The POSIX sink marks itself committed right after
    // the rename and before the flush, so its destructor removes nothing; the checks below come
    // after it to see that.
    sink.reset();
    EXPECT_EQ(slurp(root_ / "temp.txt"), "new") << w.name;
    EXPECT_EQ(entries(), std::vector<std::string>{"temp.txt"}) << w.name;
  }
}

#ifndef _WIN32
TEST_F(DiskFileSystem, OutputReplacesItsCaseVariant) {
  put("TEMP.TXT", "old");
  disk_file_system disk(root_.string());
  std::string error;
  auto sink = disk.create("temp.txt", &error);
  ASSERT_TRUE(sink->write("new", 3, &error));
  ASSERT_TRUE(sink->commit(&error));
  // The output went to the entry already there, which keeps its stored spelling.
  EXPECT_EQ(slurp(root_ / "TEMP.TXT"), "new");
  // Holds only where names differ by case; a file system that folds case would find TEMP.TXT under
  // this name too.
  EXPECT_FALSE(fs::exists(root_ / "temp.txt"));
}
#endif

#ifdef _WIN32
// Changes only a to z, whatever the locale, and leaves other bytes of the folder's path as they
// are.
std::string upper_ascii(std::string s) {
  for (char& c : s) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return s;
}

TEST_F(DiskFileSystem, PathsGoToTheSystemAsTheyAre) {
  disk_file_system disk("C:\\WORK");
  // Without a base a relative path stays relative, to be resolved by the system from the current
  // folder.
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
  // Only the text of the path is compared; the test puts no file at these places.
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
  // The failures are expected in the same words as in the POSIX test, so that a message does not
  // depend on the platform.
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
    // Read under the upper-case name, which finds the file whichever spelling the replacement
    // kept; the count below shows that the two spellings did not become two files.
    EXPECT_EQ(read(disk, "TEMP.TXT"), "new") << c.name;
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(root_)) ++entries;
    EXPECT_EQ(entries, 1) << c.name << ": one file, no temporary left";
  }
}
#endif

// The names a test hands in, in order, then fresh ones.
temporary_names names_in_order(std::vector<std::string> names) {
  // The position is shared by every copy of the function. Options are copied, into a POSIX sink
  // for one, and with a position of its own each copy would hand out the first name again.
  auto next = std::make_shared<std::size_t>(0);
  return
      [names, next]() { return *next < names.size() ? names[(*next)++] : fresh_temporary_name(); };
}

// Fresh names are 8.3 names of kvcal's own shape that do not repeat.
TEST_F(DiskFileSystem, FreshTemporaryNames) {
  std::set<std::string> fresh;
  for (int i = 0; i < 100; ++i) {
    std::string name = fresh_temporary_name();
    // 2 + 6 + 4 characters. With its NUL such a name takes 13 of the 16 bytes in a stop handler's
    // entry, so a longer shape has to be checked against live_temporary::name.
    ASSERT_EQ(name.size(), 12u) << name;
    EXPECT_EQ(name.substr(0, 2), "kv") << name;
    EXPECT_EQ(name.substr(8), ".tmp") << name;
    for (char c : name.substr(2, 6)) EXPECT_TRUE(std::isdigit(c) || std::islower(c)) << name;
    fresh.insert(name);
  }
  // Six places of 36 characters give about 2.2 billion names. Drawn evenly, 100 of them hold a
  // repeat about twice in a million runs, so a failure here points to the source of the names.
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
  // Created while the first is still open and nothing stands at temp.txt, so both aim at the same
  // target.
  auto second = disk.create("temp.txt", &error);
  ASSERT_TRUE(second) << error;
  ASSERT_TRUE(first->write("the first run's calendar", 24, &error)) << error;
  ASSERT_TRUE(second->write("second", 6, &error)) << error;
  ASSERT_TRUE(first->commit(&error)) << error;
  EXPECT_EQ(slurp(root_ / "temp.txt"), "the first run's calendar");
  // The later commit replaces the earlier one whole: the 6 bytes stand alone, with nothing left of
  // the 24 before them.
  ASSERT_TRUE(second->commit(&error)) << error;
  EXPECT_EQ(slurp(root_ / "temp.txt"), "second");
  EXPECT_EQ(entries(), std::vector<std::string>{"temp.txt"});
}

// A name already taken is never opened: a link planted there is not written through, a file
// another output holds is not touched, and the output goes under the next free name.
TEST_F(DiskFileSystem, TakenTemporaryNamesAreLeftAlone) {
  struct {
    const char* name;
    // Puts an entry at the temporary name, leading to the victim where the case has it so.
    void (*plant)(const fs::path& at, const fs::path& victim);
  } cases[] = {
#ifndef _WIN32
      {"a symbolic link",
       [](const fs::path& at, const fs::path& victim) { fs::create_symlink(victim, at); }},
      {"a dangling symbolic link",
       [](const fs::path& at, const fs::path& victim) {
         // The link leads to a name that does not exist, where an open that followed it would
         // create a file. O_EXCL in create_beside, or linkat at commit, reports the name as taken
         // instead.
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
    // The planted name is the first one the output will ask for. The victim stands outside work,
    // the only folder the disk is given.
    c.plant(root_ / "work" / "kvtaken1.tmp", root_ / "victim");
    for (const output_way& w : output_ways) {
      // The round before left its own temp.txt; with that gone, the bytes found below can only
      // come from this round.
      fs::remove(root_ / "work" / "temp.txt");
      // The list is made anew for each way, so both meet the taken name first, the named way at
      // create and the unnamed one at commit, and then go on to a fresh name.
      disk_file_system disk((root_ / "work").string(), way(w, names_in_order({"kvtaken1.tmp"})));
      std::string error;
      auto sink = disk.create("temp.txt", &error);
      ASSERT_TRUE(sink) << c.name << ", " << w.name << ": " << error;
      ASSERT_TRUE(sink->write("calendar", 8, &error)) << c.name;
      ASSERT_TRUE(sink->commit(&error)) << c.name << ", " << w.name << ": " << error;
      EXPECT_EQ(slurp(root_ / "victim"), "precious") << c.name << ", " << w.name;
      EXPECT_EQ(slurp(root_ / "work" / "temp.txt"), "calendar") << c.name << ", " << w.name;
      // slurp follows links, so the bytes alone would not show that the planted link itself had
      // been renamed to temp.txt.
      EXPECT_FALSE(fs::is_symlink(root_ / "work" / "temp.txt")) << c.name << ", " << w.name;
      // fs::exists follows links and says no for the dangling one, so the entry itself is asked
      // about first.
      EXPECT_TRUE(fs::is_symlink(fs::symlink_status(root_ / "work" / "kvtaken1.tmp")) ||
                  fs::exists(root_ / "work" / "kvtaken1.tmp"))
          << c.name << ", " << w.name << ": the planted entry stays";
    }
  }
}

// A temporary name longer than the stop handler's entries can hold is written and committed
// all the same; only the handler does not know it (no entry overruns).
TEST_F(DiskFileSystem, TemporaryNameLongerThanTheStopHandlerHolds) {
  for (const output_way& w : output_ways) {
    fs::remove_all(root_);
    fs::create_directories(root_);
    // The name has 35 characters. On the POSIX side enter_live returns -1 for 16 or more, and
    // leave_live frees no entry for -1, so the sink works on without one.
    disk_file_system disk(root_.string(),
                          way(w, names_in_order({"kv_a_rather_long_temporary_name.tmp"})));
    std::string error;
    auto sink = disk.create("temp.txt", &error);
    ASSERT_TRUE(sink) << w.name << ": " << error;
    ASSERT_TRUE(sink->write("calendar", 8, &error));
    ASSERT_TRUE(sink->commit(&error)) << w.name << ": " << error;
    EXPECT_EQ(slurp(root_ / "temp.txt"), "calendar") << w.name;
    EXPECT_EQ(entries(), std::vector<std::string>{"temp.txt"}) << w.name;
  }
}

// Names of 15 bytes, the longest an entry holds with its NUL, and of 16, one too many, each in
// the last free entry (three outputs alive before it): both are written and committed, and no
// entry is written past (the sanitized build sees any byte beyond the last).
TEST_F(DiskFileSystem, TemporaryNamesAtTheLengthTheStopHandlerHolds) {
  for (const char* last : {"kv_fifteen1.tmp", "kv_sixteen12.tmp"}) {
    fs::remove_all(root_);
    fs::create_directories(root_);
    // The named way is needed here: such an output holds its entry from create to the end, so the
    // first three fill entries 0 to 2 and the last name meets entry 3. An unnamed output has an
    // entry only during its commit, so entry 0 would serve each in turn.
    disk_file_system disk(root_.string(),
                          way(output_ways[1], names_in_order({"kvlive01.tmp", "kvlive02.tmp",
                                                              "kvlive03.tmp", last})));
    std::string error;
    // Keeps all four outputs alive until the commits below; one destroyed earlier would free its
    // entry for the next.
    std::vector<std::unique_ptr<byte_sink>> sinks;
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) {
      sinks.push_back(disk.create(name, &error));
      ASSERT_TRUE(sinks.back()) << last << ", " << name << ": " << error;
      // Writes just the first letter of the name, so d.txt must hold "d".
      ASSERT_TRUE(sinks.back()->write(name, 1, &error)) << last << ", " << name;
    }
    for (auto& sink : sinks) ASSERT_TRUE(sink->commit(&error)) << last << ": " << error;
    EXPECT_EQ(slurp(root_ / "d.txt"), "d") << last;
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.txt", "b.txt", "c.txt", "d.txt"})) << last;
  }
}

TEST_F(DiskFileSystem, TemporaryFileOfALiveOutputIsNotTaken) {
  output_options named;
  // The same name twice: the first output takes it, the second is offered it while it is in use
  // and has to go on to a fresh one.
  named.names = names_in_order({"kvlive01.tmp", "kvlive01.tmp"});
  named.named_temporary = true;
  disk_file_system disk(root_.string(), named);
  std::string error;
  auto live = disk.create("temp.txt", &error);
  ASSERT_TRUE(live) << error;
  ASSERT_TRUE(live->write("live", 4, &error));
  auto other = disk.create("temp.txt", &error);
  ASSERT_TRUE(other) << error;
  ASSERT_TRUE(other->write("other", 5, &error));
  ASSERT_TRUE(other->commit(&error)) << error;
  // Committed last, so its bytes are the ones to find. Had the other output shared its temporary
  // file, that file would have been renamed away already and this commit would fail.
  ASSERT_TRUE(live->commit(&error)) << error;
  EXPECT_EQ(slurp(root_ / "temp.txt"), "live");
}

// The user's own files named like temporary files, read-only or locked too, are never touched,
// whichever way the output is made and whether it is committed or abandoned.
TEST_F(DiskFileSystem, UsersFilesNamedLikeTemporaryFilesStay) {
  const char* const names[] = {"kv123456.tmp", "KVABCDEF.TMP", "kvro0001.tmp", "kvlock01.tmp"};
  for (const output_way& w : output_ways) {
    for (bool commit : {true, false}) {
      fs::remove_all(root_);
      fs::create_directories(root_);
      // Each file holds its own name, so that a file changed, emptied or swapped with another
      // shows.
      for (const char* n : names) put(n, std::string("the user's ") + n);
      fs::permissions(root_ / "kvro0001.tmp", fs::perms(0444));
#ifndef _WIN32
      // The descriptor stays open until the output is gone, because a lock set by fcntl ends when
      // the process closes the file.
      int held = ::open((root_ / "kvlock01.tmp").c_str(), O_RDWR);
      ASSERT_GE(held, 0);
      struct flock lock = {};
      lock.l_type = F_WRLCK;
      lock.l_whence = SEEK_SET;
      ASSERT_EQ(fcntl(held, F_SETLK, &lock), 0);
#endif
      {
        // The disk and its output end with this block, so in the abandoned round the sink's
        // destructor has run before the files are compared.
        disk_file_system disk(root_.string(), way(w));
        std::string error;
        auto sink = disk.create("temp.txt", &error);
        ASSERT_TRUE(sink) << w.name << ": " << error;
        ASSERT_TRUE(sink->write("calendar", 8, &error));
        if (commit) {
          ASSERT_TRUE(sink->commit(&error)) << w.name << ": " << error;
        }
      }
#ifndef _WIN32
      close(held);
#endif
      for (const char* n : names) {
        EXPECT_EQ(slurp(root_ / n), std::string("the user's ") + n) << w.name << ": " << n;
      }
      // The four user's files, and temp.txt as a fifth only after a commit; a temporary file left
      // behind would make one more.
      EXPECT_EQ(entries().size(), std::size(names) + (commit ? 1 : 0)) << w.name;
      // Gives the owner write access back before the folder is emptied, since Windows can refuse
      // to delete a read-only file.
      fs::permissions(root_ / "kvro0001.tmp", fs::perms::owner_all);
    }
  }
}

#ifndef _WIN32
TEST_F(DiskFileSystem, ReplacedOutputKeepsItsPermissionBits) {
  // Fixed so that the first case is known: 0666 without 022 is 0644. It has to be set before
  // create, where the POSIX side reads it, and it holds for the whole process, so the old mask is
  // put back at the end.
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
      // Set by chmod, which the umask does not cut, so 0666 is really there to be kept. The 0444
      // file can still be replaced, because a rename asks for write access to the folder, not to
      // the file.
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
  // Without access to the folder find_entry can neither see the name nor list its variants, so it
  // returns the path as written, and the open then fails with the system's own reason.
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
  // Without access to it, TearDown could not empty and remove this folder.
  fs::permissions(root_ / "locked", fs::perms::owner_all);
}
#endif

TEST_F(DiskFileSystem, OutputOntoADirectoryFails) {
  fs::create_directories(root_ / "temp.txt");
  disk_file_system disk(root_.string());
  std::string error;
  // The refusal comes at create, before the caller has written anything, rather than from the
  // rename at commit.
  EXPECT_EQ(disk.create("temp.txt", &error), nullptr);
  EXPECT_EQ(error, "Is a directory");
}

}  // namespace
}  // namespace kvcal
