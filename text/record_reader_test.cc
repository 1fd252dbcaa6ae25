/*
 * Checks how a record reader cuts a file's bytes into records, and that the size of the reads
 * leaves the result unchanged. records_of() gathers what next() gives for a file in memory; the
 * result is compared with lists written out by hand and, on generated bytes, with plain_records(),
 * a second and simpler cutter. both_ways() then takes next() as the reference for next_holding().
 * The generators start from fixed seeds, so a failing round comes back on the next run. The last
 * test reads from a source that fails.
 */
#include "text/record_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/memory_file_system.h"
#include "tests/support/failing_source.h"

namespace kvcal {
namespace {

// The records of bytes, each read of the file delivering at most chunk bytes (0: as many as asked).
std::vector<std::string> records_of(const std::string& bytes, std::size_t chunk = 0) {
  memory_file_system fs;
  fs.add_file("f", bytes);
  fs.set_read_chunk(chunk);
  std::string error;
  auto in = open_records(fs, "f", &error);
  std::vector<std::string> out;
  std::string rec;
  while (in->next(rec)) out.push_back(rec);
  return out;
}

using records = std::vector<std::string>;

TEST(RecordReader, TextModeRecords) {
  struct {
    const char* name;
    // Some literals break off after \x1A: a hex escape takes in every hex digit that follows, so
    // \x1Ac would be a single character. Bytes with a NUL inside are given with their length, or
    // the string would end at the NUL.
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
      {"0x1A in a chunk, the file going on in the next",
       "a\n\x1A" + std::string(70000, 'b') + "\n",
       {"a\n"}},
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
      {"a CR LF, a lone CR and CR CR LF", "ab\r\nc\rd\ne\r\r\nf\n", {"ab\n", "cd\n", "e\n", "f\n"}},
      {"0x1A amid lines",
       "ab\r\ncd\r\n\x1A"
       "ef\r\n",
       {"ab\n", "cd\n"}},
      {"a CR ending the file, a CR LF before it", "ab\r\n\ny\r", {"ab\n", "\n", "y"}},
      {"0x1A after a CR",
       "ab\r\x1A"
       "\n",
       {"ab"}},
      {"lines of 254, 255 and 256 bytes",
       std::string(254, 'a') + "\n" + std::string(255, 'b') + "\n" + std::string(256, 'c') + "\n",
       {std::string(254, 'a') + "\n", std::string(255, 'b'), "\n", std::string(255, 'c'), "c\n"}},
      {"lines of 253, 254 and 255 bytes ending in CR LF",
       std::string(253, 'a') + "\r\n" + std::string(254, 'b') + "\r\n" + std::string(255, 'c') +
           "\r\n",
       {std::string(253, 'a') + "\n", std::string(254, 'b') + "\n", std::string(255, 'c'), "\n"}},
      {"CR LF across 64 bytes",
       std::string(63, 'a') + "\r\n" + "b\r\n" + std::string(60, 'c') + "\r\n" + "d\n",
       {std::string(63, 'a') + "\n", "b\n", std::string(60, 'c') + "\n", "d\n"}},
  };
  // Reads of these sizes end the chunk everywhere in the short cases: after a CR, between CR and
  // LF, before a 0x1A, and at 64, 254, 255 and 256 bytes in the long ones.
  const std::size_t chunks[] = {0, 1, 2, 3, 4, 5, 64, 65, 254, 255, 256, 257};
  for (const auto& c : cases) {
    for (std::size_t chunk : chunks) {
      EXPECT_EQ(records_of(c.bytes, chunk), c.want) << c.name << ", reads of " << chunk;
    }
  }
}

// The records of bytes cut one byte at a time, as the host reads its text files.
records plain_records(const std::string& bytes) {
  records out;
  std::string rec;
  for (char c : bytes) {
    // Only the loop ends here: bytes gathered since the last cut still go out below, so "b" before
    // a 0x1A becomes a record without a line end.
    if (c == '\x1A') break;
    if (c == '\r') continue;
    rec += c;
    // CRs are dropped by now and do not count toward 255. 254 bytes and an LF make one record;
    // after 255 bytes the cut comes before the LF, which then forms a record of its own.
    if (c == '\n' || rec.size() == 255) out.push_back(std::exchange(rec, {}));
  }
  if (!rec.empty()) out.push_back(rec);
  return out;
}

TEST(RecordReader, RandomBytesGiveThePlainRecords) {
  std::uint32_t seed = 4321;
  // The comma yields the upper 16 bits of the new state: the low bits of such a generator repeat
  // after short periods, which the remainders taken below would show.
  auto next_random = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 16; };
  for (int round = 0; round < 200; ++round) {
    // 3 and 20 give many short records, 250 and 600 let lines outgrow 255 bytes.
    const std::uint32_t lengths[] = {3, 20, 64, 250, 600};
    std::uint32_t line = lengths[round % 5];  // a line end in about so many bytes
    std::string bytes;
    std::size_t size = next_random() % (round < 190 ? 3000 : 200000);
    for (std::size_t i = 0; i < size; ++i) {
      std::uint32_t r = next_random();
      // The first match wins: with line at 20, r = 40 gives LF, 14 CR, 4001 0x1A and 15 an a; 140
      // fits the first two tests and gives LF.
      bytes += r % line == 0 ? '\n' : r % 7 == 0 ? '\r' : r % 4001 == 0 ? '\x1A' : 'a';
    }
    // Lengths change in steps of five and unlimited reads come every fourth round, so within 20
    // rounds each length meets both kinds of read.
    std::size_t chunk = round % 4 == 0 ? 0 : next_random() % 300 + 1;
    ASSERT_EQ(records_of(bytes, chunk), plain_records(bytes))
        << "round " << round << ", reads of " << chunk;
  }
}

TEST(RecordReader, LongInputAcrossChunks) {
  // 202 bytes a line do not fill 64 KiB evenly: 65536 = 324 * 202 + 88, so the first such chunk
  // ends inside a line.
  std::string line = std::string(200, 'q') + "\r\n";
  std::string bytes;
  for (int i = 0; i < 2000; ++i) bytes += line;  // several 64 KiB chunks
  records got = records_of(bytes);
  // The count is checked first, since the loop alone would accept a list that is too short.
  ASSERT_EQ(got.size(), 2000u);
  for (const std::string& r : got) ASSERT_EQ(r, std::string(200, 'q') + "\n");
}

// Records read with next() and kept when they hold a dollar sign, and those next_holding() gives,
// for the same bytes read in pieces of chunk bytes.
std::pair<records, records> both_ways(const std::string& bytes, std::size_t chunk) {
  records kept, held;
  for (bool holding : {false, true}) {
    memory_file_system fs;
    fs.add_file("f", bytes);
    fs.set_read_chunk(chunk);
    std::string error;
    auto in = open_records(fs, "f", &error);
    std::string_view rec;
    while (holding ? in->next_holding('$', rec) : in->next(rec)) {
      // The dollar test applies to both passes, so the two lists compare the records with a
      // dollar, in content and order. emplace_back copies the viewed bytes, which lets them
      // outlast the reader.
      if (rec.find('$') != std::string_view::npos) (holding ? held : kept).emplace_back(rec);
    }
  }
  return {kept, held};
}

// No wanted records are listed, as next() supplies them. For 300 a's and a dollar, the first 255
// bytes are dropped and the record of 45 a's, dollar and LF is kept.
TEST(RecordReader, NextHoldingSkipsExactlyTheOthers) {
  struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"dollar on a later line", "ab\r\ncd\r\nch \"$1995/12 2\r\nx\n"},
      {"dollar in the second piece of a long line", std::string(300, 'a') + "$\r\n" + "ch $x\n"},
      {"dollar at 255 with carriage returns", std::string(254, 'b') + "\r\r$\n"},
      {"dollar after 0x1A is gone", "a$\n\x1A$\n"},
      {"dollar without line end", "ab\ncd$"},
      {"only dollars", "$$$\n$\n\n$"},
  };
  for (const auto& c : cases) {
    for (std::size_t chunk : {0, 1, 2, 3, 7, 64, 255, 256}) {
      auto [kept, held] = both_ways(c.bytes, chunk);
      EXPECT_EQ(held, kept) << c.name << ", reads of " << chunk;
    }
  }
  // Random drawings of the bytes that matter, long lines and chunk ends included.
  std::uint32_t seed = 12345;
  auto next_random = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 16; };
  const char alphabet[] = {'c', 'h', '$', '$', '\r', '\n', '\n', '\x1A', 'x', 'y'};
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    std::size_t size = next_random() % (round < 290 ? 1500 : 140000);
    const std::uint32_t lengths[] = {7, 60, 300, 1000};
    std::uint32_t line = lengths[round % 4];  // a line end in so many
    for (std::size_t i = 0; i < size; ++i) {
      std::uint32_t r = next_random();
      // One value in 50 draws from the alphabet: r = 100 picks index 2, a dollar, and 350 index 7,
      // 0x1A.
      bytes += r % 50 == 0 ? alphabet[r / 50 % 10] : (r % line == 0 ? '\n' : 'a');
    }
    // A 0x1A ends the file early; without any, every third round is read to its last byte.
    if (round % 3 == 0) std::replace(bytes.begin(), bytes.end(), '\x1A', 'z');
    std::size_t chunk = next_random() % 5 == 0 ? 0 : next_random() % 300 + 1;
    auto [kept, held] = both_ways(bytes, chunk);
    ASSERT_EQ(held, kept) << "round " << round << ", reads of " << chunk;
  }
}

TEST(RecordReader, ReadErrorNamesTheFile) {
  record_reader in(std::make_unique<failing_source>("a"), "xch_temp.txt");
  std::string rec;
  try {
    in.next(rec);
    // Reached if the first next() returns, whether with a record or with the end of the file.
    FAIL() << "no error";
  } catch (const file_error& e) {
    EXPECT_STREQ(e.what(), "xch_temp.txt: Input/output error");
  }
}

}  // namespace
}  // namespace kvcal
