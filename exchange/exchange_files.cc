#include "exchange/exchange_files.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "exchange/month_spec.h"
#include "exchange/template_transformer.h"
#include "text/buffer_sizes.h"
#include "text/record_reader.h"
#include "text/record_writer.h"

namespace kvcal {

month_search get_ym(cal_state& st, file_system& fs, local_date today) {
  month_search found;
  std::unique_ptr<record_reader> in = open_records(fs, exchange_in, &found.why);
  if (!in) return found;
  found.drawing = true;
  std::string_view rec;
  while (in->next_holding('$', rec)) read_month_spec(st, rec, today);
  found.year = st.ob_year;
  return found;
}

namespace {

// Fills buf[0, n) from in as far as the file goes; the bytes put, or -1 when a read fails.
long read_up_to(byte_source& in, char* buf, std::size_t n) {
  std::size_t got = 0;
  std::string error;
  while (got < n) {
    long r = in.read(buf + got, n - got, &error);
    if (r < 0) return -1;
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  return static_cast<long>(got);
}

// The last record of tail[0, n) that holds a dollar sign, when it is a month specification that
// decides alone, lies whole in a line that starts in the tail (or at the file's start, when the
// tail starts there) and no 0x1A comes before that line's end: set into st, with the tail's bytes
// up to the line's end in *line_end. False, with st as it was, for any other tail.
bool last_spec_in(cal_state& st, char* tail, std::size_t n, bool from_start, local_date today,
                  std::size_t* line_end) {
  std::string_view t(tail, n);
  std::size_t dollar = t.rfind('$');
  if (dollar == std::string_view::npos) return false;
  std::size_t lf = t.rfind('\n', dollar);
  if (lf == std::string_view::npos && !from_start) return false;
  std::size_t start = lf == std::string_view::npos ? 0 : lf + 1;
  std::size_t end = t.find('\n', dollar);
  end = end == std::string_view::npos ? n : end + 1;
  if (t.substr(0, end).find('\x1A') != std::string_view::npos) return false;
  // The line's records as a reader of the whole file cuts them, since a line end ends a record.
  record_reader records(tail + start, end - start);
  std::string last;
  std::string_view rec;
  while (records.next(rec)) {
    if (rec.find('$') != std::string_view::npos) last.assign(rec);
  }
  std::size_t sign = month_spec_at(last);
  if (sign == std::string_view::npos ||
      !decides_alone(read_spec(std::string_view(last).substr(sign))))
    return false;
  read_month_spec(st, last, today);
  *line_end = end;
  return true;
}

}  // namespace

namespace {

// The month from the n bytes of the drawing read at at into tail, when its last month
// specification there decides (last_spec_in): into found and st. whole: the bytes are all the
// drawing is made of; starts_a_line: a line starts at at.
bool decided_from(month_search& found, cal_state& st, char* tail, std::size_t n, std::uint64_t at,
                  bool whole, local_date today, bool starts_a_line = false) {
  std::size_t end = 0;
  if (!last_spec_in(st, tail, n, at == 0 || starts_a_line, today, &end)) return false;
  found.drawing = true;
  found.year = st.ob_year;
  found.decided_within = at + end;
  if (whole) found.shows_almanac = may_show_almanac({tail, n});
  return true;
}

}  // namespace

month_search last_ym(cal_state& st, file_system& fs, local_date today) {
  {
    month_search found;
    std::unique_ptr<byte_source> in = fs.open(exchange_in, &found.why);
    if (!in) return found;
    std::uint64_t at = 0;
    if (in->seek_to_last(read_chunk_size, &at)) {
      std::unique_ptr<char[]> tail(new char[read_chunk_size]);
      long n = read_up_to(*in, tail.get(), read_chunk_size);
      if (n >= 0) {
        std::size_t got = static_cast<std::size_t>(n);
        found.drawing_size = at + got;
        // A drawing shorter than the bytes read from its end has been seen whole.
        if (decided_from(found, st, tail.get(), got, at, at == 0 && got < read_chunk_size, today))
          return found;
      }
    }
  }
  return get_ym(st, fs, today);
}

month_search last_ym_before(cal_state& st, file_system& fs, local_date today,
                            std::uint64_t drawing_size, std::uint64_t made_of) {
  {
    month_search found;
    std::unique_ptr<byte_source> in = fs.open(exchange_in, &found.why);
    if (!in) return found;
    const std::uint64_t start = made_of > read_chunk_size ? made_of - read_chunk_size : 0;
    const std::size_t want = static_cast<std::size_t>(made_of - start);
    std::uint64_t at = 0;
    if (made_of <= drawing_size && drawing_size - start <= SIZE_MAX &&
        in->seek_to_last(static_cast<std::size_t>(drawing_size - start), &at) && at == start) {
      std::unique_ptr<char[]> tail(new char[read_chunk_size]);
      long n = read_up_to(*in, tail.get(), want);
      if (n == static_cast<long>(want) &&
          decided_from(found, st, tail.get(), want, start, start == 0, today)) {
        found.drawing_size = drawing_size;
        return found;
      }
    }
  }
  return get_ym(st, fs, today);
}

namespace {

// The last byte c of p[0, n), searched for from the end; null when there is none.
const char* last_byte(const char* p, std::size_t n, char c) {
  while (n > 0) {
    if (p[--n] == c) return p + n;
  }
  return nullptr;
}

}  // namespace

void last_dollar_line::take(const char* p, std::size_t n) {
  // The last dollar sign, by whole-block searches forward (most blocks hold none); its line's
  // start and the last line end, searched for backward (lines are short).
  const char* dollar = nullptr;
  for (const char* from = p; const void* d = std::memchr(from, '$', n - (from - p));) {
    dollar = static_cast<const char*>(d);
    from = dollar + 1;
  }
  if (dollar) {
    const char* lf = last_byte(p, static_cast<std::size_t>(dollar - p), '\n');
    start_ = lf ? read_ + static_cast<std::uint64_t>(lf + 1 - p) : line_start_;
    seen_ = true;
  }
  if (const char* lf = last_byte(p, n, '\n'))
    line_start_ = read_ + static_cast<std::uint64_t>(lf + 1 - p);
  read_ += n;
}

month_search last_ym_at(cal_state& st, file_system& fs, local_date today,
                        std::uint64_t drawing_size, std::uint64_t line_start,
                        std::uint64_t made_of) {
  {
    month_search found;
    std::unique_ptr<byte_source> in = fs.open(exchange_in, &found.why);
    if (!in) return found;
    // The line and what follows it up to the drawing's end, as far as one read holds; the line
    // must end there, or the drawing with it.
    const std::size_t want = static_cast<std::size_t>(
        std::min<std::uint64_t>(made_of - std::min(line_start, made_of), read_chunk_size));
    std::uint64_t at = 0;
    if (line_start < made_of && made_of <= drawing_size && drawing_size - line_start <= SIZE_MAX &&
        in->seek_to_last(static_cast<std::size_t>(drawing_size - line_start), &at) &&
        at == line_start) {
      std::unique_ptr<char[]> line(new char[read_chunk_size]);
      long n = read_up_to(*in, line.get(), want);
      bool whole = line_start + want == made_of ||
                   std::memchr(line.get(), '\n', static_cast<std::size_t>(n > 0 ? n : 0));
      if (n == static_cast<long>(want) && whole &&
          decided_from(found, st, line.get(), want, line_start, line_start == 0, today, true)) {
        found.drawing_size = drawing_size;
        return found;
      }
    }
  }
  return last_ym_before(st, fs, today, drawing_size, made_of);
}

bool out_put(const cal_state& st, file_system& fs, std::uint64_t decided_within,
             const pipeline_options& options, std::uint64_t* made_of) {
  std::string error;
  std::unique_ptr<byte_source> in = fs.open(exchange_in, &error);
  if (!in) raise_file_error(exchange_in, error);
  std::unique_ptr<byte_sink> sink = fs.create(exchange_out, &error);
  if (!sink) raise_file_error(exchange_out, error);
  record_writer writer(std::move(sink), exchange_out);
  writer.write("hd\n");
  std::uint64_t bytes = transform_template(st, *in, exchange_in, writer, options);
  if (made_of) *made_of = bytes;
  if (bytes < decided_within) return false;
  writer.finish();
  return true;
}

}  // namespace kvcal
