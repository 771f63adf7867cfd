// "Reports : Stock Price List": the selling-price rows of the items as
// stored (price, VAT-inclusive price, mark-up, stored GP, discounts and
// validity) beside the item's costs and today's VAT rate, optionally only
// the rows whose stored GP lies above or below a percentage.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/PricingReports.h"
#include "reports/stock/StockReports.h"

namespace {

const ReportFormSpec kSpec{.code = "RST024",
                           .caption = "Reports : Stock Price List",
                           .memo = "Print a Report of Products Pricing",
                           .title = "Stock Price List",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::StockAll, .alias = "T0"}};

class TfrmRST024 : public TfrmReportBase {
public:
    TfrmRST024() : TfrmReportBase(kSpec) {
        cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence", stk_SequenceItems());
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        cmbPrice = addLoadedCombo("cmbPrice", "Price Code", "SysPrices", "All Prices");
        cmbAboveBelow = addCombo("cmbAboveBelow", "Above or Below Gp%", {"*ALL* - ALL PRICES", "A - Above", "B - Below"});
        edGP = addNumberEdit("edGP", "GP Percentage");
    }

private:
    BrtComboBox *cmbSortSeq, *cmbBranch, *cmbPrice, *cmbAboveBelow;
    QLineEdit* edGP;
    QString sSortSeq;

    void OnShow() override { edGP->setText(QStringLiteral("0.00")); }
    void ReadCriteria() override { sSortSeq = code(cmbSortSeq); }
    bool Extract() override {
        const QString today = sg_Quoted(sg_GetDate(0));
        QString sql =
            QStringLiteral("SELECT T0.StockCode, T0.LinkCode, T0.Description1, ") +
            prc_CostColumn(QStringLiteral("T0.AvgCostExcl"), QStringLiteral("AvgCostExcl")) + QStringLiteral(", ") +
            prc_CostColumn(QStringLiteral("T0.LastCostExcl"), QStringLiteral("LastCostExcl")) + QStringLiteral(", ") +
            prc_CostColumn(QStringLiteral("T0.LastCostIncl"), QStringLiteral("LastCostIncl")) +
            QStringLiteral(", T2.TaxRate, T1.PriceCode, T1.FromDate, T1.ToDate, T1.Excl, T1.Incl, T1.MUP, T1.GP, T1.DiscP, "
                           "T1.DiscV, (T1.Excl - T1.DiscV) AS NettExcl, T1.MaxDiscP, T1.MaxDiscV, T0.Branch, T3.BRName "
                           "FROM STKMaster T0 LEFT OUTER JOIN STKPRICE T1 ON (T0.CO = T1.CO) AND (T0.BRANCH = T1.BRANCH) AND "
                           "(T0.STOCKCODE = T1.STOCKCODE) AND (T0.LINKCODE = T1.LINKCODE) "
                           // The rate in force today: the latest one started by
                           // today, so each price row prints once.
                           "LEFT OUTER JOIN SYSTAX T2 ON (T2.TaxCode = T0.VATCode) AND (T2.FromDate = (SELECT MAX(X.FromDate) "
                           "FROM SYSTAX X WHERE X.TaxCode = T0.VATCode AND X.FromDate <= ") +
            today +
            QStringLiteral(")) LEFT OUTER JOIN SYSBRANCH T3 ON (T3.CO = T0.CO) AND (T3.BRANCH = T0.BRANCH) WHERE T0.CO = ") +
            sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T0.BRANCH"), QStringLiteral("Branch"));
        sql += QStringLiteral(" AND T0.STOCKTYPE NOT IN ('P') AND T0.STATUS <> 'X'");
        if (const QString price = code(cmbPrice); price != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T1.PRICECODE = ") + sg_Quoted(price);
            line("Price Code", cmbPrice);
        }
        if (const QString above = code(cmbAboveBelow); above == QLatin1String("A") || above == QLatin1String("B")) {
            const QString gp = edGP->text().trimmed();
            sql += QStringLiteral(" AND T1.GP ") + (above == QLatin1String("A") ? QStringLiteral("> ") : QStringLiteral("< ")) +
                   sg_SqlNumber(number(edGP));
            line(above == QLatin1String("A") ? QStringLiteral("GP > ") : QStringLiteral("GP < "), gp);
        }
        sql += criteriaSQL();
        sql += QStringLiteral(" ORDER BY T0.") + stk_SequenceColumn(sSortSeq) + QStringLiteral(", T3.BRANCH");
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST024)
