// A libFuzzer entry point; FUZZ_CHECK names the target of program_checks.h
// this binary drives. The files a target writes go into a folder of its
// own, the current one only while the target runs (libFuzzer's own paths
// are relative to where it was started), and removed when the process ends.

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "tests/fuzz/program_checks.h"

namespace {

struct Folder {
    Folder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestran-program-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        path = pattern;
    }
    ~Folder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Folder folder;
    const int started = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (started < 0 || chdir(folder.path.c_str()) != 0) abort();
    fuzz_program::FUZZ_CHECK(std::span<const uint8_t>(data, size));
    if (fchdir(started) != 0) abort();
    close(started);
    return 0;
}
