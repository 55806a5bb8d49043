// The Dutch words for failures of files and disks: what the error screens and the run time's report
// say, and what a write failure box says.
#include <sys/stat.h>
#include <unistd.h>

#include "common/error_texts.h"
#include "common/write_failure.h"
#include "scratch.h"

using namespace common;

namespace {

class FailureTexts : public ScratchFolder {};

}  // namespace

// The classic texts stay; every number files and disks raise has its own; the rest is unknown.
TEST_F(FailureTexts, EveryNumberOfFilesAndDisksHasItsText) {
    const struct {
        int number;
        const char* text;
    } cases[] = {
        {55, "Programma soms 2x gestart?"}, {53, "Bestand niet aanwezig"}, {7, "Teveel QSO's aanwezig?"},
        {63, "Onbekend record nummer"},     {76, "Pad niet gevonden"},     {61, "Schijf vol"},
        {75, "Geen schrijfrechten"},        {71, "Schijf niet bereikbaar"}, {57, "Lees- of schrijffout op de schijf"},
        {62, "Bestand is onvolledig"},      {64, "Ongeldige bestandsnaam"}, {70, "Rechten niet over te nemen"},
        {5, "Onbekende fout"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorExplanation(c.number), c.text) << c.number;
}

// A 75 on a named file says what is wrong with the file itself; the screen names it and its folder.
TEST_F(FailureTexts, An75SaysWhatStandsInTheFilesPlace) {
    Put("Inifiles/Werkfile.ini", "x");
    std::filesystem::create_directory("Inifiles/Fontnr.ini");
    ASSERT_EQ(::mkfifo("Inifiles/Datadir.ini", 0666), 0);
    std::filesystem::create_symlink("Werkfile.ini", "Inifiles/Compsvnr.ini");
    EXPECT_EQ(ErrorExplanation(75, "Inifiles/Werkfile.ini"), "Geen schrijfrechten");
    // A plain file with a second name: the operator is told so, to remove the other name.
    Put("outside", "x");
    ASSERT_EQ(::link("outside", "Inifiles/Links.ini"), 0);
    EXPECT_EQ(ErrorExplanation(75, "Inifiles/Links.ini"), "Tweede naam (harde koppeling)");
    for (const char* special : {"Inifiles/Fontnr.ini", "Inifiles/Datadir.ini", "Inifiles/Compsvnr.ini"})
        EXPECT_EQ(ErrorExplanation(75, special), "Geen gewoon bestand") << special;
    const WriteFailure f = DescribeFailure(75, "Inifiles/Datadir.ini");
    EXPECT_EQ(f.cause, "Geen gewoon bestand");
    EXPECT_EQ(f.file, "Bestand: Datadir.ini");
    EXPECT_EQ(f.folder, "Map: Inifiles");
    // A write that was refused stays a refused write, whatever stands there.
    EXPECT_EQ(DescribeWriteFailure(platform::FileError(75, "Inifiles/Datadir.ini"), "").cause, "Geen schrijfrechten");
    EXPECT_EQ(DescribeWriteFailure(platform::FileError(75, "Inifiles/Werkfile.ini"), "").cause, "Geen schrijfrechten");
    // But a store refused for a second name of the log says so, so the operator can remove it.
    EXPECT_EQ(DescribeWriteFailure(platform::FileError(75, "Inifiles/Links.ini"), "").cause,
              "Tweede naam (harde koppeling)");
    // Without a file: the cause alone.
    EXPECT_EQ(DescribeFailure(61, "").cause, "Schijf vol");
    EXPECT_EQ(DescribeFailure(61, "").file, "");
    EXPECT_EQ(UnreadableFileText(75, "Inifiles/Fontnr.ini"), "Fontnr.ini niet te lezen: Geen gewoon bestand.");
}
