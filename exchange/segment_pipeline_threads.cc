// The segment pipeline with worker threads (see segment_pipeline.h).
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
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

// The threads of a transformation: a reader thread filling free slots with segments in order,
// workers transforming them first come first served, and the calling thread joining them in
// order, which frees their slots. Segment n goes into slot n modulo the number of slots. When the
// reader and the caller help, each transforms a waiting segment whenever its own work waits.
class pipeline {
 public:
  // The first segment lies in slots[0] already.
  pipeline(const month_fill& f, segment_reader& reader, std::vector<slot>& slots, unsigned workers,
           bool helping)
      : fill_(f), reader_(reader), slots_(slots), helping_(helping) {
    try {
      transformers_.reserve(workers);
      threads_.reserve(workers);
      // The threads take stop signals as the calling thread does (platform/disk_file_system.h).
      for (unsigned i = 0; i < workers; ++i) {
        transformers_.push_back(std::make_unique<segment_transformer>());
        threads_.emplace_back(&pipeline::work, this, transformers_.back().get());
      }
      if (!threads_.empty() || helping_) reading_ = std::thread(&pipeline::read_all, this);
    } catch (...) {
      // No more threads (or no memory for them) to be had: the workers started do the work, or
      // none does and the caller transforms every segment itself.
    }
  }
  // Stops every thread; a segment being read or transformed is finished first.
  ~pipeline() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    slot_free_.notify_all();
    work_ready_.notify_all();
    if (reading_.joinable()) reading_.join();
    for (std::thread& t : threads_) t.join();
  }
  // Without its reader thread the pipeline does nothing: every segment is the caller's.
  bool started() const { return reading_.joinable(); }

  // Joins every segment in order into out. Rethrows what stopped the reading or a transformation.
  void join_all(transform_state& ts, record_writer& out) {
    for (std::size_t n = 0;; ++n) {
      slot& s = slots_[n % slots_.size()];
      for (;;) {
        std::unique_lock<std::mutex> lock(mutex_);
        slot_done_.wait(lock, [&] {
          return (n < filled_ && s.done) || (n == filled_ && read_) ||
                 (helping_ && !queue_.empty());
        });
        if (n == filled_ && read_) {
          if (read_failure_) std::rethrow_exception(read_failure_);
          return;
        }
        if (n < filled_ && s.done) break;
        help(lock, joining_);
      }
      if (s.seg.failure) std::rethrow_exception(s.seg.failure);
      join_segment(fill_, ts, s.seg, out);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        joined_ = n + 1;
      }
      slot_free_.notify_one();
    }
  }

 private:
  void read_all() {
    try {
      queue(slots_[0]);
      for (;;) {
        slot* s;
        {
          std::unique_lock<std::mutex> lock(mutex_);
          for (;;) {
            slot_free_.wait(lock, [&] {
              return stop_ || filled_ - joined_ < slots_.size() || (helping_ && !queue_.empty());
            });
            if (stop_) return;
            if (filled_ - joined_ < slots_.size()) break;
            help(lock, reading_transformer_);
          }
          s = &slots_[filled_ % slots_.size()];
        }
        if (!reader_.next(s->seg.bytes)) return end_reading(nullptr);
        queue(*s);
      }
    } catch (...) {
      end_reading(std::current_exception());
    }
  }
  void queue(slot& s) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      s.done = false;
      queue_.push_back(&s);
      ++filled_;
    }
    work_ready_.notify_one();
    if (helping_) slot_done_.notify_one();  // the caller may help with it
  }
  // Transforms the first waiting segment with t, the lock let go meanwhile.
  void help(std::unique_lock<std::mutex>& lock, segment_transformer& t) {
    slot* s = queue_.front();
    queue_.pop_front();
    lock.unlock();
    transform_caught(t, s->seg);
    lock.lock();
    s->done = true;
    slot_done_.notify_one();
  }
  void end_reading(std::exception_ptr failure) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      read_ = true;
      read_failure_ = failure;
    }
    slot_done_.notify_all();
  }

  void work(segment_transformer* t) {
    for (;;) {
      slot* s;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        work_ready_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        s = queue_.front();
        queue_.pop_front();
      }
      transform_caught(*t, s->seg);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        s->done = true;
      }
      slot_done_.notify_one();
    }
  }
  void transform_caught(segment_transformer& t, template_segment& seg) {
    try {
      seg.failure = nullptr;
      t.transform(fill_, seg);
    } catch (...) {
      seg.failure = std::current_exception();
    }
  }

  const month_fill& fill_;
  segment_reader& reader_;
  std::vector<slot>& slots_;
  std::mutex mutex_;
  std::condition_variable work_ready_, slot_done_, slot_free_;
  std::deque<slot*> queue_;  // segments read, waiting for a worker
  std::size_t filled_ = 0;   // segments read and queued
  std::size_t joined_ = 0;   // segments joined
  bool read_ = false;        // no segment is left to read
  std::exception_ptr read_failure_;
  bool stop_ = false;
  bool helping_;
  segment_transformer reading_transformer_, joining_;  // the reader's and the caller's help
  std::vector<std::unique_ptr<segment_transformer>> transformers_;
  std::vector<std::thread> threads_;
  std::thread reading_;
};

}  // namespace

