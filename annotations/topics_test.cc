/*
 * Checks the name of the year's topics file and the texts that read_topic leaves in the slots of
 * days 1 and 2.
 */
#include "annotations/topics.h"

#include <gtest/gtest.h>

#include "annotations/annotations_test_util.h"
#include "annotations/data_files.h"

namespace kvcal {
namespace {

// The suffix is the plain difference year - 1900, neither padded nor cut to two digits: 2000 gives
// 100, 1900 gives 0, 1850 gives -50.
TEST(TopicsFileName, YearSuffix) {
  struct {
    int year;
    const char* want;
  } cases[] = {{1995, "kv_tpics.95"},
               {2000, "kv_tpics.100"},
               {2026, "kv_tpics.126"},
               {1900, "kv_tpics.0"},
               {1850, "kv_tpics.-50"}};
  for (const auto& c : cases) EXPECT_EQ(topics_file_name(month_state(c.year, 1)), c.want) << c.year;
}

// In the row of the long topic, 40 letters come down to 29 plus the line end, 30 bytes in all.
TEST(ReadTopic, ReadsTheYearsFileUpToHash) {
  struct {
    const char* name;
    int year;
    const char* file_name;
    std::string file;
    std::string want1, want2;
  } cases[] = {
      {"stops at #", 1995, "kv_tpics.95", crlf({"12/01 a", "# end", "12/02 b"}), "a\n", ""},
      {"# anywhere ends it", 1995, "kv_tpics.95", crlf({"#", "12/01 a"}), "", ""},
      {"other months ignored", 1995, "kv_tpics.95", crlf({"11/01 a", "12/02 b"}), "", "b\n"},
      {"not another year's file", 1996, "kv_tpics.95", crlf({"12/01 a"}), "", ""},
      {"three-digit suffix", 2000, "KV_TPICS.100", crlf({"12/01 a"}), "a\n", ""},
      {"later lines overwrite", 1995, "kv_tpics.95", crlf({"12/01 a", "12/01 b"}), "b\n", ""},
      {"long topic shortened", 1995, "kv_tpics.95", crlf({"12/01 " + std::string(40, 't')}),
       std::string(29, 't') + "\n", ""},
  };
  for (const auto& c : cases) {
    cal_state st = month_state(c.year, 12, caldata);
    memory_file_system fs;
    // KV_TPICS.100 in capitals must be found under the small-letter name that topics_file_name
    // gives.
    fs.add_file(std::string("C:\\CALDATA\\") + c.file_name, c.file);
    read_topic(st, fs);
    EXPECT_EQ(st.d_topic[1], c.want1) << c.name;
    EXPECT_EQ(st.d_topic[2], c.want2) << c.name;
  }
}

}  // namespace
}  // namespace kvcal
