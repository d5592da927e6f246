#include "platform/engine/timed_calls.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>
#include <utility>
#include <vector>

#include "platform/engine/due_time.h"

namespace sc {

void TimedCalls::Invoke(ObjectId owner, std::string name, double delay, double now) {
    Add(owner, std::move(name), delay, 0, now);
}

void TimedCalls::InvokeRepeating(ObjectId owner, std::string name, double delay, double rate,
                                 double now) {
    if (!(rate > 0)) {
        std::cerr << "TimedCalls: InvokeRepeating of \"" << name << "\" refused: rate " << rate
                  << " is not above 0\n";
        return;
    }
    Add(owner, std::move(name), delay, rate, now);
}

void TimedCalls::Add(ObjectId owner, std::string name, double delay, double rate, double now) {
    if (std::isnan(delay)) {
        // A NaN due time would never come and would spoil the ordering.
        std::cerr << "TimedCalls: delay of \"" << name << "\" is not a number, taken as 0\n";
        delay = 0;
    }
    entries_.emplace(nextOrder_++, Entry{owner, std::move(name), now + delay, rate});
}

void TimedCalls::Cancel(ObjectId owner) {
    std::erase_if(entries_, [&](const auto& entry) { return entry.second.owner == owner; });
}

void TimedCalls::Cancel(ObjectId owner, const std::string& name) {
    std::erase_if(entries_, [&](const auto& entry) {
        return entry.second.owner == owner && entry.second.name == name;
    });
}

bool TimedCalls::IsInvoking(ObjectId owner, const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& entry) {
        return entry.second.owner == owner && entry.second.name == name;
    });
}

bool TimedCalls::IsInvoking(ObjectId owner) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& entry) { return entry.second.owner == owner; });
}

void TimedCalls::RunDue(double now, const Call& call) {
    // The due list is fixed before the first call: what the calls register or reschedule waits
    // for the next frame, and what they cancel is looked up and skipped.
    std::vector<std::pair<double, uint64_t>> due;
    for (const auto& [order, entry] : entries_) {
        if (IsDue(now, entry.due)) due.emplace_back(entry.due, order);
    }
    std::sort(due.begin(), due.end());
    for (const auto& item : due) {
        auto it = entries_.find(item.second);
        if (it == entries_.end()) continue;
        const ObjectId owner = it->second.owner;
        const std::string name = it->second.name;
        // Rescheduled or removed before the call, so the call sees and may change the new state.
        if (it->second.rate > 0) {
            it->second.due += it->second.rate;
        } else {
            entries_.erase(it);
        }
        try {
            call(owner, name);
        } catch (const std::exception& e) {
            std::cerr << "TimedCalls: exception in \"" << name << "\": " << e.what() << '\n';
        } catch (...) {
            std::cerr << "TimedCalls: exception in \"" << name << "\": unknown\n";
        }
    }
}

void TimedCalls::Clear() { entries_.clear(); }

}  // namespace sc
