#include "check/drawn_days.h"

#include <memory>
#include <string>

#include "exchange/exchange_files.h"
#include "text/record_reader.h"
#include "text/record_writer.h"

namespace kvcal {
namespace {

// Where the pass writes the drawing it makes: nowhere, as only the outcomes are asked for.
class nowhere : public byte_sink {
 public:
  bool write(const char*, std::size_t, std::string*) override { return true; }
  bool commit(std::string*) override { return true; }
};

}  // namespace

drawn_days days_drawn(const cal_state& st, file_system& fs) {
  std::string error;
  std::unique_ptr<record_reader> in = open_records(fs, exchange_in, &error);
  if (!in) throw file_error(exchange_in, error);
  const month_fill fill(st);
  transform_state ts;
  record_outcome outcome;
  ts.outcome = &outcome;
  record_writer out(std::make_unique<nowhere>(), "");
  drawn_days drawn;
  in->each([&](std::string_view rec) {
    transform_record(fill, ts, rec, out);
    drawn.saw(outcome);
  });
  out.flush();
  return drawn;
}

}  // namespace kvcal
