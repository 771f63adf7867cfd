// "Debtors Report : Top Debtors": the best or the worst N accounts of a date
// range by sales value or by profit, with their totals and GP.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/debtors/DebtorReports.h"

namespace {

// Ranks debtor accounts by sales or profit and keeps the first N in a work table for the report.
// Validate checks the dates and turns the count into a number that Extract puts into the query.
// The database does the adding up, sorting and cutting off; Extract then copies the rows in the
// order they arrive and adds the GP figures. That order carries the ranking through to the final
// select, so nothing may re-sort the rows in between. AfterReport drops the table.
const ReportFormSpec kSpec{.code = "RDR018",
                           .caption = "Debtors Report : Top Debtors",
                           .memo = "TOP DEBTORS REPORT BY SALES OR PROFIT",
                           .title = "TOP Debtors Report",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Debtor, .alias = "T1"}};

// Extract fills these columns by position, so its AddRow call must keep the same order. The names
// differ in one place: the query's NettProfit lands in NetPrft.
const std::vector<WorkColumn> kColumns = {
    {"Account", "C", 10},      {"Name", "C", 50},   {"Telephone", "C", 10},    {"TotalExcl", "F", 0},
    {"TotalIncl", "F", 0},     {"TotalCostExcl", "F", 0}, {"TotalCostIncl", "F", 0}, {"Profit", "F", 0},
    {"GP", "F", 0},            {"TotalRebAmnt", "F", 0},  {"NetPrft", "F", 0},       {"NettGP", "F", 0},
};

class TfrmRDR018 : public TfrmReportBase {
public:
    TfrmRDR018() : TfrmReportBase(kSpec), table_(QStringLiteral("RDR018"), kColumns) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::LoginHeadOfficeY);
        cmbSort = addCombo("cmbSort", "Sort By", {"S - Sales Value", "P - Profit Value"});
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        edTopCount = addTextEdit("edTopCount", "Number of Debtors");
        edTopCount->setAlignment(Qt::AlignRight);
        // Extract tests the position of the choice, not its text, so the low end has to stay the
        // second entry.
        cmbReportType = addCombo("cmbReportType", "Report Type", {"High Sales or Profits", "Low Sales or Profits"});
    }

