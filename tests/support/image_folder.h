// A folder on a small file system of its own: an image made with mke2fs and mounted through a
// loop device for as long as the ImageFolder lives. Where a fault shows only on a fresh file
// system, or on one of a given kind, the test runs there. Needs root, mke2fs and loop devices;
// where any of them is missing, Unavailable() says why (for a GTEST_SKIP) and nothing is mounted.
#pragma once

#include <string>
#include <vector>

class ImageFolder {
public:
    // `mke2fs` gives the kind ({"-t", "ext4"}), `size` the image's size (mke2fs's notation).
    // Mounted at `at` where given (hiding what that folder holds meanwhile), else in a folder of
    // its own.
    ImageFolder(const std::vector<std::string>& mke2fs, const std::string& size, const std::string& at = {});
    virtual ~ImageFolder();
    ImageFolder(const ImageFolder&) = delete;
    ImageFolder& operator=(const ImageFolder&) = delete;

    const std::string& Path() const { return mounted_; }  // empty when unavailable
    const std::string& Unavailable() const { return unavailable_; }

protected:
    // The file system mounted is not of the kind asked for: unmounted again, and why.
    void Refuse(const std::string& why);

private:
    std::string root_, mounted_, unavailable_;
};

// A folder on a file system that keeps change times in whole seconds, as FAT, exFAT and ext2 with
// small inodes do: a small ext2 image with 128-byte inodes.
class WholeSecondFolder : public ImageFolder {
public:
    WholeSecondFolder();
};
