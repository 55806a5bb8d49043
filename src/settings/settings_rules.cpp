/*
 * Turns typed or computed values into the text that is stored or shown, and holds the font list.
 * The screens do the rest: DataFolderDialog stores the folder, FontChoiceScreen looks up the typed
 * number and SettingsErrorScreen prints the error texts.
 */
#include "settings/settings_rules.h"

#include "common/settings_files.h"

namespace settings {

std::string SizeLineFor(double fontSize) {
    return common::FontSizeText(fontSize);
}

std::string DataFolderFromTyped(std::string_view typed) {
    std::string folder(typed);
    // Removes a single separator, so "Log/" becomes "Log"; the empty test has to follow, as "/"
    // alone is empty by then.
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    if (folder.empty()) folder = "Dataquam";
    return folder;
}

// The order is part of the screen: typed number n takes entry n - 1, so moving a row changes what
// a number selects. A row more or less needs kFontCount changed too.
const std::array<FontEntry, kFontCount> kFontTable = {{
    {"Lucon.ttf", "Standaard letter"},
    {"Courbd.TTF", "Schreef letter1"},
    {"DejaM.ttf", "Schreef letter2"},
    {"Consola.ttf", "Schreefloze letter3"},
    {"LiberationMR.ttf", "Strakke letter4"},
    {"Consolab.ttf", "Stevige letter1 bold"},
    {"LiberationMB.ttf", "Strakke letter2 bold"},
    {"Courbi.ttf", "Schreef letter1 schuin"},
    {"DejaMO.ttf", "Schreefloze letter2 schuin"},
    {"Consolai.ttf", "Schreefloze letter3 schuin"},
    {"LiberationMI.ttf", "Strakke letter4 schuin"},
    {"Consolaz.ttf", "Schuine letter1 bold"},
    {"LiberationMBI.ttf", "Schuine letter2 bold"},
}};

// Letters are parted by one blank, with none in front of the first; 21 signs and 5 blanks give 26
// characters.
std::string MorseOfOwnCall() {
    const std::string_view letters[] = {"--.-", "...--", "-", ".-.", ".-..", "-..-"};  // Q3TRLX
    std::string out;
    for (std::string_view l : letters) {
        if (!out.empty()) out += ' ';
        for (char c : l) out += c == '.' ? '\xFA' : '-';
    }
    return out;
}

ErrorTexts ErrorTextsFor(int number, std::string_view program) {
    switch (number) {
        case 55: return {"Programma soms 2x gestart?", ""};
        case 53:
            return {"Bestand " + std::string(program) + " niet gevonden",
                    "Controleer eerst de virus scanner of beveiligng"};
        case 7: return {"Teveel QSO's aanwezig?", ""};
        case 63: return {"Onbekend record nummer", ""};
        case 76: return {"Pad niet gevonden", ""};
        default: return {"Onbekende fout", ""};
    }
}

}  // namespace settings
