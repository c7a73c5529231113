#pragma once
// A fresh temporary directory made the current one for the length of a
// test, so that the program's files (maps, index, KESTRAN.CFG) are read and
// written there and nowhere else.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

class ScratchWorkDir {
public:
    explicit ScratchWorkDir(const std::string& name) : previous_(std::filesystem::current_path())
    {
        std::string pattern = (std::filesystem::temp_directory_path() / ("kestran-" + name + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
        dir_ = pattern;
        std::filesystem::current_path(dir_);
    }
    ~ScratchWorkDir()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(dir_, ignored);
    }
    ScratchWorkDir(const ScratchWorkDir&) = delete;
    ScratchWorkDir& operator=(const ScratchWorkDir&) = delete;

private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};
