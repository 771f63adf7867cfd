#pragma once
// One print run at a time in the program. A run processes window messages
// (its progress, its status lines, the cursor), so the keys and buttons of
// every other window stay live meanwhile; a second run started there would
// share the one SQL batch and the company connection's transaction with the
// first and spoil both. Report forms and the tools that print take the lock
// for the whole of a run: work tables, the report and its audit.
#include <QString>

class ReportRunLock {
public:
    ReportRunLock();
    ~ReportRunLock();
    ReportRunLock(const ReportRunLock&) = delete;
    ReportRunLock& operator=(const ReportRunLock&) = delete;

    // False when another run held the lock already: the caller does not run.
    bool held() const { return held_; }
    static bool busy();
    // What the refused window says.
    static QString busyText();

private:
    bool held_ = false;
};
