/*
 * Two macro lists name the session's text and integer values, and each expansion passes a
 * one-argument macro that turns a name into code: here an extern declaration and a snapshot
 * member, in the source file the definition and the copying. The global and its snapshot member
 * therefore agree in name and type. Owning record lists and a return area for look-ups stand
 * beside them, outside the macros. Capturing copies the session out, the globals can then be
 * changed freely, and restoring the capture puts the copied values back.
 */
#pragma once
// The process-wide session: the values every form and routine reads instead
// of passing them around. Main thread only.
#include "core/RecordClasses.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// Text values of the session, empty until set.
#define BRT_SESSION_TEXTS(X)                                                                 \
    /* program, folders and workstation */                                                   \
    X(gRootDir) X(gExeName) X(gTempDir) X(gSQLDir) X(gLogsDir) X(gPDFDir) X(gUpgradesDir)    \
    X(gSessionDir) X(gMacID) X(gMACAddress) X(gIPAddress) X(gWinUserName) X(gProgramVersion) \
    /* suite, module and program */                                                          \
    X(gSuite) X(gModCode) X(gProgramTitle) X(gSystemVersion) X(gSessionKey)                  \
    X(gServerCategory) X(gReportPath)                                                        \
    /* connections */                                                                        \
    X(gDBConnector) X(gCommonConnectString) X(gCompanyConnectString) X(gTillConnectString)   \
    X(gWorkTableSession)                                                                     \
    /* workstation configuration file */                                                     \
    X(gSystemFormat) X(gCommonConnector) X(gCommonHost) X(gCommonUser) X(gCommonPswd)        \
    X(gCommonDBName) X(gCommonOnAzure) X(gLocalConnector) X(gLocalHost) X(gLocalUser)        \
    X(gLocalPswd) X(gLocalDBName) X(gLocalStandAloneTill) X(gLocalOnAzure) X(gTillConnector) \
    X(gTillHost) X(gTillUser) X(gTillPswd) X(gTillDBName) X(gTillAllowDBConnect)             \
    X(gTillOnAzure) X(gTillFixIP) X(gTillHawkEye) X(gScaleAttached) X(gScalePort)            \
    X(gScaleBaudRate) X(gScaleDataBits) X(gScaleStopBits) X(gScaleParity) X(gScaleMachine)   \
    X(gSignPad) X(gSignPadType) X(gTillLoginWH) X(gCardDeviceType) X(gCardDeviceID)          \
    X(gAltPrinter1) X(gAltPrinter2) X(gAltPrinter3) X(gDeviceActive) X(gDeviceIni)           \
    X(gDeviceUseCP) X(gDeviceCP) X(gDeviceUseIP) X(gDeviceIPAddr) X(gDeviceIPPort)           \
    X(gRevmaxActive) X(gRevmaxURL) X(gBDActive) X(gBDDeviceCode) X(gBDDeviceName) X(gBDCaptureFolder) \
    /* the company database in use */                                                        \
    X(gDBDisplayName) X(gDBHost) X(gDBName) X(gDBUser) X(gDBPassword) X(gDBOnAzure)          \
    X(gLogInResult)                                                                          \
    /* user */                                                                               \
    X(gUserCode) X(gPrintUserCode) X(gUserName) X(gUserPassword) X(gUserGroup) X(gUserWH)    \
    X(gUserAccount) X(gUserTillNo) X(gUserEMail) X(gUserCellNo) X(gUserSupervisor)           \
    X(gUserSuperCardNo) X(gUserPswdDate) X(gUseSession) X(gUserPrinter) X(gUserPswdExp)      \
    X(gAllowViewCost) X(gAllowViewProfit) X(gSubstituteUserCode) X(gSubstitutePassword)      \
    /* company */                                                                            \
    X(gCO) X(gCOName) X(gCOBusAddress1) X(gCOBusAddress2) X(gCOBusAddress3) X(gCOBusAddress4) \
    X(gCOPostAddress1) X(gCOPostAddress2) X(gCOPostAddress3) X(gCOPostAddress4) X(gCOPhone)  \
    X(gCOFax) X(gCOEMail) X(gCORegNo) X(gCOVatNo) X(gCOWebSite) X(gCOBankName)               \
    X(gCOBranchName) X(gCOBranchCode) X(gCOAccNo) X(gCOAccName)                              \
    /* branch */                                                                             \
    X(gBranch) X(gBRName) X(gBRShortName) X(gBRBusAddress1) X(gBRBusAddress2)                \
    X(gBRBusAddress3) X(gBRBusAddress4) X(gBRPostAddress1) X(gBRPostAddress2)                \
    X(gBRPostAddress3) X(gBRPostAddress4) X(gBRTel) X(gBRFax) X(gBREmail) X(gBRWebSite)      \
    X(gBRRegNo) X(gBRVATNo) X(gBROnline) X(gBranchType) X(gTradingBranch) X(gBranchCategory) \
    X(gBRStatusBarColor) X(gBRBankName) X(gBRBranchName) X(gBRBranchCode) X(gBRAccNo)        \
    X(gBRAccName)                                                                            \
    /* period, look-ups, shared-data branches, currency */                                   \
    X(gAPFromDate) X(gAPToDate) X(gLookupCO) X(gLookupBranch) X(gPriceCode) X(gDamagesWH)    \
    X(gStockBranch) X(gCreditorBranch) X(gDebtorBranch) X(gLedgerBranch) X(gPurchaseBranch)  \
    X(gMultiCurrency) X(gCCYCode) X(gCCYName) X(gCCYSymbol) X(gForeignCCY1) X(gForeignCCY2)  \
    X(gForeignCCY3) X(gForeignCCY4) X(gForeignCCY5)                                          \
    /* errors, forms and printing */                                                         \
    X(gLastError) X(gLastErrorComment) X(gPendingLogText) X(gNewFormTitle)                   \
    X(gEscBoldReverseOn) X(gEscBoldOn) X(gEscBoldOff)

