// libFuzzer entry point for the place index reader.

#include "tests/fuzz/place_index_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_places::PlaceIndex(std::span<const uint8_t>(data, size));
    return 0;
}
