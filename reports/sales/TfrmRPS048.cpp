// "Reports: Laybye Sales Audit": every open laybye of the company, of every
// branch, aged by its creation date into 30-day bands; one row of band
// counts and sums (total, paid, balance) beside the totals over all of them.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/TillReports.h"

#include <QDate>
#include <array>

namespace {

const ReportFormSpec kSpec{.code = "RPS048",
                           .caption = "Reports: Laybye Sales Audit",
                           .memo = "This function will print a \n\nLAYBYE AGE ANALYSIS\n\nof all outstanding laybyes.\n",
                           .title = "Laybye Sales Audit Report",
                           .waitMessage = "Printing Report....",
                           .progress = {.total = true}};

// The band suffixes: "" is every open laybye, then the 30-day bands by
// their upper bound and "Ovr" past 360 days.
const char* const kSuffixes[] = {"", "30", "60", "90", "120", "150", "180", "210", "240", "270", "300", "330", "360", "Ovr"};
constexpr int kBands = 14;
const char* const kMeasures[] = {"LayByes", "OpenBal", "Paid", "Balance"};

// The 56 columns, measure by measure, each band in order.
const std::vector<ReportPrintFlow::WorkColumn>& workColumns() {
    static const std::vector<QByteArray> names = [] {
        std::vector<QByteArray> out;
        for (const char* m : kMeasures)
            for (const char* s : kSuffixes) out.push_back(QByteArray(m) + s);
        return out;
    }();
    static const std::vector<ReportPrintFlow::WorkColumn> columns = [] {
        std::vector<ReportPrintFlow::WorkColumn> out;
        for (const QByteArray& n : names) out.push_back({n.constData(), "F", 0});
        return out;
    }();
    return columns;
}

class TfrmRPS048 : public TfrmReportBase {
public:
    TfrmRPS048() : TfrmReportBase(kSpec) {}

    // The band of an age in days: ages 0 to 30 are band 30 (index 1), each
    // further 30 days the next, past 360 "Ovr" (13). A laybye dated ahead of
    // today is not aged: it is current.
    static int band(int age) {
        if (age <= 30) return 1;
        return age > 360 ? 13 : (age + 29) / 30;
    }

private:
    bool Extract() override {
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Laybyes"));
        brt::db::ResultSet rs;
        if (!til_Open(*this,
                      QStringLiteral(" SELECT LBDate, OpenBalance, Paid, Balance FROM POSLBHead WITH (NOLOCK) WHERE CO = ") + sg_Quoted(gCO) +
                          QStringLiteral(" AND Status = ") + sg_Quoted(QStringLiteral("O")),
                      QStringLiteral("POSLBHead"), QStringLiteral("PrintReport"), rs))
            return false;
        const std::vector<WorkColumn>& columns = workColumns();
        if (!flow().BeginWorkTable(columns)) return false;
        if (rs.empty()) {
            // Nothing open: the report prints its empty table.
            ShowStatus(QStringLiteral("Error"), QStringLiteral("No records"));
            return flow().EndWorkTable();
        }
        ClearStatus();
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Processing....."));
        const QDate today = sg_ParseDate(sg_GetDate(0));
        std::array<std::array<double, kBands>, 4> sums{};
        StartProgress();
        for (int r = 0; r < rs.rowCount(); ++r) {
            StepProgress(r + 1, rs.rowCount());
            const QDate created = sg_ParseDate(rs.value(r, "LBDate").toString());
            const int b = band(created.isValid() ? std::max<qint64>(0, created.daysTo(today)) : 0);
            const double v[] = {1, rs.value(r, "OpenBalance").toDouble(), rs.value(r, "Paid").toDouble(), rs.value(r, "Balance").toDouble()};
            for (int m = 0; m < 4; ++m) {
                sums[m][0] += v[m];
                sums[m][b] += v[m];
            }
        }
        std::vector<QVariant> values;
        for (const auto& measure : sums)
            for (double s : measure) values.push_back(til_NumValue(s));
        if (!flow().AddWorkValues(values)) return false;
        const bool ok = flow().EndWorkTable();
        ClearStatus();
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Printing Report...."));
        EndProgress();
        return ok;
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS048)
