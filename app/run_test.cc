#include "app/run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <random>
#include <sstream>

#include "almanac/month_almanac.h"
#include "app/usage.h"
#include "calendar/month_grid.h"
#include "exchange/exchange_files.h"
#include "platform/core_messages.h"
#include "platform/disk_file_system.h"
#include "platform/memory_file_system.h"
#include "platform/stream_console.h"
#include "platform/ui_language.h"
#include "sequence/run_sequence.h"
#include "tests/source_tree.h"
#include "tests/support/counting_files.h"
#include "tests/support/refusing_console.h"
#include "text/buffer_sizes.h"

namespace kvcal {
namespace {

struct run_result {
  int status;
  std::string console;
  std::string errors;
};

// The date is fixed so that a drawing asking for the current month gives the same result whenever
// the tests run; what the run wrote stays in fs for the caller to look at.
run_result run_on(memory_file_system& fs, std::vector<std::string> args = {}) {
  std::ostringstream console, errors;
  stream_console out(console), err(errors);
  int status = run(args, {1995, 12, 20}, fs, out, err);
  return {status, console.str(), errors.str()};
}

// Year -5 is drawn and year 0 is not; a later "$abc" undoes the valid month before it, so that row
// ends without output too.
TEST(Run, ExitStatusesAndWhatIsTouched) {
  struct {
    const char* name;
    const char* exchange;  // null: no exchange file
    int status;
    const char* console;
    bool output;
  } cases[] = {
      {"calendar", "ch \"$1995/12 21111113\r\n", run_done, "end", true},
      {"this month", "ch \"$t/21111113\r\n", run_done, "end", true},
      {"negative year goes on", "ch \"$-5/12 21111113\r\n", run_done, "end", true},
      {"no exchange file", nullptr, run_no_exchange, "miss!\n", false},
      {"no specification", "lc 1\r\n", run_no_month, "", false},
      {"year 0", "ch \"$00/12 21111113\r\n", run_no_month, "", false},
      {"later abc", "ch \"$1995/12 21111113\r\nch \"$abc\r\n", run_no_month, "", false},
  };
  for (const auto& c : cases) {
    memory_file_system fs;
    if (c.exchange) fs.add_file("xch_temp.txt", c.exchange);
    run_result r = run_on(fs);
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(r.console, c.console) << c.name;
    EXPECT_EQ(fs.find("temp.txt") != nullptr, c.output) << c.name;
    // run_no_month says nothing on errors, since run_steps returns before any message; only the
    // row without a drawing must give a reason.
    bool quiet = c.status == run_done || c.status == run_no_month;
    EXPECT_EQ(r.errors.empty(), quiet) << c.name << ": " << r.errors;
  }
}

// Asking for the usage or the version in a drawing folder answers it and touches no file; only
// the exact words ask.
// A run works out the month's sky once, for the fill and the solar-term rules together, and not
// at all for a drawing without a placeholder of the almanac and data without a solar-term rule.
TEST(Run, WorksOutTheMonthsSkyOnceOrNotAtAll) {
  struct {
    const char* name;
    const char* record;
    const char* events;
    long worked_out;
  } cases[] = {
      {"placeholders and rules", "ch \"s22\r\n", "<SEx>--1-b\r\n", 1},
      {"placeholders alone", "ch \"kd24\r\n", "", 1},
      {"rules alone", "ch \"!5\r\n", "<SEx>--0-a\r\n", 1},
      {"neither", "ch \"!5\r\n", "12/05 x\r\n", 0},
  };
  for (const auto& c : cases) {
    memory_file_system fs;
    fs.add_file("xch_temp.txt", std::string("ch \"$1995/12 21111113\r\n") + c.record);
    fs.add_directory("data");
    fs.add_file("data\\kv_myhdy.dat", c.events);
    long before = almanac::months_worked_out;
    run_result r = run_on(fs, {"data"});
    EXPECT_EQ(r.status, 0) << c.name;
    EXPECT_EQ(almanac::months_worked_out - before, c.worked_out) << c.name;
  }
}

TEST(Run, UsageAndVersion) {
  const std::string version = "kvcal " KVCAL_VERSION "\n";
  const std::string usage_text = message_text(core_messages, core_msg::usage);
  struct {
    const char* name;
    std::vector<std::string> args;
    std::string console;
  } cases[] = {
      {"slash question mark", {"/?"}, usage_text},
      {"-h", {"-h"}, usage_text},
      {"--help", {"--help"}, usage_text},
      {"--help before a data directory", {"--help", "data"}, usage_text},
      {"--version", {"--version"}, version},
      {"a data directory", {"data"}, "end"},
      {"another case", {"--HELP"}, "end"},
      {"more than the word", {"--help=all"}, "end"},
      {"-?", {"-?"}, "end"},
      {"help as the second argument", {"data", "--help"}, "end"},
  };
  for (const auto& c : cases) {
    memory_file_system fs;
    fs.add_file("xch_temp.txt", "ch \"$1995/12 21111113\r\n");
    fs.add_file("temp.txt", "old");
    run_result r = run_on(fs, c.args);
    EXPECT_EQ(r.status, 0) << c.name;
    EXPECT_EQ(r.console, c.console) << c.name;
    EXPECT_EQ(r.errors, "") << c.name;
    bool answered = c.console != "end";
    EXPECT_EQ(*fs.find("temp.txt") == "old", answered) << c.name;
    EXPECT_EQ(fs.file_count(), 2u) << c.name;
  }
  // The usage fits a DOS screen of 80 columns, with a column to spare.
  std::string_view usage = usage_text;
  for (std::size_t from = 0; from < usage.size();) {
    std::size_t end = usage.find('\n', from);
    EXPECT_LE(end - from, 79u) << usage.substr(from, end - from);
    from = end + 1;
  }
}

// What the host reads never changes with the language: "end", "miss!" and every byte of temp.txt
// are the same in Japanese; only the usage and the error lines for people are Japanese.
TEST(Run, TheHostsBytesAreTheSameInEveryLanguage) {
  const std::string drawing = "hd\r\nch \"$1995/12 21111113\r\nch 0 0 1 0 \"!d05\r\n";
  struct {
    const char* name;
    std::vector<std::string> args;
    bool drawing;
  } cases[] = {{"a month", {}, true},
               {"no drawing", {}, false},
               {"--lang ja, a month", {"--lang", "ja"}, true},
               {"--lang ja, no drawing", {"--lang", "ja"}, false}};
  for (const auto& c : cases) {
    run_result said[2];
    std::string written[2];
    for (int l = 0; l < 2; ++l) {
      set_message_language(l == 0 ? message_language::english : message_language::japanese_sjis);
      memory_file_system fs;
      if (c.drawing) fs.add_file("xch_temp.txt", drawing);
      said[l] = run_on(fs, l == 0 ? std::vector<std::string>{} : c.args);
      if (const std::string* out = fs.find("temp.txt")) written[l] = *out;
    }
    set_message_language(message_language::english);
    EXPECT_EQ(said[1].console, said[0].console) << c.name;
    EXPECT_EQ(said[1].status, said[0].status) << c.name;
    EXPECT_EQ(written[1], written[0]) << c.name;
  }
  for (message_language l : {message_language::japanese_sjis, message_language::japanese_utf8}) {
    set_message_language(l);
    memory_file_system fs;
    run_result r = run_on(fs, {"--help"});
    set_message_language(message_language::english);
    EXPECT_EQ(r.console, message_text(core_messages, core_msg::usage, l));
    EXPECT_NE(r.console, message_text(core_messages, core_msg::usage, message_language::english));
  }
  // --lang before the other words: the usage in that language, in the console's encoding.
  std::string english = message_text(core_messages, core_msg::usage, message_language::english);
  struct {
    const char* name;
    std::vector<std::string> args;
    bool japanese;
  } asked[] = {{"--lang ja --help", {"--lang", "ja", "--help"}, true},
               {"--lang en --help", {"--lang", "en", "--help"}, false}};
  for (const auto& a : asked) {
    set_message_language(message_language::japanese_sjis);
    memory_file_system fs;
    run_result r = run_on(fs, a.args);
    set_message_language(message_language::english);
    EXPECT_EQ(r.status, 0) << a.name;
    EXPECT_EQ(r.console != english, a.japanese) << a.name;
    EXPECT_TRUE(r.console == english ||
                r.console == message_text(core_messages, core_msg::usage,
                                          japanese_on_console(language_of_environment())))
        << a.name;
  }
  // Another word after --lang: --lang is the data directory, as it always was.
  memory_file_system fs;
  fs.add_file("xch_temp.txt", drawing);
  EXPECT_EQ(run_on(fs, {"--lang", "de"}).console, "end");
}

// A directory stands where the output belongs, so out_put fails before run_steps comes to put
// "end". C:\DATA holds no files, yet the one line names temp.txt alone: absent data files are no
// failure.
TEST(Run, FileFailuresAreOneLineAndNoEnd) {
  memory_file_system fs;
  fs.add_file("xch_temp.txt", "ch \"$1995/12 21111113\r\n");
  fs.add_directory("temp.txt");
  run_result r = run_on(fs, {"C:\\DATA"});
  EXPECT_EQ(r.status, run_file_failure);
  EXPECT_EQ(r.console, "");
  EXPECT_EQ(r.errors, "kvcal: temp.txt: Is a directory\n");
}

// The output renamed into place, but its folder could not be flushed to the disk: a failure with
// the reason, no "end", and the new temp.txt stands whole.
TEST(Run, FailedFlushOfTheFolderIsAFailure) {
  std::filesystem::path work = scratch_dir("kvcal_folder_flush");
  // Clears what a broken-off earlier run may have left, since an old temp.txt could satisfy the
  // last check.
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work);
  // Binary mode keeps CR LF from being translated, and the unnamed stream closes at the end of the
  // statement, so the drawing is written out before run() opens it.
  std::ofstream(work / "xch_temp.txt", std::ios::binary) << "ch \"$1995/12 21111113\r\n";
  output_options failing;
  failing.folder_flush_failure = "Input/output error";
  disk_file_system disk(work.string(), failing);
  std::ostringstream console, errors;
  stream_console out(console), err(errors);
  int status = run({}, {1995, 12, 20}, disk, out, err);
  EXPECT_EQ(status, run_file_failure);
  EXPECT_EQ(console.str(), "");
  EXPECT_EQ(errors.str(), "kvcal: temp.txt: Input/output error\n");
  EXPECT_EQ(slurp(work / "temp.txt"), "hd\r\ncn0\r\nch \"12\r\n");
  std::filesystem::remove_all(work);
}

TEST(Run, EndThatCannotBePrintedFailsButKeepsTheOutput) {
  memory_file_system fs;
  fs.add_file("xch_temp.txt", "ch \"$1995/12 21111113\r\n");
  refusing_console refusing;
  std::ostream console(&refusing);
  std::ostringstream errors;
  stream_console out(console), err(errors);
  int status = run({}, {1995, 12, 20}, fs, out, err);
  EXPECT_EQ(status, run_file_failure);
  // rfind from position 0 asks only whether the line begins this way; the reason that follows is
  // not compared.
  EXPECT_EQ(errors.str().rfind("kvcal: standard output: ", 0), 0u) << errors.str();
  // The first line end must be the last character, which rules out a second line. An empty text
  // would pass too, with npos on both sides, so the check above has to stay.
  EXPECT_EQ(errors.str().find('\n'), errors.str().size() - 1) << "one line";
  ASSERT_NE(fs.find("temp.txt"), nullptr);
  EXPECT_EQ(*fs.find("temp.txt"), "hd\r\ncn0\r\nch \"12\r\n");
}

// Files whose output cannot be made for want of memory.
class memory_running_out : public memory_file_system {
 public:
  std::unique_ptr<byte_sink> create(const std::string&, std::string*) override {
    // Any attempt to open an output throws, while reading works as in the base class, so the run
    // gets through the drawing first.
    throw std::bad_alloc();
  }
};

TEST(Run, OutOfMemoryIsOneLineAndLeavesTheOutput) {
  memory_running_out fs;
  fs.add_file("xch_temp.txt", "ch \"$1995/12 21111113\r\n");
  fs.add_file("temp.txt", "hd\r\nolder\r\n");
  run_result r = run_on(fs);
  EXPECT_EQ(r.status, run_file_failure);
  EXPECT_EQ(r.console, "");
  EXPECT_EQ(r.errors, "kvcal: out of memory\n");
  EXPECT_EQ(*fs.find("temp.txt"), "hd\r\nolder\r\n");
}

// The faults of the disk, on memory files: the file system that fuzzing drives must fail as the
// disk does.
TEST(Run, FaultsLeaveTheFilesAsTheyWere) {
  const std::string drawing = "ch \"$1995/12 21111113\r\nch \"!23\r\nch \"h23\r\nch \"m1\r\n";
  const std::string older = "hd\r\nolder\r\n";
  // Without data files this drawing gives 52 bytes, so a limit of 20 stops inside the fourth line:
  // hd, cn0 and ch "12 take 4 + 5 + 8 = 17 with their line ends.
  struct {
    const char* name;
    bool exchange_file;
    void (*setup)(memory_file_system&);
    int status;
    const char* errors;
  } cases[] = {
      {"output stops midway", true, [](memory_file_system& fs) { fs.set_write_limit(20); },
       run_file_failure, "kvcal: temp.txt: No space left on device\n"},
      {"no room at all", true, [](memory_file_system& fs) { fs.set_write_limit(0); },
       run_file_failure, "kvcal: temp.txt: No space left on device\n"},
      {"exchange file is a directory", false,
       [](memory_file_system& fs) { fs.add_directory("XCH_TEMP.TXT"); }, run_no_exchange,
       "kvcal: xch_temp.txt: Is a directory\n"},
  };
  for (const auto& c : cases) {
    memory_file_system fs;
    if (c.exchange_file) fs.add_file("xch_temp.txt", drawing);
    fs.add_file("temp.txt", older);
    c.setup(fs);
    run_result r = run_on(fs, {"C:\\DATA"});
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(r.console, c.status == run_no_exchange ? "miss!\n" : "") << c.name;
    EXPECT_EQ(r.errors, c.errors) << c.name;
    ASSERT_NE(fs.find("temp.txt"), nullptr) << c.name;
    EXPECT_EQ(*fs.find("temp.txt"), older) << c.name;
  }
}

// A data file that is there but cannot be opened is a failure like one that cannot be read to its
// end: only a file that is not there counts as empty.
TEST(Run, DataFilesThatCannotBeOpenedFail) {
  const std::string drawing = "ch \"$1995/12 21111113\r\nch \"h23\r\n";
  const std::string older = "hd\r\nolder\r\n";
  // The target month is December 1995, so the month after is January 1996 and its year file is
  // kv_holdy.96, 1996 less 1900. Errors name the file as the run asks for it: KV_HOLDY.DAT is
  // reported in small letters.
  struct {
    const char* name;
    const char* file;
    const char* reason;
    const char* errors;
  } cases[] = {
      {"holidays, in another case", "C:\\DATA\\KV_HOLDY.DAT", "Permission denied",
       "kvcal: C:\\DATA\\kv_holdy.dat: Permission denied\n"},
      {"the year's holidays", "C:\\DATA\\kv_holdy.95", "Input/output error",
       "kvcal: C:\\DATA\\kv_holdy.95: Input/output error\n"},
      {"the next year's holidays, for the month after", "C:\\DATA\\kv_holdy.96",
       "Permission denied", "kvcal: C:\\DATA\\kv_holdy.96: Permission denied\n"},
      {"topics", "C:\\DATA\\kv_tpics.95", "Permission denied",
       "kvcal: C:\\DATA\\kv_tpics.95: Permission denied\n"},
      {"personal events", "C:\\DATA\\kv_myhdy.dat", "Permission denied",
       "kvcal: C:\\DATA\\kv_myhdy.dat: Permission denied\n"},
  };
  for (const auto& c : cases) {
    memory_file_system fs;
    fs.add_file("xch_temp.txt", drawing);
    fs.add_file("temp.txt", older);
    fs.add_file("C:\\DATA\\kv_myhdy.dat", "12/23 event\r\n");
    // Follows the add_file above because the last row uses the same path, and there the file must
    // end up unreadable.
    fs.add_unreadable(c.file, c.reason);
    run_result r = run_on(fs, {"C:\\DATA"});
    EXPECT_EQ(r.status, run_file_failure) << c.name;
    EXPECT_EQ(r.console, "") << c.name;
    EXPECT_EQ(r.errors, c.errors) << c.name;
    EXPECT_EQ(*fs.find("temp.txt"), older) << c.name;
  }
}

TEST(Run, UnreadableAnnotationFilesAreSkipped) {
  const std::string drawing = "ch \"$1995/12 21111113\r\nch \"!23\r\nch \"h23\r\nch \"m1\r\n";
  // The 23rd a Saturday in its pen, no holiday name, no event.
  const std::string without_data =
      "hd\r\ncn0\r\nch \"12\r\ncn1\r\nch \"23\r\ncn0\r\nch \"\r\ncn0\r\nch \"\r\n";
  // The rows share one expected output: a directory under a data file's name counts as no file. In
  // the last row C:\DATA itself is a file whose content looks like a dated holiday line, and that
  // text must not show up.
  struct {
    const char* name;
    void (*setup)(memory_file_system&);
  } cases[] = {
      {"no data files", [](memory_file_system&) {}},
      {"annotation files are directories",
       [](memory_file_system& fs) {
         fs.add_directory("C:\\DATA\\kv_holdy.dat");
         fs.add_directory("C:\\DATA\\kv_holdy.95");
         fs.add_directory("C:\\DATA\\KV_TPICS.95");
         fs.add_directory("C:\\DATA\\kv_myhdy.dat");
       }},
      {"data directory is a file",
       [](memory_file_system& fs) { fs.add_file("C:\\DATA", "12/23 holiday\r\n"); }},
  };
  for (const auto& c : cases) {
    memory_file_system fs;
    fs.add_file("xch_temp.txt", drawing);
    c.setup(fs);
    run_result r = run_on(fs, {"C:\\DATA"});
    EXPECT_EQ(r.status, run_done) << c.name;
    EXPECT_EQ(r.console, "end") << c.name;
    EXPECT_EQ(r.errors, "") << c.name;
    ASSERT_NE(fs.find("temp.txt"), nullptr) << c.name;
    EXPECT_EQ(*fs.find("temp.txt"), without_data) << c.name;
  }
}

// 予定表 (97 5C 92 E8 95 5C) ends in a 0x5C that is no separator: the files in it are found.
TEST(Run, ShiftJisDataDirectory) {
  const std::string folder = "\x97\x5C\x92\xE8\x95\x5C";
  // In the third row a parent folder ends in a 0x5C trail byte too, with the true separator right
  // after it, so separators have to be told from trail bytes along the whole path.
  struct {
    const char* name;
    std::string arg;
    std::string files_in;
  } cases[] = {
      {"as it is", folder, folder + "\\"},
      {"with a backslash", folder + "\\", folder + "\\"},
      {"with a drive, inside another", "C:\\cal\x83\x5C\\" + folder,
       "C:\\cal\x83\x5C\\" + folder + "\\"},
  };
  for (const auto& c : cases) {
    memory_file_system fs;
    fs.add_file("xch_temp.txt", "ch \"$1995/12 21111113\r\nch \"h23\r\n");
    fs.add_file(c.files_in + "kv_holdy.dat", "12/23 holiday\r\n");
    run_result r = run_on(fs, {c.arg});
    ASSERT_EQ(r.status, run_done) << c.name;
    // A wrong folder would still end with run_done, as absent files are skipped; only the
    // holiday's text proves that the file was found.
    EXPECT_EQ(*fs.find("temp.txt"), "hd\r\ncn0\r\nch \"12\r\ncn0\r\nch \"holiday\r\n\r\n")
        << c.name;
  }
}

// The mixed case of the file name must not matter. hq gives no line of its own, the 0 0 before the
// quote is carried over, \y becomes 1995, and !d05 becomes 1, since 1 December 1995 is a Friday:
// row 0, column 5 with Sunday as 0.
TEST(Run, ExchangeFileReadWhole) {
  memory_file_system fs;
  fs.add_file("Xch_Temp.Txt",
              "hq\r\nch 0 0 \"$1995/12 21111113\r\nch \"\\y\r\ncn1\r\nch \"!d05\r\n");
  run_result r = run_on(fs, {"data"});
  ASSERT_EQ(r.status, run_done);
  EXPECT_EQ(*fs.find("temp.txt"),
            "hd\r\ncn0\r\nch 0 0 \"12\r\ncn0\r\nch \"1995\r\ncn1\r\nch \" 1\r\n");
}

// The month taken from the drawing's last bytes gives what the search of the whole drawing gives:
// the run's output and status against the same run with the whole drawing searched.
TEST(Run, MonthFromTheDrawingsEndAsFromTheWholeDrawing) {
  const std::string long_line = "ch \"" + std::string(70000, 'x');
  struct {
    const char* name;
    std::string exchange;
    int status;
  } cases[] = {
      {"the last decides",
       "ch \"$1995/11 21111113\r\nlc\r\nch \"$1995/12 31111112\r\nch \"!d05\r\n", run_done},
      {"0x1A before the last",
       "ch \"$1995/11 21111113\r\nch \"!d05\r\n\x1A"
       "ch \"$1996/03 21111113\r\n",
       run_done},
      {"0x1A before a last of no year",
       "ch \"$1995/11 21111113\r\nch \"!d05\r\n\x1A"
       "ch \"$00/03 21111113\r\n",
       run_done},
      {"0x1A before the only one",
       "lc\r\n\x1A"
       "ch \"$1995/12 21111113\r\n",
       run_no_month},
      {"0x1A at the end", "ch \"$1995/12 21111113\r\nch \"!d05\r\n\x1A", run_done},
      {"the last leaves the pens", "ch \"$1995/11 31111113\r\nch \"$t+1\r\nch \"!d05\r\n",
       run_done},
      {"the last dollar in another record", "ch \"$1995/11 21111113\r\nlc $\r\n", run_done},
      {"a carriage return in the record", "lc\r\nc\rh \"$1995/12 21111113\r\nch \"!5\r\n",
       run_done},
      {"no line end at the end", "lc\r\nch \"$1995/10 21111113", run_done},
      {"a line longer than the end looked at",
       "ch \"$1995/11 21111113\r\n" + long_line + "$1995/12 21111113\r\nch \"!d05\r\n", run_done},
      {"a long line after the last", "ch \"$1995/11 21111113\r\n" + long_line + "\r\n", run_done},
      {"the second record of a long line",
       "ch \"$1995/11 21111113\r\nch \"" + std::string(300, 'x') + "$1995/12 2\r\n", run_done},
  };
  for (const auto& c : cases) {
    for (std::size_t chunk : {std::size_t{0}, std::size_t{7}}) {
      memory_file_system fs, whole;
      fs.add_file("xch_temp.txt", c.exchange);
      whole.add_file("xch_temp.txt", c.exchange);
      fs.set_read_chunk(chunk);
      run_result r = run_on(fs);
      EXPECT_EQ(r.status, c.status) << c.name;
      cal_state st;
      run_request searched_whole;
      searched_whole.today = {1995, 12, 20};
      searched_whole.search_whole = true;
      if (run_in_order(st, whole, searched_whole).end != run_end::done) {
        EXPECT_EQ(fs.find("temp.txt"), nullptr) << c.name;
        continue;
      }
      ASSERT_NE(fs.find("temp.txt"), nullptr) << c.name;
      EXPECT_EQ(*fs.find("temp.txt"), *whole.find("temp.txt")) << c.name << ", reads of " << chunk;
    }
  }
}

// A drawing that ends (a 0x1A) before the month specification in its last bytes, with pages after
// that end, gives what the drawing up to its end gives, and is read twice at most: the month is
// taken from the last lines with a dollar sign before the end, which the first transformation
// noted: the newest whose month specification decides alone and those after it; a drawing with no
// dollar sign before its end asks for no month. More such lines after the month than are noted
// leave the whole drawing to be searched.
TEST(Run, DrawingThatEndsEarlyReadTwiceAtMost) {
  std::string pages;
  while (pages.size() < (1u << 20)) pages += "ch \"!d05\r\nlc 0 0 210 297 0 1\r\n";
  const std::string after =
      "\x1A" + std::string(read_chunk_size + 5000, 'p') + "\r\nch \"$1996/03 21111113\r\n";
  const std::string spec = "ch \"$1995/11 21111113\r\n";
  struct {
    const char* name;
    std::string drawing;  // up to its end
    bool twice;           // read twice at most
  } cases[] = {
      {"the month just before the end", pages + spec + "ch \"!d05\r\n", true},
      {"the month at the start", spec + pages, true},
      {"the month in the last line, without its line end", spec + pages + "ch \"$1995/10 21111113",
       true},
      {"no month", pages, true},
      {"a dollar sign after the month that is none", spec + pages + "lc $\r\n", true},
      {"the month after it from the month before", spec + pages + "ch \"$t+1\r\n", true},
      {"the month at the end of a line of several records",
       spec + pages + "ch \"" + std::string(3 * record_max, 'x') + "$1995/10 21111113\r\n", true},
      {"two on one line, the month after the pages", pages + "lc $ $\r\n" + spec + "lc $\r\n",
       true},
      {"more lines with a dollar sign after the month than are kept",
       spec + pages +
           [] {
             std::string none;
             for (std::size_t i = 0; i < dollar_lines::kept; ++i) none += "lc $\r\n";
             return none;
           }(),
       false},
  };
  for (const auto& c : cases) {
    for (std::size_t chunk : {std::size_t{0}, std::size_t{4093}}) {
      counting_files fs;
      memory_file_system alone;
      fs.add_file("xch_temp.txt", c.drawing + after);
      alone.add_file("xch_temp.txt", c.drawing);
      fs.set_read_chunk(chunk);
      run_result r = run_on(fs);
      EXPECT_EQ(r.status, run_on(alone).status) << c.name;
      if (r.status == run_done) {
        ASSERT_NE(fs.find("temp.txt"), nullptr) << c.name;
        // Compared whole, not shown: the outputs are a megabyte long.
        EXPECT_TRUE(*fs.find("temp.txt") == *alone.find("temp.txt")) << c.name;
      } else {
        EXPECT_EQ(fs.find("temp.txt"), nullptr) << c.name;
      }
      if (c.twice) {
        // Each pass over the drawing may read a chunk past its end; the search of the last
        // bytes and the lines read again a chunk each.
        EXPECT_LE(fs.bytes_read[exchange_in],
                  2 * (c.drawing.size() + read_chunk_size) + 2 * read_chunk_size)
            << c.name << ", reads of " << chunk;
      }
    }
  }
}

// Drawings that end early, made at random of lines that hold a dollar sign or none (month
// specifications that decide alone, relative ones, a dollar sign in another record), long lines
// among them: each gives what its bytes before the end give.
TEST(Run, DrawingThatEndsEarlyAsItsBytesBeforeTheEnd) {
  std::mt19937 draw(20270101);
  const std::string after =
      "\x1A" + std::string(read_chunk_size + 100, 'p') + "\r\nch \"$1996/03 21111113\r\n";
  auto pick = [&](int n) { return static_cast<int>(draw() % static_cast<unsigned>(n)); };
  for (int i = 0; i < 60; ++i) {
    std::string drawing;
    while (drawing.size() < 3 * read_chunk_size) {
      int k = pick(40);
      if (k == 0) {
        drawing += "ch \"$1995/" + std::to_string(1 + pick(12)) + " 2111111" + "3\r\n";
      } else if (k == 1) {
        drawing += "ch \"$t+" + std::to_string(pick(3)) + "\r\n";
      } else if (k == 2) {
        drawing += "lc $\r\n";
      } else if (k == 3) {
        drawing += "ch \"" + std::string(static_cast<std::size_t>(pick(700)), 'x') + "$1995/0" +
                   std::to_string(1 + pick(9)) + " 21111113\r\n";
      } else {
        drawing += k % 2 ? "ch \"!d05\r\n" : "lc 0 0 210 297 0 1\r\n";
      }
    }
    for (std::size_t chunk : {std::size_t{0}, std::size_t{4093}}) {
      memory_file_system fs, alone;
      fs.add_file("xch_temp.txt", drawing + after);
      alone.add_file("xch_temp.txt", drawing);
      fs.set_read_chunk(chunk);
      run_result r = run_on(fs);
      ASSERT_EQ(r.status, run_on(alone).status) << "drawing " << i;
      if (r.status == run_done) {
        ASSERT_NE(fs.find("temp.txt"), nullptr) << "drawing " << i;
        EXPECT_TRUE(*fs.find("temp.txt") == *alone.find("temp.txt")) << "drawing " << i;
      }
    }
  }
}

}  // namespace
}  // namespace kvcal
