// Work on numbered items spread over threads, with the results taken in
// item order on the calling thread.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace kdl {

/// Runs `work(worker, index, result)` for the items 0..count-1 on `threads`
/// threads, each with its own `Worker` made by `make_worker()`, and calls
/// `take(index, result)` on the calling thread for each item in index order.
/// A thread takes `chunk` consecutive items at a time and hands their results
/// over together, so threads wake each other once a chunk rather than once
/// an item. At most `window` results (at least `chunk` per thread) wait to be
/// taken, so the threads stay close to the taker. When `take` returns false
/// no further item is started or taken. Returns the number of items taken.
template <typename Worker, typename Result, typename MakeWorker, typename Work, typename Take>
size_t run_in_order(size_t count, int threads, size_t chunk, size_t window, MakeWorker make_worker,
                    Work work, Take take) {
  struct Slot {
    Result result;
    bool ready = false;
  };
  chunk = std::max<size_t>(chunk, 1);
  window = std::max(window, chunk * static_cast<size_t>(threads));
  std::vector<Slot> slots(window);
  std::mutex mutex;
  std::condition_variable result_ready, room_free;
  size_t next = 0;   // the next item to start
  size_t taken = 0;  // items taken so far
  bool stopped = false;

  auto run_worker = [&] {
    Worker worker = make_worker();
    for (;;) {
      size_t first, last;
      {
        std::unique_lock<std::mutex> lock(mutex);
        auto has_room = [&] {
          return stopped || next >= count || std::min(next + chunk, count) <= taken + window;
        };
        room_free.wait(lock, has_room);
        if (stopped || next >= count) return;
        first = next;
        last = std::min(next + chunk, count);
        next = last;
      }
      // The slots are this thread's alone until they are marked ready.
      for (size_t index = first; index < last; ++index)
        work(worker, index, slots[index % window].result);
      {
        std::lock_guard<std::mutex> lock(mutex);
        for (size_t index = first; index < last; ++index)
          slots[index % window].ready = true;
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
    // Threads wait for room for a whole chunk: wake them once a chunk.
    bool wake = !go_on || (index + 1) % chunk == 0 || index + 1 == count;
    {
      std::lock_guard<std::mutex> lock(mutex);
      slot.ready = false;
      taken = index + 1;
      if (!go_on) stopped = true;
    }
    if (wake) room_free.notify_all();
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
