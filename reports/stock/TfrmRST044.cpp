// "Reports : Stock Count Report": the fuller count sheet, one line per
// balance row with the item's bin, barcode and selling price, by on-hand,
// warehouse and count frequency.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/StockReports.h"

namespace {

// Builds one SELECT that starts from the balance rows and looks up the item, its price and the
// warehouse name for each. ReadCriteria keeps the sequence and the on-hand option, while Extract
// reads the other combos itself. The statement grows strictly in SQL order: conditions, dialog
// criteria, GROUP BY, HAVING and then the sort, so a new condition on single rows belongs before
// the grouping.
const ReportFormSpec kSpec{.code = "RST044",
                           .caption = "Reports : Stock Count Report",
                           .memo = "Print a Stock Count Report ",
                           .title = "Stock Count Report",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Stock, .alias = "T0"}};

class TfrmRST044 : public TfrmReportBase {
public:
    TfrmRST044() : TfrmReportBase(kSpec) {
        // Adds code 5 to the list from stk_SequenceItems. Extract passes the chosen code on to
        // stk_SequenceOrder, so the two must agree on it.
        cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence", stk_SequenceItems() << "5 - Binlocation");
        cmbOptions = addCombo("cmbOptions", "Report Options", stk_OnhandOptionItems());
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::StockHeadOffice);
        cmbWH = addWarehouseCombo("WareHouse");
        cmbWHDetail = addCombo("cmbWHDetail", "Print WH Details", {"Y - Yes", "N - No"});
        cmbFrequency = addCombo("cmbFrequency", "Frequency",
                                {"*ALL* - All", "D  - Daily", "W - Weekly", "M - Monthly", "Q - Quarterly", "A - Annually"});
        cmbPrtOnhands = addCombo("cmbPrtOnhands", "Print on hand", {"Y - Yes", "N - No"});
        // The selling price printed beside the item: the company's price codes.
        cmbPriceCode = addLoadedCombo("cmbPriceCode", "Price Code", "SYSPRICES", "N");
    }

private:
    BrtComboBox *cmbSortSeq, *cmbOptions, *cmbBranch, *cmbWH, *cmbWHDetail, *cmbFrequency, *cmbPrtOnhands, *cmbPriceCode;
    QString sSortSeq, sRepOptions;

    void ReadCriteria() override {
        sSortSeq = code(cmbSortSeq);
        sRepOptions = code(cmbOptions);
    }
    // Gives a quoted SQL constant that is the same on every row. A code other than Y counts as N.
    // The query itself still returns all rows and on-hands; only the Details and PrtOnhands
    // columns carry the choice.
    static QString flag(const BrtComboBox* combo) {
        return code(combo) == QLatin1String("Y") ? QStringLiteral("'Y'") : QStringLiteral("'N'");
    }
    bool Extract() override {
        // The on-hand is divided by the item's UNITS: 48 with UNITS 12 gives 4, and zero or null
        // UNITS gives 0 instead of a division error. The price code is tested in the join and not
        // in WHERE, so an item without that price still prints, with a null INCL.
        QString sql = QStringLiteral(
            "SELECT T0.STOCKCODE, T0.LINKCODE, T0.DESCRIPTION1, T0.DESCRIPTION2, T0.BARCODE, T0.Binlocation, "
            "CASE WHEN T0.UNITS <> 0 THEN T1.ONHAND/T0.UNITS ELSE 0 END AS ONHAND, T0.SUPPLIER, T0.STATUS, T2.INCL, "
            "T1.BRANCH, T1.WH, T3.WHNAME, ") +
                      flag(cmbWHDetail) + QStringLiteral(" As Details, ") + flag(cmbPrtOnhands) +
                      QStringLiteral(
                          " As PrtOnhands FROM STKBALANCE T1 WITH (NOLOCK) LEFT OUTER JOIN STKMASTER T0 WITH (NOLOCK) ON "
                          "(T1.CO = T0.CO) AND (T1.BRANCH = T0.BRANCH) AND (T1.STOCKCODE = T0.STOCKCODE) "
                          "LEFT OUTER JOIN STKPRICE T2 WITH (NOLOCK) ON (T0.CO = T2.CO) AND (T0.BRANCH = T2.BRANCH) AND "
                          "(T0.STOCKCODE = T2.STOCKCODE) AND (T0.LINKCODE = T2.LINKCODE) AND (T2.PRICECODE = ") +
                      sg_Quoted(code(cmbPriceCode)) +
                      QStringLiteral(") LEFT OUTER JOIN SYSWH T3 WITH (NOLOCK) ON (T3.CO = T1.CO) AND (T3.BRANCH = T1.BRANCH) "
                                     "AND (T3.WH = T1.WH) WHERE T1.CO = ") +
                      sg_Quoted(gCO);
        // Every condition but the on-hand one reads single rows: in WHERE, so
        // that the dialog's criteria on any master column are accepted.
        sql += branchCondition("T1.BRANCH", "Branch");
        // A balance row without a master row has a null STOCKTYPE here and drops out, although the
        // join is an outer one.
        sql += QStringLiteral(" AND T0.STOCKTYPE in ('P','N')");
        // Made here but held back until after GROUP BY, where HAVING has to stand. It tests the
        // raw balance, not the on-hand divided by UNITS that is selected.
        const QString having = stk_OnhandCondition(flow(), sRepOptions, "SUM(T1.ONHAND)", " HAVING ");
        if (sWH.trimmed() != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T1.WH = ") + sg_Quoted(sWH.trimmed());
            line("WH", cmbWH);
        }
        const QString frequency = code(cmbFrequency);
        if (frequency != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T0.FREQUENCY = ") + sg_Quoted(frequency);
            line("FREQUENCY", cmbFrequency);
        }
        // These conditions use the alias T0 given in kSpec, so the stock master must keep that
        // alias in the query.
        sql += criteriaSQL();
        // Every balance row stays a group of its own.
        sql += QStringLiteral(
            " GROUP BY T1.CO, T1.BRANCH, T0.STOCKTYPE, T0.LINKCODE, T0.STOCKCODE, T0.DESCRIPTION1, T0.DEPTCODE, "
            "T0.FREQUENCY, T1.WH, T0.MINQTY, T0.MAXQTY, T3.WHNAME, T0.DESCRIPTION2, T1.ONHAND, T1.SALESORDER, "
            "T1.PURORDER, T0.UNITS, T1.DISPATCH, T1.LAYBYE, T0.BARCODE, T0.Binlocation, T0.SUPPLIER, T0.FOOD, "
            "T0.STATUS, T2.INCL, T0.CATEGORY1, T0.CATEGORY2, T0.CATEGORY3, T0.CATEGORY4");
        sql += having;
        // In a grouped query the sort can use a plain column only if GROUP BY names it. That list
        // is therefore longer than the SELECT, and a new sort column has to be added there too.
        sql += stk_SequenceOrder(sSortSeq, "T1.BRANCH, T0.STOCKCODE, T1.WH");
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST044)