private:
    BrtComboBox *cmbBranch, *cmbSort, *cmbReportType;
    QLineEdit *edFromDate, *edToDate, *edTopCount;
    WindowWorkTable table_;
    // The number of accounts to keep. Validate sets it and Extract reads it, so the check has to
    // come first.
    int top_ = 0;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        edTopCount->setText(QStringLiteral("20"));
        edFromDate->setFocus();
    }
    bool Validate() override {
        ClearStatus();
        // Shows the message and returns false, so each check below can refuse in a single
        // statement.
        const auto stop = [this](const char* message) {
            ShowStatus(QStringLiteral("Error"), QLatin1String(message));
            return false;
        };
        if (edFromDate->text().isEmpty()) return stop("Enter the From  Date");
        if (edToDate->text().isEmpty()) return stop("Enter the To Date");
        if (edFromDate->text() > edToDate->text()) return stop("The From Date CANNOT be After the To Date");
        // The count goes into TOP as a number, never as typed.
        bool ok = false;
        // An empty box, "2.5" or a word leaves ok false and is refused, as is a negative number.
        // Zero passes, but TOP(0) returns no rows, so such a run ends in the no data message.
        top_ = edTopCount->text().trimmed().toInt(&ok);
        if (!ok || top_ < 0) return refuse(edTopCount, QStringLiteral("Number of Debtors must be a whole number"));
        return true;
    }
    bool Extract() override {
        if (sSourceBranch != QLatin1String("*ALL*")) line("Branch", cmbBranch);
        line("Report Type", QStringLiteral("Top [") + QString::number(top_) + QStringLiteral("] ") + cmbReportType->currentText());
        line("Date Range", QLatin1Char('[') + edFromDate->text() + QStringLiteral(" - ") + edToDate->text() + QLatin1Char(']'));
        line("Sorted by", cmbSort->currentText().section(QLatin1Char('-'), 1).trimmed());
        if (!table_.Create()) return false;
        // Wraps one document amount as SUM over deb_Signed, so a return lowers the account's total
        // instead of raising it.
        const auto sum = [](const char* c) { return QStringLiteral("SUM(") + deb_Signed(QStringLiteral("T0.") + QLatin1String(c),
                                                                                         QStringLiteral("T0.TxTp")) + QLatin1Char(')'); };
        const bool low = cmbReportType->currentIndex() == 1;
        // Sales are ranked by the total including VAT, although the GP further down is taken on
        // the total excluding VAT. Choosing profit and the low end gives "Profit ASC", which puts
        // the largest losses first.
        const QString order = (code(cmbSort) == QLatin1String("P") ? QStringLiteral("Profit") : QStringLiteral("TotalIncl")) +
                              (low ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
        // TOP works on the sorted result, so the ORDER BY decides which accounts are kept and not
        // just how they are listed. The order names are aliases of the sums. NettProfit repeats
        // both sums because a select list cannot refer to its own aliases: a profit of 200 and
        // rebates of 50 give 250.
        QString sql = QStringLiteral("SELECT  TOP(") + QString::number(top_) + QStringLiteral(") T0.Account, T0.[Name], ") +
                      sum("TotalExcl") + QStringLiteral(" AS TotalExcl, ") + sum("TotalIncl") + QStringLiteral(" AS TotalIncl, ") +
                      sum("TotalVAT") + QStringLiteral(" AS TotalVAT, ") + sum("TotalCostExcl") + QStringLiteral(" AS TotalCostExcl, ") +
                      sum("TotalCostIncl") + QStringLiteral(" AS TotalCostIncl, ") + sum("Profit") + QStringLiteral(" AS Profit, ") +
                      sum("TotalRebAmnt") + QStringLiteral(" AS TotalRebAmnt, ") + sum("Profit") + QStringLiteral(" + ") +
                      sum("TotalRebAmnt") +
                      QStringLiteral(" AS NettProfit FROM DOCHeader T0 WITH (NOLOCK) INNER JOIN DEBMaster T1 WITH (NOLOCK) ON "
                                     "T1.CO = T0.CO AND T1.Branch = T0.Branch AND T1.Account = T0.Account WHERE T0.CO = ") +
                      sg_Quoted(gCO) + branchCondition(QStringLiteral("T0.SourceBranch")) + QStringLiteral(" AND T0.TxTp IN (") +
                      QLatin1String(kDebSalesTypes) + QStringLiteral(") AND T0.TranDate >= ") + sg_Quoted(edFromDate->text()) +
                      QStringLiteral(" AND T0.TranDate <= ") + sg_Quoted(edToDate->text()) + criteriaSQL() +
                      QStringLiteral(" GROUP BY T0.Account, T0.[Name] ORDER BY ") + order;
        brt::db::ResultSet rs;
        if (!deb_Open(*this, sql, QStringLiteral("SQL Error on Table: DOCHeader :-"), QStringLiteral("ExtractData"), rs)) return false;
        // Ends the run with a message instead of printing an empty report.
        if (rs.rowCount() == 0) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("NO SALES DATA FOUND"));
            return false;
        }
        // Written in rank order: the report reads them back by RecID.
        for (int r = 0; r < rs.rowCount(); ++r) {
            const auto n = [&](const char* c) { return rs.value(r, QLatin1String(c)).toDouble(); };
            // Both GP figures use the total excluding VAT as their base, once for the profit and
            // once for the profit with rebates added.
            table_.AddRow({rs.value(r, "Account"), rs.value(r, "Name"), QString(), n("TotalExcl"), n("TotalIncl"), n("TotalCostExcl"),
                           n("TotalCostIncl"), n("Profit"), deb_GP(n("Profit"), n("TotalExcl"), false), n("TotalRebAmnt"),
                           n("NettProfit"), deb_GP(n("NettProfit"), n("TotalExcl"), false)});
        }
        if (!table_.Flush()) return false;
        // RecID is not among kColumns but comes with the work table. Sorting by it brings back the
        // order in which the rows were added, and so the ranking.
        return UseSelect(sr_WorkTableSelect(table_.Name(), deb_Names(kColumns), {"TotalCostExcl", "TotalCostIncl"},
                                            {"Profit", "GP", "NetPrft", "NettGP"}) +
                         QStringLiteral(" ORDER BY RecID"));
    }
    void AfterReport() override {
        TfrmReportBase::AfterReport();
        // Dropped only here because the select handed over by Extract still needs the table while
        // the report runs.
        table_.Drop();
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR018)
