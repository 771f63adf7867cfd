// "Report: Stock Txan/Balance Audit": for every item of a branch (or every
// branch), warehouse and period, the stored balance of the previous period
// plus the period's debits less its credits, against the stored balance of
// the period; the variances (or every item) into a work table.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/db/DbError.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/StockValuation.h"

#include <QCheckBox>
#include <cmath>

namespace {

// Recalculates the balance of each stock item for one period and sets it against the stored
// balance. The period typed by the user gives sAPNo, and the period before it gives sPrevAP;
// ReadCriteria must set both before Validate and Extract use them. Extract joins the item master
// to three grouped subqueries, the closing balances, the opening balances and the movements, all
// under the same warehouse filter. It then works out the variance row by row and writes either the
// differing items or all of them.
const ReportFormSpec kSpec{.code = "RST010",
                           .caption = "Report: Stock Txan/Balance Audit",
                           .memo = "This report will calculate the item balances using its transactions and compare it to "
                                   "the stored balances.",
                           .title = "Stock Txan/Balance Audit",
                           .confirm = "Print Report",
                           .printItem = "Print Report",
                           .criteria = {.item = "Additional Selection"},
                           .progress = {.total = true}};

class TfrmRST010 : public TfrmReportBase {
public:
    TfrmRST010() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo(QStringLiteral("Branch"), BranchPreset::Stock);
        cmbWH = addWarehouseCombo(QStringLiteral("Warehouse"));
        edAP = addPeriodEdit(QStringLiteral("edAP"), QStringLiteral("Period"), QStringLiteral("Select the Period"));
        edPrevAP = addTextEdit(QStringLiteral("edPrevAP"), QStringLiteral("Prev.Period"), true);
        // Qt raises editingFinished on Enter or loss of focus, not on setText, so code that fills
        // the period itself has to raise it too.
        connect(edAP, &QLineEdit::editingFinished, this, [this] { showPrevious(); });
        edAccount = addAccountEdit("edAccount", QStringLiteral("Supplier"), {.lookup = AccountLookup::Frame});
        chkPrtVariance = addCheckBox(QStringLiteral("chkPrtVariance"), QStringLiteral("Print Variances Only"));
    }

private:
    BrtComboBox *cmbBranch, *cmbWH;
    QLineEdit *edAP, *edPrevAP;
    QLineEdit* edAccount;
    QCheckBox* chkPrtVariance;
    // sPrevAP is also set by showPrevious for display, but the value Extract uses is the one
    // ReadCriteria works out.
    int sAPNo = 0, sPrevAP = 0;

