// The segment pipeline with threads (see segment_pipeline.h).
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "exchange/month_fill.h"
#include "exchange/segment_pipeline.h"
#include "exchange/segment_reader.h"
#include "exchange/segment_transform.h"
#include "exchange/template_transformer.h"
#include "platform/processors.h"
#include "text/record_reader.h"

namespace kvcal {
namespace {

struct slot {
  template_segment seg;
  bool done = false;  // transformed, ready to be joined
};

// The threads of a transformation, all alike. Each takes the next free slot, reads the next
// segment into it (one thread reads at a time, so segment n is the template's n-th and goes into
// slot n modulo the number of slots), transforms it, and then, when no other thread is joining,
// joins every transformed segment that is next in order, which frees their slots; a thread that
// finds another joining goes on to read the next segment. No thread waits while there is work:
// only when every slot is taken (the segments under way are the slots, so memory stays within
// them whatever the template's size), or for its turn to read.
class segment_threads {
 public:
  // The first segment lies in slots[0] already.
  segment_threads(const month_fill& f, segment_reader& reader, transform_state& ts,
                  record_writer& out, std::vector<slot>& slots)
      : fill_(f), reader_(reader), ts_(ts), out_(out), slots_(slots) {}

  // Transforms and joins every segment on the calling thread and threads - 1 more, as many as can
  // be started. Rethrows what stopped the reading, a transformation or the writing, once every
  // thread has stopped.
  void run(unsigned threads) {
    std::vector<std::thread> started;
    try {
      // The threads take stop signals as the calling thread does (platform/disk_file_system.h).
      started.reserve(threads > 0 ? threads - 1 : 0);
      for (unsigned i = 1; i < threads; ++i) started.emplace_back(&segment_threads::work, this);
    } catch (...) {
      // No more threads (or no memory for them) to be had: those started share the work.
    }
    work();
    for (std::thread& t : started) t.join();
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  void work() {
    try {
      segment_transformer t;
      while (slot* s = next_segment()) {
        t.transform(fill_, s->seg);
        if (done_and_join_turn(*s)) join_ready();
      }
    } catch (...) {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!failure_) failure_ = std::current_exception();
      stop_ = true;
      slot_free_.notify_all();
    }
  }

  // The first segment, to the first thread that asks; then the next segment, read into its slot
  // once the slot is free. Null when none is left, or when another thread has failed.
  slot* next_segment() {
    std::lock_guard<std::mutex> reading(reading_);  // the reads in the template's order
    std::size_t n;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!first_taken_) {
        first_taken_ = true;
        return &slots_[0];
      }
      slot_free_.wait(lock, [&] { return stop_ || read_ - joined_ < slots_.size(); });
      if (stop_ || ended_) return nullptr;
      n = read_;
    }
    slot& s = slots_[n % slots_.size()];
    bool got = reader_.next(s.seg.bytes);
    std::lock_guard<std::mutex> lock(mutex_);
    if (!got) {
      ended_ = true;
      return nullptr;
    }
    s.done = false;
    ++read_;
    return &s;
  }

  // Marks s transformed; true when the calling thread is to join (no other is joining).
  bool done_and_join_turn(slot& s) {
    std::lock_guard<std::mutex> lock(mutex_);
    s.done = true;
    if (joining_) return false;
    joining_ = true;
    return true;
  }

  // Joins the transformed segments that are next in order, until the next one is not yet
  // transformed (its thread will join it) or none is left. A thread that marks its segment
  // done while this one joins leaves it to this one, which looks again under the lock.
  void join_ready() {
    for (;;) {
      slot* s;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        s = &slots_[joined_ % slots_.size()];
        if (stop_ || joined_ == read_ || !s->done) {
          joining_ = false;
          return;
        }
      }
      join_segment(fill_, ts_, s->seg, out_);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        ++joined_;
      }
      slot_free_.notify_one();  // its reader holds reading_, so one waits at most
    }
  }

  const month_fill& fill_;
  segment_reader& reader_;
  transform_state& ts_;  // the joins' own, in order
  record_writer& out_;
  std::vector<slot>& slots_;
  std::mutex reading_;  // held by the thread reading
  std::mutex mutex_;    // over all below and the slots' done
  std::condition_variable slot_free_;
  std::size_t read_ = 1;      // segments read
  std::size_t joined_ = 0;    // segments joined
  bool first_taken_ = false;  // a thread has taken the first segment
  bool ended_ = false;        // no segment is left to read
  bool joining_ = false;      // a thread is joining
  bool stop_ = false;         // a thread has failed
  std::exception_ptr failure_;
};

}  // namespace

