// Every input of the fuzzing corpus, fed to its reader: inputs that once crashed, hung or lost
// data stay fixed. New finds of make fuzz go into tests/fuzz/corpus/<reader>/.

#include <filesystem>

#include <gtest/gtest.h>

#include "fuzz/readers.h"
#include "platform/engine/files.h"

namespace sc::fuzz {
namespace {

namespace fs = std::filesystem;

TEST(FuzzCorpus, EveryInputIsReadSafely) {
    const fs::path root = fs::path(STUNTCAR_TEST_ASSETS).parent_path() / "fuzz" / "corpus";
    int inputs = 0;
    for (const std::string& reader : Readers()) {
        ASSERT_TRUE(fs::is_directory(root / reader)) << reader;
        for (const auto& entry : fs::directory_iterator(root / reader)) {
            SCOPED_TRACE(entry.path().string());
            const std::optional<std::string> data = ReadAllText(entry.path());
            ASSERT_TRUE(data);
            Read(reader, *data);
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0);
}

}  // namespace
}  // namespace sc::fuzz
