#pragma once
// Timed calls of a component's operations by registered name: the engine's Invoke,
// InvokeRepeating and CancelInvoke. The engine resolves a name to the operation when it is due.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/engine/object.h"

namespace sc {

/// The pending timed calls of every component, run once per frame on scaled game time.
class TimedCalls {
public:
    /// The engine's way to call operation `name` of `owner`.
    using Call = std::function<void(ObjectId owner, const std::string& name)>;

    /// Calls `name` of `owner` once, `delay` seconds of game time after `now`.
    void Invoke(ObjectId owner, std::string name, double delay, double now);
    /// Calls `name` of `owner` `delay` seconds after `now`, then every `rate` seconds (> 0).
    void InvokeRepeating(ObjectId owner, std::string name, double delay, double rate, double now);
    /// Cancels every pending call of `owner`.
    void Cancel(ObjectId owner);
    /// Cancels the pending calls of `name` of `owner`.
    void Cancel(ObjectId owner, const std::string& name);
    /// True while a call of `name` of `owner` is pending.
    bool IsInvoking(ObjectId owner, const std::string& name) const;
    /// True while any call of `owner` is pending.
    bool IsInvoking(ObjectId owner) const;

    /// Once per frame with game time `now` (seconds): makes the calls due by then, in due-time
    /// order, ties in order of registration, each entry at most once; a repeating one is due
    /// again `rate` after its due time. Calls registered meanwhile wait for the next frame.
    void RunDue(double now, const Call& call);
    /// Cancels every pending call.
    void Clear();

private:
    struct Entry {
        ObjectId owner;
        std::string name;
        double due = 0;   // seconds of game time
        double rate = 0;  // seconds between calls; 0 calls once
    };

    void Add(ObjectId owner, std::string name, double delay, double rate, double now);

    std::map<uint64_t, Entry> entries_;  // by registration order
    uint64_t nextOrder_ = 0;
};

}  // namespace sc
