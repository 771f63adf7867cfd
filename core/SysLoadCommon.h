#pragma once
// Look-ups of the common control database: the program's display title and
// a control-settings row. Both read through cData's shared query
// vcLoadQuery1, which each call closes first.
#include <QString>

inline constexpr const char* kUnitSysLoadCommon = "SysLoadCommon";

// DisplayName of the menu row of the program; the name counts up to its
// first "." ("brtREP.exe" looks up "brtREP"). Empty when there is none; an
// SQL error shows "SLC-004" and leaves the title empty.
void slc_GetEXETitle(const QString& pgmName, QString& title);

// The suite's control row of Code: gRetText01 Details, gRetText02
// DBConnector, gRetText03 DBUser (the return area is cleared first). The
// stored password comes back through Password only, never through the shared
// return area, so that no later reader of gRetText sees it. False when there
// is no row, or after the "SLC-007" dialog on an SQL error.
bool slc_GetControlSettings(const QString& code, QString& password);
