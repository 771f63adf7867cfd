// "Credit Card Payments by TILL": the card payments of each till in a date
// range, keyed by hand apart from those through the card terminal, with
// the cashier of the day's cash-up (or the till's own name).
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/SalesReports.h"
#include "reports/sales/TenderReports.h"
#include "reports/sales/TillReports.h"

#include <QRadioButton>

namespace {

// Copies card payments one by one into a work table, placing each amount in either the manual or
// the online column. ReadCriteria stores the till code and the report type, and Extract uses both,
// so it has to run first. Summary and Detail fetch the same rows; the choice travels in RepType on
// each row. Rows are added in the order the query sorted them, and the final sort on RecID relies
// on that.
const ReportFormSpec kSpec{.code = "RPS031",
                           .caption = "Credit Card Payments by TILL",
                           .memo = "Print the Credit Card Payments of each Till",
                           .title = "Credit Card Tendered by TILL",
                           .confirm = "Print Report ?",
                           .askTitle = "Credit Card Tendered Report",
                           .printItem = "Print Report",
                           .waitMessage = "Printing Report. Please wait....."};

// Used both to create the work table and by tnd_Row to build each row. The value list in Extract
// must follow this order, so a new column needs a value at the same position there.
const std::vector<WorkColumn> kColumns{{"RepType", "C", 1},  {"TillNo", "C", 5},   {"CashName", "C", 30},    {"DocNo", "C", 15},
                                       {"TranDate", "C", 10}, {"PayCode", "C", 2},  {"TxTp", "C", 6},         {"Account", "C", 10},
                                       {"Name", "C", 50},     {"ManualCard", "F", 0}, {"OnlineCard", "F", 0}, {"SourceBranch", "C", 10}};

class TfrmRPS031 : public TfrmReportBase {
public:
    TfrmRPS031() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::LoginAlwaysOrAll);
        cmbTill = addLoadedCombo("cmbTill", "Select Till", "POSTILLMASTER", "All Tills");
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        const auto type = addRadioButtons("[ Report Type ]", {{"rbSummary", "Summary"}, {"rbDetail", "Detail"}}, 1);
        // Index 0 is the Summary button, as listed in the call above. Detail needs no member of
        // its own, because ReadCriteria treats "Summary not checked" as Detail.
        rbSummary = type[0];
    }

