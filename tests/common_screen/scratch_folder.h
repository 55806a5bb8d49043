// A scratch program folder (with "temp") as the working folder of one test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/files.h"

// Gives each derived test an empty folder of its own, named after the process and the test, makes
// it the working folder, and on the way out puts the old one back.
class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        dir_ = std::filesystem::temp_directory_path() /
               ("quam-common-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "temp");
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        platform::CloseAllFiles();
        // Step out before deleting, or the process would be left in a folder that is gone.
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path old_, dir_;
};
