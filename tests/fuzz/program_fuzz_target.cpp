// A libFuzzer entry point; FUZZ_CHECK names the target of program_checks.h
// this binary drives. The files a target writes go into a folder of its
// own, made the current one once per process.

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/fuzz/program_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool entered = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestran-program-fuzz-XXXXXX").string();
        return mkdtemp(pattern.data()) && chdir(pattern.c_str()) == 0;
    }();
    if (!entered) abort();
    fuzz_program::FUZZ_CHECK(std::span<const uint8_t>(data, size));
    return 0;
}