private:
    BrtComboBox *cmbBranch, *cmbTill;
    QLineEdit *edFromDate, *edToDate;
    QRadioButton* rbSummary;
    // Set by ReadCriteria: sRepType is "S" or "D" and is written to every row, and sTill is the
    // till code or "*ALL*".
    QString sRepType, sTill;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        edFromDate->setFocus();
    }
    void ReadCriteria() override {
        sTill = code(cmbTill);
        sRepType = rbSummary->isChecked() ? QStringLiteral("S") : QStringLiteral("D");
    }
    bool Validate() override {
        return sal_CheckDates(*this, edFromDate, edToDate,
                              {"Enter the From Date", "Enter the To Date", "From Date cant be later than the To Date"});
    }
    bool Extract() override {
        const QString from = edFromDate->text().trimmed(), to = edToDate->text().trimmed();
        // The cash-up and till joins are outer joins, so a payment on a day without a cash-up is
        // kept and ISNULL falls back to the till's name. til_FirstCashupOfDay holds the history
        // join to one cash-up; a second match would repeat the payment and add its amount twice.
        // Amount is selected under two names, and the loop decides which column receives it.
        QString sql = QStringLiteral(
                          "SELECT T0.TillNo, T0.DocNo, T0.PayCode, T0.TranDate, T0.TxTp, T0.Account, T1.Name, T1.SourceBranch, "
                          "T0.Amount AS ManualCard, T0.Amount AS OnlineCard, T0.CCTerminalID, ISNULL(T2.Name, T3.Name) AS CashName "
                          "FROM DOCPayments T0 WITH (NOLOCK) INNER JOIN DOCHeader T1 WITH (NOLOCK) ON T1.CO = T0.CO AND T1.Branch = "
                          "T0.Branch AND T1.TxTp = T0.TxTp AND T1.DocNo = T0.DocNo AND T1.Account = T0.Account LEFT OUTER JOIN "
                          "POSTillHistory T2 WITH (NOLOCK) ON T2.CO = T0.CO AND T2.Branch = T0.SourceBranch AND T2.TillNo = "
                          "T0.TillNo AND T2.CashupDate = T0.TranDate") +
                      til_FirstCashupOfDay(QStringLiteral("T2"), QStringLiteral("T0.SourceBranch"), QStringLiteral("T0.TillNo"),
                                           QStringLiteral("T0.TranDate")) +
                      QStringLiteral(" LEFT OUTER JOIN POSTillMaster T3 WITH (NOLOCK) ON T3.CO = T0.CO AND T3.Branch = T0.Branch AND "
                                     "T3.TillNo = T0.TillNo WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        if (sSourceBranch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.SourceBranch = ") + sg_Quoted(sSourceBranch);
        // Only payments with code 'CR' are read, so a document settled partly in cash contributes
        // just its card part.
        sql += QStringLiteral(" AND T0.PayCode = 'CR' AND T0.TranDate >= ") + sg_Quoted(from) +
               QStringLiteral(" AND T0.TranDate <= ") + sg_Quoted(to);
        if (sTill != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.TillNo = ") + sg_Quoted(sTill);
        brt::db::ResultSet rs;
        // This sort fixes the printed order, since the rows are inserted as they arrive. CashName
        // is an alias of the SELECT list, which an ORDER BY may use although a WHERE may not.
        if (!til_Open(*this, sql + QStringLiteral(" ORDER BY T0.TillNo, T0.TranDate, CashName, T1.SourceBranch, T0.DocNo"),
                      QStringLiteral("DocPayments"), QStringLiteral("ExtractData"), rs))
            return false;
        // Checked before the work table is begun, so an empty range ends with a message and
        // nothing to close.
        if (rs.rowCount() == 0) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("No Records Found"));
            return false;
        }
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Processing : %1 Records....").arg(rs.rowCount()));
        if (!flow().BeginWorkTable(kColumns)) return false;
        StartProgress();
        for (int r = 0; r < rs.rowCount(); ++r) {
            // Passes r + 1 so that the last step reaches the total: with 40 records the steps run
            // from 1 to 40.
            StepProgress(r + 1, rs.rowCount());
            const auto v = [&](const char* c) { return rs.value(r, c); };
            // A terminal ID marks the payment as made through the terminal. It is trimmed first,
            // so an ID of blanks counts as keyed by hand.
            const bool online = !v("CCTerminalID").toString().trimmed().isEmpty();
            // ManualCard and OnlineCard hold the same Amount in the result, so reading either one
            // gives the payment.
            const double amount = v("ManualCard").toDouble();
            // Exactly one of the two columns gets the amount: 150 with a terminal ID is stored as
            // 0 and 150, without one as 150 and 0. The columns can therefore be totalled apart,
            // and together they give all card payments.
            if (!AddWorkValues(tnd_Row(kColumns, {sRepType, v("TillNo"), v("CashName"), v("DocNo"), v("TranDate"), v("PayCode"), v("TxTp"),
                                                  v("Account"), v("Name"), online ? 0 : amount, online ? amount : 0, v("SourceBranch")})))
                return false;
        }
        EndProgress();
        line("Date Range", from + QStringLiteral(" - ") + to);
        line("Selected Till", cmbTill);
        // RecID is not one of kColumns. Sorting on it keeps the order of insertion, and with it
        // the cashier and branch order set by the query.
        return EndWorkTable(QStringLiteral(" ORDER BY RecID"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS031)
