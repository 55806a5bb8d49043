// The QSO files the tests of the QSO file work on: a scratch program folder with one log, its
// records, and the helpers several of those tests share.
#pragma once

#include <gtest/gtest.h>
#include <sys/syscall.h>

#include <functional>
#include <string>

#include "common/qso_file.h"
#include "common/record_text.h"
#include "held_child.h"
#include "scratch.h"

namespace qsolog {

using common::QsoField;
using common::QsoFile;
using common::QsoRecord;
using common::TrimTrailingBlanks;

inline const char* kPath = "Dataquam\\QUAM2601.QLG";
inline const char* kDisk = "Dataquam/QUAM2601.QLG";

inline QsoRecord Qso(const std::string& call, char band = '8') {
    QsoRecord r;
    r.Set(QsoField::Call, call);
    r.Set(QsoField::Band, std::string(1, band));
    r.Set(QsoField::Time, "1203");
    r.Set(QsoField::Received, "59001");
    r.Set(QsoField::Sent, "59UT");
    r.Set(QsoField::Workstation, "");
    r.Set(QsoField::Date, "140226");
    r.Set(QsoField::Mode, "C");
    r.SetMultiplier(0);
    return r;
}

// Another program's edit of the second QSO's call, under the lock.
inline void EditSecondQso(const char* call) {
    QsoFile other(kPath);
    const QsoFile::Snapshot seen = other.ReadForUpdate(2);
    QsoRecord r = seen.record;
    r.Set(QsoField::Call, call);
    other.WriteIfUnchanged(seen, r);
}

inline std::string Calls(QsoFile& f) {
    std::string out;
    for (const QsoRecord& r : f.ReadView().records) out += TrimTrailingBlanks(r.Get(QsoField::Call)) + " ";
    return out;
}

// Runs `body` in a child held the first time it asks for a file to be put on disk; `meanwhile`
// runs while it is held, then the child goes on. The child's exit status, -1 when it was not
// held or did not end by itself.
inline int HeldAtItsFirstFlush(const std::function<int()>& body, const std::function<void()>& meanwhile) {
    HeldChild child(body);
    if (!child.RunTo([](long number) { return number == SYS_fsync; })) return -1;
    meanwhile();
    return child.Release();
}

}  // namespace qsolog

using QsoFiles = ScratchFolder;
