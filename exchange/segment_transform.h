// A segment of the template transformed on its own, so that segments can be transformed side by
// side and joined in order. What a record writes depends on the records before it only through
// the template's current text type, which a segment learns at its first "cn" record: the records
// before that one (its head) are kept as read, and transformed when the segment is joined, after
// the segments before it; the rest is transformed at once, in text mode, ready to be written.
#ifndef KVCAL_EXCHANGE_SEGMENT_TRANSFORM_H_
#define KVCAL_EXCHANGE_SEGMENT_TRANSFORM_H_

#include <exception>
#include <string>

#include "exchange/month_fill.h"
#include "exchange/segment_reader.h"
#include "exchange/template_transformer.h"
#include "text/byte_buffer.h"
#include "text/record_writer.h"

namespace kvcal {

struct template_segment {
  byte_buffer bytes;           // the template's bytes (changed as they are read)
  std::string head;            // the records before the first "cn" record, one after another
  byte_buffer out;             // the rest, transformed, in text mode
  bool knows_type = false;     // the segment holds a "cn" record
  char cn = '\0';              // the current text type at its end, when it knows
  std::exception_ptr failure;  // what stopped the transformation, if anything
};

// Transforms segments one after another, each on its own; one for each thread. The output is
// written in memory and handed to the segment, whose former storage is written in next.
class segment_transformer {
 public:
  void transform(const month_fill& f, template_segment& seg);

 private:
  record_writer writer_;
};

// Writes seg to out after the segments before it, which left the transformation in ts.
void join_segment(const month_fill& f, transform_state& ts, template_segment& seg,
                  record_writer& out);

// Transforms and joins seg (when have_seg: read from reader already) and every segment reader
// gives after it, one after another on the calling thread.
void transform_segments_here(const month_fill& f, segment_reader& reader, template_segment& seg,
                             bool have_seg, transform_state& ts, record_writer& out);

}  // namespace kvcal

#endif  // KVCAL_EXCHANGE_SEGMENT_TRANSFORM_H_
