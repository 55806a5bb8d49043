// A scratch program folder per test: the working folder is the program folder of the suite.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/quam-files-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        for (const char* f : {"Inifiles", "Dataquam", "temp", "MPL"}) std::filesystem::create_directory(f);
    }
    void TearDown() override {
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    static void Put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

    std::filesystem::path dir_, old_;
};

// The classic number of a run-time error thrown by f, or 0 when none is.
template <class F>
int ErrorOf(F&& f) {
    try {
        f();
    } catch (const platform::RunError& e) {
        return e.number();
    }
    return 0;
}
