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
