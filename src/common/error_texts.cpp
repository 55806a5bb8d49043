#include "common/error_texts.h"

namespace common {

std::string ErrorExplanation(int number) {
    switch (number) {
        case 55: return "Programma soms 2x gestart?";
        case 53: return "Bestand niet aanwezig";
        case 7: return "Teveel QSO's aanwezig?";
        case 63: return "Onbekend record nummer";
        case 76: return "Pad niet gevonden";
        default: return "Onbekende fout";
    }
}

}  // namespace common
