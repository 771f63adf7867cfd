// "Sales Analysis Report By GP": per item sold at the tills its quantity,
// sales, cost, profit, GP% and net profit after the average rebate, keeping
// the items whose net GP% compares with the user's figure as chosen.
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/SalesReports.h"

#include <QAction>

namespace {

// Selects the sales grouped by item and lets the database drop the groups whose net GP% fails the
// chosen comparison. The position in kComparisons ties the form together: it gives the combo
// entry, the caption of the figure and the SQL operator. Validate parses the figure into netGP_,
// and Extract puts that number into the HAVING clause, so Validate has to run first. The form also
// replaces the handling of Esc, with sCanExit remembering whether the key has been pressed since
// the last showing or print.
const ReportFormSpec kSpec{.code = "RPS060",
                           .caption = "Sales Analysis Report By GP",
                           .memo = "Print a Sales Analysis by Net GP%",
                           .title = "Sales Analysis - by GP%",
                           .confirm = "",  // asked before the checks (Validate)
                           .printItem = "Print Report",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::StockAll, .alias = "T1"},
                           .enter = {.prints = "edGP"}};

// The comparisons: item, the label of the figure, the operator.
const struct {
    // The combo entry, also used by Extract to word the criteria line.
    const char* item;
    const char* label;
    // Goes into the HAVING clause as it stands, so it must be a valid SQL comparison operator.
    const char* op;
} kComparisons[] = {{"A - Net GP Greater Than", "Net GP > ", ">"},
                    {"B - Net GP Less Than", "Net GP < ", "<"},
                    {"C - Net GP Equals", "Net GP = ", "="},
                    {"D - Net GP Greater Than And Equal To", "Net GP >= ", ">="},
                    {"E - Net GP Less Than And Equal To", "Net GP <= ", "<="}};

// A line's amount as the sale counts it: a debit as stored, a credit against it.
QString signedSum(const QString& value) { return QStringLiteral("SUM(CASE WHEN T0.DRCR = 'D' THEN %1 ELSE (%1) * -1 END)").arg(value); }

