// No code of the suite may hand a command string to a shell.
#include <filesystem>
#include <fstream>
#include <regex>

#include <gtest/gtest.h>

TEST(NoShell, SourcesStartNoShellAndInterpretNoCommandString) {
    // The class before the names keeps longer identifiers out: "std::system(" matches because a
    // colon precedes the name, while "filesystem(" does not because a letter does. The other
    // alternatives catch a shell named in an argument list.
    const std::regex forbidden(R"((^|[^A-Za-z0-9_])(system|popen)\s*\(|"/bin/sh"|"sh"\s*,\s*"-c")");
    std::vector<std::string> hits;
    size_t files = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(std::string(QUAM_SOURCE_DIR) + "/src")) {
        auto ext = e.path().extension();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".hpp" && ext != ".cc")) continue;
        ++files;
        std::ifstream in(e.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            if (std::regex_search(line, forbidden)) hits.push_back(e.path().string() + ":" + std::to_string(n) + ": " + line);
    }
    // Without this a wrong folder or an empty tree would give no hits and pass.
    EXPECT_GT(files, 0u);
    for (const auto& h : hits) ADD_FAILURE() << h;
}
