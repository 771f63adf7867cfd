// "Debtors Report : 12 Month Sales Analysis": every account's net sales in
// each of twelve consecutive periods, one row per account.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/debtors/DebtorReports.h"

#include <array>

namespace {

// Turns document totals into one row per account with twelve period amounts side by side. OnShow
// proposes a starting period, Validate insists on one, and Extract derives the eleven that follow.
// The query returns a row per account and period, sorted by account, and the loop folds
// neighbouring rows into one, so the sort order is essential. Rows go into the work table kept by
// the flow object, which is begun before the loop and ended after it.
const ReportFormSpec kSpec{.code = "RDR019",
                           .caption = "Debtors Report : 12 Month Sales Analysis",
                           .memo = "Debtors 12 month Sales Analysis",
                           .title = "12 Month Sales Analysis",
                           .confirm = "Print Debtors Sales Analysis",
                           .printItem = "Print Report",
                           .waitMessage = "Printing ReportData....",
                           .criteria = {.item = "Selection Criteria", .kind = CriteriaKind::Debtor, .alias = "T1"}};

constexpr int kPeriods = 12;

// Lays out account and name, then the twelve period numbers, then the twelve amounts. Extract
// appends its values in exactly this order.
std::vector<WorkColumn> columns() {
    static const char* const ap[kPeriods] = {"AP1", "AP2", "AP3", "AP4", "AP5", "AP6", "AP7", "AP8", "AP9", "AP10", "AP11", "AP12"};
    static const char* const incl[kPeriods] = {"Incl1", "Incl2", "Incl3", "Incl4",  "Incl5",  "Incl6",
                                                "Incl7", "Incl8", "Incl9", "Incl10", "Incl11", "Incl12"};
    std::vector<WorkColumn> out = {{"Account", "C", 30}, {"Name", "C", 50}};
    for (const char* c : ap) out.push_back({c, "I", 0});
    for (const char* c : incl) out.push_back({c, "F", 0});
    return out;
}

class TfrmRDR019 : public TfrmReportBase {
public:
    TfrmRDR019() : TfrmReportBase(kSpec) {
        edAP = addPeriodEdit(QStringLiteral("edAP"), QStringLiteral("Starting Period"), QStringLiteral("Select the Period"));
        cmbBranch = addBranchCombo(QStringLiteral("Source Branch"), BranchPreset::DebtorAgeing);
    }

private:
    QLineEdit* edAP;
    BrtComboBox* cmbBranch;

    // Eleven periods back plus the current one make twelve, so the default range runs up to and
    // including gAP.
    void OnShow() override {
        // Twelve periods that end with the current one.
        edAP->setText(QString::number(sld_GetPrevAP(gAP, 11)));
        // Setting the text in code does not count as leaving the field, so its exit handling is
        // run by hand.
        periodExit(edAP);
    }
    bool Validate() override {
        // toInt gives 0 for an empty box and for text that is no number, so one test refuses both.
        if (edAP->text().trimmed().toInt() == 0) return refuse(edAP, QStringLiteral("Enter the Period"));
        return true;
    }
    bool Extract() override {
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Data...."));
        std::array<int, kPeriods> period{};
        period[0] = edAP->text().trimmed().toInt();
        // Each period is derived from the one before it through sld_GetNextAP instead of by adding
        // 1, which leaves the change of year to that function.
        for (int k = 1; k < kPeriods; ++k) period[k] = sld_GetNextAP(period[k - 1]);
        line(QStringLiteral("Starting Period"), edAP->text().trimmed() + QStringLiteral(" [") + Edit(QStringLiteral("edAPDates"))->text() +
                                                    QLatin1Char(']'));
        // One row per account and period: documents of one account under
        // several names still add up in their period. Documents of no
        // account (the tills' cash sales, the cash office's slips) are no
        // account's sales and make no row.
        QString sql = QStringLiteral("SELECT T0.Account, MIN(T0.Name) AS Name, T0.AP, "
                                     "SUM(CASE WHEN T0.TxTp IN ('POSCSH', 'POSASL') THEN T0.TotalIncl ELSE 0 END) - "
                                     "SUM(CASE WHEN T0.TxTp IN ('POSCSR', 'POSART') THEN T0.TotalIncl ELSE 0 END) AS TotalIncl "
                                     "FROM DOCHeader T0 LEFT OUTER JOIN DEBMaster T1 ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND "
                                     "T1.Account = T0.Account WHERE T0.CO = ") +
                      sg_Quoted(gCO) + QStringLiteral(" AND T0.Account <> ''") + branchCondition(QStringLiteral("T0.SourceBranch")) +
                      QStringLiteral(" AND T0.AP >= ") +
                      sg_Quoted(QString::number(period[0])) + QStringLiteral(" AND T0.AP <= ") +
                      sg_Quoted(QString::number(period[kPeriods - 1])) + criteriaSQL() +
                      QStringLiteral(" GROUP BY T0.Account, T0.AP ORDER BY T0.Account, T0.AP");
        brt::db::ResultSet rs;
        // The rows must arrive sorted by account. If an account's rows were scattered, the loop
        // below would write several rows for it.
        if (!deb_Read(sql, rs, QStringLiteral("999999"), QStringLiteral("SQL Error on Table: DOCHeader :-"), ReportCode(),
                      QStringLiteral("ExtractData")))
            return false;
        if (rs.rowCount() == 0) return refuse(nullptr, QStringLiteral("NO DATA FOUND"));
        // Built on the first run and kept for later ones, since the layout does not change.
        static const std::vector<WorkColumn> kColumns = columns();
        if (!flow().BeginWorkTable(kColumns)) return false;
        StartProgress();
        // The header has no increment because the inner loop moves r. The first row always matches
        // its own account, so r advances by at least one each time and the loop ends.
        for (int r = 0; r < rs.rowCount();) {
            // The account's rows, folded into its twelve amounts.
            const QString account = rs.value(r, QStringLiteral("Account")).toString();
            // The name comes from the account's first row, which belongs to its earliest period
            // with documents.
            std::vector<QVariant> values = {account, rs.value(r, QStringLiteral("Name"))};
            // Starts at zero, so a period without documents prints as 0. Rows of 100 in the first
            // period and 50 in the third become 100, 0, 50 and nine more zeros. Document types
            // outside the two sums add 0 but still give their account a row.
            std::array<double, kPeriods> incl{};
            for (; r < rs.rowCount() && rs.value(r, QStringLiteral("Account")).toString() == account; ++r) {
                StepProgress(r + 1, rs.rowCount());
                const int ap = rs.value(r, QStringLiteral("AP")).toInt();
                // The slot is found by comparing period numbers, not by counting rows, because an
                // account may skip periods. Plain assignment is enough: the grouping returns one
                // row per account and period.
                for (int k = 0; k < kPeriods; ++k)
                    if (period[k] == ap) incl[k] = rs.value(r, QStringLiteral("TotalIncl")).toDouble();
            }
            // The period numbers are the same on each row and go in ahead of the amounts, as
            // columns() lays them out.
            for (int p : period) values.emplace_back(p);
            for (double v : incl) values.emplace_back(v);
            if (!AddWorkValues(values)) return false;
        }
        EndProgress();
        return EndWorkTable();
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR019)
