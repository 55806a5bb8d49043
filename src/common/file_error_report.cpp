/*
 * Formats a failed file operation as four Dutch lines (number with cause, file, folder, key
 * prompt) and registers that formatter with the platform as its report for such failures.
 */
#include "common/file_error_report.h"

#include <string>
#include <vector>

#include "common/write_failure.h"
#include "platform/errors.h"
#include "platform/numtext.h"
#include "platform/runtime.h"

namespace common {

namespace {

std::vector<std::string> DutchLines(const platform::FileError& e) {
    const WriteFailure f = DescribeWriteFailure(e, e.path());
    return {"Foutmelding nr." + platform::Str(static_cast<int64_t>(e.number())) + ": " + f.cause, f.file, f.folder,
            "Druk op een toets om af te sluiten"};
}

}  // namespace

void UseDutchFileErrorReport() { platform::SetFileErrorReport(DutchLines); }

}  // namespace common
