// "Reports : Price Changes Module - Price Change List": one line per
// price-change sheet with its cost and selling-price status and the number
// of items on it.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/PricingReports.h"

namespace {

// Builds a single grouped SELECT from the form's fields and hands it to UseSelect, with no work
// table in between. Extract adds each filter to the SQL as it goes, and the account and status
// filters also add their criteria line at that moment, so the printed criteria match what was
// selected. The order of the calls in Extract is therefore also the order of those lines.
const ReportFormSpec kSpec{.code = "RST067",
                           .caption = "Reports : Price Changes Module - Price Change List",
                           .memo = "Price Change Module Report\n\nPrint a list or Supplier Price Change as per Price Change Sheet",
                           .title = "Price Change List",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = ""};

// The part before the dash is the code that status() tests, so a new status here has no effect
// until it is accepted there too.
const QStringList kStatusItems{"*ALL* - All Items", "A - Active", "C - Complete"};

class TfrmRST067 : public TfrmReportBase {
public:
    TfrmRST067() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "ToDate");
        dateRange(edFromDate, edToDate);
        cmbDateSeq = addCombo("cmbDateSeq", "Date Sequence",
                              {"C - Create Date", "U - Cost Update Date", "S - Selling Update Date"});
        cmbCostStatus = addCombo("cmbCostStatus", "Cost Status", kStatusItems);
        cmbSellStatus = addCombo("cmbSellStatus", "Selling Price Status", kStatusItems);
        edAccount = addTextEdit("edAccount", "Account No.");
        prc_UpperCase(edAccount);
    }

private:
    BrtComboBox *cmbBranch, *cmbDateSeq, *cmbCostStatus, *cmbSellStatus;
    QLineEdit *edFromDate, *edToDate, *edAccount;

    // Entries from an earlier showing are cleared. Focus is set only when the form is visible.
    void OnShow() override {
        edFromDate->clear();
        edToDate->clear();
        edAccount->clear();
        if (isVisible()) edFromDate->setFocus();
    }
    // The status filter of a combo on its column, with its line.
    QString status(const BrtComboBox* combo, const char* column, const char* label) {
        // A code other than A or C, such as *ALL*, adds neither a condition nor a criteria line.
        // As the call does both jobs, it must be made once per column in a run.
        const QString c = code(combo);
        if (c != QLatin1String("A") && c != QLatin1String("C")) return QString();
        line(QLatin1String(label), c == QLatin1String("A") ? QStringLiteral("Active") : QStringLiteral("Complete"));
        return QStringLiteral(" AND T0.") + QLatin1String(column) + QStringLiteral(" = ") + sg_Quoted(c);
    }
    // The left join keeps a sheet without items, and counting T1.PRCHGNO rather than rows gives it
    // 0 instead of 1.
    bool Extract() override {
        // ITEMSCNT counts the sheet's item lines.
        QString sql = QStringLiteral(
                          "SELECT T0.PRCHGNO, T0.DESCRIPTION, T0.DTODATE, T0.ACCOUNT, T0.[NAME], T0.DATECOSTUPD, T0.DATESELLUPD, "
                          "T0.COSTSTATUS, T0.SELLSTATUS, COUNT(T1.PRCHGNO) AS ITEMSCNT FROM STKPRCHGHDR T0 LEFT OUTER JOIN "
                          "STKPRCHGDET T1 ON (T1.CO = T0.CO) AND (T1.BRANCH = T0.BRANCH) AND (T1.PRCHGNO = T0.PRCHGNO) "
                          "WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T0.BRANCH"), QStringLiteral("Branch"));
        // The range is applied to DTODATE whichever Date Sequence is chosen; that choice affects
        // the sorting only.
        sql += dateConditions(QStringLiteral("T0.DTODATE"), QStringLiteral("T0.DTODATE"), edFromDate, edToDate);
        if (const QString account = edAccount->text().trimmed(); !account.isEmpty()) {
            sql += QStringLiteral(" AND T0.ACCOUNT = ") + sg_Quoted(account);
            line("Account", account);
        }
        sql += status(cmbCostStatus, "COSTSTATUS", "COST STATUS ");
        sql += status(cmbSellStatus, "SELLSTATUS", "SELL STATUS ");
        // SQL Server requires the selected columns outside COUNT to be listed here, so a column
        // added to the SELECT must be added to this list as well.
        sql += QStringLiteral(
            " GROUP BY T0.PRCHGNO, T0.DESCRIPTION, T0.DTODATE, T0.ACCOUNT, T0.[NAME], T0.DATECOSTUPD, T0.DATESELLUPD, "
            "T0.COSTSTATUS, T0.SELLSTATUS ORDER BY ");
        // Codes other than U and S fall through to DTODATE, so ORDER BY is never left without a
        // column.
        const QString seq = code(cmbDateSeq);
        sql += seq == QLatin1String("U")   ? QStringLiteral("T0.DATECOSTUPD")
               : seq == QLatin1String("S") ? QStringLiteral("T0.DATESELLUPD")
                                            : QStringLiteral("T0.DTODATE");
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST067)
