// "Reports : Minimum GP": each price row's GP on the item's average cost,
// the rows within a range, above or below a percentage, with the item's
// on-hand per warehouse.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/PricingReports.h"
#include "reports/stock/StockReports.h"

namespace {

const ReportFormSpec kSpec{.code = "RST025",
                           .caption = "Reports : Minimum GP",
                           .memo = "Print a Report of Items Below/Above a Selected\nGP Percentage",
                           .title = "Minimum GP Report",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Stock, .alias = "T0"}};

// The GP of a price row on the average cost, as the database computes it.
const char* const kGP = "CASE WHEN T1.EXCL > 0 THEN (T1.EXCL - T0.AVGCOSTEXCL) / T1.EXCL * 100 ELSE 0 END";

class TfrmRST025 : public TfrmReportBase {
public:
    TfrmRST025() : TfrmReportBase(kSpec) {
        cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence", stk_SequenceItems());
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        cmbPrice = addLoadedCombo("cmbPrice", "Price Code", "SYSPRICES", "All Prices");
        cmbAboveBelowRange = addCombo("cmbAboveBelowRange", "Above / Below / Range", {"R - Range", "B - Below", "A- Above"});
        edGP1 = addNumberEdit("edGP1", "GP Percentage");
        edGP2 = addNumberEdit("edGP2", "To GP");
        cmbOptions = addCombo("cmbOptions", "Report Options", stk_OnhandOptionItems());
        cmbWH = addLoadedCombo("cmbWH", "WareHouse", "SysWH", "All Warehouses");
        connect(cmbAboveBelowRange, qOverload<int>(&QComboBox::currentIndexChanged), this,
                [this](int index) { edGP2->setEnabled(index == 0); });
    }

private:
    BrtComboBox *cmbSortSeq, *cmbBranch, *cmbPrice, *cmbAboveBelowRange, *cmbOptions, *cmbWH;
    QLineEdit *edGP1, *edGP2;
    QString sSortSeq, sRepOptions, sWHCode;

    void OnShow() override {
        edGP1->setText(QStringLiteral("0.00"));
        edGP2->setText(QStringLiteral("0.00"));
    }
    void ReadCriteria() override {
        sSortSeq = code(cmbSortSeq);
        sRepOptions = code(cmbOptions);
        sWHCode = code(cmbWH);
    }
    bool Extract() override {
        // Conditions on the item and its rows stand in WHERE (the additional
        // criteria name columns that are not grouped); HAVING keeps only
        // the on-hand sum and the GP of the grouped price.
        QString sql = QStringLiteral("SELECT T0.STOCKCODE, T0.LINKCODE, T0.DESCRIPTION1, ") +
                      prc_CostColumn(QStringLiteral("T0.BUYCOSTEXCL"), QStringLiteral("BUYCOSTEXCL")) + QStringLiteral(", ") +
                      prc_CostColumn(QStringLiteral("T0.LASTCOSTEXCL"), QStringLiteral("LASTCOSTEXCL")) + QStringLiteral(", ") +
                      prc_CostColumn(QStringLiteral("T0.AVGCOSTEXCL"), QStringLiteral("AVGCOSTEXCL")) +
                      QStringLiteral(", T1.PRICECODE, T1.EXCL, ") +
                      prc_ProfitColumn(QStringLiteral("(T1.EXCL - T0.AVGCOSTEXCL)"), QStringLiteral("PROFIT")) +
                      QStringLiteral(", SUM(T2.ONHAND) AS ONHAND, ") +
                      prc_CostColumn(QStringLiteral("T0.REBATEAVGEXCL"), QStringLiteral("REBATEAVGEXCL")) +
                      QStringLiteral(", ") + QLatin1String(kGP) +
                      QStringLiteral(" AS GP, T0.STATUS, T2.WH FROM STKMASTER T0 LEFT OUTER JOIN STKPRICE T1 ON (T1.CO = T0.CO) AND "
                                     "(T1.BRANCH = T0.BRANCH) AND (T1.STOCKCODE = T0.STOCKCODE) AND (T1.LINKCODE = T0.LINKCODE) "
                                     "LEFT OUTER JOIN STKBALANCE T2 ON (T2.CO = T0.CO) AND (T2.BRANCH = T0.BRANCH) AND "
                                     "(T2.STOCKCODE = T0.STOCKCODE) WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T0.BRANCH"), QStringLiteral("Branch"));
        sql += QStringLiteral(" AND T0.STOCKTYPE NOT IN ('P','M','X') AND T0.STATUS NOT IN ('X')");
        line("Warehouse", cmbWH);
        if (sWHCode != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T2.WH = ") + sg_Quoted(sWHCode);
        if (const QString price = code(cmbPrice); price != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T1.PRICECODE = ") + sg_Quoted(price);
            line("PriceCode", cmbPrice);
        }
        sql += criteriaSQL();
        sql += QStringLiteral(
            " GROUP BY T0.STOCKCODE, T0.LINKCODE, T0.DESCRIPTION1, T0.BUYCOSTEXCL, T0.LASTCOSTEXCL, T0.AVGCOSTEXCL, "
            "T1.PRICECODE, T1.EXCL, T0.DEPTCODE, T0.SUPPLIER, T0.FOOD, T0.CATEGORY1, T0.CATEGORY2, T0.CATEGORY3, "
            "T0.CATEGORY4, T0.CO, T0.BRANCH, T0.STOCKTYPE, T0.REBATEAVGEXCL, T0.STATUS, T2.WH HAVING 1 = 1");
        if (const QString comparison = stk_OnhandComparison(sRepOptions); !comparison.isEmpty()) {
            sql += QStringLiteral(" AND SUM(T2.ONHAND) ") + comparison;
            line("ONHAND", comparison);
        }
        const QString gp1 = edGP1->text().trimmed(), gp2 = edGP2->text().trimmed();
        const QString range = code(cmbAboveBelowRange);
        if (range == QLatin1String("R")) {
            sql += QStringLiteral(" AND ") + QLatin1String(kGP) + QStringLiteral(" BETWEEN ") + sg_SqlNumber(number(edGP1)) +
                   QStringLiteral(" AND ") + sg_SqlNumber(number(edGP2));
            line("GP BETWEEN", gp1 + QStringLiteral(" AND ") + gp2);
        } else {
            const bool above = range == QLatin1String("A");
            sql += QStringLiteral(" AND ") + QLatin1String(kGP) + (above ? QStringLiteral(" > ") : QStringLiteral(" < ")) +
                   sg_SqlNumber(number(edGP1));
            line(above ? QStringLiteral("GP >") : QStringLiteral("GP <"), gp1);
        }
        sql += QStringLiteral(" ORDER BY T0.") + stk_SequenceColumn(sSortSeq);
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST025)
