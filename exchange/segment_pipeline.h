// The template transformed a segment at a time on several threads and written in order, so that a
// large drawing takes about the time of reading and writing it rather than of its records one by
// one. The threads are alike: each reads the next segment, transforms it, and joins in order
// whatever is transformed and next, whenever no other thread is joining; a few segments are under
// way at once, so memory stays within a few segments whatever the template's size. A template of
// one segment is transformed on the calling thread alone, and so is every segment with one thread;
// without segments (a segment size of 0) the template is read and transformed record by record on
// the calling thread, as in a build without threads.
//
// A build without threads (KVCAL_THREADS off) takes the pipeline of one thread instead: it reads
// and transforms the template record by record on the calling thread, whatever the options, with
// the same bytes written.
#ifndef KVCAL_EXCHANGE_SEGMENT_PIPELINE_H_
#define KVCAL_EXCHANGE_SEGMENT_PIPELINE_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "calendar/cal_state.h"
#include "platform/file_system.h"
#include "text/record_reader.h"
#include "text/record_writer.h"

namespace kvcal {

// Threads that transform segments, the calling thread among them, chosen from the processors the
// process may use (see segment_pipeline_threads.cc for the choice and its reason); one on one
// processor, and in a build without threads.
unsigned default_threads();
// Bytes read for a segment, chosen with the threads; 0 (no segments) on one processor.
std::size_t default_segment_size();

struct pipeline_options {
  std::size_t segment_size = default_segment_size();  // bytes read for a segment; 0: none
  unsigned threads =
      default_threads();  // threads transforming segments, the calling one among them
  // The month's fill with the almanac's texts (false: the drawing shows none of them, which are
  // then not worked out).
  bool with_almanac = true;
  // Told every byte of the template read, up to its first 0x1A, in order (by the thread reading,
  // one at a time): what the run looks for alongside the transformation. None when null.
  byte_watcher* read_watch = nullptr;
};

// The options a process that may use `processors` processors gets by default: the threads and the
// segments above (a build without threads: one thread and no segments, whatever the count).
pipeline_options pipeline_shape_for(unsigned processors);

// Transforms every record of in (named name in error messages) and writes it to out; returns the
// bytes of in that the template is made of (up to its first 0x1A, else all). Raises file_error
// when in cannot be read or out not written; every thread has stopped by then.
std::uint64_t transform_template(const cal_state& st, byte_source& in, const std::string& name,
                                 record_writer& out, const pipeline_options& options = {});

}  // namespace kvcal

#endif  // KVCAL_EXCHANGE_SEGMENT_PIPELINE_H_
