/*
 * Gives three numbers a fixed text and asks FileFailureCause about the others; an empty answer
 * from it becomes the general "Onbekende fout".
 */
#include "common/error_texts.h"

#include "common/write_failure.h"

namespace common {

std::string ErrorExplanation(int number, const std::string& failedFile) {
    switch (number) {
        case 55: return "Programma soms 2x gestart?";
        case 7: return "Teveel QSO's aanwezig?";
        case 63: return "Onbekend record nummer";
        default: break;
    }
    const std::string cause = FileFailureCause(number, failedFile);
    return cause.empty() ? "Onbekende fout" : cause;
}

}  // namespace common
