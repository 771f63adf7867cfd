/*
 * Holds the global settings of a report run and hands them to the viewer. A caller clears them,
 * sets titles, filters and criteria, and calls sr_PrintReport, which copies them into a
 * TfrmREP000, runs it modally and brings back the PDF path. While it runs, the viewer calls
 * sr_ReportScriptContext to pass session and letterhead values to the report's scripts.
 */
#include "reporting/SysReport.h"

#include "core/DataModules.h"
#include "core/SessionState.h"
#include "core/SysFuncBrt.h"
#include "reporting/TfrmREP000.h"

// Expands the name list into one QString definition per name, so a new text is added in the list
// and not here.
#define BRT_DEFINE_REPORT_TEXT(n) QString n;
BRT_REPORT_TEXTS(BRT_DEFINE_REPORT_TEXT)
#undef BRT_DEFINE_REPORT_TEXT

bool gUseCDS1 = false, gUseCDS2 = false, gUseCDS3 = false, gUseCDS4 = false, gUseCDS5 = false;
QString gDirectPrint;
QString gMailTo;
QString gReportName, gReportDesc;

namespace {

// Returns a reference, so the accessors below can also be assigned to. A number outside 1 to 5
// gets a scratch value that is reset on each such call: after sr_Where(6) = "x", sr_Where(6) reads
// empty again.
template <class T>
T& pick(int n, T& a, T& b, T& c, T& d, T& e) {
    static T none;
    switch (n) {
    case 1: return a;
    case 2: return b;
    case 3: return c;
    case 4: return d;
    case 5: return e;
    default: none = T(); return none;
    }
}

}  // namespace

bool& sr_UseCDS(int n) { return pick(n, gUseCDS1, gUseCDS2, gUseCDS3, gUseCDS4, gUseCDS5); }
QString& sr_Where(int n) { return pick(n, gWhere01, gWhere02, gWhere03, gWhere04, gWhere05); }
QString& sr_OrderBy(int n) { return pick(n, gOrderBy01, gOrderBy02, gOrderBy03, gOrderBy04, gOrderBy05); }
QString& sr_GroupBy(int n) { return pick(n, gGroupBy01, gGroupBy02, gGroupBy03, gGroupBy04, gGroupBy05); }

// Resets the settings before a new report is set up. gDirectPrint and the extra criteria are not
// touched and carry over to the next run.
void sr_ClearReportVars() {
    gRepTitle.clear();
    gShortTitle.clear();
    gDocNo.clear();
    gAccount.clear();
    gGridOutPut = QStringLiteral("N");
    gOutPutType = QStringLiteral("N");
    for (int n = 1; n <= 5; ++n) {
        sr_UseCDS(n) = false;
        sr_Where(n).clear();
        sr_OrderBy(n).clear();
        sr_GroupBy(n).clear();
    }
    gPDFLocation.clear();
    gReportCriteria.clear();
    gMailTo.clear();
}

void sr_AddCriteria(const QString& criterion, const QString& value) {
    gReportCriteria.push_back(std::make_unique<TReportCriterion>(TReportCriterion{criterion, value}));
}

void sr_ClearExtraCriteria() { gExtraCriteria.clear(); }

void sr_AddExtraCriteria(const QString& criterion, const QString& value) {
    gExtraCriteria.push_back(std::make_unique<TReportCriterion>(TReportCriterion{criterion, value}));
}

// Appends copies and leaves the extra list as it is, so a second merge without a clear in between
// would enter the same criteria twice. Merge after sr_ClearReportVars, which empties the target
// list.
void sr_MergeExtraCriteria() {
    // Index loop: sr_AddCriteria never touches gExtraCriteria, but the copy
    // must not depend on that.
    const size_t n = gExtraCriteria.size();
    for (size_t i = 0; i < n; ++i) sr_AddCriteria(gExtraCriteria[i]->Criterion, gExtraCriteria[i]->Value);
}

void sr_PrintReport(const QString& modCode, const QString& repName) {
    if (gGridOutPut.trimmed().isEmpty()) gGridOutPut = QStringLiteral("N");
    if (gDirectPrint.trimmed().isEmpty()) gDirectPrint = QStringLiteral("N");

    auto viewer = std::make_unique<TfrmREP000>();
    viewer->xModCode = modCode;
    viewer->xRepName = repName;
    viewer->xRepTitle = gRepTitle;
    viewer->xShortTitle = gShortTitle;
    viewer->xDocNo = gDocNo;
    viewer->xDirectPrint = gDirectPrint;
    viewer->xGridOutPut = gGridOutPut;
    viewer->xOutPutType = gOutPutType;
    viewer->xAccount = gAccount;
    // The globals count from 1 and the viewer's arrays from 0: sr_Where(1) goes to xWhere[0].
    for (int n = 1; n <= 5; ++n) {
        viewer->xWhere[n - 1] = sr_Where(n);
        viewer->xOrderBy[n - 1] = sr_OrderBy(n);
        viewer->xGroupBy[n - 1] = sr_GroupBy(n);
        viewer->xUseCDS[n - 1] = sr_UseCDS(n);
    }
    // The pipelines whose flag is set read the caller's data sets instead of
    // the viewer's own queries.
    viewer->BindCallerDataSets();
    viewer->setWindowState(viewer->windowState() | Qt::WindowMaximized);
    viewer->exec();
    // The viewer sets its path while closing, so it can be read only after exec. It is empty when
    // no PDF was written.
    gPDFLocation = viewer->xPDFLocation;
}

brt::report::ReportScriptContext sr_ReportScriptContext() {
    brt::report::ReportScriptContext ctx;
    // Stays null without a connection; otherwise the context only borrows the handle.
    ctx.company = gData.Brantel.Connected() ? gData.Brantel.Native() : nullptr;
    // The viewer sets these two when it finds the definition, so the context must be made after
    // that.
    ctx.reportName = gReportName;
    ctx.reportDesc = gReportDesc;
    ctx.letterheadMode = gLetterheadMode;
    ctx.letterheadName = gLetterheadName;
    ctx.letterheadAddress[0] = gLetterheadAddress1;
    ctx.letterheadAddress[1] = gLetterheadAddress2;
    ctx.letterheadAddress[2] = gLetterheadAddress3;
    ctx.letterheadAddress[3] = gLetterheadAddress4;
    ctx.letterheadTel = gLetterheadTel;
    ctx.letterheadFax = gLetterheadFax;
    ctx.letterheadEMail = gLetterheadEMail;
    // The log-in reads SysUser.DefAccount into gUserAccount.
    ctx.userDefAccount = gUserAccount;
    return ctx;
}
