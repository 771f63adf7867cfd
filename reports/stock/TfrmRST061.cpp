// "Reports : Damaged Suppliers Report": the suppliers whose items hold stock
// in the branch's damaged-stock warehouse, with their stock-take date,
// count day and buyer.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"

namespace {

const ReportFormSpec kSpec{.code = "RST061",
                           .caption = "Reports : Damaged Suppliers Report",
                           .memo = "Print a Report of Suppliers With Damaged Stock",
                           .title = "Suppliers With Damages List",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Please wait while report loads..."};

// The order of each sequence: the supplier's creditor account (the
// supplier account number of its items is the same), or its name.
const std::pair<const char*, const char*> kSequences[] = {
    {"A", " ORDER BY T2.ACCOUNT"}, {"N", " ORDER BY T2.[NAME], T2.ACCOUNT"}, {"S", " ORDER BY T2.ACCOUNT"}};

// There is no warehouse choice: the warehouse is the session's gDamagesWH. The combos are read
// straight in Extract, which starts from the balance rows and works back through the item to its
// supplier.
class TfrmRST061 : public TfrmReportBase {
public:
    TfrmRST061() : TfrmReportBase(kSpec) {
        // The letters before the dashes have to match the keys of kSequences. A letter without a
        // match leaves the list unsorted.
        cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence", {"A - Account Number", "N - Name ", "S - Supplier Account Number"});
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        cmbTrade = addCombo("cmbTrade", "Trade Accounts", {"*ALL* - All", "B - Trade", "C - Non-Trade"});
        cmbStatus = addCombo("cmbStatus", "Account Status", {"O - Open", "C - Closed", "H - On Hold", "I  - In-Active"});
        cmbBuyer = addLoadedCombo("cmbBuyer", "Buyer", QStringLiteral("CRDBUYERS"), QStringLiteral("Y"));
    }

private:
    BrtComboBox *cmbSortSeq, *cmbBranch, *cmbTrade, *cmbStatus, *cmbBuyer;

    // The balance row leads to the item's own master row, the one with a blank link code or one
    // equal to the stock code, and from there to the supplier. Packs are passed over. The count
    // day belongs to a branch, so a supplier with different count days in two chosen branches
    // appears twice.
    bool Extract() override {
        // A supplier once, however many of its items hold damaged stock.
        QString sql = QStringLiteral(
                          "SELECT DISTINCT T2.ACCOUNT, T2.[NAME], T2.STOCKTAKEDATE, T4.CountDay, T3.BUYERNAME FROM STKBALANCE T0 "
                          "LEFT OUTER JOIN STKMASTER T1 ON (T1.CO = T0.CO) AND (T1.BRANCH = T0.BRANCH) AND (T1.STOCKCODE = "
                          "T0.STOCKCODE) AND (T1.LINKCODE = '' OR T1.LINKCODE = T1.STOCKCODE) LEFT OUTER JOIN CRDMASTER T2 ON "
                          "(T2.CO = T0.CO) AND (T2.ACCOUNT = T1.SUPPLIER) LEFT OUTER JOIN CrdBuyers T3 ON (T3.CO = T2.CO) AND "
                          "(T3.BUYERCODE = T2.BUYER) AND (T3.BuyerType = 'H') LEFT OUTER JOIN CRDBranchInfo T4 ON (T4.CO = T0.CO) "
                          "AND (T4.BRANCH = T0.BRANCH) AND (T4.ACCOUNT = T2.ACCOUNT) WHERE T0.CO = ") +
                      sg_Quoted(gCO) + branchCondition(QStringLiteral("T0.BRANCH"), QStringLiteral("Branch"));
        // *ALL* matches neither test, so it adds no condition and no criteria line. Either of the
        // other choices also drops balances for which no supplier was found.
        if (code(cmbTrade) == QLatin1String("B")) {
            sql += QStringLiteral(" AND T2.TRADE = 'Y'");
            line("Trade Accounts", "YES");
        } else if (code(cmbTrade) == QLatin1String("C")) {
            sql += QStringLiteral(" AND T2.TRADE = 'N'");
            line("Trade Accounts", "No");
        }
        // The item "I  - In-Active" has an extra blank before its dash; trimming keeps that blank
        // out of the comparison.
        if (const QString status = code(cmbStatus).trimmed(); !status.isEmpty()) {
            sql += QStringLiteral(" AND T2.STATUS = ") + sg_Quoted(status);
            line("Account Status", cmbStatus);
        }
        if (const QString buyer = code(cmbBuyer); buyer != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T2.BUYER = ") + sg_Quoted(buyer);
            line("Buyer", cmbBuyer);
        }
        // Tests for not zero instead of above zero, so a supplier with a negative damaged balance
        // is listed too.
        sql += QStringLiteral(" AND T0.WH = ") + sg_Quoted(gDamagesWH) + QStringLiteral(" AND T0.ONHAND <> 0");
        // Must be the last text added, as no condition may follow an ORDER BY. Because of SELECT
        // DISTINCT, a new sequence can sort only by columns that are in the select list. Under N,
        // suppliers with the same name are ordered by account.
        for (const auto& [item, order] : kSequences)
            if (code(cmbSortSeq) == QLatin1String(item)) sql += QLatin1String(order);
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST061)
