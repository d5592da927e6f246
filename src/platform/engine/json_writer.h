#pragma once
// Compact JSON text written value by value, in the order of the calls, for files the game
// writes itself (the save record):
//
//     JsonWriter w;
//     w.BeginObject().Key("cash").Int(100).Key("volume").Float(0.8f).EndObject();
//     w.text()  ->  {"cash":100,"volume":0.8}
//
// Commas are placed by the writer. Strings are escaped, and bytes that are not UTF-8 are
// replaced, so any text the player typed yields valid JSON.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sc {

class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    /// The name of the next member of the open object.
    JsonWriter& Key(std::string_view key);

    JsonWriter& Int(int64_t value);
    JsonWriter& Bool(bool value);
    /// The shortest text that reads back as the same float ("0.8"); null when not finite.
    JsonWriter& Float(float value);
    /// The shortest text that reads back as the same double; null when not finite.
    JsonWriter& Double(double value);
    JsonWriter& String(std::string_view value);
    JsonWriter& Null();

    /// The text written so far.
    const std::string& text() const { return out_; }

private:
    // Writes the comma a value or key needs in front of it.
    void Separate();
    JsonWriter& Open(char bracket);
    JsonWriter& Close(char bracket);

    std::string out_;
    std::vector<bool> firstInContainer_;  // one per open object or array
    bool afterKey_ = false;
};

}  // namespace sc
