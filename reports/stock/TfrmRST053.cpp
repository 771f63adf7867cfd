// "Reports : Stock Adjustment": the stock adjustments of a date range with
// the item's supplier and the supplier's buyer in the adjustment's branch,
// grouped by buyer, supplier and branch.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/TfrmReportBase.h"

namespace {

// Builds one SELECT over the adjustments and passes it to UseSelect, with no work table and no
// processing of rows here. The form's choices act in three ways: as WHERE conditions, as constant
// 'Y' or 'N' columns repeated on the rows, and as parts of the sort order. The grouping by buyer,
// supplier and branch relies on that order, so the flags and the ORDER BY must be built from the
// same choices. The item criteria use the alias C, which has to remain the stock master's alias in
// the query.
const ReportFormSpec kSpec{.code = "RST053",
                           .caption = "Reports : Stock Adjustment",
                           .memo = "Print a Stock Adjustment Detail Report",
                           .title = "Stock Adjustment Report",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Item Selections", .kind = CriteriaKind::Stock, .alias = "C"},
                           .enter = {.stays = "cxDateFrom cxDateTo"}};

class TfrmRST053 : public TfrmReportBase {
public:
    TfrmRST053() : TfrmReportBase(kSpec) {
        // Extract tests the position of the choice, not its letter, so "Docno" must stay second.
        cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence", {"D - Date", "I - Docno"});
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        cmbBuyer = addLoadedCombo("cmbBuyer", "Buyer", "CRDBUYERS", "Buyers", "B");
        cmbDetails = addCombo("cmbDetails", "Summary/Details", {"S - Summary", "D - Detail"});
        cmbBuyGrp = addCombo("cmbBuyGrp", "Group By Buyer", {"Y - Yes", "N - No"});
        cmbDrCr = addCombo("cmbDrCr", "Debits/Credits", {"*ALL* - All", "C - Credits/Minus", "D - Debits/Plus"});
        cxDateFrom = addDateEdit("cxDateFrom", "From Date");
        cxDateTo = addDateEdit("cxDateTo", "To Date");
    }

private:
    BrtComboBox *cmbSortSeq, *cmbBranch, *cmbBuyer, *cmbDetails, *cmbBuyGrp, *cmbDrCr;
    QLineEdit *cxDateFrom, *cxDateTo;

    void OnShow() override {
        cxDateFrom->setText(sg_GetDate(0));
        cxDateTo->setText(sg_GetDate(0));
        if (isVisible()) cmbSortSeq->setFocus();
    }
    // Returns a quoted SQL literal, ready to stand as a constant column in the SELECT list.
    static QString flag(bool on) { return on ? QStringLiteral("'Y'") : QStringLiteral("'N'"); }
    bool Extract() override {
        // Decides two things together: the PrntBr column and whether the branch takes part in the
        // sort.
        const bool allBranches = sSourceBranch == QLatin1String("*ALL*");
        const bool byBuyer = code(cmbBuyGrp) == QLatin1String("Y");
        // A STKADC row with Qty 4 and Amount 50 gives -4 and -50; UnitCost is the stored price and
        // is not reversed. The buyer is reached in steps: the item gives the supplier, the
        // supplier's row for the adjustment's branch gives the buyer code, and that code gives the
        // name. The joins are left joins, so a break in this chain leaves the later columns null
        // instead of losing the adjustment.
        QString sql = QStringLiteral(
                          "SELECT A.TranDate, A.TxTp, A.DocNo, A.RefNo as Reference, A.StockCode, A.LinkCode, C.Description1, "
                          "A.Price as UnitCost, CASE WHEN A.TxTp = 'STKADC' THEN A.Qty * -1 ELSE A.Qty END AS Quantity, "
                          "CASE WHEN A.TxTp = 'STKADC' THEN A.Amount * -1 ELSE A.Amount END AS Total, A.WH, E.BuyerName as Buyer, "
                          "F.Account, F.[Name], G.Branch, G.BRName, ") +
                      flag(code(cmbDetails) == QLatin1String("D")) + QStringLiteral(" As Details, ") + flag(byBuyer) +
                      QStringLiteral(" As PrntBuyer, ") + flag(allBranches) +
                      QStringLiteral(" As PrntBr FROM STKTXAN A WITH (NOLOCK) LEFT OUTER JOIN STKMASTER C WITH (NOLOCK) ON "
                                     "(C.CO = A.CO) AND (C.BRANCH = A.BRANCH) AND (C.STOCKCODE = A.STOCKCODE) AND (C.LINKCODE = "
                                     "A.LINKCODE) LEFT OUTER JOIN CRDBRANCHINFO D WITH (NOLOCK) ON (D.CO = A.CO) AND (D.BRANCH = "
                                     "A.BRANCH) AND (D.ACCOUNT = C.SUPPLIER) LEFT OUTER JOIN CRDMASTER F WITH (NOLOCK) ON (F.CO = "
                                     "A.CO) AND (F.ACCOUNT = C.SUPPLIER) "
                                     // The buyer's name from the buyers the combo lists.
                                     "LEFT OUTER JOIN CRDBUYERS E WITH (NOLOCK) ON (E.CO = A.CO) AND (E.BUYERCODE = D.BUYER) AND "
                                     "E.BUYERTYPE = 'B' LEFT OUTER JOIN SYSBRANCH G WITH (NOLOCK) ON (G.CO = A.CO) AND (G.BRANCH = "
                                     "A.BRANCH) WHERE A.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("A.BRANCH"), QStringLiteral("Branch"));
        const QString drCr = code(cmbDrCr);
        // The final else takes any code other than "*ALL*" and "C", so a new entry in the combo
        // would be treated as debits until it has its own case.
        if (drCr == QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND A.TXTP IN ('STKADC','STKADD')");
            line("Deb/Cred", "All");
        } else if (drCr == QLatin1String("C")) {
            sql += QStringLiteral(" AND A.TXTP = 'STKADC'");
            line("Deb/Cred", "Credits/Minus");
        } else {
            sql += QStringLiteral(" AND A.TXTP = 'STKADD'");
            line("Deb/Cred", "Debits/Plus");
        }
        sql += dateConditions(QStringLiteral("A.TRANDATE"), QStringLiteral("A.TRANDATE"), cxDateFrom, cxDateTo);
        // A chosen buyer also shuts out adjustments whose supplier has no row for the branch,
        // because their D.BUYER is null and equals nothing.
        if (const QString buyer = code(cmbBuyer); buyer != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND D.BUYER = ") + sg_Quoted(buyer);
            line("Buyer", cmbBuyer);
        }
        // The last of the conditions; anything added to the WHERE must come before the ORDER BY
        // text that follows.
        sql += criteriaSQL();
        sql += QStringLiteral(" Order By ");
        // The optional parts bring their own trailing comma, and the date or document number
        // always closes the list. Grouped by buyer, for all branches and by Docno, the order is
        // E.BUYERNAME, C.SUPPLIER, A.BRANCH, A.DOCNO.
        if (byBuyer) sql += QStringLiteral(" E.BUYERNAME, ");
        sql += QStringLiteral(" C.SUPPLIER, ");
        if (allBranches) sql += QStringLiteral(" A.BRANCH, ");
        // Any position other than 1, also when nothing is selected, sorts by date.
        sql += cmbSortSeq->currentIndex() == 1 ? QStringLiteral(" A.DOCNO ") : QStringLiteral(" A.Trandate ");
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST053)
