#include <sys/stat.h>

#include "platform/fileops.h"
#include "platform/listing.h"
#include "scratch.h"

using namespace platform;

class FileOps : public ScratchFolder {};

TEST_F(FileOps, OperationsAndTheirClassicErrors) {
    Put("Files/a.txt", "abc");
    EXPECT_TRUE(FileExists("FILES\\A.TXT"));
    EXPECT_FALSE(FileExists("files"));
    EXPECT_TRUE(FolderExists("files"));
    EXPECT_EQ(FileLength("files\\a.txt"), 3);

    EXPECT_RUN_ERROR(DeleteFile("files\\none.txt"), 53);
    EXPECT_RUN_ERROR(DeleteFile("nofolder\\none.txt"), 76);
    EXPECT_RUN_ERROR(DeleteFile("files"), 75);
    EXPECT_RUN_ERROR(MakeFolder("FILES"), 75);
    EXPECT_RUN_ERROR(MakeFolder("no\\such"), 76);
    MakeFolder("Temp");
    EXPECT_TRUE(FolderExists("temp"));

    ::chmod(Abs("Files/a.txt").c_str(), 0755);  // a program copied in stays runnable
    CopyFile("files\\a.txt", "TEMP\\b.txt");
    EXPECT_EQ(Get("Temp/b.txt"), "abc");
    struct stat st {};
    ::stat(Abs("Temp/b.txt").c_str(), &st);
    EXPECT_TRUE(st.st_mode & S_IXUSR);
    EXPECT_RUN_ERROR(CopyFile("files\\none", "temp\\c.txt"), 53);
    EXPECT_RUN_ERROR(CopyFile("files\\a.txt", "none\\c.txt"), 76);
    EXPECT_RUN_ERROR(RenameFile("files\\a.txt", "temp\\B.TXT"), 58);
    EXPECT_RUN_ERROR(RenameFile("files\\none", "temp\\x"), 53);
    RenameFile("files\\a.txt", "temp\\c.txt");
    EXPECT_EQ(Get("Temp/c.txt"), "abc");
    EXPECT_FALSE(Has("Files/a.txt"));
    DeleteFile("TEMP\\C.TXT");
    EXPECT_FALSE(Has("Temp/c.txt"));
    EXPECT_RUN_ERROR(ReadWholeFile("temp\\c.txt"), 53);
}

TEST_F(FileOps, PatternsAndDeletingByPattern) {
    struct Case { const char* name; const char* pattern; bool match; } cases[] = {
        {"PACC.INF", "*.inf", true}, {"pacc.qlg", "*.INF", false}, {"QUAMBEG", "quam????", false},
        {"QUAMSTRT", "quam????", true}, {"noext", "*.*", true}, {"a.b.c", "*.c", true},
        {"abc", "a*c*", true}, {"abd", "a*c", false},
    };
    for (auto c : cases) EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
    Put("D/x.tmp", "");
    Put("D/Y.TMP", "");
    Put("D/keep.txt", "");
    EXPECT_EQ(DeleteMatching("d", "*.tmp"), 2);
    EXPECT_TRUE(Has("D/keep.txt"));
    EXPECT_RUN_ERROR(DeleteMatching("none", "*"), 76);
}

TEST_F(FileOps, ListingsSortedWithoutCaseAndHiddenSkipped) {
    Put("L/beta.INF", "12345");
    Put("L/Alpha.inf", "1");
    Put("L/.hidden", "");
    Put("L/gamma.qlg", "");
    Put("L/Sub/x", "");
    auto all = ListFolder("l");
    std::vector<std::string> names;
    for (auto& e : all) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha.inf", "beta.INF", "gamma.qlg", "Sub"}));
    EXPECT_EQ(all[1].size, 5);
    EXPECT_TRUE(all[3].isFolder);
    EXPECT_GE(all[0].modified.year, 2020);
    EXPECT_EQ(ListFolder("L", "*.INF").size(), 2u);
    EXPECT_RUN_ERROR(ListFolder("nothere"), 76);
}
