#pragma once
// A key-value table of the progress record, kept in the order its keys were first added. In
// files and templates it is an object of parallel arrays:
//
//     { "_keyValues": [0, 1], "_keys": [0, 1], "_values": [3, 7] }
//
// Reading rebuilds the table from "_keys" and "_values" only: a key gets the value at its
// position, or the zero value when "_values" is shorter; a key given twice keeps its last value;
// a key that does not read is reported and skipped, and so are arrays of different lengths (the
// keys are still read); an object without both arrays leaves the table as it was. "_keyValues" and the editor's "reorderableList", "reqReferences" and
// "isExpanded" are ignored.

#include <cstddef>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/field_codec.h"
#include "platform/engine/field_reader.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"

namespace sc {

template <class K, class V>
class SerializableDictionary {
public:
    using Entry = std::pair<K, V>;

    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }
    /// The value of key, or null when the table has no such key.
    const V* Find(const K& key) const {
        for (const Entry& entry : entries_)
            if (entry.first == key) return &entry.second;
        return nullptr;
    }
    V* Find(const K& key) {
        return const_cast<V*>(static_cast<const SerializableDictionary&>(*this).Find(key));
    }
    /// The value of key. A missing key is a fault of the data: it is logged and reads as the
    /// zero value.
    const V& Get(const K& key) const {
        if (const V* value = Find(key)) return *value;
        Log::Error("Table has no entry for {0}", key);
        static const V zero{};
        return zero;
    }
    /// The value of key, added as the zero value when missing.
    V& GetOrAdd(const K& key) {
        if (V* value = Find(key)) return *value;
        return entries_.emplace_back(key, V{}).second;
    }
    /// Gives key the value: replaces the value of a present key, or adds the key last.
    void Set(const K& key, V value) { GetOrAdd(key) = std::move(value); }
    void Clear() { entries_.clear(); }
    /// The table of `entries`, whose keys must all differ, in their order.
    static SerializableDictionary FromDistinctEntries(std::vector<Entry> entries) {
        SerializableDictionary table;
        table.entries_ = std::move(entries);
        return table;
    }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    /// The entries in the order their keys were first added.
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    friend bool operator==(const SerializableDictionary&, const SerializableDictionary&) = default;

private:
    std::vector<Entry> entries_;
};

namespace dictionary_detail {

/// Where the arrays of a table's object are, while the table is read.
struct Arrays {
    const nlohmann::json* keys = nullptr;
    const nlohmann::json* values = nullptr;
};

/// The members of a table's object that carry data: "_keys" and "_values".
const std::vector<FieldInfo>& ArrayFields();

}  // namespace dictionary_detail

/// Reads a table from its object of parallel arrays (see the top of this file).
template <class K, class V>
class DictionaryCodec final : public FieldCodec {
public:
    void Read(void* value, const nlohmann::json& json, FieldReader& reader) const override {
        dictionary_detail::Arrays arrays;
        reader.ReadRecord(&arrays, dictionary_detail::ArrayFields(), json, "a table",
                          {"_keyValues", "reorderableList", "reqReferences", "isExpanded"});
        if (!arrays.keys || !arrays.values) return;
        const std::optional<size_t> keyCount = Size(reader, "_keys", *arrays.keys);
        const std::optional<size_t> valueCount = Size(reader, "_values", *arrays.values);
        if (!keyCount || !valueCount) return;
        if (*keyCount != *valueCount) {
            // Values that are made up or dropped change the record: a problem of the file.
            FieldReader::Step step(reader, "_values");
            reader.Error(Format("{0} values for {1} keys", *valueCount, *keyCount));
        }

        // Positions by key, so that a table of many keys reads in n log n, not n squared.
        std::vector<typename SerializableDictionary<K, V>::Entry> entries;
        std::map<K, size_t> positions;
        for (size_t i = 0; i < *keyCount; ++i) {
            K key{};
            if (!ReadElement(reader, "_keys", *arrays.keys, i, key)) continue;
            V element{};
            if (i < *valueCount) ReadElement(reader, "_values", *arrays.values, i, element);
            const auto [at, added] = positions.try_emplace(key, entries.size());
            if (added)
                entries.emplace_back(std::move(key), std::move(element));
            else
                entries[at->second].second = std::move(element);
        }
        *static_cast<SerializableDictionary<K, V>*>(value) =
            SerializableDictionary<K, V>::FromDistinctEntries(std::move(entries));
    }
    void Release(void* value) const override {
        static_cast<SerializableDictionary<K, V>*>(value)->Clear();
    }

private:
    static std::optional<size_t> Size(FieldReader& reader, std::string_view member,
                                      const nlohmann::json& array) {
        FieldReader::Step step(reader, member);
        return reader.ArraySize(array);
    }

    // Reads element i of one of the arrays; false when it was reported as unreadable.
    template <class E>
    static bool ReadElement(FieldReader& reader, std::string_view member,
                            const nlohmann::json& array, size_t i, E& out) {
        FieldReader::Step inMember(reader, member);
        FieldReader::Step atIndex(reader, i);
        const int before = reader.problems();
        CodecOf<E>().Read(&out, reader.Element(array, i), reader);
        return reader.problems() == before;
    }
};

template <class K, class V>
const FieldCodec& CodecFor(FieldTag<SerializableDictionary<K, V>>) {
    static const DictionaryCodec<K, V> codec;
    return codec;
}

}  // namespace sc
