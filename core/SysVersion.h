#pragma once
// The program's version against the one the common database records for
// it: the check at start-up and the record of a newer version. The dialog
// that shows a mismatch is the dialog host's (core/Dialogs.h).
#include <QString>

// Reads the recorded version of this program (inserting a first record
// when there is none) and, when it differs, shows the version-mismatch
// dialog. True when the program may go on.
bool sg_CheckEXEVersion();
// Version texts compared part by part as whole numbers ("14.50.41" after
// "14.49.41", "14.5.1" before "14.49.41"): below 0, 0 or above 0 as a is
// older than, the same as or newer than b.
int sg_CompareVersions(const QString& a, const QString& b);
// What closing the version-mismatch dialog does: when the recorded version
// is older than this program's, record this program's version for it in the
// common database. True when the program may go on (the record was made).
bool sg_RecordNewerVersion(const QString& exeVersion, const QString& systemVersion);
