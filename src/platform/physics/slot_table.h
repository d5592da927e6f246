#pragma once
// A table of records addressed by small integer slots that stay valid while the record lives.
// Physics-internal.

#include <memory>
#include <vector>

namespace sc {

template <class T>
class SlotTable {
public:
    /// Stores a new record and returns its slot; freed slots are reused.
    int Add() {
        int slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = static_cast<int>(items_.size());
            items_.emplace_back();
        }
        items_[static_cast<size_t>(slot)] = std::make_unique<T>();
        return slot;
    }
    void Remove(int slot) {
        if (!Get(slot)) return;
        items_[static_cast<size_t>(slot)].reset();
        free_.push_back(slot);
    }
    /// The record in `slot`, or null for a free or out-of-range slot.
    T* Get(int slot) const {
        if (slot < 0 || slot >= static_cast<int>(items_.size())) return nullptr;
        return items_[static_cast<size_t>(slot)].get();
    }
    /// One past the highest slot ever used.
    int capacity() const { return static_cast<int>(items_.size()); }
    /// Calls f(slot, record) for every live record, in slot order.
    template <class F>
    void ForEach(F&& f) const {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i]) f(static_cast<int>(i), *items_[i]);
    }

private:
    std::vector<std::unique_ptr<T>> items_;
    std::vector<int> free_;
};

}  // namespace sc
