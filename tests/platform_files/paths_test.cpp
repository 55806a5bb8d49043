/*
 * Checks how paths written with backslashes, drive letters and any mix of case are turned into
 * real ones below the scratch folder, which serves as the program folder. Put lays out files,
 * Inifiles/Drives.ini supplies the drive table, and ResolvePath or DriveFolder is asked for the
 * result. Files have to be in place before the question, since the answer depends on which
 * spellings exist.
 */
#include <fstream>

#include "platform/drives.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "scratch.h"

using namespace platform;

class Paths : public ScratchFolder {};

TEST_F(Paths, ResolverMatchesEveryComponentWithoutRegardToCase) {
    Put("Temp/Result", "r");
    Put("Inifiles/Werkfile.ini", "w");
    Put("Dup/a.txt", "1");
    Put("Dup/A.txt", "2");
    Put("Fonts/Lucon.ttf", "f");
    Put("kdrive/QUAM/X.QLG", "q");
    // The table allows a comment line, blanks around the equals sign and letters of either case. A
    // relative folder counts from the program folder, so m:\a ends up in relative/folder/a there,
    // although that folder does not exist.
    Put("Inifiles/Drives.ini", "; drives\r\nk=" + Abs("kdrive") + "\r\nM = relative/folder\r\n");
    std::string prog = ProgramFolder();
    struct Case { const char* in; std::string out; } cases[] = {
        {"temp\\Result", "Temp/Result"},
        {"TEMP/RESULT", "Temp/Result"},
        {"inifiles\\werkfile.INI", "Inifiles/Werkfile.ini"},
        {"temp\\New.txt", "Temp/New.txt"},          // a new file reuses the folder's spelling
        {"Missing\\Sub\\f", "Missing/Sub/f"},       // nothing to match: kept as given
        {"Dup\\a.txt", "Dup/a.txt"},                // the exact spelling wins
        {"Dup\\A.txt", "Dup/A.txt"},
        {"dup\\A.TXT", "Dup/A.txt"},                // otherwise the lowest in byte order
        {"Temp\\..\\inifiles\\Werkfile.ini", "Temp/../Inifiles/Werkfile.ini"},
        {"temp\\\\result\\", "Temp/Result"},
        {"K:\\quam\\x.qlg", Abs("kdrive") + "/QUAM/X.QLG"},
        {"k:", Abs("kdrive")},
        {"m:\\a", prog + "/relative/folder/a"},
        {"Q:\\x", "Q:/x"},                          // unknown drive: fails later with 76
        {"\\Fonts\\lucon.ttf", prog + "/Fonts/Lucon.ttf"},
    };
    for (const auto& c : cases) EXPECT_EQ(ResolvePath(c.in), c.out) << c.in;
}

TEST_F(Paths, WritingThroughAnotherSpellingReusesTheExistingFile) {
    Put("Temp/Out.txt", "old");
    OpenFile(1, "TEMP\\OUT.TXT", FileMode::Output);
    PrintTextLine(1, "new");
    CloseFile(1);
    EXPECT_EQ(Get("Temp/Out.txt"), "new\r\n");
    EXPECT_FALSE(Has("TEMP"));
    // Handle 1 has to be closed by now, or the error would be 55 for a handle in use.
    EXPECT_RUN_ERROR(OpenFile(1, "Q:\\x.txt", FileMode::Output), 76);
}

// A single dot is fine, but two in a row are refused anywhere, as in "a..b". The last row holds a
// tab character.
TEST(PathNames, UnsafeNamesAreRefused) {
    struct Case { const char* name; bool ok; } cases[] = {
        {"PACC26", true}, {"Mijn contest 2026", true}, {"a.b", true}, {"", false},
        {"..", false}, {"a..b", false}, {"a/b", false}, {"a\\b", false}, {"C:x", false},
        {"a*", false}, {"a?", false}, {"\"a", false}, {"<a>", false}, {"a|b", false},
        {"tab\there", false},
    };
    for (auto c : cases) EXPECT_EQ(IsSafePathName(c.name), c.ok) << c.name;
}

TEST_F(Paths, RecordedPathsAreRelativeToTheProgramFolder) {
    Put("Temp/Result", "r");
    EXPECT_EQ(RelativeToProgramFolder(ResolvePath("temp\\result")), "Temp/Result");
    // Temp/x is never created, so the ".." has to cancel it without such a folder being there.
    EXPECT_EQ(RelativeToProgramFolder(Abs("Temp/x/../Result")), "Temp/Result");
    EXPECT_EQ(RelativeToProgramFolder("/etc/hosts"), "/etc/hosts");
}

// D and F are taken by the table, F even though its folder is missing, which leaves E and G. CARD
// gets E although STICK is listed first. The \040 in the mounts text is the octal escape for a
// blank.
TEST_F(Paths, RemovableMediaGetTheFreeLettersAfterTheTable) {
    Put("Inifiles/Drives.ini", "D=" + Abs("d") + "\nF=" + Abs("missing") + "\n");
    Put("d/x", "");
    Put("mounts", "/dev/sdb1 /media/user/STICK\\040A vfat rw 0 0\n"
                  "/dev/sda1 / ext4 rw 0 0\n"
                  "/dev/sdc1 /media/user/CARD vfat rw 0 0\n");
    SetMountsFileForTesting(Abs("mounts"));
    EXPECT_EQ(DriveFolder('e').value_or(""), "/media/user/CARD");
    EXPECT_EQ(DriveFolder('G').value_or(""), "/media/user/STICK A");
    EXPECT_EQ(DriveFolder('d').value_or(""), Abs("d"));
    // Only drives whose folder is there answer the probe.
    auto drives = ProbeDrives();
    // F drops out because its folder was never made. The size is asserted because the next line
    // reads the first entry.
    ASSERT_EQ(drives.size(), 1u);
    EXPECT_EQ(drives[0].letter, 'D');
    SetMountsFileForTesting("");
}
