#pragma once

#include "unification/batch_merge.h"

#include <atomic>
#include <cstdint>
#include <functional>

// A merge's progress as the window watches it from its own thread while another thread runs the
// merge: how far the copy or the statements are, and the window's wish that the copy stop. A run
// of several groups also tells which group runs, and heeds the wish between two groups.
class WatchedProgress : public BatchProgress {
public:
    // Told of each block copied, on the merge's thread, before anything else.
    using CopyWatcher = std::function<void(std::uint64_t done, std::uint64_t total)>;
    explicit WatchedProgress(CopyWatcher watcher = {}) : watcher_(std::move(watcher)) {}

    // On the merge's thread. Throws EAbort once the window has asked the copy to stop.
    void Copied(std::uint64_t done, std::uint64_t total) override;
    void Step(int step, int total) override;
    void Group(int group, int total) override;
    bool StopBetweenGroups() override { return (state_ & stopAsked) != 0; }

    // On the window's thread. Asks the copy to stop; false when the statements have begun, and
    // then nothing stops the run.
    bool AskToStop();

    struct Seen {
        int copiedShare; // of CopyShares
        int step, steps; // the statement running, from 1, of how many; 0 of 0 before the first
        bool stopAsked;
        bool begun;        // the statements have begun
        int group, groups; // the group running, from 1, of how many; 0 of 0 outside a run of groups
    };
    static constexpr int CopyShares = 1000;
    Seen Now() const;

private:
    CopyWatcher watcher_;
    static constexpr unsigned stopAsked = 1, begun = 2;
    std::atomic<unsigned> state_{0};
    std::atomic<int> copiedShare_{0};
    // The statement running and how many, in one word: the window never sees a step of one
    // group's count with another's, nor the count before its step.
    std::atomic<std::uint64_t> steps_{0};
    std::atomic<int> group_{0}, groups_{0};
};
