#include "platform/engine/field_reader.h"

#include <gtest/gtest.h>

#include "platform/engine/fields.h"
#include "platform/engine/log.h"
#include "platform/engine/template.h"

namespace sc {
namespace {

struct Lights {
    std::vector<bool> on;
    int count = 0;
    static void Describe(Fields<Lights>& f) { f.add("on", &Lights::on).add("count", &Lights::count); }
};

// Reads the JSON text as a Lights record; the problems reported go to `problems`.
Lights Read(const char* text, int* problems) {
    Log::Capture quiet;
    std::unique_ptr<Template> source = Template::Parse("lights.json", text);
    Fields<Lights> f;
    Lights::Describe(f);
    Lights lights;
    FieldReader reader(*source);
    reader.ReadRecord(&lights, f.fields(), source->root(), "Lights");
    *problems = reader.problems();
    return lights;
}

TEST(FieldReaderTest, ListsOfFlagsAndTheCountOfProblems) {
    int problems = -1;
    Lights good = Read(R"({"on": [true, false, true], "count": 2})", &problems);
    EXPECT_EQ(good.on, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(problems, 0);

    // Each problem counts, also a second one at a place already reported.
    Lights bad = Read(R"({"on": [true, 1], "count": "two", "extra": 0})", &problems);
    EXPECT_EQ(bad.on, (std::vector<bool>{true, false}));
    EXPECT_EQ(bad.count, 0);
    EXPECT_EQ(problems, 3);
}

}  // namespace
}  // namespace sc
