/*
 * Opens the personal events file in four situations, once through each form of open_data_file. The
 * first form must report the reason and whether the file counts as absent; the second must throw
 * only where something is there but cannot be opened. A directory in the file's place counts as
 * absent.
 */
#include "annotations/data_files.h"

#include <gtest/gtest.h>

#include "platform/memory_file_system.h"

namespace kvcal {
namespace {

// What stands at C:\CALDATA\kv_myhdy.dat, and what opening it tells a run and the checker.
TEST(OpenDataFile, TellsWhyAFileCannotBeOpened) {
  enum stands { file, nothing, directory, unreadable };
  struct {
    const char* name;
    stands there;
    bool opened;
    const char* reason;
    bool absent;
    const char* run_error;  // what the run's readers throw; empty: the file is read or skipped
  } cases[] = {
      {"a file", file, true, "", false, ""},
      {"nothing", nothing, false, "No such file or directory", true, ""},
      {"a directory", directory, false, "Is a directory", true, ""},
      {"no access", unreadable, false, "Permission denied", false,
       "C:\\CALDATA\\kv_myhdy.dat: Permission denied"},
  };
  for (const auto& c : cases) {
    memory_file_system fs;
    // Added in capitals but opened in small letters, so this case also needs names to match
    // regardless of case.
    if (c.there == file) fs.add_file("C:\\CALDATA\\KV_MYHDY.DAT", "12/01 x\r\n");
    if (c.there == directory) fs.add_directory("C:\\CALDATA\\kv_myhdy.dat");
    if (c.there == unreadable) {
      fs.add_file("C:\\CALDATA\\kv_myhdy.dat", "12/01 x\r\n");
      // The file is added first and then barred, so that it exists and the failure is not an
      // absence.
      fs.add_unreadable("C:\\CALDATA\\kv_myhdy.dat", "Permission denied");
    }
    cal_state st;
    // The prefix is all the state needed here, since this file's name does not depend on the year.
    st.dat_path = "C:\\CALDATA\\";
    open_failure failure;
    std::unique_ptr<record_reader> in = open_data_file(st, fs, my_events_file_name, &failure);
    EXPECT_EQ(in != nullptr, c.opened) << c.name;
    EXPECT_EQ(failure.reason, c.reason) << c.name;
    EXPECT_EQ(failure.absent, c.absent) << c.name;

    std::string thrown;
    try {
      // The reader returned is dropped; only a throw matters, and thrown stays empty without one.
      open_data_file(st, fs, my_events_file_name);
    } catch (const file_error& e) {
      thrown = e.what();
    }
    EXPECT_EQ(thrown, c.run_error) << c.name;
  }
}

}  // namespace
}  // namespace kvcal
