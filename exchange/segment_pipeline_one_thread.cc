// The segment pipeline of a build without threads (see segment_pipeline.h): with no segment to
// transform beside another, the template is read record by record and each record transformed
// and written at once, so memory stays within the reader's chunk and the writer's buffer (the
// DOS program's few kilobytes).
#include "exchange/segment_pipeline.h"
#include "exchange/template_transformer.h"
#include "text/record_reader.h"

namespace kvcal {

unsigned default_threads() {
  return 1;
}

std::size_t default_segment_size() {
  return 0;  // no segments: record by record
}

pipeline_options pipeline_shape_for(unsigned) {
  return {};
}

std::uint64_t transform_template(const cal_state& st, byte_source& in, const std::string& name,
                                 record_writer& out, const pipeline_options& options) {
  record_reader records(in, name);
  records.watch_bytes(options.read_watch);
  transform_state ts;
  transform_records(month_fill(st, options.with_almanac), ts, records, out);
  return records.bytes_read();
}

}  // namespace kvcal
