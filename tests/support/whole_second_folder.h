// A folder on a file system that keeps change times in whole seconds, as FAT, exFAT and ext2 with
// small inodes do: a small ext2 image with 128-byte inodes, mounted through a loop device for as
// long as the WholeSecondFolder lives. Needs root, mke2fs and loop devices; where any of them is
// missing, Unavailable() says why (for a GTEST_SKIP) and nothing is mounted.
#pragma once

#include <string>

class WholeSecondFolder {
public:
    WholeSecondFolder();
    ~WholeSecondFolder();
    WholeSecondFolder(const WholeSecondFolder&) = delete;
    WholeSecondFolder& operator=(const WholeSecondFolder&) = delete;

    const std::string& Path() const { return mounted_; }  // empty when unavailable
    const std::string& Unavailable() const { return unavailable_; }

private:
    std::string root_, mounted_, unavailable_;
};
