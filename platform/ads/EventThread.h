#pragma once
// The primary network stand-in's own thread: tasks run there in due order,
// each after its delay, one at a time. Destroying it stops and joins the
// thread; tasks not yet due are dropped.
#include <condition_variable>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace platform::ads {

class EventThread {
 public:
  EventThread();
  EventThread(const EventThread&) = delete;
  EventThread& operator=(const EventThread&) = delete;
  ~EventThread();

  // Runs the task on the thread once delaySeconds of real time have passed;
  // tasks with the same due time run in the order they were posted.
  void post(double delaySeconds, std::function<void()> task);
  // Blocks until no task is waiting or running. Tasks posted by tasks count too.
  void waitIdle();
  void stop();

 private:
  using Clock = std::chrono::steady_clock;
  void run();

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::multimap<Clock::time_point, std::function<void()>> tasks_;
  bool running_ = false;  // a task is running now
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace platform::ads
