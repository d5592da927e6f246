// The libFuzzer entry of one reader, named by STUNTCAR_FUZZ_READER at build time.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sc::fuzz::Read(STUNTCAR_FUZZ_READER,
                   std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
