// The fuzz target: one input is one whole run on memory files (see run_input.h). Besides the
// sanitizers, every run is checked against what a run promises whatever its input: a documented
// exit status with its console text and at most one line on standard error, an output that is
// either written whole in the host's text mode or not touched at all, an output that grows at
// most linearly with the drawing, and no file touched when the usage or the version is asked for.
// The drawing is also transformed in segments of a size the input picks, which must give what
// transforming it record by record gives.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "annotations/data_files.h"
#include "annotations/data_reading.h"
#include "app/run.h"
#include "app/usage.h"
#include "calendar/month_grid.h"
#include "exchange/exchange_files.h"
#include "exchange/segment_pipeline.h"
#include "exchange/template_transformer.h"
#include "fuzz/run_input.h"
#include "platform/dos_path.h"
#include "platform/memory_file_system.h"
#include "platform/stream_console.h"
#include "text/record_reader.h"

namespace kvcal {
namespace {

const std::string older_output = "hd\r\nan older drawing\r\n";

void expect(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "kvcal fuzz: broken promise: %s\n", what);
  std::abort();
}

// The data directory's prefix as the run forms it, so the files land where the run looks.
std::string data_prefix(const run_input& in) {
  return in.args.empty() ? "" : data_path_of(in.args[0]);
}

// The topics file and the year's holidays file are named after the target year, which only the
// drawing knows: the month search is asked first, on the same files.
std::pair<std::string, std::string> year_file_names(const run_input& in, memory_file_system& fs) {
  cal_state st;
  try {
    get_ym(st, fs, in.today);
  } catch (const file_error&) {
  }
  return {topics_file_name(st), holiday_year_file_name(st)};
}

void set_up(const run_input& in, memory_file_system& fs) {
  fs.set_read_chunk(in.read_chunk);
  if ((in.faults & fault_data_is_file) && !in.args.empty()) fs.add_file(in.args[0], "12/01 x\n");
  if (in.faults & fault_exchange_is_directory) {
    fs.add_directory(exchange_in);
  } else if (in.exchange) {
    fs.add_file(exchange_in, *in.exchange);
  }
  std::string prefix = data_prefix(in);
  auto [topics, holidays] = year_file_names(in, fs);
  std::string names[annotation_files] = {holidays_file_name, topics, my_events_file_name, holidays};
  for (std::size_t i = 0; i < annotation_files; ++i) {
    if (in.faults & fault_annotations_are_directories) {
      fs.add_directory(prefix + names[i]);
    } else if (in.annotations[i]) {
      fs.add_file(prefix + names[i], *in.annotations[i]);
    }
  }
  if (in.faults & fault_output_is_directory) fs.add_directory(exchange_out);
  if (in.faults & fault_older_output) fs.add_file(exchange_out, older_output);
  if (auto limit = in.write_limit()) fs.set_write_limit(*limit);
}

bool one_line(const std::string& s) {
  return s.rfind("kvcal: ", 0) == 0 && s.find('\n') == s.size() - 1;
}

// Every line end of the output is CR LF, and no CR stands anywhere else.
bool text_mode(const std::string& out) {
  for (std::size_t i = 0; i < out.size(); ++i) {
    bool cr = out[i] == '\r', lf = out[i] == '\n';
    if (cr && (i + 1 == out.size() || out[i + 1] != '\n')) return false;
    if (lf && (i == 0 || out[i - 1] != '\r')) return false;
  }
  return true;
}

// What the host had before the run: its files and the output file, if any.
struct before_run {
  std::size_t files;
  std::optional<std::string> output;
};

void check(const run_input& in, const memory_file_system& fs, const before_run& before, int status,
           const std::string& console, const std::string& errors) {
  const std::string* out = fs.find(exchange_out);
  std::ostringstream usage;
  stream_console usage_console(usage);
  if (answer_usage(in.args, usage_console)) {
    expect(status == run_done && console == usage.str() && errors.empty(), "the usage answered");
    expect(before.output ? out && *out == *before.output : !out, "the usage writes no output");
    expect(fs.file_count() == before.files, "the usage writes no file");
    return;
  }
  bool exchange = fs.find(exchange_in) && !(in.faults & fault_exchange_is_directory);
  expect(status >= run_done && status <= run_file_failure, "a documented exit status");
  expect(exchange == (status != run_no_exchange), "status 1 exactly without an exchange file");
  expect(console == (status == run_done          ? "end"
                     : status == run_no_exchange ? "miss!\n"
                                                 : ""),
         "the console text of the status");
  bool explained = status == run_no_exchange || status == run_file_failure;
  expect(explained ? one_line(errors) : errors.empty(), "one line on standard error, or none");
  expect(status != run_file_failure || in.write_limit() || (in.faults & fault_output_is_directory),
         "a file failure only where a file fails");
  if (status == run_done) {
    expect(out && out->rfind("hd\r\n", 0) == 0, "the output begins with the header record");
    expect(text_mode(*out), "the output in text mode");
    expect(out->size() <= 16 + 16 * fs.find(exchange_in)->size(), "the output grows linearly");
    expect(fs.file_count() == before.files + (before.output ? 0 : 1), "one file written");
  } else {
    expect(before.output ? out && *out == *before.output : !out,
           "a failed run leaves the output alone");
    expect(fs.file_count() == before.files, "a failed run writes no file");
  }
}

// The drawing's records for December 1995, either one after another from the whole file or in
// segments of segment_size bytes.
std::string transformed(const std::string& drawing, std::size_t read_chunk,
                        std::optional<std::size_t> segment_size) {
  cal_state st;
  st.ob_year = 1995;
  st.ob_month = 12;
  set_cal(st);
  memory_file_system fs;
  read_data_files(st, fs);  // no data files: the months around, without holidays
  fs.add_file("in", drawing);
  fs.set_read_chunk(read_chunk);
  std::string error;
  record_writer out(fs.create("out", &error), "out");
  transform_state ts;
  if (segment_size) {
    transform_template(st, *fs.open("in", &error), "in", out, {*segment_size, 1});
  } else {
    transform_records(month_fill(st), ts, *open_records(fs, "in", &error), out);
  }
  out.finish();
  return *fs.find("out");
}

void check_segments(const run_input& in) {
  if (!in.exchange) return;
  std::size_t segment_size = 7 + in.read_chunk % 300;
  expect(transformed(*in.exchange, in.read_chunk, segment_size) ==
             transformed(*in.exchange, in.read_chunk, std::nullopt),
         "segments transformed as the whole file");
}

}  // namespace
}  // namespace kvcal

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kvcal;
  run_input in = parse_run_input(std::string(reinterpret_cast<const char*>(data), size));
  memory_file_system fs;
  set_up(in, fs);
  const std::string* output = fs.find(exchange_out);
  before_run before{fs.file_count(), output ? std::optional<std::string>(*output) : std::nullopt};
  std::ostringstream console, errors;
  stream_console out(console), err(errors);
  int status = run(in.args, in.today, fs, out, err);
  check(in, fs, before, status, console.str(), errors.str());
  check_segments(in);
  return 0;
}
