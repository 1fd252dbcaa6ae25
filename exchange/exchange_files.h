// The two files the host and kvcal exchange, both in the current directory: the host's drawing,
// read for the month specification (from its end where that decides) and to transform it, and the
// finished drawing kvcal writes back. Each pass opens the drawing afresh and reads it record by
// record; what the records mean is the month specification's and the transformer's.
#ifndef KVCAL_EXCHANGE_EXCHANGE_FILES_H_
#define KVCAL_EXCHANGE_EXCHANGE_FILES_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "calendar/cal_state.h"
#include "exchange/month_spec.h"
#include "exchange/segment_pipeline.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "text/record_reader.h"

namespace kvcal {

inline constexpr const char* exchange_in = "xch_temp.txt";
inline constexpr const char* exchange_out = "temp.txt";

// What the month search found: the target year (0: no usable month specification), or that there is
// no drawing to read, with the system's reason.
struct month_search {
  bool drawing = false;   // the drawing could be opened
  std::string why;        // why it could not, when it could not
  std::int16_t year = 0;  // the year of the last month specification
  // Found by last_ym from the drawing's last bytes: the bytes from the drawing's start to the end
  // of the line that decided, all of which the drawing must be made of (no 0x1A before them) for
  // the month to be get_ym's. 0 when get_ym searched the whole drawing.
  std::uint64_t decided_within = 0;
  // The drawing may show the almanac's texts (may_show_almanac): false only when last_ym read it
  // whole and found none.
  bool shows_almanac = true;
  // The drawing's size in bytes, as last_ym found it from its end (0 when it did not).
  std::uint64_t drawing_size = 0;
};

// The month search: every month specification of the drawing, in file order, into st's year,
// month and pens (the last decides); today gives the clock-relative forms their month. Raises
// file_error when the drawing cannot be read to its end.
month_search get_ym(cal_state& st, file_system& fs, local_date today);

// The same, with every record of the drawing read through watch.next_record(reader, rec) (false:
// none left; plain reader.next(rec) unless the watcher, kvcheck, takes a failure to read as the
// drawing's end) and then handed to watch.searched(rec), in order, each before it is searched.
template <class Watch>
month_search get_ym(cal_state& st, file_system& fs, local_date today, Watch& watch) {
  month_search found;
  std::unique_ptr<record_reader> in = open_records(fs, exchange_in, &found.why);
  if (!in) return found;
  found.drawing = true;
  std::string_view rec;
  while (watch.next_record(*in, rec)) {
    watch.searched(rec);
    if (rec.find('$') != std::string_view::npos) read_month_spec(st, rec, today);
  }
  found.year = st.ob_year;
  return found;
}

// The month search from the drawing's end, so that a large drawing is not read twice: when the
// last month specification of the drawing lies in its last bytes and sets the year, the month and
// the pens whatever came before it, st gets them from that one, as get_ym gives them unless the
// drawing ends (a 0x1A) before it, which out_put tells; else get_ym.
month_search last_ym(cal_state& st, file_system& fs, local_date today);

// The month search again for a drawing that last_ym found drawing_size bytes long and that ends
// (a 0x1A) after made_of bytes, before the record it decided on: from the last bytes before that
// end, as last_ym searches the last bytes of the file, so that the drawing is not read whole for
// the month; else get_ym.
month_search last_ym_before(cal_state& st, file_system& fs, local_date today,
                            std::uint64_t drawing_size, std::uint64_t made_of);

// The last lines of the bytes read that hold a dollar sign, where each starts and ends: watched
// over the transformation that last_ym decided the month for (pipeline_options::read_watch), so
// that a drawing found to end (a 0x1A) before the record last_ym decided on can take its month
// from those lines (last_ym_from_lines) without being read again for it.
class dollar_lines : public byte_watcher {
 public:
  static constexpr std::size_t kept = 8;
  struct line {
    std::uint64_t start = 0, end = 0;  // counted from the drawing's start; end 0: not yet read
  };
  void take(const char* bytes, std::size_t n) override;
  // The lines kept, oldest first: every line holding a dollar sign after the first of them.
  std::size_t count() const { return seen_ < kept ? seen_ : kept; }
  const line& at(std::size_t i) const { return lines_[(seen_ - count() + i) % kept]; }

 private:
  line lines_[kept];
  std::size_t seen_ = 0;          // the lines seen in all
  std::uint64_t read_ = 0;        // the bytes taken so far
  std::uint64_t line_start_ = 0;  // where the line the bytes taken end in starts
};

// The month search for a drawing that last_ym found drawing_size bytes long and that ends (a 0x1A)
// after made_of bytes, before the record it decided on: from the last lines before that end that
// hold a dollar sign (dollar_lines), the newest whose last month specification decides alone and
// every one after it, read again alone, as get_ym searches them; else last_ym_before.
month_search last_ym_from_lines(cal_state& st, file_system& fs, local_date today,
                                std::uint64_t drawing_size, const dollar_lines& lines,
                                std::uint64_t made_of);

// Reads the drawing again and writes the output file: the header record, then every record
// transformed. False, with nothing written, when the drawing ends before decided_within bytes
// (see month_search); *made_of, when given, is told the bytes it is made of. Raises file_error
// when either file fails; the output then does not appear.
bool out_put(const cal_state& st, file_system& fs, std::uint64_t decided_within = 0,
             const pipeline_options& options = {}, std::uint64_t* made_of = nullptr);

}  // namespace kvcal

#endif  // KVCAL_EXCHANGE_EXCHANGE_FILES_H_
