// Work on numbered items spread over threads, with the results taken in
// item order on the calling thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace kdl {

/// Runs `work(worker, index, result)` for the items 0..count-1 on `threads`
/// threads, each with its own `Worker` made by `make_worker()`, and calls
/// `take(index, result)` on the calling thread for each item in index order.
/// At most `window` results wait to be taken, so the threads stay close to
/// the taker. When `take` returns false no further item is started or taken.
/// Returns the number of items taken.
template <typename Worker, typename Result, typename MakeWorker, typename Work, typename Take>
size_t run_in_order(size_t count, int threads, size_t window, MakeWorker make_worker, Work work,
                    Take take) {
  struct Slot {
    Result result;
    bool ready = false;
  };
  std::vector<Slot> slots(window);
  std::mutex mutex;
  std::condition_variable result_ready, slot_free;
  size_t next = 0;   // the next item to start
  size_t taken = 0;  // items taken so far
  bool stopped = false;

  auto run_worker = [&] {
    Worker worker = make_worker();
    for (;;) {
      size_t index;
      {
        std::unique_lock<std::mutex> lock(mutex);
        slot_free.wait(lock, [&] { return stopped || next >= count || next < taken + window; });
        if (stopped || next >= count) return;
        index = next++;
      }
      // The slot is this thread's alone until it is marked ready.
      Slot& slot = slots[index % window];
      work(worker, index, slot.result);
      {
        std::lock_guard<std::mutex> lock(mutex);
        slot.ready = true;
      }
      result_ready.notify_one();
    }
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t)
    pool.emplace_back(run_worker);

  size_t index = 0;
  for (; index < count; ++index) {
    Slot& slot = slots[index % window];
    {
      std::unique_lock<std::mutex> lock(mutex);
      result_ready.wait(lock, [&] { return slot.ready; });
    }
    bool go_on = take(index, slot.result);
    {
      std::lock_guard<std::mutex> lock(mutex);
      slot.ready = false;
      taken = index + 1;
      if (!go_on) stopped = true;
    }
    slot_free.notify_all();
    if (!go_on) {
      ++index;
      break;
    }
  }
  for (std::thread& t : pool)
    t.join();
  return index;
}

}  // namespace kdl
