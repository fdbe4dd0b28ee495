#include "wizard/watched_progress.h"

#include "base/exception.h"

#include <algorithm>

namespace {

std::uint64_t PackedSteps(int step, int total) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(step)) << 32 |
           static_cast<std::uint32_t>(total);
}

} // namespace

void WatchedProgress::Copied(std::uint64_t done, std::uint64_t total) {
    if (watcher_) {
        watcher_(done, total);
    }
    if (state_ & stopAsked) {
        throw EAbort();
    }
    copiedShare_ = total == 0 ? 0 : static_cast<int>(std::min(done, total) * CopyShares / total);
}

void WatchedProgress::Step(int step, int total) {
    steps_ = PackedSteps(step, total);
    state_ |= begun;
}

void WatchedProgress::Group(int group, int total) {
    groups_ = total;
    group_ = group;
    // Its steps are not known until its first.
    steps_ = PackedSteps(0, 0);
}

bool WatchedProgress::AskToStop() {
    // A wish that comes after the copy's last block is granted here but seen by no one: the
    // statements begin, and the window shows it refused as it sees both.
    return !(state_.fetch_or(stopAsked) & begun);
}

WatchedProgress::Seen WatchedProgress::Now() const {
    const unsigned state = state_;
    const std::uint64_t steps = steps_;
    return {copiedShare_,
            static_cast<int>(steps >> 32),
            static_cast<int>(steps & 0xFFFFFFFFu),
            (state & stopAsked) != 0,
            (state & begun) != 0,
            group_,
            groups_};
}
