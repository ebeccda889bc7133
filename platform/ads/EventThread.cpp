/*
 * Runs posted tasks one at a time on a thread of its own, each once its delay is over. post() and
 * stop() change the shared state under the mutex and wake run(), which signals idle_ for
 * waitIdle(). After stop(), pending tasks are dropped and new ones ignored.
 */
#include "platform/ads/EventThread.h"

namespace platform::ads {

EventThread::EventThread() : thread_([this] { run(); }) {}

EventThread::~EventThread() { stop(); }

void EventThread::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    tasks_.clear();
  }
  wake_.notify_all();
  idle_.notify_all();
  // A task already running is finished first.
  if (thread_.joinable()) thread_.join();
}

void EventThread::post(double delaySeconds, std::function<void()> task) {
  const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(delaySeconds > 0.0 ? delaySeconds : 0.0));
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    tasks_.emplace(due, std::move(task));
  }
  wake_.notify_all();
}

void EventThread::waitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return stopping_ || (tasks_.empty() && !running_); });
}

void EventThread::run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (tasks_.empty()) {
      idle_.notify_all();
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      continue;
    }
    auto first = tasks_.begin();
    if (first->first > Clock::now()) {
      // A copy: the wait gives up the lock, and stop() may free the task (and its time) meanwhile.
      const Clock::time_point due = first->first;
      wake_.wait_until(lock, due);
      // Looks again from the start, as an earlier task may have been posted meanwhile.
      continue;
    }
    std::function<void()> task = std::move(first->second);
    tasks_.erase(first);
    running_ = true;
    // Unlocked, so the task can itself call post(); running_ keeps waitIdle() waiting meanwhile.
    lock.unlock();
    task();
    lock.lock();
    running_ = false;
  }
  idle_.notify_all();
}

}  // namespace platform::ads
