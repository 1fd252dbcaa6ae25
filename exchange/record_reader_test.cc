/*
 * Reads in-memory files to the end and compares the whole list of records, so that a record too
 * many fails as surely as a wrong one. Short inputs stand in one table, a long one makes the
 * reader refill its buffer, and a source that fails on its second call shows how a read error
 * reaches the caller.
 */
#include "exchange/record_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/memory_file_system.h"

namespace kvcal {
namespace {

std::vector<std::string> records_of(const std::string& bytes) {
  memory_file_system fs;
  fs.add_file("f", bytes);
  std::string error;
  auto in = open_records(fs, "f", &error);
  std::vector<std::string> out;
  std::string rec;
  while (in->next(rec)) out.push_back(rec);
  return out;
}

using records = std::vector<std::string>;

TEST(RecordReader, TextModeRecords) {
  // A record holds at most 255 bytes, its line end included: 255 bytes and a line end leave the
  // line end as a record of its own. The literals are split after 0x1A because a following b or c
  // would be read as part of the hex escape.
  struct {
    const char* name;
    std::string bytes;
    records want;
  } cases[] = {
      {"empty file", "", {}},
      {"CR LF lines", "hq\r\ncn1\r\n", {"hq\n", "cn1\n"}},
      {"last line without line end", "a\nb", {"a\n", "b"}},
      {"CR inside a line is lost", "a\rb\r\r\n", {"ab\n"}},
      {"0x1A ends the file",
       "a\nb\x1A"
       "c\nd\n",
       {"a\n", "b"}},
      {"0x1A at a line start",
       "a\n\x1A"
       "b\n",
       {"a\n"}},
      {"only CRs", "\r\r", {}},
      {"NUL is an ordinary byte", std::string("a\0b\n", 4), {std::string("a\0b\n", 4)}},
      {"300 bytes split at 255",
       std::string(300, 'x') + "\n",
       {std::string(255, 'x'), std::string(45, 'x') + "\n"}},
      {"255 bytes and its line end", std::string(255, 'y') + "\r\n", {std::string(255, 'y'), "\n"}},
      {"CRs do not count toward 255",
       std::string(254, 'z') + "\r\r\rz\n",
       {std::string(255, 'z'), "\n"}},
      {"empty lines", "\n\r\n", {"\n", "\n"}},
      {"Shift_JIS passes", "\x93\xFA\x5C\n", {"\x93\xFA\x5C\n"}},
  };
  for (const auto& c : cases) EXPECT_EQ(records_of(c.bytes), c.want) << c.name;
}

TEST(RecordReader, LongInputAcrossChunks) {
  std::string line = std::string(200, 'q') + "\r\n";
  std::string bytes;
  // 404000 bytes in all; 65536 is no multiple of the 202 bytes of a line, so chunks end inside
  // lines.
  for (int i = 0; i < 2000; ++i) bytes += line;  // several 64 KiB chunks
  records got = records_of(bytes);
  ASSERT_EQ(got.size(), 2000u);
  for (const std::string& r : got) ASSERT_EQ(r, std::string(200, 'q') + "\n");
}

class failing_source : public byte_source {
 public:
  long read(char* buf, std::size_t n, std::string* error) override {
    // One byte without a line end makes the reader ask again, so the error comes in the middle of
    // a record.
    if (calls_++ == 0 && n > 0) {
      buf[0] = 'a';
      return 1;
    }
    *error = "Input/output error";
    return -1;
  }

 private:
  int calls_ = 0;
};

TEST(RecordReader, ReadErrorNamesTheFile) {
  record_reader in(std::make_unique<failing_source>(), "xch_temp.txt");
  std::string rec;
  try {
    in.next(rec);
    FAIL() << "no error";
  } catch (const file_error& e) {
    EXPECT_STREQ(e.what(), "xch_temp.txt: Input/output error");
  }
}

}  // namespace
}  // namespace kvcal
