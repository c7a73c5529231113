// A libFuzzer entry point; FUZZ_READER names the reader of fuzz_readers.h
// this binary drives.

#include "tests/fuzz/fuzz_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::FUZZ_READER(std::span<const uint8_t>(data, size));
    return 0;
}
