/*
 * Checks how failures become classic error numbers by three routes: from an errno alone, from an
 * errno together with the path it concerns, and from a caught exception. Each table pairs an input
 * with its expected number, and the failure message names the case.
 */
#include <cerrno>
#include <functional>
#include <new>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "platform/errors.h"

TEST(ErrorMapping, SystemErrorsGiveClassicNumbers) {
    struct Case { int e; int number; } cases[] = {
        {ENOENT, 53}, {ENOTDIR, 76}, {EEXIST, 75}, {EACCES, 75}, {ENOSPC, 61}, {ENOMEDIUM, 71},
    };
    for (auto c : cases) EXPECT_EQ(platform::ClassicNumberForErrno(c.e), c.number) << c.e;
}

TEST(ErrorMapping, RunErrorCarriesItsNumber) {
    try {
        throw platform::RunError(platform::err::FileNotFound);
    } catch (const platform::RunError& e) {
        EXPECT_EQ(e.number(), 53);
    }
}

TEST(ErrorMapping, AMissingFileInAMissingFolderIsPathNotFound) {
    // Only ENOENT depends on the folder: 53 when it exists, 76 when it does not. EACCES stays 75
    // even though its folder is missing too.
    struct Case { const char* path; int e; int number; } cases[] = {
        {"/tmp/no-such-file-quam", ENOENT, 53},      // the folder is there: the file is missing
        {"/no-such-folder-quam/x.ini", ENOENT, 76},
        {"no-such-folder-quam/x.ini", ENOENT, 76},
        {"x.ini", ENOENT, 53},                      // the working folder is there
        {"/no-such-folder-quam/x.ini", EACCES, 75},
        {"/x", ENOSPC, 61},
        {"/x", EXDEV, 74},
    };
    for (auto c : cases) EXPECT_EQ(platform::ClassicNumberForPath(c.e, c.path), c.number) << c.path;
    EXPECT_EQ(platform::ErrorName(53), "File not found");
}

// Whatever reaches a program's outer catch goes to its report under a classic number.
TEST(ErrorMapping, AnyExceptionGetsAClassicNumber) {
    // overflow_error and system_error derive from runtime_error, yet they give 6 and 75, so the
    // specific types must win over the general 51. The oversized reserve throws length_error,
    // which counts as out of memory, 7.
    struct Case {
        std::function<void()> raise;
        int number;
    } cases[] = {
        {[] { throw platform::RunError(62); }, 62},
        {[] { throw std::bad_alloc(); }, 7},
        {[] { std::vector<char> v; v.reserve(v.max_size() + 1); }, 7},
        {[] { throw std::overflow_error("x"); }, 6},
        {[] { std::vector<int>().at(3); }, 9},
        {[] { throw std::system_error(EACCES, std::generic_category()); }, 75},
        {[] { throw std::runtime_error("x"); }, 51},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        try {
            cases[i].raise();
            // ADD_FAILURE records the failure without throwing, so the remaining cases still run.
            ADD_FAILURE() << "case " << i << " raised nothing";
        } catch (const std::exception& e) {
            EXPECT_EQ(platform::ClassicNumberOf(e), cases[i].number) << "case " << i;
        }
    }
}
