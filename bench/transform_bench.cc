// Google Benchmark of the record transformer, in records per second: the records of calendar pages
// (calendar_page.h) transformed for December 1995 with its annotation files read, first by the
// transformer alone on records already in memory, then through the whole output step (records
// read, transformed and written in text mode) on memory files, without the disk.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "annotations/anniversary.h"
#include "annotations/holidays.h"
#include "annotations/my_events.h"
#include "annotations/topics.h"
#include "bench/calendar_page.h"
#include "calendar/month_grid.h"
#include "exchange/exchange_files.h"
#include "exchange/record_reader.h"
#include "exchange/template_transformer.h"
#include "platform/memory_file_system.h"

namespace {

using namespace kvcal;

constexpr long pages = 200;

std::string drawing() {
  std::string d = "hq\r\n";
  for (long k = 0; k < pages; ++k) kvcal_bench::calendar_page(d, k);
  return d;
}

memory_file_system files() {
  memory_file_system fs;
  fs.add_file("xch_temp.txt", drawing());
  fs.add_file("data\\kv_holdy.dat", kvcal_bench::holidays_file);
  fs.add_file("data\\kv_tpics.95", kvcal_bench::topics_file);
  fs.add_file("data\\kv_myhdy.dat", kvcal_bench::events_file);
  return fs;
}

// The calendar state a run has when it comes to the output step.
cal_state prepared(memory_file_system& fs) {
  cal_state st;
  st.dat_path = "data\\";
  get_ym(st, fs, {1995, 12, 20});
  set_cal(st);
  read_coment(st, fs);
  read_topic(st, fs);
  read_myevent(st, fs);
  mac_read(st);
  return st;
}

std::vector<std::string> records_of(memory_file_system& fs) {
  std::string error;
  auto in = open_records(fs, "xch_temp.txt", &error);
  std::vector<std::string> recs;
  for (std::string rec; in->next(rec);) recs.push_back(rec);
  return recs;
}

void BM_TransformRecord(benchmark::State& state) {
  memory_file_system fs = files();
  cal_state st = prepared(fs);
  std::vector<std::string> recs = records_of(fs);
  std::string out;
  out.reserve(1 << 22);
  for (auto _ : state) {
    transform_state ts;
    out.clear();
    for (const std::string& rec : recs) transform_record(st, ts, rec, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(recs.size()));
  state.SetBytesProcessed(state.iterations() * static_cast<long>(fs.find("xch_temp.txt")->size()));
}
BENCHMARK(BM_TransformRecord);

void BM_OutPut(benchmark::State& state) {
  memory_file_system fs = files();
  cal_state st = prepared(fs);
  std::size_t count = records_of(fs).size();
  for (auto _ : state) out_put(st, fs);
  state.SetItemsProcessed(state.iterations() * static_cast<long>(count));
  state.SetBytesProcessed(state.iterations() * static_cast<long>(fs.find("xch_temp.txt")->size()));
}
BENCHMARK(BM_OutPut);

}  // namespace

BENCHMARK_MAIN();