// The threads, the segments and the slots, chosen from the processors as measured on a 256 MB
// drawing on tmpfs, where only the processors count (bench/run.sh; the figures are the README's).
// A run's time is about a third reading, a third transforming and a third writing; the reading
// and the writing are system time that no worker shortens, and what threads cost is the switches
// between them, one or two at each hand-over of a segment. So:
// - one processor: no thread, and no segments either: the records are read, transformed and
//   written one by one as in a build without threads, with no copy of the drawing into segments.
// - two: two threads, no more, each with work of its own and the transformation shared: the
//   reader thread reads segments of 128 KB while a slot is free, the calling thread joins and
//   writes them in order, and each transforms a waiting segment whenever its own work waits
//   (segments of 256 KB were no faster and took 1.6 MB more memory). Best of 9 runs on two
//   processors: 233 ms, against 297 ms with the calling thread reading and transforming record
//   by record beside a thread that only wrote (the transforming thread had all the processor work
//   but the writing, and waited for none), and 355 ms with a reader, a worker and the writing
//   calling thread (three threads on two processors, switching at every hand-over, and no thread
//   transforming while the other two waited on the system).
// - more: one worker fewer than the processors, up to four (two were a fifth slower than four),
//   in segments of 128 KB, so that their slots keep the peak resident memory under 8 MB.
// Two slots a worker, and at least four: one being read, one being written and the others
// transformed or waiting; each holds about a segment's bytes and its output.
namespace {

struct pipeline_shape {
  unsigned workers;
  std::size_t segment_size;
  bool helping = false;
};

pipeline_shape shape_for(unsigned processors) {
  if (processors <= 1) return {0, 0};
  if (processors == 2) return {0, 1 << 17, true};
  return {std::min(processors - 1, 4u), 1 << 17};
}

}  // namespace

pipeline_options pipeline_shape_for(unsigned processors) {
  pipeline_shape shape = shape_for(processors);
  pipeline_options options;
  options.workers = shape.workers;
  options.segment_size = shape.segment_size;
  options.helping = shape.helping;
  return options;
}

unsigned default_workers() {
  return shape_for(usable_processors()).workers;
}

std::size_t default_segment_size() {
  return shape_for(usable_processors()).segment_size;
}

bool default_helping() {
  return shape_for(usable_processors()).helping;
}

namespace {

// The template in segments of reader, on the threads options ask for.
void transform_segments(const cal_state& st, segment_reader& reader, record_writer& out,
                        const pipeline_options& options) {
  transform_state ts;
  const month_fill fill(st, options.with_almanac);  // before any thread starts, read by all of them
  std::vector<slot> slots(std::max(4u, 2 * options.workers));
  bool have_first = reader.next(slots[0].seg.bytes);
  if (!have_first || reader.done() || (options.workers == 0 && !options.helping)) {
    return transform_segments_here(fill, reader, slots[0].seg, have_first, ts, out);
  }
  // The slots' buffers are made here, before any thread runs, so that the workers seldom
  // allocate: where memory is short, a thread's first large allocation is the one that fails.
  for (slot& s : slots) {
    s.seg.head.reserve(options.segment_size + record_max);
    s.seg.out.make_room(2 * (options.segment_size + record_max));
  }
  pipeline threads(fill, reader, slots, options.workers, options.helping);  // stopped first
  if (!threads.started())
    return transform_segments_here(fill, reader, slots[0].seg, have_first, ts, out);
  threads.join_all(ts, out);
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
