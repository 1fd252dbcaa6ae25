#include "exchange/segment_transform.h"

#include <string_view>

#include "exchange/record_kinds.h"
#include "text/record_reader.h"

namespace kvcal {

// The head is taken record by record up to the first "cn" record; from there on the segment goes
// through the records' own loop, as a template read whole does.
void segment_transformer::transform(const month_fill& f, template_segment& seg) {
  seg.head.clear();
  seg.knows_type = false;
  record_reader records(seg.bytes.data.get(), seg.bytes.size);
  transform_state ts;
  std::string_view rec;
  while (records.next(rec)) {
    if (sets_text_type(rec)) {
      seg.knows_type = true;
      transform_record(f, ts, rec, writer_);
      transform_records(f, ts, records, writer_);
      break;
    }
    seg.head.append(rec);
  }
  writer_.hand_over(seg.out);
  seg.cn = ts.cn;
}

// The head's records are whole records one after another, without carriage returns, so that
// reading them again gives the same records.
void join_segment(const month_fill& f, transform_state& ts, template_segment& seg,
                  record_writer& out) {
  record_reader records(seg.head.data(), seg.head.size());
  // Runs before the rest is written, and with ts still as the previous segment left it.
  transform_records(f, ts, records, out);
  out.put_text_mode(seg.out.view());
  if (seg.knows_type) ts.cn = seg.cn;
}

void transform_segments_here(const month_fill& f, segment_reader& reader, template_segment& seg,
                             bool have_seg, transform_state& ts, record_writer& out) {
  segment_transformer t;
  for (bool more = have_seg; more; more = reader.next(seg.bytes)) {
    t.transform(f, seg);
    join_segment(f, ts, seg, out);
  }
}

}  // namespace kvcal
