// "Stock Master : Link Code Validation": the digits of each global master
// code that is not archived, listed when the stock codes beginning with them
// (items not archived, every company and branch) have exactly three stock
// types between them.
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/CategoryReports.h"

#include <algorithm>
#include <set>

namespace {

const ReportFormSpec kSpec{.code = "RST051",
                           .caption = "Stock Master : Link Code Validation",
                           .memo = "Validate Link Codes and Print out the \nduplicates",
                           .title = "Stock : Link Code Validation",
                           .waitMessage = "Report Printing. Please wait....",
                           .progress = {.total = true}};

QString digitsOf(const QString& code) {
    QString out;
    for (const QChar c : code)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out += c;
    return out;
}

class TfrmRST051 : public TfrmReportBase {
public:
    TfrmRST051() : TfrmReportBase(kSpec) {}

private:
    bool Extract() override {
        if (!BeginWorkTable({{"STOCKCODE", "C", 25}})) return false;
        brt::db::ResultSet global, items;
        StartProgress();
        if (!stk_CheckRows(*this, QStringLiteral("SELECT STOCKCODE FROM GSMMaster WITH (NOLOCK) WHERE STATUS <> 'X'"),
                           QStringLiteral("STKMASTER"), global))
            return false;
        // One read of the stock codes and types in place of a LIKE query per
        // global code: codes in order, so the codes a prefix begins form a run.
        if (!stk_CheckRows(*this, QStringLiteral("SELECT STOCKCODE, STOCKTYPE FROM STKMASTER WITH (NOLOCK) WHERE STATUS <> 'X'"),
                           QStringLiteral("STKMASTER"), items, false))
            return false;
        std::vector<std::pair<QString, QString>> codes;
        codes.reserve(size_t(items.rowCount()));
        for (int r = 0; r < items.rowCount(); ++r)
            codes.emplace_back(items.value(r, 0).toString().toUpper(), items.value(r, 1).toString().trimmed().toUpper());
        std::sort(codes.begin(), codes.end());
        for (int r = 0; r < global.rowCount(); ++r) {
            StepProgress(r + 1, global.rowCount());
            const QString digits = digitsOf(global.value(r, 0).toString());
            std::set<QString> types;
            auto it = std::lower_bound(codes.begin(), codes.end(), std::pair{digits, QString()});
            for (; it != codes.end() && it->first.startsWith(digits); ++it) types.insert(it->second);
            if (types.size() != 3) continue;
            if (!AddWorkValues({stk_WorkCode(digits)}))
                return false;
        }
        EndProgress();
        stk_CheckPrinting(*this);
        return EndWorkTable(QStringLiteral(" ORDER BY STOCKCODE"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST051)
