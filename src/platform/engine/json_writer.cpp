/*
 * Builds JSON by appending to one string, with a stack that holds a flag for each open object or
 * array. Values, keys and opening brackets pass through Separate, which decides on the comma from
 * that stack and from afterKey_. The caller must pair each Begin with its End and follow each key
 * with one value.
 */
#include "platform/engine/json_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace sc {

// After {"a":1 a second Key gets its comma here through String and then sets afterKey_; its value
// clears that flag and adds no comma. At the top level the stack is empty and nothing is written.
void JsonWriter::Separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (firstInContainer_.empty()) return;
    if (!firstInContainer_.back()) out_ += ',';
    firstInContainer_.back() = false;
}

JsonWriter& JsonWriter::Open(char bracket) {
    // Runs before the push, so the comma is decided by the enclosing container and not by the new
    // one.
    Separate();
    out_ += bracket;
    firstInContainer_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::Close(char bracket) {
    if (!firstInContainer_.empty()) firstInContainer_.pop_back();
    out_ += bracket;
    return *this;
}

JsonWriter& JsonWriter::BeginObject() { return Open('{'); }
JsonWriter& JsonWriter::EndObject() { return Close('}'); }
JsonWriter& JsonWriter::BeginArray() { return Open('['); }
JsonWriter& JsonWriter::EndArray() { return Close(']'); }

JsonWriter& JsonWriter::Key(std::string_view key) {
    String(key);
    out_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::Int(int64_t value) {
    Separate();
    char buffer[24];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out_.append(buffer, static_cast<size_t>(end - buffer));
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
    Separate();
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Float(float value) {
    if (!std::isfinite(value)) return Null();
    // Readers parse numbers as doubles: use the float's shortest text when that double comes
    // back to the same float, else the double's own shortest text.
    char buffer[64];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    double shown = 0;
    std::from_chars(buffer, end, shown);
    // Returns before Separate because Double calls it itself; a second call would put a comma
    // between a key and its value.
    if (static_cast<float>(shown) != value) return Double(static_cast<double>(value));
    Separate();
    out_.append(buffer, static_cast<size_t>(end - buffer));
    return *this;
}

JsonWriter& JsonWriter::Double(double value) {
    if (!std::isfinite(value)) return Null();
    Separate();
    char buffer[64];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out_.append(buffer, static_cast<size_t>(end - buffer));
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
    Separate();
    // Names and most texts are plain printable ASCII and need no escaping.
    const bool plain = std::all_of(value.begin(), value.end(), [](char c) {
        // Bytes above 0x7f fail whether char is signed or not: they are either negative or too
        // large.
        return c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
    });
    if (plain) {
        out_ += '"';
        out_ += value;
        out_ += '"';
    } else {
        using nlohmann::json;
        // By default dump throws on bytes that are not UTF-8; with replace it writes U+FFFD in
        // their place.
        out_ += json(value).dump(-1, ' ', false, json::error_handler_t::replace);
    }
    return *this;
}

JsonWriter& JsonWriter::Null() {
    Separate();
    out_ += "null";
    return *this;
}

}  // namespace sc
