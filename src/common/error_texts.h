// The Dutch explanation of a run-time error number on the error screens of the main menu and the
// QSO entry program.
#pragma once

#include <string>

namespace common {

// 55, 53, 7, 63 and 76 have their own text, the other numbers of files and disks theirs (see
// write_failure.h, with the failed file's path when the error named one); every other number is
// "Onbekende fout".
std::string ErrorExplanation(int number, const std::string& failedFile = {});

}  // namespace common
