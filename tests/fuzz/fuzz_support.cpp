/*
 * Changes into one scratch folder per process, so PutFile's relative paths land there only after
 * EnterProgramFolder has run.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/paths.h"

namespace fuzz {

namespace {

std::string& Folder() {
    static std::string folder;
    return folder;
}

void RemoveFolder() {
    // With an error_code a failed removal does not throw, which in an exit handler would
    // terminate.
    std::error_code ignored;
    if (!Folder().empty()) std::filesystem::remove_all(Folder(), ignored);
}

}  // namespace

void EnterProgramFolder() {
    if (!Folder().empty()) return;
    char tmpl[] = "/tmp/quam-fuzz-XXXXXX";
    if (!::mkdtemp(tmpl)) std::abort();
    Folder() = tmpl;
    std::filesystem::current_path(Folder());
    for (const char* f : {"Inifiles", "Dataquam", "temp", "MPL"}) std::filesystem::create_directory(f);
    platform::ResetProgramFolder();
    // Registered after Folder() built its static string, so at exit this runs before that string
    // is destroyed.
    std::atexit(RemoveFolder);
}

void PutFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzz
