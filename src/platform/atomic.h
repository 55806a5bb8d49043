// Replacing a whole file safely: the new contents go to a fresh temporary file in the same folder,
// are flushed to disk and renamed over the target. Until Commit the old file stays as it was; an
// abandoned replacement (Abandon, destruction without Commit, a crash) leaves it untouched.
//
// The new contents can be given in any number of Append steps, or written by the caller into
// TempPath() through its own opens (output, append, records) between the steps.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class AtomicReplace {
public:
    // Creates the empty temporary file beside the target (resolved path). Missing folder -> 76.
    explicit AtomicReplace(std::string_view target);
    ~AtomicReplace();  // abandons unless committed
    AtomicReplace(const AtomicReplace&) = delete;
    AtomicReplace& operator=(const AtomicReplace&) = delete;

    void Append(std::string_view bytes);
    // A replaced file keeps its permissions; a new one gets the usual ones, or these (less the
    // umask) when set.
    bool TargetExisted() const { return existed_; }
    void SetNewFileMode(unsigned mode);
    const std::string& TempPath() const { return temp_; }
    const std::string& TargetPath() const { return target_; }

    // fsync the temporary file, rename it over the target, fsync the folder.
    void Commit();
    void Abandon();  // removes the temporary file
    bool Committed() const { return done_ && committed_; }

private:
    std::string target_;
    std::string temp_;
    bool existed_ = false;
    bool done_ = false;
    bool committed_ = false;
};

}  // namespace platform
