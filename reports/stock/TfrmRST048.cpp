// "Reports : Claim / Returns": the stock lines of the supplier claims and
// their reversals, with unit price, the creditor's buyer and the item's
// on-hand in stock units per warehouse.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/StockReports.h"

namespace {

// Joins claim headers to their lines and looks up the buyer, the stock master and the warehouse
// balances for each line. Extract does all the work and reads the combos directly, so no codes are
// stored between steps. The sequence is settled first because the same column serves as the group
// key SeqKey and as the leading sort column; the two must stay equal, or the lines of one group
// would be scattered.
const ReportFormSpec kSpec{.code = "RST048",
                           .caption = "Reports : Claim / Returns",
                           .memo = "Print a Report of Claims / Returns",
                           .title = "Claims / Returns Report",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Stock, .alias = "T5"},
                           .enter = {.stays = "edFromDate edToDate"}};

class TfrmRST048 : public TfrmReportBase {
public:
    TfrmRST048() : TfrmReportBase(kSpec) {
        cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence", stk_SequenceItems());
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        // Filled by addLoadedCombo, so Extract reads the warehouse with code(cmbWH).
        cmbWH = addLoadedCombo("cmbWH", "WareHouse", "SysWH", "Y");
        cmbDetails = addCombo("cmbDetails", "Print Details", {"Y - Yes", "N - No"});
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
    }

private:
    BrtComboBox *cmbSortSeq, *cmbBranch, *cmbWH, *cmbDetails;
    QLineEdit *edFromDate, *edToDate;

    bool Extract() override {
        // The sequence's column also groups the report's lines.
        const QString seq = code(cmbSortSeq);
        const QString column = stk_SequenceColumn(seq).isEmpty() ? QStringLiteral("STOCKCODE") : stk_SequenceColumn(seq);
        // Stock code and description come from the claim line itself, so those sequences work even
        // when the item has no stock master row. The other sequence columns are read from the
        // master, T5.
        const QString sequence =
            (seq == QLatin1String("S") || seq == QLatin1String("D") ? QStringLiteral("T1.") : QStringLiteral("T5.")) + column;
        // The unit price is the line total over its quantity: 150 for 12 gives 12.5, and a
        // quantity of 0 gives a price of 0. For the on-hand, NULLIF turns UNITS of 0 into null, so
        // the result is null instead of a division error.
        QString sql = QStringLiteral(
                          "SELECT T0.TRANDATE, T0.TXTP, T0.DOCNO, T0.REFERENCE, T1.STOCKCODE, T1.LINKCODE, T1.DESCRIPTION1, "
                          "T1.LINKQTY, CASE WHEN T1.LINKQTY <> 0 THEN T1.TOTALEXCL / T1.LINKQTY ELSE 0 END AS UNITPRICE, "
                          "T3.BuyerName, SUM(T4.ONHAND / NULLIF(T1.UNITS, 0)) As Onhand, ") +
                      sg_Quoted(code(cmbDetails) == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N")) +
                      QStringLiteral(
                          " AS Details, T4.WH, ") + sequence + QStringLiteral(" AS SeqKey FROM CRDTXANS T0 WITH (NOLOCK) INNER JOIN CRDCLAIMDETL T1 WITH (NOLOCK) ON "
                          "(T1.Co = T0.CO) AND (T1.BRANCH = T0.BRANCH) AND (T1.CLAIMNO = T0.DOCNO) LEFT OUTER JOIN CRDMASTER T2 "
                          "WITH (NOLOCK) ON (T2.CO = T1.CO) AND (T2.BRANCH = T1.BRANCH) AND (T2.ACCOUNT = T0.ACCOUNT) LEFT OUTER "
                          "JOIN CrdBuyers T3 WITH (NOLOCK) ON (T3.CO = T2.CO) AND (T3.BuyerCode = T2.BUYER) AND (T3.BuyerType = "
                          "'H') LEFT OUTER JOIN STKBALANCE T4 WITH (NOLOCK) ON (T4.CO = T1.CO) AND (T4.BRANCH = T0.SOURCEBRANCH) "
                          "AND (T4.STOCKCODE = T1.STOCKCODE) LEFT OUTER JOIN STKMASTER T5 WITH (NOLOCK) ON (T5.CO = T1.CO) AND "
                          "(T5.BRANCH = T0.SOURCEBRANCH) AND (T5.STOCKCODE = T1.STOCKCODE) AND (T5.LINKCODE = T1.LINKCODE) WHERE "
                          "T0.CO = ") +
                      sg_Quoted(gCO);
        // Claims are booked at the creditors' branch; the branch chosen is the
        // one the claim is for, as the caption says.
        sql += branchCondition(QStringLiteral("T0.SOURCEBRANCH"), QStringLiteral("Branch"));
        // The lines are joined by document number without regard to type. This test also keeps a
        // different kind of transaction that shares a number from picking up a claim's lines.
        sql += QStringLiteral(" AND T0.TXTP IN ('CRDCLM','CRDCLR')");
        // Under *ALL* a claim line appears once for each warehouse that holds a balance of the
        // item, because T4.WH is part of the grouping. Choosing a warehouse leaves one of these,
        // and drops lines whose item has no balance there.
        if (code(cmbWH) != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T4.WH = ") + sg_Quoted(code(cmbWH));
            line("WH", cmbWH);
        }
        sql += dateConditions(QStringLiteral("T0.TRANDATE"), QStringLiteral("T0.TRANDATE"), edFromDate, edToDate);
        // The conditions come with the alias T5 from kSpec, since T0 is the claim header in this
        // query.
        sql += criteriaSQL();
        // TOTALEXCL and UNITS are grouped because the selected expressions are built on them, and
        // the T5 columns because the sequence may select and sort by one of them.
        sql += QStringLiteral(
            " GROUP BY T0.TRANDATE, T0.TXTP, T0.DOCNO, T0.REFERENCE, T1.STOCKCODE, T1.LINKCODE, T1.DESCRIPTION1, T1.LINKQTY, "
            "T3.BuyerName, T1.TOTALEXCL, T5.DEPTCODE, T1.UNITS, T5.SUPPLIER, T5.FOOD, T5.CATEGORY1, T5.CATEGORY2, T5.CATEGORY3, "
            "T5.CATEGORY4, T5.STATUS, T5.SUBDEPT, T4.WH");
        // After the sequence, date and document number keep the lines of one claim together within
        // a group.
        sql += QStringLiteral(" ORDER BY ") + sequence + QStringLiteral(", T0.TRANDATE, T0.DOCNO, T0.TXTP, T1.STOCKCODE, T1.LINKCODE, T4.WH");
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST048)
