// Times one CopyFileBlocks of a given file to a given target and prints the milliseconds.
#include <chrono>
#include <cstdio>

#include "common/block_copy.h"
#include "platform/errors.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: export_copy_bench SOURCE TARGET\n");
        return 1;
    }
    const auto t0 = std::chrono::steady_clock::now();
    try {
        common::CopyFileBlocks(argv[1], argv[2]);
    } catch (const platform::RunError& e) {
        std::fprintf(stderr, "copy failed: error %d\n", e.number());
        return 1;
    }
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%.0f\n", ms);
    return 0;
}
