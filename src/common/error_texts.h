// The Dutch explanation of a run-time error number on the error screens of the main menu and the
// QSO entry program.
#pragma once

#include <string>

namespace common {

// 55, 53, 7, 63 and 76 have their own text; every other number is "Onbekende fout".
std::string ErrorExplanation(int number);

}  // namespace common
