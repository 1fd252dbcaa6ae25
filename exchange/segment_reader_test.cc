/*
 * Checks where the reader cuts a template and what it reports when reading fails. The table test
 * runs each input through a reader over an in-memory file and compares the whole list of segments,
 * which covers the cut points, the bytes kept and the end of the template together. Read size and
 * bytes per read vary separately, keeping the length of a segment apart from how its bytes arrive.
 */
#include "exchange/segment_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_file_system.h"
#include "tests/support/failing_source.h"

namespace kvcal {
namespace {

// The segments of bytes read in segments of read_size bytes, each read delivering at most chunk
// bytes.
std::vector<std::string> segments_of(const std::string& bytes, std::size_t read_size,
                                     std::size_t chunk = 0) {
  memory_file_system fs;
  fs.add_file("f", bytes);
  fs.set_read_chunk(chunk);
  std::string error;
  auto source = fs.open("f", &error);
  segment_reader reader(*source, "f", read_size);
  std::vector<std::string> out;
  // One buffer serves the whole loop, so each segment is copied into out before the next call
  // overwrites it.
  byte_buffer seg;
  while (reader.next(seg)) out.emplace_back(seg.data.get(), seg.size);
  // Holds done() to agree with next() returning false, also for input that gives no segment.
  EXPECT_TRUE(reader.done());
  return out;
}

using segments = std::vector<std::string>;

TEST(SegmentReader, CutsWhereRecordsStart) {
  // A line of 767 bytes read at 300 is expected as 510 and 257: no line end lies within 300 + 255
  // bytes, so the cut falls after the second piece of 255. A line of 512 bytes ends within that
  // reach and stays whole.
  const std::string piece(255, 'x');
  struct {
    const char* name;
    std::string bytes;
    std::size_t read_size;
    std::size_t chunk;
    segments want;
  } cases[] = {
      {"empty file", "", 8, 0, {}},
      {"one segment", "ab\ncd\n", 64, 0, {"ab\ncd\n"}},
      {"at least a read's bytes", "ab\ncd\nef\n", 4, 0, {"ab\ncd\n", "ef\n"}},
      {"several records make up a segment", "a\nb\nc\nd\n", 4, 0, {"a\nb\n", "c\nd\n"}},
      {"a line longer than a segment whole", "abcdef\ng\nh", 3, 0, {"abcdef\n", "g\nh"}},
      {"short reads make up one segment", "ab\ncd\nef\n", 64, 2, {"ab\ncd\nef\n"}},
      {"carriage returns stay in whole lines", "ab\r\ncd\r\n", 8, 0, {"ab\r\ncd\r\n"}},
      {"at the first line end past a read's bytes", "ab\r\ncd\r\n", 3, 0, {"ab\r\n", "cd\r\n"}},
      {"a line across short reads as it stands", "ab\r\ncd\r\n", 64, 3, {"ab\r\ncd\r\n"}},
      {"a CR LF across short reads", "a\r\nb\r\n", 2, 2, {"a\r\n", "b\r\n"}},
      {"a read ending after a lone CR", "a\rb\nc\n", 64, 2, {"a\rb\nc\n"}},
      {"last bytes without a line end", "ab\ncd", 2, 0, {"ab\n", "cd"}},
      {"0x1A ends the template", "ab\ncd\x1A\nef\n", 2, 0, {"ab\n", "cd"}},
      {"0x1A at the start",
       "\x1A"
       "ab\n",
       4,
       0,
       {}},
      {"a long line as it stands", piece + piece + "y\n", 300, 0, {piece + piece + "y\n"}},
      {"a line longer than a read and 255 bytes in pieces",
       piece + piece + piece + "y\n",
       300,
       0,
       {piece + piece, piece + "y\n"}},
      {"pieces and the lines after them",
       "\n" + piece + piece + "yz\na\n",
       200,
       0,
       {"\n" + piece, piece + "yz\n", "a\n"}},
      {"lines of 254, 255 and 256 bytes at the ends of segments",
       piece.substr(1) + "\n" + piece + "\n" + piece + "x\n",
       254,
       0,
       {piece.substr(1) + "\n", piece + "\n", piece + "x\n"}},
      {"a partial last line after a read straight into a segment",
       "ab\ncd\nef",
       4,
       0,
       {"ab\ncd\n", "ef"}},
      {"a partial last line read in pieces", "ab\ncd\nef", 64, 1, {"ab\ncd\nef"}},
      {"0x1A inside a read", "ab\ncd\x1A\nef\n", 64, 0, {"ab\ncd"}},
      {"only carriage returns", "\r\r\r\r\r\r", 2, 0, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(segments_of(c.bytes, c.read_size, c.chunk), c.want) << c.name;
  }
}

TEST(SegmentReader, ReadErrorNamesTheFile) {
  failing_source source("ab\ncd");
  // The read size is larger than the five bytes given to the source, so the first next() has to
  // ask past them.
  segment_reader reader(source, "xch_temp.txt", 64);
  byte_buffer seg;
  try {
    reader.next(seg);
    // Reached only when next() returns; without it a missing exception would pass the test.
    ADD_FAILURE() << "no error";
  } catch (const file_error& e) {
    EXPECT_STREQ(e.what(), "xch_temp.txt: Input/output error");
  }
}

}  // namespace
}  // namespace kvcal
