#include "exchange/exchange_files.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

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

void dollar_lines::take(const char* p, std::size_t n) {
  const char* end = p + n;
  auto offset = [&](const char* q) { return read_ + static_cast<std::uint64_t>(q - p); };
  line* newest = seen_ > 0 ? &lines_[(seen_ - 1) % kept] : nullptr;
  // A line kept from an earlier read but not read to its end: it ends at this read's first line
  // end.
  if (newest && newest->end == 0) {
    if (const void* lf = std::memchr(p, '\n', n))
      newest->end = offset(static_cast<const char*>(lf) + 1);
  }
  // Each dollar sign by whole-block searches forward (most blocks hold none), its line's start
  // searched for backward and its end forward (lines are short).
  for (const char* from = p; from < end;) {
    const void* found = std::memchr(from, '$', static_cast<std::size_t>(end - from));
    if (!found) break;
    const char* dollar = static_cast<const char*>(found);
    const char* lf = last_byte(from, static_cast<std::size_t>(dollar - from), '\n');
    std::uint64_t start = lf ? offset(lf + 1) : from > p ? offset(from) : line_start_;
    if (!newest || newest->start != start) {
      newest = &lines_[seen_++ % kept];
      *newest = {start, 0};
    }
    const void* line_end = std::memchr(dollar, '\n', static_cast<std::size_t>(end - dollar));
    if (!line_end) break;  // it ends in a later read, or with the drawing
    from = static_cast<const char*>(line_end) + 1;
    newest->end = offset(from);
  }
  if (const char* lf = last_byte(p, n, '\n')) line_start_ = offset(lf + 1);
  read_ += n;
}

namespace {

// Reads the bytes [from, to) of a drawing drawing_size bytes long into buf (room for one
// chunk); false when they are more than a chunk or cannot be read there.
bool read_at(byte_source& in, std::uint64_t drawing_size, std::uint64_t from, std::uint64_t to,
             char* buf) {
  std::uint64_t at = 0;
  return from < to && to <= drawing_size && to - from <= read_chunk_size &&
         drawing_size - from <= SIZE_MAX &&
         in.seek_to_last(static_cast<std::size_t>(drawing_size - from), &at) && at == from &&
         read_up_to(in, buf, static_cast<std::size_t>(to - from)) == static_cast<long>(to - from);
}

}  // namespace

month_search last_ym_from_lines(cal_state& st, file_system& fs, local_date today,
                                std::uint64_t drawing_size, const dollar_lines& lines,
                                std::uint64_t made_of) {
  {
    month_search found;
    std::unique_ptr<byte_source> in = fs.open(exchange_in, &found.why);
    if (!in) return found;
    std::unique_ptr<char[]> buf(new char[read_chunk_size]);
    // A line not read to its end ends with the drawing.
    auto end_of = [&](const dollar_lines::line& l) { return l.end == 0 ? made_of : l.end; };
    for (std::size_t i = lines.count(); i-- > 0;) {
      const dollar_lines::line& l = lines.at(i);
      std::uint64_t end = end_of(l);
      if (end > made_of || !read_at(*in, drawing_size, l.start, end, buf.get())) break;
      std::size_t n = static_cast<std::size_t>(end - l.start);
      if (!decided_from(found, st, buf.get(), n, l.start, l.start == 0, today, true)) continue;
      // The lines after it, whose specifications apply over it in their order.
      bool read = true;
      for (std::size_t j = i + 1; j < lines.count() && read; ++j) {
        const dollar_lines::line& after = lines.at(j);
        std::uint64_t after_end = end_of(after);
        read =
            after_end <= made_of && read_at(*in, drawing_size, after.start, after_end, buf.get());
        if (!read) break;
        record_reader records(buf.get(), static_cast<std::size_t>(after_end - after.start));
        std::string_view rec;
        while (records.next_holding('$', rec)) read_month_spec(st, rec, today);
        found.decided_within = after_end;
      }
      if (!read) break;
      found.year = st.ob_year;
      found.drawing_size = drawing_size;
      return found;
    }
  }
  // A line that decided may have set st: the search before the end starts afresh.
  cal_state fresh;
  fresh.dat_path = st.dat_path;
  st = std::move(fresh);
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