    void OnShow() override {
        chkPrtVariance->setChecked(true);
        edAP->setText(QString::number(gAP));
        // Raised by hand because setText does not do it; without this the previous period would
        // stay blank until the user left the field.
        emit edAP->editingFinished();
        cmbBranch->setFocus();
    }
    void showPrevious() {
        // Text that is not a number becomes 0 and so clears the display, as does a period that
        // sld_GetAP does not accept.
        const int ap = edAP->text().trimmed().toInt();
        if (ap < 1 || !sld_GetAP(ap)) return edPrevAP->clear();
        sPrevAP = sld_GetPrevAP(ap, 1);
        // The lookup in the condition runs before gRetText[3] is read, so the text shown belongs
        // to the previous period. Reading it earlier would show whatever an earlier lookup had
        // left there.
        edPrevAP->setText(sPrevAP > 0 && sld_GetAP(sPrevAP) ? QString::number(sPrevAP) + QStringLiteral("  ") + gRetText[3]
                                                             : QString());
        // Looks up the chosen period once more, so that the shared lookup result is not left on
        // the previous one.
        sld_GetAP(ap);
    }
    // Both numbers are taken afresh from the field, so a run does not depend on showPrevious
    // having been called for the latest text.
    void ReadCriteria() override {
        sAPNo = edAP->text().trimmed().toInt();
        sPrevAP = sAPNo > 0 ? sld_GetPrevAP(sAPNo, 1) : 0;
    }
    bool Validate() override {
        ClearStatus();
        // An empty field and text that is not a number both arrive here as 0.
        if (sAPNo != 0) return true;
        return refuse(edAP, QStringLiteral("Enter the Period"));
    }
    void AddCriteriaLines() override {
        // The branch reported, which need not be the log-in branch.
        line(QStringLiteral("Branch"), cmbBranch);
        // The edit with the period's dates is found by name, since no member here holds it.
        line(QStringLiteral("Period"), QString::number(sAPNo) + QStringLiteral(" [") + Edit(QStringLiteral("edAPDates"))->text() +
                                           QStringLiteral("]"));
        if (!edAccount->text().trimmed().isEmpty()) line(QStringLiteral("Supplier"), edAccount->text().trimmed() + QStringLiteral(" / ") + AccountName(edAccount)->text());
        line(QStringLiteral("Variances Only"), chkPrtVariance->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No"));
        line(QStringLiteral("Warehouse"), cmbWH);
    }

    // The stored balances of a period per branch and stock code, of the
    // chosen warehouse (every one for "*ALL*"); the current period's are today's.
    QString balances(int ap) const {
        // The current period is read from STKBalance without a period condition, an earlier one
        // from STKBALHIST by AP. If gAP is 8 and the period before it 7, a report on 8 takes its
        // closing balance from STKBalance and its opening balance from STKBALHIST.
        const bool current = ap == gAP;
        QString sql = QStringLiteral("SELECT CO, Branch, StockCode, SUM(Onhand) AS Onhand FROM ") +
                      (current ? QStringLiteral("STKBalance") : QStringLiteral("STKBALHIST")) + QStringLiteral(" WITH (NOLOCK) WHERE CO = ") +
                      sg_Quoted(gCO);
        if (!current) sql += QStringLiteral(" AND AP = ") + sg_Quoted(QString::number(ap));
        return sql + whFilter() + QStringLiteral(" GROUP BY CO, Branch, StockCode");
    }
    // Starts with AND and names WH without an alias, so it fits only after an existing WHERE in a
    // query on one table. Balances and movements must share it, or stock moved in other warehouses
    // would show up as variance.
    QString whFilter() const { return sWH == QLatin1String("*ALL*") ? QString() : QStringLiteral(" AND WH = ") + sg_Quoted(sWH); }

    // Each subquery is grouped by branch and stock code before it is joined, so the joins do not
    // multiply the sums. The outer joins keep items that have no balance or no movement. Every
    // movement whose DrCr is not "D" counts as a credit.
    bool Extract() override {
        // One pass: the items with both balances and the period's sums,
        // the movements under the same warehouse filter as the balances.
        QString sql = QStringLiteral(
            "SELECT T0.Branch, T0.StockCode, T0.Description1, T0.LastCostExcl, T0.AvgCostExcl, T0.StockType, "
            "B.Onhand AS CurrOnhand, O.Onhand AS OpenBal, X.PlusQty, X.MinusQty "
            "FROM STKMASTER T0 WITH (NOLOCK) LEFT OUTER JOIN (") + balances(sAPNo) +
            QStringLiteral(") B ON B.CO = T0.CO AND B.Branch = T0.Branch AND B.StockCode = T0.StockCode LEFT OUTER JOIN (") +
            balances(sPrevAP) +
            QStringLiteral(") O ON O.CO = T0.CO AND O.Branch = T0.Branch AND O.StockCode = T0.StockCode LEFT OUTER JOIN ("
                           "SELECT CO, Branch, StockCode, SUM(CASE WHEN DrCr = 'D' THEN Qty ELSE 0 END) AS PlusQty, "
                           "SUM(CASE WHEN DrCr = 'D' THEN 0 ELSE Qty END) AS MinusQty FROM STKTXAN WITH (NOLOCK) WHERE CO = ") +
            sg_Quoted(gCO) + QStringLiteral(" AND AP = ") + sg_Quoted(QString::number(sAPNo)) + whFilter() +
            QStringLiteral(" GROUP BY CO, Branch, StockCode) X ON X.CO = T0.CO AND X.Branch = T0.Branch AND X.StockCode = T0.StockCode"
                           " WHERE T0.CO = ") + sg_Quoted(gCO);
        // Only the outer query is narrowed to the branch; the subqueries cover all branches and
        // are cut down by the join on T0.
        if (sSourceBranch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.Branch = ") + sg_Quoted(sSourceBranch);
        sql += QStringLiteral(" AND T0.STOCKTYPE IN ('P','N')");
        if (!edAccount->text().trimmed().isEmpty()) sql += QStringLiteral(" AND T0.Supplier = ") + sg_Quoted(edAccount->text().trimmed());
        sql += QStringLiteral(" ORDER BY T0.Branch, T0.StockCode ");
        brt::db::ResultSet rows;
        try {
            rows = gData.Brantel.OpenDataSet(sql);
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("300011"), QStringLiteral("SQL Error on Table: STKMASTER :-") + kCR + e.message(), ReportCode(),
                         QStringLiteral("ExtractData"));
            return false;
        }
        // Because of the outer joins, no rows means that no item met the branch, type and supplier
        // conditions, not that nothing moved in the period.
        if (rows.empty()) {
            ClearStatus();
            ShowStatus(QStringLiteral("Error"), QStringLiteral("No Stock Items Found for Selected Period"));
            return false;
        }
        // Selects which cost is printed, the last one for "L" and the average for any other
        // setting. It has no part in the variance.
        const bool lastCost = sfbrt_GetParamValue(QStringLiteral("CO"), 3).trimmed() == QLatin1String("L");
        const bool variancesOnly = chkPrtVariance->isChecked();
        // Begun only after the query has succeeded and returned items, so the refusals above come
        // before any work table.
        if (!BeginWorkTable({{"StockCode", "C", 25}, {"Description1", "C", 150}, {"CostExcl", "F", 0}, {"OpenBal", "F", 0},
                             {"Plus", "F", 0}, {"Minus", "F", 0}, {"CalcBal", "F", 0}, {"Balance", "F", 0}, {"Variance", "F", 0},
                             {"Branch", "C", 10}}))
            return false;
        for (int r = 0; r < rows.rowCount(); ++r) {
            // Stepped before the variance test, so that items left out still move the progress on.
            StepProgress(r + 1, rows.rowCount());
            // A null from the outer joins converts to 0, so an item without an opening balance or
            // movements is still calculated.
            const auto number = [&](const char* c) { return rows.value(r, QLatin1String(c)).toDouble(); };
            // Movements count in the base units the balances are stored in
            // (Qty), a parent's too: a link quantity counts the packs of the
            // link code moved.
            const double open = number("OpenBal"), balance = number("CurrOnhand");
            const double plus = number("PlusQty"), minus = number("MinusQty");
            // An opening balance of 100 with debits of 30 and credits of 45 gives 85. Against a
            // stored 84 the variance is -1.00: negative means less is stored than calculated.
            const double calc = open + plus - minus;
            // Compared at two decimals: a float's last digits are no variance.
            const double variance = std::round((balance - calc) * 100.0) / 100.0;
            // The exact comparison works because the variance has been rounded: a difference of
            // 0.004 has already become 0 and is skipped.
            if (variancesOnly && variance == 0) continue;
            std::vector<QVariant> values{rows.value(r, QStringLiteral("StockCode")).toString(),
                                         rows.value(r, QStringLiteral("Description1")).toString()};
            // Must follow the order of the numeric columns in BeginWorkTable, with the branch
            // added last.
            for (double x : {number(lastCost ? "LastCostExcl" : "AvgCostExcl"), open, plus, minus, calc, balance, variance})
                values.push_back(stv_AmountValue(x));
            values.push_back(rows.value(r, QStringLiteral("Branch")).toString());
            if (!AddWorkValues(values)) return false;
        }
        EndProgress();
        // Keeps the rows in the order they were added, which is the query's order by branch and
        // stock code.
        return EndWorkTable(QStringLiteral(" ORDER BY RecID"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST010)
