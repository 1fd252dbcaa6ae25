#include "exchange/segment_pipeline.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/template_transformer.h"
#include "platform/memory_file_system.h"
#include "tests/support/failing_source.h"
#include "tests/support/month_state.h"
#include "text/record_reader.h"

namespace kvcal {
namespace {

// The output of bytes transformed one record after another, as read from the whole file.
std::string record_by_record(const cal_state& st, const std::string& bytes) {
  // No segments are used here, so a mistake in cutting or joining them cannot be in both outputs.
  memory_file_system fs;
  fs.add_file("in", bytes);
  std::string error;
  auto in = open_records(fs, "in", &error);
  record_writer out(fs.create("out", &error), "out");
  transform_state ts;
  transform_records(month_fill(st), ts, *in, out);
  out.finish();
  return *fs.find("out");
}

// Runs the pipeline over an in-memory file and returns what was published, which is there to find
// only after finish. A read_chunk other than 0 makes the reads of the input short.
std::string in_segments(const cal_state& st, const std::string& bytes, pipeline_options options,
                        std::size_t read_chunk = 0) {
  memory_file_system fs;
  fs.add_file("in", bytes);
  fs.set_read_chunk(read_chunk);
  std::string error;
  auto in = fs.open("in", &error);
  record_writer out(fs.create("out", &error), "out");
  transform_template(st, *in, "in", out, options);
  out.finish();
  return *fs.find("out");
}

std::string repeated(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Templates whose records are cut anywhere: through CR LF pairs, lines longer than a record,
// text types met late or never, and the placeholders of every kind.
std::vector<std::pair<const char*, std::string>> templates() {
  // 255 bytes fill a record, so whatever follows piece on its line falls into a later record.
  const std::string piece(255, 'x');
  std::vector<std::pair<const char*, std::string>> t = {
      {"empty", ""},
      {"a page",
       "hq\r\ncn1\r\nlc 0 0\r\nch \"\\y\r\nch \"$1995/12\r\ncn2\r\nch \"\\w3\r\nch \"!d05\r\n"
       "ch \"!5\r\nch \"h23\r\nch \"m24\r\nch \"t1\r\nlc\r\ncn\r\nlc\r\n"},
      {"no text type at all", "lc\r\nch \"!5\r\nch \"h23\r\nlc\r\n"},
      {"text type late", "lc\r\nlc\r\nch \"!3\r\nlc\r\ncn7\r\nlc\r\nch \"t1\r\n"},
      {"lone carriage returns", "c\rn4\r\r\nl\rc\r\n\r\r\rcn\r5\r\nlc\r"},
      {"long lines", "cn1\r\nch \"" + piece + "!5\r\n" + piece + piece + "\r\ncn" + piece + "\n"},
      {"carriage returns through a long line", "cn1\r\n" + repeated("x\r", 300) + "\nlc\r\n"},
      {"a line of a whole record", "cn3\n" + piece + "\n" + piece + "\r\nlc\n"},
      {"0x1A ends the file",
       "cn1\r\nlc\r\n\x1A"
       "cn2\r\nlc\r\n"},
      {"no line end at the end", "cn1\nlc\ncn2\nlc"},
      {"text type records only", "cn1\ncn2\r\ncn\ncn"},
  };
  // Records drawn from a fixed sequence: every kind and byte the reader treats apart.
  const char* atoms[] = {"cn1\r\n",  "cn2\n",       "cn",           "\r",           "\n",
                         "lc 1\r\n", "ch \"!7\r\n", "ch \"\\w24\n", "ch \"h23\r\n", "hq\r\n",
                         "x",        "\r\n",        "ch \"!d16\n"};
  // The seed is fixed and the arithmetic wraps at 32 bits, so each run draws the same templates.
  // It is not reset between the four, so that they differ.
  std::uint32_t seed = 12345;
  for (int n = 0; n < 4; ++n) {
    std::string bytes;
    for (int i = 0; i < 400; ++i) {
      seed = seed * 1103515245u + 12345u;
      // The upper bits choose, as the low ones of such a generator repeat after short periods. The
      // first step gives 3554416254; its upper half, 54236, is a multiple of 13, so the first
      // template starts with atom 0.
      std::size_t a = (seed >> 16) % std::size(atoms);
      // Atom 10, the x, stands for a run of 0 to 299 of them, so that lines can outgrow a record;
      // it must keep its place in the list.
      bytes += a == 10 ? std::string((seed >> 8) % 300, 'x') : std::string(atoms[a]);
    }
    t.emplace_back("drawn records", bytes);
  }
  return t;
}

TEST(TransformTemplate, SegmentsGiveTheOutputOfTheWholeFile) {
  cal_state st = december_1995();
  const std::size_t segment_sizes[] = {0, 1, 2, 3, 7, 64, 255, 256, 1000, 1 << 16};  // 0: none
  const unsigned thread_counts[] = {1, 2, 4};
  for (const auto& [name, bytes] : templates()) {
    std::string want = record_by_record(st, bytes);
    for (std::size_t size : segment_sizes) {
      for (unsigned threads : thread_counts) {
        EXPECT_EQ(in_segments(st, bytes, {size, threads}), want)
            << name << ", segments of " << size << ", " << threads << " threads";
      }
    }
    EXPECT_EQ(in_segments(st, bytes, {64, 3}, 5), want) << name << ", reads of 5 bytes";
  }
}

TEST(TransformTemplate, FixtureDrawingsInSegments) {
  cal_state st = december_1995();
  const char* fixtures[] = {"december-1995", "december-1995-annotated", "text-mode", "seven-pens"};
  for (const char* fixture : fixtures) {
    std::ifstream file(std::string(KVCAL_FIXTURES_DIR) + "/" + fixture + "/in/xch_temp.txt",
                       std::ios::binary);
    ASSERT_TRUE(file) << fixture;
    std::stringstream bytes;
    bytes << file.rdbuf();
    std::string want = record_by_record(st, bytes.str());
    for (std::size_t size : {16, 100, 512}) {
      for (unsigned threads : {2, 4}) {
        EXPECT_EQ(in_segments(st, bytes.str(), {size, threads}), want)
            << fixture << ", " << size << ", " << threads << " threads";
      }
    }
  }
}

// A drawing of many segments, so that several are under way when a file fails.
std::string many_pages() {
  // 46 bytes a page, 92000 in all: about 360 segments of 256 bytes.
  std::string page = "cn1\r\nch \"!5\r\nlc 1 2 3\r\nch \"h23\r\ncn2\r\nch \"\\w3\r\n";
  std::string bytes;
  for (int i = 0; i < 2000; ++i) bytes += page;
  return bytes;
}

// The threads a failure must stop: two, and more than the slots' minimum of four.
constexpr pipeline_options threaded[] = {{256, 2}, {256, 5}};

TEST(TransformTemplate, FailuresStopEveryWorker) {
  cal_state st = december_1995();
  struct {
    const char* name;
    std::size_t write_limit;
    const char* message;
  } errors[] = {
      {"disk full at once", 0, "out: No space left on device"},
      {"disk full midway", 40000, "out: No space left on device"},
  };
  for (const auto& c : errors) {
    for (const pipeline_options& options : threaded) {
      memory_file_system fs;
      fs.add_file("in", many_pages());
      fs.set_write_limit(c.write_limit);
      std::string error;
      auto in = fs.open("in", &error);
      record_writer out(fs.create("out", &error), "out");
      try {
        transform_template(st, *in, "in", out, options);
        // The writer buffers, so a full disk may show only here; hence finish stands inside the
        // try.
        out.finish();
        ADD_FAILURE() << c.name << ": no error";
      } catch (const file_error& e) {
        EXPECT_STREQ(e.what(), c.message) << c.name;
      }
      // What was written before the failure must not appear under the file's name.
      EXPECT_EQ(fs.find("out"), nullptr) << c.name;
    }
  }
}

TEST(TransformTemplate, ReadErrorWhileWorkersRun) {
  cal_state st = december_1995();
  for (const pipeline_options& options : threaded) {
    // About 19 segments of 256 bytes, more than the 6 slots of 3 workers or the 4 of the helping
    // shape, so slots have to be reused before the error comes.
    failing_source in(many_pages().substr(0, 5000));  // a few segments, then a read error
    memory_file_system fs;
    std::string error;
    record_writer out(fs.create("out", &error), "out");
    try {
      // The source knows no name; the one in the message is this argument.
      transform_template(st, in, "xch_temp.txt", out, options);
      ADD_FAILURE() << "no error";
    } catch (const file_error& e) {
      EXPECT_STREQ(e.what(), "xch_temp.txt: Input/output error");
    }
  }
}

// The shape of the pipeline for each count of processors: one transforms record by record, more
// share the segments among as many threads, up to four (the figures behind them:
// segment_pipeline_threads.cc). The bytes written are the same in every shape; only the speed tells
// them apart, so the shapes are held here. A build without threads has none of them.
TEST(SegmentPipeline, ShapeForEachProcessorCount) {
  struct {
    unsigned processors;
    unsigned threads;
    std::size_t segment_size;
  } cases[] = {
      {0, 1, 0}, {1, 1, 0}, {2, 2, 1 << 17}, {3, 3, 1 << 17}, {4, 4, 1 << 17}, {15, 4, 1 << 17},
  };
  bool threads = pipeline_shape_for(2).segment_size != 0;
  for (const auto& c : cases) {
    pipeline_options o = pipeline_shape_for(c.processors);
    EXPECT_EQ(o.threads, threads ? c.threads : 1u) << c.processors;
    EXPECT_EQ(o.segment_size, threads ? c.segment_size : 0u) << c.processors;
  }
}

}  // namespace
}  // namespace kvcal