// The threads, the segments and the slots, chosen from the processors as measured on a 256 MB
// drawing on tmpfs, where only the processors count (bench/run.sh; the figures are the README's).
// A run's time on one processor is about an eighth reading, half transforming and the rest
// writing; the reading and the writing are system time that no thread shortens, and one thread
// reads, and one writes, at a time. So:
// - one processor: no thread, and no segments either: the records are read, transformed and
//   written one by one as in a build without threads, with no copy of the drawing into segments.
// - two or more: as many threads as processors, up to four, each reading a segment of 128 KB,
//   transforming it and joining what is next in order (segment_threads above). A thread waits
//   only for a slot or its turn to read, and a segment is transformed on the processor that read
//   it, so that its bytes are still in that processor's cache. On two processors, against the
//   reader thread and the writing calling thread of before, each transforming a waiting segment
//   whenever its own work waited (the segment then often transformed on the other processor),
//   the median of 21 interleaved rounds was 9 % less, with a tenth of the thread switches.
//   Past four, the writing (one thread at a time) is the whole of the time: more threads only
//   wait for slots.
// Two slots a thread, and at least four: each holds about a segment's bytes and its output, so
// that the slots keep the peak resident memory under 8 MB.
namespace {

struct pipeline_shape {
  unsigned threads;
  std::size_t segment_size;
};

pipeline_shape shape_for(unsigned processors) {
  if (processors <= 1) return {1, 0};
  return {std::min(processors, 4u), 1 << 17};
}

}  // namespace

pipeline_options pipeline_shape_for(unsigned processors) {
  pipeline_shape shape = shape_for(processors);
  pipeline_options options;
  options.threads = shape.threads;
  options.segment_size = shape.segment_size;
  return options;
}

unsigned default_threads() {
  return shape_for(usable_processors()).threads;
}

std::size_t default_segment_size() {
  return shape_for(usable_processors()).segment_size;
}

namespace {

// The template in segments of reader, on the threads options ask for.
void transform_segments(const cal_state& st, segment_reader& reader, record_writer& out,
                        const pipeline_options& options) {
  transform_state ts;
  const month_fill fill(st, options.with_almanac);  // before any thread starts, read by all of them
  std::vector<slot> slots(std::max(4u, 2 * options.threads));
  bool have_first = reader.next(slots[0].seg.bytes);
  if (!have_first || reader.done() || options.threads <= 1) {
    return transform_segments_here(fill, reader, slots[0].seg, have_first, ts, out);
  }
  // The slots' buffers are made here, before any thread runs, so that the threads seldom
  // allocate: where memory is short, a thread's first large allocation is the one that fails.
  for (slot& s : slots) {
    s.seg.bytes.make_room(options.segment_size + record_max);
    s.seg.head.reserve(options.segment_size + record_max);
    s.seg.out.make_room(2 * (options.segment_size + record_max));
  }
  segment_threads(fill, reader, ts, out, slots).run(options.threads);
}

}  // namespace

std::uint64_t transform_template(const cal_state& st, byte_source& in, const std::string& name,
                                 record_writer& out, const pipeline_options& options) {
  if (options.segment_size == 0) {
    record_reader records(in, name);
    records.watch_bytes(options.read_watch);
    transform_state ts;
    transform_records(month_fill(st, options.with_almanac), ts, records, out);
    return records.bytes_read();
  }
  segment_reader reader(in, name, options.segment_size);
  reader.watch_bytes(options.read_watch);
  transform_segments(st, reader, out, options);
  return reader.bytes_read();
}

}  // namespace kvcal
