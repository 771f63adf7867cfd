#pragma once
// What the program installs at start-up for the core layer's windows: the
// grid workbook writer behind the suite helpers' export, the audit-trail
// viewer, and the creditor-name look-up of that viewer (which lives in a
// layer above this one).
#include "core/ui/TfrmBRT021.h"

void sg_InstallCoreUiServices(AccountNameLookup creditorName);
