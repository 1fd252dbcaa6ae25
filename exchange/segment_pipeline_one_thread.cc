// The segment pipeline of a build without threads (see segment_pipeline.h): every segment is
// transformed on the calling thread as it is read, so memory stays within one segment.
#include "exchange/segment_pipeline.h"
#include "exchange/segment_reader.h"
#include "exchange/segment_transform.h"

namespace kvcal {

unsigned default_workers() {
  return 0;
}

void transform_template(const cal_state& st, byte_source& in, const std::string& name,
                        record_writer& out, const pipeline_options& options) {
  segment_reader reader(in, name, options.segment_size);
  transform_state ts;
  template_segment seg;
  bool have_first = reader.next(seg.bytes);
  transform_segments_here(month_fill(st), reader, seg, have_first, ts, out);
}

}  // namespace kvcal
