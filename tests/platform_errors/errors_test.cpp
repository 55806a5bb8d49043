#include <cerrno>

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
