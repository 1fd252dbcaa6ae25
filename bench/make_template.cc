// Writes a large, realistic calendar drawing for the benchmark, page after page (calendar_page.h),
// and a data directory with the three annotation files. With --line it writes instead a drawing
// of two pages and between them one text line of that many bytes, and annotation files whose
// lines are that long, for measuring memory on long lines.
//
// Usage: kvcal_make_template DIR MEGABYTES [--spec-at-start]
//        kvcal_make_template DIR --line BYTES
//   DIR/xch_temp.txt                                    the drawing, CR LF line ends
//   DIR/data/kv_holdy.dat, kv_tpics.95, kv_myhdy.dat   its annotation files
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/calendar_page.h"

namespace {

namespace fs = std::filesystem;

bool write_file(const fs::path& p, const std::string& bytes) {
  std::FILE* f = std::fopen(p.string().c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

// Pages up to about want bytes, written as they are made. With spec_at_start only the first page
// holds the month specification (the later pages the same text without its dollar sign), so that
// the month is not to be had from the drawing's end.
bool write_drawing(const fs::path& p, long long want, bool spec_at_start) {
  std::FILE* f = std::fopen(p.string().c_str(), "wb");
  if (!f) return false;
  std::string out = "hq\r\n";
  long long written = 0;
  bool ok = true;
  for (long k = 0; written + static_cast<long long>(out.size()) < want; ++k) {
    std::size_t page = out.size();
    kvcal_bench::calendar_page(out, k);
    if (spec_at_start && k > 0) out[out.find("\"$1995/12", page) + 1] = '#';
    if (out.size() >= (1u << 20)) {
      ok = ok && std::fwrite(out.data(), 1, out.size(), f) == out.size();
      written += static_cast<long long>(out.size());
      out.clear();
    }
  }
  ok = ok && std::fwrite(out.data(), 1, out.size(), f) == out.size();
  return std::fclose(f) == 0 && ok;
}

// A drawing of one page and one text line of n bytes with placeholders along it, and annotation
// files whose lines are n bytes long.
bool write_long_lines(const fs::path& dir, std::size_t n) {
  std::string line = "ch 20 280 2 0 \"!5 ";
  while (line.size() < n) line += "\"h23 \\w5 $1995/12 \x93\xFA\x96\x7B text ";
  std::string drawing = "hq\r\n";
  kvcal_bench::calendar_page(drawing, 0);
  drawing += line + "\r\n";
  kvcal_bench::calendar_page(drawing, 1);
  std::string text(n, 'x');
  return write_file(dir / "xch_temp.txt", drawing) &&
         write_file(dir / "data" / "kv_holdy.dat", "12/23 " + text + "\r\n12/24 eve\r\n") &&
         write_file(dir / "data" / "kv_tpics.95", "12/01 " + text + "\r\n") &&
         write_file(dir / "data" / "kv_myhdy.dat", "<SUN> " + text + "\r\n12/14 $1960 " + text);
}

}  // namespace

int main(int argc, char** argv) {
  bool long_lines = argc == 4 && std::string(argv[2]) == "--line";
  bool spec_at_start = argc == 4 && std::string(argv[3]) == "--spec-at-start";
  if (argc != 3 && !long_lines && !spec_at_start) {
    std::fprintf(stderr, "usage: %s DIR MEGABYTES [--spec-at-start] | %s DIR --line BYTES\n",
                 argv[0], argv[0]);
    return 2;
  }
  fs::path dir = argv[1];
  fs::create_directories(dir / "data");
  bool ok =
      long_lines
          ? write_long_lines(dir, std::strtoull(argv[3], nullptr, 10))
          : write_drawing(dir / "xch_temp.txt", std::atoll(argv[2]) * (1LL << 20), spec_at_start) &&
                write_file(dir / "data" / "kv_holdy.dat", kvcal_bench::holidays_file) &&
                write_file(dir / "data" / "kv_tpics.95", kvcal_bench::topics_file) &&
                write_file(dir / "data" / "kv_myhdy.dat", kvcal_bench::events_file);
  if (!ok) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
