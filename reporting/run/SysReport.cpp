#include "reporting/run/SysReport.h"

#include "core/DataModules.h"
#include "core/SessionState.h"
#include "core/BrtQuery.h"
#include "reporting/run/ReportRunner.h"

#define BRT_DEFINE_REPORT_TEXT(n) QString n;
BRT_REPORT_TEXTS(BRT_DEFINE_REPORT_TEXT)
#undef BRT_DEFINE_REPORT_TEXT

bool gUseCDS1 = false, gUseCDS2 = false, gUseCDS3 = false, gUseCDS4 = false, gUseCDS5 = false;
QString gDirectPrint;
QString gMailTo;
QString gReportName, gReportDesc;

#define BRT_DEFINE_PRINT_FORM_TEXT(n) QString n;
BRT_PRINT_FORM_TEXTS(BRT_DEFINE_PRINT_FORM_TEXT)
#undef BRT_DEFINE_PRINT_FORM_TEXT
int gPrtCopies = 0;

namespace {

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

BrtQuery& sr_CallerDataSet(int n) {
    switch (n) {
    case 1: return gData.cds01;
    case 2: return gData.cds02;
    case 3: return gData.cds03;
    case 4: return gData.cds04;
    default: return gData.cds05;
    }
}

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

void sr_MergeExtraCriteria() {
    // Index loop: sr_AddCriteria never touches gExtraCriteria, but the copy
    // must not depend on that.
    const size_t n = gExtraCriteria.size();
    for (size_t i = 0; i < n; ++i) sr_AddCriteria(gExtraCriteria[i]->Criterion, gExtraCriteria[i]->Value);
}

ReportRequest sr_RequestFromGlobals(const QString& modCode, const QString& repName) {
    if (gGridOutPut.trimmed().isEmpty()) gGridOutPut = QStringLiteral("N");
    if (gDirectPrint.trimmed().isEmpty()) gDirectPrint = QStringLiteral("N");
    ReportRequest r = sr_SessionRequest(modCode, repName);
    r.title = gRepTitle;
    r.shortTitle = gShortTitle;
    r.docNo = gDocNo;
    r.account = gAccount;
    r.mailTo = gMailTo;
    r.gridOutput = gGridOutPut;
    r.outputType = gOutPutType;
    r.directPrint = gDirectPrint;
    for (int n = 1; n <= 5; ++n) {
        r.where[n - 1] = sr_Where(n);
        r.orderBy[n - 1] = sr_OrderBy(n);
        r.groupBy[n - 1] = sr_GroupBy(n);
        if (!sr_UseCDS(n)) continue;
        // The caller's data set: its rows when it is open, else its statement.
        BrtQuery& q = sr_CallerDataSet(n);
        if (q.Active()) {
            r.data[n - 1] = ReportDataSource::filled(q.Data());
        } else {
            std::vector<std::pair<QString, QVariant>> params;
            for (auto it = q.Parameters().begin(); it != q.Parameters().end(); ++it) params.emplace_back(it.key(), it.value());
            r.data[n - 1] = ReportDataSource::select(q.SQLText(), std::move(params));
        }
    }
    r.criteria = sr_CriteriaLines();
    return r;
}

void sr_PrintReport(const QString& modCode, const QString& repName) {
    const ReportResult result = sr_PrintRequest(sr_RequestFromGlobals(modCode, repName));
    if (!result.definition.RepName.isEmpty()) {
        gReportName = result.definition.RepName;
        gReportDesc = result.definition.Description;
    }
    gPDFLocation = result.pdfPath;
    // The run is over: the caller's data sets close whether or not they were used.
    for (int n = 1; n <= 5; ++n) sr_CallerDataSet(n).Close();
}

std::vector<brt::report::ReportCriterionLine> sr_CriteriaLines() {
    std::vector<brt::report::ReportCriterionLine> out;
    for (const auto& c : gReportCriteria) out.push_back({c->Criterion, c->Value});
    return out;
}
