// "Reports : Stock Onhand": the items of a branch with their on-hand,
// sales-order, dispatch, lay-by and open purchase-order quantities per
// warehouse, now or at the end of a closed period.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/StockReports.h"

namespace {

// Builds one SELECT over the item master and a balance table and hands it to UseSelect, so
// grouping, filtering and ordering are all done by the database. ReadCriteria copies the sequence,
// option and period out of the controls, and Extract turns them into SQL text piece by piece. The
// pieces must be added in clause order: join, WHERE conditions, GROUP BY, HAVING, ORDER BY.
// Extract also adds criteria lines of its own for the choices it settles while building the text.
const ReportFormSpec kSpec{.code = "RST013",
                           .caption = "Reports : Stock Onhand",
                           .memo = "Print a Stock Onhand Report for a selected Period",
                           .title = "Stock Onhand Report",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Stock, .alias = "T0"}};

class TfrmRST013 : public TfrmReportBase {
public:
    TfrmRST013() : TfrmReportBase(kSpec) {
        cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence", stk_SequenceItems());
        cmbOptions = addCombo("cmbOptions", "Report Options", stk_OnhandOptionItems());
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::StockOwnOrAll);
        cmbWH = addWarehouseCombo("WareHouse");
        edAP = addPeriodEdit("edAP", "Period", "Select the Period");
        cmbWHDetail = addCombo("cmbWHDetail", "Print WH Details", {"Y - Yes", "N - No"}, 1);
    }

private:
    BrtComboBox *cmbSortSeq, *cmbOptions, *cmbBranch, *cmbWH, *cmbWHDetail;
    QLineEdit* edAP;
    QString sSortSeq, sRepOptions;

    void OnShow() override {
        edAP->setText(QString::number(gAP));
        periodExit(edAP);
    }
    void ReadCriteria() override {
        sSortSeq = code(cmbSortSeq);
        sRepOptions = code(cmbOptions);
        sAP = edAP->text().trimmed();
    }
    void AddCriteriaLines() override {
        line("Selected Branch", cmbBranch);
        line("Sort Sequence", cmbSortSeq);
        line("Report Options", cmbOptions);
        line("Warehouse", cmbWH);
        line("Balance Period", sAP);
        line("Print Warehouse Details", cmbWHDetail);
    }
    bool Extract() override {
        // The current period (or none) reads today's balances; any other
        // period the closed-period balances of that period.
        const int ap = sAP.toInt();
        // toInt() gives 0 for an empty or non-numeric text, so such a period reads today's
        // balances as well.
        const bool current = ap == 0 || ap == gAP;
        // ROW_NUMBER is worked out after GROUP BY and HAVING, so the first row is the first
        // warehouse that is still in the result. An item with 40 on order and rows for three
        // warehouses gives 40, 0 and 0, which adds up to 40; if HAVING drops the first warehouse,
        // the second one carries the 40.
        QString sql = QStringLiteral(
            "SELECT T0.Branch, T0.StockCode, T0.StockType, T0.Description1, T0.DeptCode, T0.Supplier, T0.SuppCode, T0.Food, "
            "T0.Category1, T0.Category2, T0.Category3, T0.Category4, T0.MinQty, T0.MaxQty, T0.CreateDate, T0.CreateTime, "
            "T0.CreateUser, T1.WH, SUM(T1.Onhand) AS TotOnhand, SUM(T1.SalesOrder) AS TotSalesOrd, "
            "SUM(T1.Dispatch) AS TotDisp, SUM(T1.Laybye) AS TotLaybye, "
            // The open orders belong to the item: on its first warehouse row only, so that totals count them once.
            "CASE WHEN ROW_NUMBER() OVER (PARTITION BY T0.Branch, T0.StockCode ORDER BY T1.WH) = 1 "
            "THEN dbo.PURFunc_Get_Order_BalanceQty(T0.CO, T0.Branch, T0.StockCode) ELSE 0 END AS TotPurOrd, ");
        // The answer changes no rows: the query groups by warehouse either way, and the letter
        // only travels along as the constant column Details.
        sql += code(cmbWHDetail) == QLatin1String("Y") ? QStringLiteral("'Y'") : QStringLiteral("'N'");
        sql += QStringLiteral(" AS Details FROM STKMaster T0 WITH (NOLOCK) LEFT OUTER JOIN ") +
               (current ? QStringLiteral("STKBalance") : QStringLiteral("STKBalHist")) +
               QStringLiteral(" T1 WITH (NOLOCK) ON (T0.CO = T1.CO) AND (T0.Branch = T1.Branch) AND "
                              "(T0.StockCode = T1.StockCode) WHERE T0.CO = ") +
               sg_Quoted(gCO);
        sql += branchCondition("T0.Branch");
        sql += QStringLiteral(" AND T0.Status <> 'X' AND T0.StockType NOT IN ('C','X','M')");
        // STKBalHist is filtered by period in WHERE, not in the join, so an item without a balance
        // row for that period drops out in spite of the outer join. Without this filter the sums
        // would run over all periods in the table.
        if (current)
            line("AP", "Current");
        else
            sql += QStringLiteral(" AND T1.AP = ") + sg_SqlNumber(ap);
        // This too stands in WHERE: naming a warehouse leaves out the items that have no balance
        // row there, while *ALL* keeps them with an empty WH.
        if (sWH != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T1.WH = ") + sg_Quoted(sWH);
        sql += criteriaSQL();
        sql += QStringLiteral(
            " GROUP BY T0.CO, T0.Branch, T0.StockCode, T0.StockType, T0.DESCRIPTION1, T0.DEPTCODE, T0.SUPPLIER, "
            "T0.SUPPCODE, T0.FOOD, T0.CATEGORY1, T0.CATEGORY2, T0.CATEGORY3, T0.CATEGORY4, T0.MINQTY, T0.MAXQTY, "
            "T0.CreateDate, T0.CreateTime, T0.CreateUser, T1.WH");
        // The comparison is made per warehouse row, since WH is in the GROUP BY. With "< 0", an
        // item holding 5 in one warehouse and -2 in another shows only the -2 row. A row without a
        // balance has a NULL sum and fails any comparison.
        if (const QString comparison = stk_OnhandComparison(sRepOptions); !comparison.isEmpty()) {
            sql += QStringLiteral(" HAVING SUM(T1.ONHAND) ") + comparison;
            line("ONHAND", comparison);
        }
        // An item's warehouse rows stay together under any sequence.
        if (const QString column = stk_SequenceColumn(sSortSeq); !column.isEmpty())
            sql += QStringLiteral(" ORDER BY T0.") + column + QStringLiteral(", T0.Branch, T0.StockCode, T1.WH");
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST013)
