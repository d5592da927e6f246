/*
 * Builds small documents with the writer and compares its text directly, or parses it back with
 * nlohmann::json as an independent reader. Calls chain because each one returns the writer, and
 * the writer places commas and colons itself. The later tests cover exact number text and strings
 * with awkward bytes.
 */
#include "platform/engine/json_writer.h"

#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace sc {
namespace {

TEST(JsonWriterTest, WritesCompactTextWithCommasWhereTheyBelong) {
    JsonWriter w;
    w.BeginObject();
    w.Key("a").Int(-3).Key("b").Bool(true).Key("list").BeginArray();
    w.Int(1).BeginObject().EndObject().BeginArray().EndArray().String("x");
    w.EndArray().Key("none").Null();
    w.EndObject();
    EXPECT_EQ(w.text(), R"({"a":-3,"b":true,"list":[1,{},[],"x"],"none":null})");
}

TEST(JsonWriterTest, NumbersReadBackExactly) {
    // 16777217 has no float of its own, so the literal is already rounded to 16777216 before it is
    // written.
    const float floats[] = {0.8f, 0.1f, 1.0f / 3.0f, 1e-30f, 3.4e38f, -0.0f, 16777217.0f};
    for (float f : floats) {
        JsonWriter w;
        w.Float(f);
        SCOPED_TRACE(w.text());
        EXPECT_EQ(static_cast<float>(nlohmann::json::parse(w.text()).get<double>()), f);
    }
    JsonWriter shortest;
    // Float must print by float precision: 0.8f widened to double would read 0.800000011920929.
    shortest.BeginArray().Float(0.8f).Double(0.1).Int(std::numeric_limits<int64_t>::min()).EndArray();
    EXPECT_EQ(shortest.text(), "[0.8,0.1,-9223372036854775808]");

    JsonWriter notFinite;
    notFinite.BeginArray().Float(std::numeric_limits<float>::infinity()).Double(std::nan("")).EndArray();
    EXPECT_EQ(notFinite.text(), "[null,null]");
}

TEST(JsonWriterTest, AnyStringGivesValidJson) {
    const std::string typed = std::string("Ada \"the\" \\ \n\t") + '\x01' + "\xff\xfe" + "é";
    JsonWriter w;
    w.BeginObject().Key(typed).String(typed).EndObject();
    const nlohmann::json read = nlohmann::json::parse(w.text());
    ASSERT_EQ(read.size(), 1u);
    // The first 15 bytes of typed run through '\x01', just before the two invalid bytes.
    const std::string back = read.begin().value().get<std::string>();
    // Escapes come back as they were; each byte that is not UTF-8 becomes U+FFFD.
    EXPECT_EQ(back, typed.substr(0, 15) + "\xEF\xBF\xBD\xEF\xBF\xBD" + "é");
    EXPECT_EQ(back, read.begin().key());
}

}  // namespace
}  // namespace sc
