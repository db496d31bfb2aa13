// SPDX-License-Identifier: BSL-1.0
// A long check's threads, with a line of progress every 20 seconds, so that a
// person watching the suite, and CI's log, can see that it is alive.

#ifndef STDLIB_TESTS_PROGRESS_H
#define STDLIB_TESTS_PROGRESS_H

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace Progress {

// As many workers as the process may run on at once: on Linux the CPUs of its
// affinity mask (a run pinned with taskset gets no more threads than cores).
inline unsigned workers()
{
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
#endif
    const unsigned cpus = std::thread::hardware_concurrency();
    return cpus > 0 ? cpus : 1;
}

// Runs work on `workers` threads until each returns; meanwhile prints
// "<what>: <begun> of <total> blocks begun, <seconds> s" every 20 seconds, where
// begun counts the blocks the workers have taken.
template <class Work>
void run(unsigned workers, const char *what, const std::atomic<std::uint64_t> &begun,
         std::uint64_t total, Work work)
{
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < workers; ++i)
        threads.emplace_back(work);
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread reporter([&] {
        const auto start = std::chrono::steady_clock::now();
        std::unique_lock<std::mutex> lock(mutex);
        while (!done.wait_for(lock, std::chrono::seconds(20), [&] { return finished; })) {
            const std::uint64_t taken = begun.load();
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                                     std::chrono::steady_clock::now() - start)
                                     .count();
            std::printf("%s: %llu of %llu blocks begun, %lld s\n", what,
                        static_cast<unsigned long long>(taken < total ? taken : total),
                        static_cast<unsigned long long>(total), static_cast<long long>(seconds));
            std::fflush(stdout);
        }
    });
    for (std::thread &t : threads)
        t.join();
    {
        const std::lock_guard<std::mutex> lock(mutex);
        finished = true;
    }
    done.notify_one();
    reporter.join();
}

} // namespace Progress

#endif
