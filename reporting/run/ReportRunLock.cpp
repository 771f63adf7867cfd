/*
 * Keeps one program-wide flag: the lock that finds it clear sets it, and only that lock's
 * destructor clears it.
 */
#include "reporting/run/ReportRunLock.h"

namespace {
bool gRunning = false;
}

ReportRunLock::ReportRunLock() : held_(!gRunning) {
    if (held_) gRunning = true;
}

ReportRunLock::~ReportRunLock() {
    if (held_) gRunning = false;
}

bool ReportRunLock::busy() { return gRunning; }

QString ReportRunLock::busyText() { return QStringLiteral("Another Report is Running. Please wait until it has finished."); }
