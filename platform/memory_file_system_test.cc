#include "platform/memory_file_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvcal {
namespace {

// A file's reads deliver its bytes in order from the first, at most as many as asked for and as
// the read chunk allows, then nothing.
TEST(MemoryFileSystem, ReadsDeliverTheBytesInOrder) {
  struct {
    const char* name;
    std::size_t chunk;
    std::vector<std::string> reads;  // each read asks for 5 bytes
  } cases[] = {
      {"whole reads", 0, {"abcde", "fg", ""}},
      {"one byte a read", 1, {"a", "b", "c", "d", "e", "f", "g", ""}},
      {"three bytes a read", 3, {"abc", "def", "g", ""}},
      {"a chunk larger than asked for", 8, {"abcde", "fg", ""}},
  };
  for (const auto& c : cases) {
    memory_file_system fs;
    fs.add_file("data\\a.txt", "abcdefg");
    fs.set_read_chunk(c.chunk);
    open_failure failure;
    std::unique_ptr<byte_source> in = fs.open("data/A.TXT", &failure);
    ASSERT_TRUE(in) << c.name;
    for (const std::string& want : c.reads) {
      char buf[5];
      std::string error;
      long got = in->read(buf, sizeof buf, &error);
      ASSERT_GE(got, 0) << c.name;
      EXPECT_EQ(std::string(buf, static_cast<std::size_t>(got)), want) << c.name;
    }
  }
}

}  // namespace
}  // namespace kvcal
