#include "exchange/exchange_files.h"

#include <memory>
#include <string_view>

#include "exchange/month_spec.h"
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

void out_put(const cal_state& st, file_system& fs, const pipeline_options& options) {
  std::string error;
  std::unique_ptr<byte_source> in = fs.open(exchange_in, &error);
  if (!in) raise_file_error(exchange_in, error);
  std::unique_ptr<byte_sink> sink = fs.create(exchange_out, &error);
  if (!sink) raise_file_error(exchange_out, error);
  record_writer writer(std::move(sink), exchange_out);
  writer.write("hd\n");
  transform_template(st, *in, exchange_in, writer, options);
  writer.finish();
}

}  // namespace kvcal