class TfrmRPS060 : public TfrmReportBase {
public:
    TfrmRPS060() : TfrmReportBase(kSpec) {
        addBranchCombo("Source Branch", BranchPreset::EveryFromAll);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        QStringList items;
        for (const auto& c : kComparisons) items << QLatin1String(c.item);
        // The 1 here and the kComparisons[1] label below belong together, so that the first
        // caption matches the preselected comparison. Entries are added in array order, which lets
        // the combo index serve as the array index.
        cmbGP = addCombo("cmbGP", "Filter By Net GP %", items, 1);
        edGP = addTextEdit("edGP", QLatin1String(kComparisons[1].label));
        edGP->setAlignment(Qt::AlignRight);
        edGP->setPlaceholderText(QStringLiteral("Optional..."));
        // Qt reports index -1 when the combo has no selection; the check keeps that from reading
        // before the array.
        connect(cmbGP, &QComboBox::currentIndexChanged, this, [this](int i) {
            if (i >= 0) setCaption(edGP, QLatin1String(kComparisons[i].label));
        });
        // Esc closes only when pressed again after showing or printing.
        if (QAction* esc = findChild<QAction*>(QStringLiteral("acExit"))) {
            // Removes the connections from this action to the form first. Otherwise the earlier
            // handler would run as well and the first Esc would not be held back.
            disconnect(esc, &QAction::triggered, this, nullptr);
            connect(esc, &QAction::triggered, this, [this] {
                if (sCanExit) dxExitClick();
                else sCanExit = true;
            });
        }
    }

private:
    BrtComboBox* cmbGP;
    QLineEdit *edFromDate, *edToDate, *edGP;
    // False after showing and after a confirmed print. The first Esc sets it and the next one
    // closes the form.
    bool sCanExit = false;
    // The figure as a number, 0 for a blank field. Extract reads this and not the text, so typed
    // text never reaches the statement.
    int netGP_ = 0;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        edGP->setText(QStringLiteral("0"));
        sCanExit = false;
        edFromDate->setFocus();
    }
    // The question comes first, in place of the spec's empty confirm text. Answering No leaves
    // sCanExit and the last figure as they were.
    bool Validate() override {
        ClearStatus();
        if (!sg_AskYesNo(QStringLiteral("Info"), QStringLiteral("Print Report?"))) return false;
        sCanExit = false;
        // Stays true for a blank field, since toInt is then not called. An entry such as 12.5 or
        // abc sets it to false, while -5 is accepted.
        bool whole = true;
        const QString figure = edGP->text().trimmed();
        netGP_ = figure.isEmpty() ? 0 : figure.toInt(&whole);
        // The dates are checked before the figure is refused, so with both wrong the user hears of
        // the dates first.
        if (!sal_CheckDates(*this, edFromDate, edToDate,
                            {"Select the From Date!", "Select the To Date!", "From Date Cannot Exceed To Date!"}))
            return false;
        // The figure goes into the statement: a number or nothing.
        if (!whole) return refuse(edGP, QStringLiteral("Filter By Net GP % must be a whole number"));
        return true;
    }
    bool Extract() override {
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Data...Please Wait!"));
        // With no selection the index is -1, and std::max falls back to the first comparison.
        const auto& comparison = kComparisons[std::max(0, cmbGP->currentIndex())];
        const QString excl = signedSum(QStringLiteral("T0.LineTotalExcl")), profit = signedSum(QStringLiteral("T0.Profit"));
        // The rebate is per unit: a profit of 30, a rebate of 2 and a quantity of 5 give 40. For a
        // credit the whole sum is negated, because signedSum puts its argument in brackets before
        // multiplying by -1.
        const QString netProfit = signedSum(QStringLiteral("T0.Profit + T0.RebAvgAmnt * T0.Quantity"));
        // Rounding the ratio to four places leaves a percentage with two: 40 / 300 becomes 0.1333
        // and then 13.33. When the sales come to 0, NULLIF makes the result NULL, no comparison
        // holds, and the group is left out. "Equals 13" therefore finds 13.00 but not 13.33.
        const QString netGP = QStringLiteral("ROUND(%1 / NULLIF(%2, 0), 4) * 100").arg(netProfit, excl);
        QString sql = QStringLiteral(
                          "SELECT T0.TxTp, T0.StockCode, T0.LinkCode, T0.Description1, T1.Supplier, T2.Name, T1.Status, T1.DeptCode, "
                          "T1.Food, T3.Description AS DeptName, T4.Description AS FoodName, T1.Units, ROUND(") +
                      signedSum(QStringLiteral("T0.Quantity")) + QStringLiteral(", 2) AS Quantity, ROUND(") + excl +
                      QStringLiteral(", 2) AS SalesExcl, ROUND(") + signedSum(QStringLiteral("T0.LineTotalIncl")) +
                      QStringLiteral(", 2) AS SalesIncl, ") +
                      sr_CostColumn(QStringLiteral("ROUND(%1, 2)").arg(signedSum(QStringLiteral("T0.TotalCostExcl"))), QStringLiteral("CostExcl")) +
                      QStringLiteral(", ") +
                      sr_CostColumn(QStringLiteral("ROUND(%1, 2)").arg(signedSum(QStringLiteral("T0.TotalCostIncl"))), QStringLiteral("CostIncl")) +
                      QStringLiteral(", ") + sr_ProfitColumn(QStringLiteral("ROUND(%1, 2)").arg(profit), QStringLiteral("Profit")) +
                      QStringLiteral(", ") +
                      sr_ProfitColumn(QStringLiteral("ROUND(%1 / NULLIF(%2, 0), 4) * 100").arg(profit, excl), QStringLiteral("GP")) +
                      QStringLiteral(", T0.RebAvgAmnt, ") +
                      sr_ProfitColumn(QStringLiteral("ROUND(%1, 2)").arg(netProfit), QStringLiteral("NetProfit")) + QStringLiteral(", ") +
                      sr_ProfitColumn(netGP, QStringLiteral("NetGP"));
        // The outer joins keep a sale whose item, supplier or department is no longer on file; its
        // names come back NULL.
        sql += QStringLiteral(
                   " FROM DOCDetails T0 LEFT OUTER JOIN STKMaster T1 ON T1.CO = T0.CO AND T1.Branch = T0.SourceBranch AND "
                   "T1.StockCode = T0.StockCode AND T1.LinkCode = T0.LinkCode LEFT OUTER JOIN CRDMaster T2 ON T2.CO = T0.CO AND "
                   "T2.Account = T1.Supplier LEFT OUTER JOIN STKDept T3 ON T3.CO = T0.CO AND T3.DeptCode = T1.DeptCode LEFT OUTER "
                   "JOIN STKCategory0 T4 ON T4.CO = T0.CO AND T4.Category0 = T1.Food WHERE T0.CO = ") +
               sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T0.SourceBranch"), QStringLiteral("Sourcebranch"));
        const QString from = edFromDate->text().trimmed(), to = edToDate->text().trimmed();
        sql += QStringLiteral(" AND T0.TxTp IN ('POSCSH', 'POSASL') AND T0.TranDate >= ") + sg_Quoted(from) +
               QStringLiteral(" AND T0.TranDate <= ") + sg_Quoted(to);
        line("Selected Dates", from + QStringLiteral(" to ") + to);
        // Prints the parsed number, so a blank field shows as 0 %, which is also what the filter
        // uses.
        line("Filter on", sg_GetTextAfter(QLatin1String(comparison.item)) + QLatin1Char(' ') + QString::number(netGP_) +
                              QStringLiteral(" %"));
        // Has to come before the GROUP BY, as it extends the WHERE clause. It refers to the stock
        // record by the alias T1 given in the spec.
        sql += criteriaSQL();
        // An item can take several rows: one for each TxTp, description and average rebate it was
        // sold with, and the filter judges each row by itself. HAVING repeats the net GP
        // expression because SQL Server does not accept a select alias there.
        sql += QStringLiteral(
                   " GROUP BY T0.TxTp, T0.StockCode, T0.LinkCode, T0.Description1, T1.Supplier, T2.Name, T1.Status, T1.DeptCode, "
                   "T1.Food, T3.Description, T4.Description, T1.Units, T0.RebAvgAmnt HAVING ") +
               netGP + QLatin1Char(' ') + QLatin1String(comparison.op) + QLatin1Char(' ') + QString::number(netGP_) +
               QStringLiteral(" ORDER BY T1.Supplier, T0.StockCode, T0.TxTp, T0.RebAvgAmnt");
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS060)
