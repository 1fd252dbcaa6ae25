// One page of a realistic calendar drawing, as the benchmark's drawings are made of: a few hundred
// records (year, month specification, weekday names, the six-week grid, a list of days with
// holiday, event and topic texts, long texts that span several records, and the drawing's own
// lines, boxes and polylines), with CR LF line ends. Page k differs from page 0 in its
// coordinates and texts.
#ifndef KVCAL_BENCH_CALENDAR_PAGE_H_
#define KVCAL_BENCH_CALENDAR_PAGE_H_

#include <string>

namespace kvcal_bench {

// Appends page k to out.
void calendar_page(std::string& out, long k);

// Appends page k of a drawing made only of placeholder records: the year, the month, weekday
// names, day numbers, the grid, and holiday, event and topic texts by day and by grid cell.
void placeholder_page(std::string& out, long k);

// The data directory's three annotation files for the pages' month (December 1995).
extern const char* const holidays_file;
extern const char* const topics_file;
extern const char* const events_file;

}  // namespace kvcal_bench

#endif  // KVCAL_BENCH_CALENDAR_PAGE_H_
