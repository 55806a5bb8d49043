// A scratch program folder (with temp, Inifiles and Dataquam) as the working folder of a test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/paths.h"

// A derived fixture calls this SetUp before its own file work and this TearDown last.
class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart; tests within one process
        // reuse the name, so leftovers go first.
        dir_ = std::filesystem::path(::testing::TempDir()) / ("entry-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        for (const char* sub : {"temp", "Inifiles", "Dataquam"}) std::filesystem::create_directories(dir_ / sub);
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        platform::ResetProgramFolder();
    }
    void TearDown() override {
        // Leaves the folder before it is deleted.
        std::filesystem::current_path(old_);
        platform::ResetProgramFolder();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_, old_;
};
