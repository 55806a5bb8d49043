// A test fixture for screen routines driven by scripted input: a scratch program folder (with
// "temp") as the working folder, the virtual clock, a screen of the built-in font and a screen
// context of the chosen program. Script() feeds the input events of the next waits.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/screen_context.h"
#include "platform/clock.h"
#include "platform/font.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "platform/script.h"

class ScriptedScreenTest : public ::testing::Test {
protected:
    explicit ScriptedScreenTest(common::Program program) : ctx_(program) {}

    void SetUp() override {
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("scripted-screen-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "temp");
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        platform::ResetProgramFolder();
        ::setenv("QUAM_CLOCK", "2026-02-14T12:00:00", 1);
        platform::InitClock();
        ctx_.MainFont = platform::BuiltinFont(16);
        platform::SelectFont(ctx_.MainFont);
        platform::InitScreen(platform::FontCellWidth(), platform::FontCellHeight());
        ctx_.CellW = platform::FontCellWidth();
        ctx_.CellH = platform::FontCellHeight();
        ctx_.ClockSecondsFont = ctx_.MainFont;
    }
    void TearDown() override {
        ::unsetenv("QUAM_SCRIPT");
        platform::InitScript();
        std::filesystem::current_path(old_);
        platform::ResetProgramFolder();
        std::filesystem::remove_all(dir_);
    }
    void Script(const std::vector<std::string>& lines) {
        std::string path = (dir_ / "script.txt").string();
        std::ofstream out(path, std::ios::trunc);
        for (const auto& l : lines) out << l << "\n";
        out.close();
        ::setenv("QUAM_SCRIPT", path.c_str(), 1);
        platform::InitScript();
    }

    common::ScreenContext ctx_;
    std::filesystem::path dir_, old_;
};
