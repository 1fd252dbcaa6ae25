#include "text/record_writer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/memory_file_system.h"

namespace kvcal {
namespace {

TEST(RecordWriter, LineEndsBecomeCrLf) {
  struct {
    const char* name;
    std::vector<std::string> records;
    std::string want;
  } cases[] = {
      {"records", {"hd\n", "cn1\n", "lc 1\n"}, "hd\r\ncn1\r\nlc 1\r\n"},
      {"empty record writes nothing", {"a\n", "", "b"}, "a\r\nb"},
      {"two line ends", {"cn\n\n"}, "cn\r\n\r\n"},
      {"other bytes unchanged",
       {std::string("\r\x1A\0\x93\xFA\n", 6)},
       std::string("\r\x1A\0\x93\xFA\r\n", 7)},
      {"piece without line end",
       {std::string(255, 'x'), "cn1\n"},
       std::string(255, 'x') + "cn1\r\n"},
  };
  for (const auto& c : cases) {
    memory_file_system fs;
    std::string error;
    record_writer w(fs.create("out", &error), "out");
    for (const std::string& r : c.records) w.write(r);
    EXPECT_EQ(fs.find("out"), nullptr) << c.name << ": visible before finish";
    w.finish();
    ASSERT_NE(fs.find("out"), nullptr) << c.name;
    EXPECT_EQ(*fs.find("out"), c.want) << c.name;
  }
}

// Pieces of every length up to 70, with the line end at their end or nowhere, written in every
// way the writer and its buffer's room offer: each copy width and each tail is met.
TEST(RecordWriter, PiecesOfEveryLength) {
  for (std::size_t n = 0; n <= 70; ++n) {
    for (bool line_end : {false, true}) {
      std::string piece(n, 'p');
      for (std::size_t i = 0; i < n; ++i) piece[i] = static_cast<char>('a' + i % 26);
      if (line_end && n > 0) piece.back() = '\n';
      std::string want = piece;
      if (line_end && n > 0) {
        want.pop_back();
        want += "\r\n";
      }
      memory_file_system fs;
      std::string error;
      record_writer w(fs.create("out", &error), "out");
      w.advance(record_writer::put_record(w.room(), piece));
      char* o = w.room();
      o = record_writer::put_record(o, piece);
      o = record_writer::put_record(o, "");
      o = record_writer::put_record(o, piece);
      w.advance(o);
      w.write(piece);
      w.finish();
      EXPECT_EQ(*fs.find("out"), want + want + want + want)
          << "length " << n << (line_end ? " with line end" : "");
    }
  }
}

// A file that keeps the size of every write it is handed.
class counting_sink : public byte_sink {
 public:
  counting_sink(std::string& bytes, std::vector<std::size_t>& writes)
      : bytes_(bytes), writes_(writes) {}
  bool write(const char* buf, std::size_t n, std::string*) override {
    bytes_.append(buf, n);
    writes_.push_back(n);
    return true;
  }
  bool commit(std::string*) override { return true; }

 private:
  std::string& bytes_;
  std::vector<std::size_t>& writes_;
};

// The file system is handed whole blocks at block offsets, whichever way the bytes come: records
// one by one (the one processor's way), long runs already in text mode at any offset (segments
// joined), and pieces longer than a block; only the last write is short, and the bytes are those
// written.
TEST(RecordWriter, HandsTheFileWholeBlocks) {
  const std::size_t block = write_block_size;
  const std::string line = std::string(36, 'r') + "\n", text_line = std::string(36, 'r') + "\r\n";
  struct {
    const char* name;
    std::vector<std::size_t> runs;  // lengths of runs in text mode between 100 records each
  } cases[] = {
      {"records alone", {0, 0, 0, 0}},
      {"short runs", {17, 5000, 1, 300}},
      {"segments", {2 * block + 13, 3 * block - 1, block, 5 * block + 7}},
      {"a run of whole blocks", {4 * block}},
  };
  for (const auto& c : cases) {
    std::string got, want;
    std::vector<std::size_t> writes;
    record_writer w(std::make_unique<counting_sink>(got, writes), "out");
    for (int round = 0; round < 40; ++round) {
      for (std::size_t run : c.runs) {
        for (int i = 0; i < 100; ++i) {
          if (i % 2) {
            w.write(line);
          } else {
            w.advance(record_writer::put_record(w.room(), line));
          }
          want += text_line;
        }
        std::string bytes(run, static_cast<char>('a' + run % 26));
        w.put_text_mode(bytes);
        want += bytes;
      }
      std::string longer(block + block / 3, 'L');
      w.write(longer);
      want += longer;
    }
    w.finish();
    EXPECT_EQ(got, want) << c.name;
    ASSERT_FALSE(writes.empty()) << c.name;
    for (std::size_t k = 0; k + 1 < writes.size(); ++k) {
      EXPECT_EQ(writes[k] % block, 0u) << c.name << ": write " << k << " of " << writes[k];
    }
  }
}

TEST(RecordWriter, FullDiskFailsAndLeavesNothing) {
  memory_file_system fs;
  fs.set_write_limit(100000);
  std::string error;
  {
    record_writer w(fs.create("temp.txt", &error), "temp.txt");
    std::string line(99, 'x');
    line += '\n';
    EXPECT_THROW(
        {
          for (int i = 0; i < 2000; ++i) w.write(line);
          w.finish();
        },
        file_error);
  }
  EXPECT_EQ(fs.find("temp.txt"), nullptr);
}

// What a writer in memory hands over: the bytes written since the last hand-over in text mode,
// however many times its buffer had to grow, and nothing of what was handed over before.
TEST(RecordWriter, InMemoryHandsOverWhatWasWritten) {
  const std::string line = std::string(99, 'x') + "\n";
  const std::string text_line = std::string(99, 'x') + "\r\n";
  struct {
    const char* name;
    int lines;  // lines of 100 bytes written through write(), room() and put_text_mode()
  } cases[] = {
      {"nothing", 0},
      {"a few lines", 3},
      {"more than a block", 1000},
      {"the buffer grown three times", 9000},
  };
  record_writer w;
  byte_buffer out;
  for (const auto& c : cases) {
    std::string want;
    for (int i = 0; i < c.lines; ++i) {
      switch (i % 3) {
        case 0:
          w.write(line);
          break;
        case 1:
          w.advance(record_writer::put_record(w.room(), line));
          break;
        default:
          w.put_text_mode(text_line);
      }
      want += text_line;
    }
    w.put_text_mode(std::string(70000, 't'));  // more than is put at once
    want += std::string(70000, 't');
    w.hand_over(out);
    EXPECT_EQ(out.view(), want) << c.name;
  }
}

}  // namespace
}  // namespace kvcal
