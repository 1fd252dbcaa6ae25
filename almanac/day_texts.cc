#include "almanac/day_texts.h"

#include "almanac/era.h"
#include "almanac/rekichu.h"
#include "almanac/sexagenary.h"

namespace kvcal::almanac {

void day_texts(const almanac_day& d, long day, std::string (&out)[day_text_count]) {
  bool known = d.sexagenary >= 0;
  out[0] = rokuyo_text(d);
  out[1] = term_text(d);
  out[2] = lunar_date_text(d);
  out[3] = phase_text(d);
  out[4] = known ? era_year_text(era_of_day(day)) : "";
  out[5] = known ? sexagenary_text(d.sexagenary) : "";
  out[6] = known ? branch_text(d.sexagenary) : "";
  out[7] = rekichu_text(d);
  for (int k = 0; k < senjitsu_count; ++k) out[8 + k] = senjitsu_text(d, static_cast<senjitsu>(k));
  out[8 + senjitsu_count] = choku_text(d);
}

}  // namespace kvcal::almanac
