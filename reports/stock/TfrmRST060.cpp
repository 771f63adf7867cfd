// "Reports : Transfer Details": the warehouse transfers of items of a
// supplier range dated on or before a chosen date, with the item's on-hand
// per warehouse and in all, in the transfer's units.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"

namespace {

// The enter rule refers to the date edit by name, so "edDate" must stay the name used in the
// constructor.
const ReportFormSpec kSpec{.code = "RST060",
                           .caption = "Reports : Transfer Details",
                           .memo = "Print a Transfer Details Report",
                           .title = "Transfered Items Older than Selected Date",
                           .waitMessage = "Please wait while report loads...",
                           .enter = {.stays = "edDate"}};

// The two rules differ in the name edit they point to, which gives the From and To accounts a name
// field each.
constexpr AccountRule kFrom{.lookup = AccountLookup::NameOnly, .nameEdit = "edFromName", .nameCaption = "Name"};
constexpr AccountRule kTo{.lookup = AccountLookup::NameOnly, .nameEdit = "edToName", .nameCaption = "Name"};

// Extract does nearly all the work in one query, with a line per transfer and warehouse. Each
// filter adds its condition and its criteria line together, so a filter left open is not printed
// either.
class TfrmRST060 : public TfrmReportBase {
public:
    TfrmRST060() : TfrmReportBase(kSpec) {
        edDate = addDateEdit("edDate", "Older Than");
        edFromAccount = addAccountEdit("edFromAccount", "From Creditor", kFrom);
        edToAccount = addAccountEdit("edToAccount", "To Creditor", kTo);
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        cmbSumDetail = addCombo("cmbSumDetail", "Summary / Detail", {"S - Summary", "D - Details"});
        cmbWH = addWarehouseCombo("WareHouse");
    }

private:
    BrtComboBox *cmbBranch, *cmbSumDetail, *cmbWH;
    QLineEdit *edDate, *edFromAccount, *edToAccount;
    QString sFrom, sTo;

    void OnShow() override {
        const QDate today = QDate::currentDate();
        // The first day of the current month by the local clock: on 17 March 2024 the edit shows
        // 2024/03/01. The text later goes into the query as it stands.
        edDate->setText(QDate(today.year(), today.month(), 1).toString(QStringLiteral("yyyy/MM/dd")));
    }
    void ReadCriteria() override {
        sFrom = accountCriterion(edFromAccount);
        sTo = accountCriterion(edToAccount);
    }
    // Balances are divided by the transfer's units. With units of 12 and balances of 48 and 24 in
    // two warehouses, the two lines show 4 and 2 on hand, both show a TOTWH of 6, and FIRSTLINE is
    // 1 and then 0.
    bool Extract() override {
        // Units of 0 leave the on-hand at 0. The balance of each warehouse
        // counts once, however many movements of the item share the line.
        QString sql = QStringLiteral(
            "SELECT T0.TRANDATE, T0.TXTP, T0.REFNO, T0.STOCKCODE, T0.LINKCODE, T2.DESCRIPTION1, T0.LINKQTY, T1.WH, "
            "CASE WHEN T0.UNITS <> 0 THEN MAX(T1.ONHAND) / T0.UNITS ELSE 0 END AS ONHAND, "
            "CASE WHEN T0.UNITS <> 0 THEN (SELECT SUM(B.ONHAND) FROM STKBALANCE B WHERE B.CO = T0.CO AND B.BRANCH = T0.BRANCH "
            "AND B.STOCKCODE = T0.STOCKCODE) / T0.UNITS ELSE 0 END AS TOTWH, "
            // 1 on a transfer's first warehouse line: the summary counts transfers, not lines.
            "CASE WHEN ROW_NUMBER() OVER (PARTITION BY T0.CO, T0.BRANCH, T0.TRANDATE, T0.STOCKCODE, T0.LINKCODE, T0.REFNO, "
            "T0.LINKQTY ORDER BY T1.WH) = 1 THEN 1 ELSE 0 END AS FIRSTLINE, ");
        // Summary and detail fetch the same rows; this constant column is the one difference
        // between them in the query.
        sql += code(cmbSumDetail) == QLatin1String("D") ? QStringLiteral("'Y'") : QStringLiteral("'N'");
        sql += QStringLiteral(
                   " AS Details FROM STKTXAN T0 LEFT OUTER JOIN STKBALANCE T1 ON (T1.CO = T0.CO) AND (T1.BRANCH = T0.BRANCH) AND "
                   "(T1.STOCKCODE = T0.STOCKCODE) LEFT OUTER JOIN STKMASTER T2 ON (T2.CO = T0.CO) AND (T2.BRANCH = T0.BRANCH) AND "
                   "(T2.STOCKCODE = T0.STOCKCODE) AND (T2.LINKCODE = T0.LINKCODE) WHERE T0.CO = ") +
               sg_Quoted(gCO) + branchCondition(QStringLiteral("T0.BRANCH"), QStringLiteral("Branch"));
        // The chosen day itself is included. A blank date sets no limit and prints no line.
        if (const QString date = edDate->text().trimmed(); !date.isEmpty()) {
            sql += QStringLiteral(" AND T0.TRANDATE <= ") + sg_Quoted(date);
            line("Older Than", date);
        }
        // The supplier comes from the outer-joined item master, so once either end of the range is
        // set, a transfer whose item has no master row drops out.
        if (!sFrom.isEmpty()) {
            sql += QStringLiteral(" AND T2.SUPPLIER >= ") + sg_Quoted(sFrom);
            line("From Supp.", sFrom);
        }
        if (!sTo.isEmpty()) {
            sql += QStringLiteral(" AND T2.SUPPLIER <= ") + sg_Quoted(sTo);
            line("To Supp.", sTo);
        }
        // Limits the printed warehouse lines but not TOTWH, whose subquery still adds up every
        // warehouse of the branch. FIRSTLINE is numbered after this filter, so a transfer keeps
        // its 1 on the line that remains.
        if (sWH != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T1.WH = ") + sg_Quoted(sWH);
            line("Warehouse.", cmbWH);
        }
        // The warehouse transfers.
        sql += QStringLiteral(" AND T0.TXTP IN ('STKWHT') GROUP BY T0.CO, T0.BRANCH, T0.STOCKCODE, T0.LINKCODE, T2.SUPPLIER, "
                              "T0.TRANDATE, T0.TXTP, T0.REFNO, T0.UNITS, T2.DESCRIPTION1, T0.LINKQTY, T1.WH");
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST060)