// Integer values of the session, 0 until set.
#define BRT_SESSION_INTEGERS(X)                                                  \
    X(gModuleAccessNo) X(gCompanyRecID) X(gAP) X(gUserPswdExpDays) X(gDataChanged) \
    X(gLastErrorCode) X(gFormCounter) X(gCustomerID)

// For gRootDir this expands to "extern QString gRootDir;". The helper macro is undefined after its
// use, so it does not leak into the files that include this header.
#define BRT_DECLARE_TEXT(n) extern QString n;
#define BRT_DECLARE_INT(n) extern int n;
// A new session value needs only an X(name) entry in the list of its type. The name must be unique
// across both lists, since each one becomes a global and a member of the same structure.
BRT_SESSION_TEXTS(BRT_DECLARE_TEXT)
BRT_SESSION_INTEGERS(BRT_DECLARE_INT)
#undef BRT_DECLARE_TEXT
#undef BRT_DECLARE_INT

// Shared return area: look-ups put further columns here; the next look-up
// overwrites them.
extern QString gRetText[16];     // gRetText01..15 are [1]..[15]
// Thirteen elements let the numbers 1 to 12 serve as indexes directly; 13 is already past the end,
// and a plain array does not check it.
extern int gRetInteger[13];      // [1]..[12]
// The return area is not part of a snapshot, so a restore does not bring back earlier results.
// Copy what is still needed before starting another look-up.
extern double gRetValue[13];     // [1]..[12]
extern bool gRetBoolean[7];      // [1]..[6]

// Shared lists (owning) and holders.
extern std::vector<std::unique_ptr<TOpenForm>> gOpenForms;
// Has the same record type as gExtraCriteria, but the two are separate lists, and a snapshot
// carries neither.
extern std::vector<std::unique_ptr<TReportCriterion>> gReportCriteria;
extern std::vector<std::unique_ptr<TReportCriterion>> gExtraCriteria;
// The list owns its records: clearing it or erasing an entry destroys them, so a plain pointer
// taken from it must not be kept beyond that.
extern std::vector<std::unique_ptr<TSelectionList>> gSelectionList;
// This list and the three after it travel with a snapshot. A restore fills them with new objects,
// even where the values are the same.
extern std::vector<std::unique_ptr<TVatRate>> gVatRates;
extern std::vector<std::unique_ptr<TParameter>> gParameters;
extern std::vector<std::unique_ptr<TAccessRule>> gAccessRules;
extern std::vector<std::unique_ptr<TRepAccessRule>> gRepAccessRules;
// A restore leaves this list and the holders below as they are; a reset empties them.
extern QStringList gWindowList;
extern QByteArray gSharedStream;
// gSQLMemo1 and gSQLMemo2 are the statement batches that sg_SQLBatch hands out: number 1 is the
// first, any other number the second. The password mark of a batch is kept apart from its lines,
// in core/SqlBatch.cpp.
extern QStringList gSQLMemo1, gSQLMemo2, gLayoutMemo;

// A copy of every session value, so that a log-in or a switch can load into
// a fresh session and swap it in only when it succeeds.
struct SessionSnapshot {
// The member takes the global's own name, which lets one macro copy both ways: s.gCO = ::gCO when
// capturing, ::gCO = s.gCO when restoring.
#define BRT_SNAP_TEXT(n) QString n;
#define BRT_SNAP_INT(n) int n = 0;
    BRT_SESSION_TEXTS(BRT_SNAP_TEXT)
    BRT_SESSION_INTEGERS(BRT_SNAP_INT)
#undef BRT_SNAP_TEXT
#undef BRT_SNAP_INT
    std::vector<TVatRate> vatRates;
    // Records are held by value here, so a snapshot shares nothing with the global lists and stays
    // valid while those are cleared and refilled.
    std::vector<TParameter> parameters;
    std::vector<TAccessRule> accessRules;
    std::vector<TRepAccessRule> repAccessRules;
};
// Call it before loading new values into the globals; it only copies and leaves the session as it
// is.
SessionSnapshot sg_CaptureSession();
// Overwrites the listed texts and integers and the four record lists; open forms, criteria,
// selections and the return area keep their present content. The snapshot is only read, so it can
// be restored more than once.
void sg_RestoreSession(const SessionSnapshot& s);

// Clears every session value and list (program end, and between tests).
void sg_ResetSession();
