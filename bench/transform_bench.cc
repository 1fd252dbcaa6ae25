// Google Benchmark of the record transformer, in records per second: the records of calendar pages
// (calendar_page.h) transformed for December 1995 with its annotation files read, first by the
// transformer alone on records already in memory (one after another in one block, as the reader
// hands them out, with the month's fill made once), written through the record writer onto a file
// that keeps nothing (on the benchmark's pages, and on pages made only of placeholders), then
// through the whole output step (records read, transformed and written in text mode) on memory
// files, without the disk; and the almanac of one month, every month of its range in turn.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "almanac/month_almanac.h"
#include "annotations/anniversary.h"
#include "annotations/holidays.h"
#include "annotations/my_events.h"
#include "annotations/topics.h"
#include "bench/calendar_page.h"
#include "calendar/month_grid.h"
#include "exchange/exchange_files.h"
#include "exchange/template_transformer.h"
#include "platform/memory_file_system.h"
#include "text/record_reader.h"
#include "text/record_writer.h"

namespace {

using namespace kvcal;

constexpr long pages = 200;

using page_maker = void (*)(std::string&, long);

std::string drawing(page_maker page) {
  std::string d = "hq\r\n";
  for (long k = 0; k < pages; ++k) page(d, k);
  return d;
}

memory_file_system files(page_maker page = kvcal_bench::calendar_page) {
  memory_file_system fs;
  fs.add_file("xch_temp.txt", drawing(page));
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

// The records of the drawing as the reader hands them out: one after another in one block.
struct records {
  std::string bytes;
  std::vector<std::string_view> views;
};

records records_of(memory_file_system& fs) {
  std::string error;
  auto in = open_records(fs, "xch_temp.txt", &error);
  records r;
  std::vector<std::size_t> sizes;
  for (std::string_view rec; in->next(rec);) {
    r.bytes += rec;
    sizes.push_back(rec.size());
  }
  std::size_t at = 0;
  for (std::size_t n : sizes) r.views.push_back(std::string_view(r.bytes).substr(at, n)), at += n;
  return r;
}

// A file that keeps only the count of the bytes written to it, so that the figure is the
// transformer's and the writer's and not that of a growing file in memory.
class counting_sink : public byte_sink {
 public:
  explicit counting_sink(std::size_t& bytes) : bytes_(bytes) {}
  bool write(const char* buf, std::size_t n, std::string*) override {
    benchmark::DoNotOptimize(buf);
    bytes_ += n;
    return true;
  }
  bool commit(std::string*) override { return true; }

 private:
  std::size_t& bytes_;
};

// The records of the drawing transformed one after another and written in text mode.
void transform_records(benchmark::State& state, page_maker page) {
  memory_file_system fs = files(page);
  cal_state st = prepared(fs);
  records recs = records_of(fs);
  std::size_t written = 0;
  const month_fill fill(st);
  for (auto _ : state) {
    record_writer out(std::make_unique<counting_sink>(written), "temp.txt");
    transform_state ts;
    for (std::string_view rec : recs.views) transform_record(fill, ts, rec, out);
    out.finish();
  }
  benchmark::DoNotOptimize(written);
  state.SetItemsProcessed(state.iterations() * static_cast<long>(recs.views.size()));
  state.SetBytesProcessed(state.iterations() * static_cast<long>(fs.find("xch_temp.txt")->size()));
}

void BM_TransformRecord(benchmark::State& state) {
  transform_records(state, kvcal_bench::calendar_page);
}
BENCHMARK(BM_TransformRecord);

void BM_TransformPlaceholders(benchmark::State& state) {
  transform_records(state, kvcal_bench::placeholder_page);
}
BENCHMARK(BM_TransformPlaceholders);

void BM_OutPut(benchmark::State& state) {
  memory_file_system fs = files();
  cal_state st = prepared(fs);
  std::size_t count = records_of(fs).views.size();
  for (auto _ : state) out_put(st, fs);
  state.SetItemsProcessed(state.iterations() * static_cast<long>(count));
  state.SetBytesProcessed(state.iterations() * static_cast<long>(fs.find("xch_temp.txt")->size()));
}
BENCHMARK(BM_OutPut);

// One month's almanac (terms, phases, lunar months and each day's texts), the months of 1873 to
// 2200 taken in turn, so that every part of the range is in the figure.
void BM_MonthAlmanac(benchmark::State& state) {
  int year = almanac::first_year;
  int month = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(almanac::almanac_of_month(year, month));
    if (++month > 12) {
      month = 1;
      if (++year > almanac::last_year) year = almanac::first_year;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MonthAlmanac);

}  // namespace

BENCHMARK_MAIN();
