// One whole run of kvcal described by one byte string, for fuzzing: the parts are separated by
// two 0xFF bytes (a pair that Shift_JIS text never holds) and stand in this order:
//
//   settings     numbers by the number rule, separated by spaces: year month day faults chunk
//   argument     the data-directory argument; an empty part means no argument at all
//   xch_temp.txt, kv_holdy.dat, kv_tpics.NN, kv_myhdy.dat, kv_holdy.NN (NN for the target year)
//
// A part left out is a missing file. The faults number adds, bit by bit: 1 temp.txt is a
// directory, 2 the exchange file is a directory, 4 the annotation files are directories, 8 the
// data directory is a file, 16 an older temp.txt is there; faults / 32, when not 0, is one more
// than the number of bytes the disk has room for. chunk, when not 0, is the most bytes one read
// delivers.
#ifndef KVCAL_FUZZ_RUN_INPUT_H_
#define KVCAL_FUZZ_RUN_INPUT_H_

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace kvcal {

inline constexpr const char* part_separator = "\xFF\xFF";

enum fault_bits : int {
  fault_output_is_directory = 1,
  fault_exchange_is_directory = 2,
  fault_annotations_are_directories = 4,
  fault_data_is_file = 8,
  fault_older_output = 16,
};

inline constexpr std::size_t annotation_files = 4;

struct run_input {
  local_date today;
  int faults = 0;
  std::size_t read_chunk = 0;
  std::vector<std::string> args;        // empty or the one argument
  std::optional<std::string> exchange;  // xch_temp.txt
  // kv_holdy.dat, kv_tpics.NN, kv_myhdy.dat, kv_holdy.NN
  std::optional<std::string> annotations[annotation_files];

  // Bytes the disk has room for; nullopt for no limit.
  std::optional<std::size_t> write_limit() const;
};

run_input parse_run_input(const std::string& bytes);

// The bytes that parse back into input (for making seeds); a missing file before a present one
// is written as an empty one, which every step reads the same way.
std::string format_run_input(const run_input& input);

}  // namespace kvcal

#endif  // KVCAL_FUZZ_RUN_INPUT_H_
