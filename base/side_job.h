#pragma once

// A job on a thread of its own, beside the thread that started it.
#include <exception>
#include <functional>
#include <thread>
#include <utility>

class SideJob {
public:
    explicit SideJob(std::function<void()> job)
        : thread_([this, job = std::move(job)] {
              try {
                  job();
              } catch (...) {
                  // Thrown again by Join, on the thread that waits for the job.
                  failure_ = std::current_exception();
              }
          }) {}
    // A job not joined is waited for; what it threw is dropped, as something else failed first.
    ~SideJob() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    SideJob(const SideJob&) = delete;
    SideJob& operator=(const SideJob&) = delete;

    // Waits for the job; what it threw is thrown here.
    void Join() {
        thread_.join();
        if (failure_) {
            std::rethrow_exception(failure_);
        }
    }

private:
    std::exception_ptr failure_;
    std::thread thread_;
};
