#include "annotations/dated_line.h"

#include "exchange/text.h"

namespace kvcal {

std::string_view text_from(std::string_view line, std::size_t from) {
  return from < line.size() ? line.substr(from) : std::string_view();
}

int read_day(const cal_state& st, std::string_view line) {
  if (number_at(line, 0) != st.ob_month) return 0;
  int d = number_at(text_from(line, 3).substr(0, 2), 0);
  return d >= 1 && d <= 31 ? d : 0;
}

std::string year_suffix(const cal_state& st) {
  return std::to_string(st.ob_year - 1900);
}

std::unique_ptr<record_reader> open_data_file(const cal_state& st, file_system& fs,
                                              const std::string& name) {
  std::string path = st.dat_path + name;
  open_failure failure;
  std::unique_ptr<byte_source> source = fs.open(path, &failure);
  if (source) return std::make_unique<record_reader>(std::move(source), path);
  if (failure.absent) return nullptr;
  throw file_error(path, failure.reason);
}

}  // namespace kvcal
