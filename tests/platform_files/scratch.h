// A scratch program folder for platform tests: made fresh, entered as the working folder (and so
// as the program folder), removed afterwards.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/paths.h"

class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "quam-pf-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        std::filesystem::current_path(dir_);
        platform::ResetProgramFolder();
    }
    void TearDown() override {
        std::filesystem::current_path(old_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Writes bytes to a path relative to the folder, making its folders.
    void Put(const std::string& rel, const std::string& bytes) {
        std::filesystem::path p = dir_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    std::string Get(const std::string& rel) {
        std::ifstream in(dir_ / rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Has(const std::string& rel) { return std::filesystem::exists(dir_ / rel); }
    std::string Abs(const std::string& rel) { return (dir_ / rel).string(); }

    std::filesystem::path dir_, old_;
};

// Runs a statement that must throw RunError with the given number.
#define EXPECT_RUN_ERROR(stmt, expected)                                              \
    do {                                                                            \
        try {                                                                       \
            stmt;                                                                   \
            ADD_FAILURE() << #stmt " did not fail";                                 \
        } catch (const platform::RunError& e) {                                     \
            EXPECT_EQ(e.number(), expected) << #stmt << ": " << e.what();             \
        }                                                                           \
    } while (0)
