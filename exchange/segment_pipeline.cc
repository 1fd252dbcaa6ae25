/*
 * Transforms a template in segments and writes the results in template order. The calling thread
 * reads segments into a ring of slots and submits them, worker threads transform them and may
 * finish in another order, and the calling thread waits for the oldest slot, joins it to the
 * output and reuses it. The pool's mutex guards the queue and the done flags; a segment itself is
 * left to the pool from submit until done is set. Without workers, or when no thread starts, the
 * calling thread does it all.
 */
#include "exchange/segment_pipeline.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "exchange/segment_reader.h"
#include "exchange/segment_transform.h"
#include "platform/processors.h"

namespace kvcal {
namespace {

struct slot {
  template_segment seg;
  bool done = false;
};

// Worker threads taking slots to transform, first come first served.
class worker_pool {
 public:
  worker_pool(const cal_state& st, unsigned n) : st_(st) {
    try {
      for (unsigned i = 0; i < n; ++i) {
        // Each thread has a transformer of its own, on the heap so that its address holds while
        // the vector grows.
        auto t = std::make_unique<segment_transformer>();
        threads_.emplace_back(&worker_pool::work, this, t.get());
        transformers_.push_back(std::move(t));
      }
    } catch (const std::system_error&) {
      // No more threads to be had: the ones started do the work.
    }
  }
  ~worker_pool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    work_ready_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  bool empty() const { return threads_.empty(); }

  void submit(slot& s) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // A reused slot still says done from its last round, and wait would return before the new
      // segment is transformed.
      s.done = false;
      queue_.push_back(&s);
    }
    work_ready_.notify_one();
  }
  void wait(slot& s) {
    std::unique_lock<std::mutex> lock(mutex_);
    slot_done_.wait(lock, [&] { return s.done; });
  }

 private:
  void work(segment_transformer* t) {
    for (;;) {
      slot* s;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        work_ready_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        // Stopping comes before the queue: segments still queued are dropped, as after a failure
        // nobody joins them.
        if (stop_) return;
        s = queue_.front();
        queue_.pop_front();
      }
      transform_caught(*t, s->seg);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        s->done = true;
      }
      slot_done_.notify_all();
    }
  }
  void transform_caught(segment_transformer& t, template_segment& seg) {
    try {
      seg.failure = nullptr;
      t.transform(st_, seg);
    } catch (...) {
      // An exception leaving a thread's function would end the program, so it is kept for the
      // calling thread to rethrow.
      seg.failure = std::current_exception();
    }
  }

  const cal_state& st_;
  std::mutex mutex_;
  std::condition_variable work_ready_, slot_done_;
  std::deque<slot*> queue_;
  bool stop_ = false;
  std::vector<std::unique_ptr<segment_transformer>> transformers_;
  std::vector<std::thread> threads_;
};

// Every segment from seg (read already when have_seg) on the calling thread.
void transform_here(const cal_state& st, segment_reader& reader, template_segment& seg,
                    bool have_seg, transform_state& ts, record_writer& out) {
  segment_transformer t;
  for (bool more = have_seg; more; more = reader.next(seg.bytes)) {
    t.transform(st, seg);
    join_segment(st, ts, seg, out);
  }
}

void join_in_turn(const cal_state& st, worker_pool& pool, slot& s, transform_state& ts,
                  record_writer& out) {
  pool.wait(s);
  if (s.seg.failure) std::rethrow_exception(s.seg.failure);
  join_segment(st, ts, s.seg, out);
}

}  // namespace

unsigned default_workers() {
  unsigned n = usable_processors();
  // Two processors give 2 workers, eight give 4.
  return n <= 1 ? 0 : std::min(n, 4u);
}

void transform_template(const cal_state& st, byte_source& in, const std::string& name,
                        record_writer& out, const pipeline_options& options) {
  segment_reader reader(in, name, options.segment_size);
  transform_state ts;
  std::vector<slot> slots(2 * std::max(options.workers, 1u));
  bool have_first = reader.next(slots[0].seg.bytes);
  if (!have_first || reader.done() || options.workers == 0) {
    return transform_here(st, reader, slots[0].seg, have_first, ts, out);
  }
  worker_pool pool(st, options.workers);  // stopped before the slots go
  if (pool.empty()) return transform_here(st, reader, slots[0].seg, have_first, ts, out);
  std::size_t filled = 0, joined = 0;
  pool.submit(slots[filled++]);
  while (joined < filled) {
    // Room is checked before reading, since reading overwrites the slot. With 3 workers there are
    // 6 slots: segment 6 goes into slot 0, once segment 0 is joined. After the end, next is called
    // again on later turns and must go on returning false.
    while (filled - joined < slots.size() && reader.next(slots[filled % slots.size()].seg.bytes)) {
      pool.submit(slots[filled++ % slots.size()]);
    }
    join_in_turn(st, pool, slots[joined++ % slots.size()], ts, out);
  }
}

}  // namespace kvcal
