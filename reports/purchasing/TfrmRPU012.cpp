// "Reports : Damages in Buyer / Order Maker Sequence": the stock held in the
// branch's damaged-stock warehouse, valued at average cost, by buyer,
// branch and supplier.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"

namespace {

const ReportFormSpec kSpec{.code = "RPU012",
                           .caption = "Reports : Damages in Buyer / Order Maker Sequence",
                           .memo = "Print a Report of Damages in Buyer / Order Maker Sequence",
                           .title = "Damages in Order Maker / Buyer Squence Report",
                           .waitMessage = "Please wait while report loads..."};

constexpr AccountRule kFrom{.lookup = AccountLookup::NameOnly, .nameEdit = "edFromName"};
constexpr AccountRule kTo{.lookup = AccountLookup::NameOnly, .nameEdit = "edToName"};

// Unlike RPU010 and RPU011, this form checks the cycle day itself. ReadCriteria and Validate store
// the accounts and the day in members, and Extract works from those members, so both must have run
// before it. Extract copies the query result through a work table and selects from that table at
// the end.
class TfrmRPU012 : public TfrmReportBase {
public:
    TfrmRPU012() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::StockHeadOffice);
        edFromAccount = addAccountEdit("edFromAccount", "From Account.", kFrom);
        edToAccount = addAccountEdit("edToAccount", "To Account.", kTo);
        cmbBuyer = addLoadedCombo("cmbBuyer", "Buyer", QStringLiteral("CRDBUYERS"), QStringLiteral("Buyers"), QStringLiteral("H"));
        edCycleDay = addTextEdit("edCycleDay", "Cycle Day");
        addHint("lblCycleDay", "0 = All Cycles");
        cmbDetails = addCombo("cmbDetails", "Details", {"Y - Yes", "N - No"}, 1);
        cmbPrntAccount = addCombo("cmbPrntAccount", "Print Account Details", {"Y - Yes", "N - No"}, 1);
    }

private:
    BrtComboBox *cmbBranch, *cmbBuyer, *cmbDetails, *cmbPrntAccount;
    QLineEdit *edFromAccount, *edToAccount, *edCycleDay;
    // Filled by ReadCriteria and read by Extract; an empty text leaves that end of the supplier
    // range open.
    QString sFrom, sTo;
    // Set by Validate. In Extract 0 means that the order calendar is not tested.
    int cycleDay = 0;

    void OnShow() override { edCycleDay->setText(QStringLiteral("0")); }
    void ReadCriteria() override {
        ClearStatus();
        sFrom = accountCriterion(edFromAccount);
        sTo = accountCriterion(edToAccount);
    }
    // The cycle day picks a day of the order calendar: a whole number.
    bool Validate() override {
        bool ok = false;
        const QString day = edCycleDay->text().trimmed();
        // A blank field counts as 0 and needs no conversion, which is why ok is looked at only
        // when something was typed. Entries such as abc, 7.5 or 32 are refused. The upper limit
        // matters because the number is later used as a position in the calendar text.
        cycleDay = day.isEmpty() ? 0 : day.toInt(&ok);
        if (!day.isEmpty() && (!ok || cycleDay < 0 || cycleDay > 31))
            return refuse(edCycleDay, QStringLiteral("Cycle Day must be a day of the month from 0 to 31 (0 = All Cycles)"));
        return true;
    }
    bool Extract() override {
        // AddWorkValues below passes its values by position, so they must stay in the same order
        // as these columns.
        if (!BeginWorkTable({{"BRANCH", "C", 5}, {"ACCOUNT", "C", 25}, {"NAME", "C", 50}, {"STOCKCODE", "C", 25},
                             {"LINKCODE", "C", 25}, {"DESCRIPTION1", "C", 150}, {"ONHAND", "F", 0}, {"AVGCOSTEXCL", "F", 0},
                             {"TOTEXCL", "F", 0}, {"BUYERNAME", "C", 50}, {"DETAILS", "C", 50}, {"BRNAME", "C", 50},
                             {"PrntAcc", "C", 1}}))
            return false;
        // Neither setting filters anything. Their codes are written to every row, where the report
        // can read them.
        const QString details = code(cmbDetails), printAccount = code(cmbPrntAccount);
        // The buyer is found through the supplier's settings for the stock item's own branch (T4)
        // and not through the supplier master. Stock is valued at the full average cost, with no
        // rebate taken off as in RPU011. The condition on T0.WH in the WHERE removes items without
        // a balance in the damages warehouse, although that join is a left join.
        QString sql = QStringLiteral(
                          "SELECT T1.BRANCH, T1.STOCKCODE, T1.LINKCODE, T1.DESCRIPTION1, T1.STOCKTYPE, T1.UNITS, T5.BRNAME, "
                          "T2.ACCOUNT, T2.[NAME], T0.ONHAND, T1.AVGCOSTEXCL, (T0.ONHAND * T1.AVGCOSTEXCL) AS TOTExcl, T3.BUYERNAME, ") +
                      sg_Quoted(printAccount) + QStringLiteral(" As PrntAcc, ") + sg_Quoted(details) +
                      QStringLiteral(
                          " As Details FROM STKMASTER T1 LEFT OUTER JOIN STKBALANCE T0 ON (T0.CO = T1.CO) AND (T0.BRANCH = T1.BRANCH) "
                          "AND (T0.STOCKCODE = T1.STOCKCODE) LEFT OUTER JOIN CRDMASTER T2 ON (T2.CO = T1.CO) AND (T2.ACCOUNT = "
                          "T1.SUPPLIER) LEFT OUTER JOIN CRDBRANCHINFO T4 ON (T4.CO = T1.CO) AND (T4.BRANCH = T1.BRANCH) AND "
                          "(T4.ACCOUNT = T1.SUPPLIER) LEFT OUTER JOIN CRDBUYERS T3 ON (T3.CO = T1.CO) AND (T3.BUYERCODE = T4.BUYER) "
                          "LEFT OUTER JOIN SYSBRANCH T5 ON (T5.CO = T1.CO) AND (T5.BRANCH = T1.BRANCH) WHERE T1.CO = ") +
                      sg_Quoted(gCO) + branchCondition(QStringLiteral("T1.BRANCH"), QStringLiteral("Branch")) +
                      QStringLiteral(" AND T0.WH = ") + sg_Quoted(gDamagesWH) +
                      QStringLiteral(" AND T0.ONHAND <> '0' AND T1.STOCKTYPE IN ('P','N') AND T1.STATUS <> 'X'");
        // The range is tested on the supplier code of the stock item, so it also works where the
        // supplier has no CRDMASTER record.
        if (!sFrom.isEmpty()) {
            sql += QStringLiteral(" AND T1.SUPPLIER >= ") + sg_Quoted(sFrom);
            line("From Supplier", sFrom);
        }
        if (!sTo.isEmpty()) {
            sql += QStringLiteral(" AND T1.SUPPLIER <= ") + sg_Quoted(sTo);
            line("To Supplier", sTo);
        }
        if (const QString buyer = code(cmbBuyer); buyer != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T4.BUYER = ") + sg_Quoted(buyer);
            line("Buyer", cmbBuyer);
        }
        // This applies even when all buyers are selected. Stock whose supplier has no settings for
        // the branch, or whose buyer is not of type H, is left out, because T3.BUYERTYPE is then
        // NULL or another letter.
        sql += QStringLiteral(" AND T3.BUYERTYPE = 'H'");
        // SUBSTRING counts from 1, so cycle day 5 tests the fifth character of the calendar, and
        // every letter but N counts as an order day. A supplier with a NULL calendar is dropped
        // once a day is given.
        if (cycleDay > 0) {
            sql += QStringLiteral(" AND SUBSTRING(T4.OrderCalender,") + QString::number(cycleDay) + QStringLiteral(",1) <> 'N'");
            line("Cycle Day", QString::number(cycleDay));
        }
        // Nothing is summed here; the grouping merely makes identical joined rows appear once. A
        // plain column added to the SELECT must be added here too.
        sql += QStringLiteral(
            " GROUP BY T1.BRANCH, T1.STOCKCODE, T1.LINKCODE, T1.DESCRIPTION1, T1.STOCKTYPE, T1.UNITS, T5.BRNAME, T2.ACCOUNT, "
            "T2.[NAME], T0.ONHAND, T1.AVGCOSTEXCL, T3.BUYERNAME Order By T3.BuyerName, T1.Branch, T2.ACCOUNT");
        brt::db::ResultSet rows;
        try {
            rows = gData.Brantel.OpenDataSet(sql);
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("300001"), QStringLiteral("SQL Error reading STKMASTER : \r") + e.message(),
                         QStringLiteral("TfrmRPU012"), QStringLiteral("PrintReport"));
            return false;
        }
        // An empty result ends the report here, so no rows are written and the work table is not
        // closed.
        if (rows.rowCount() == 0) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("No Stock Master Records on File"));
            return false;
        }
        ClearStatus();
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Counting Extracted Data....."));
        StartProgress();
        for (int r = 0; r < rows.rowCount(); ++r) {
            StepProgress(r + 1, rows.rowCount());
            const auto value = [&](const char* c) { return rows.value(r, QLatin1String(c)); };
            const double onhand = value("ONHAND").toDouble();
            // The query removes exact zeros, but a tiny remainder such as 0.004 gets through and
            // would print as 0.00, so it is skipped after rounding. Larger quantities are stored
            // unrounded.
            if (sg_RoundTo(2, onhand) == 0) continue;
            if (!AddWorkValues({value("BRANCH").toString(), value("ACCOUNT").toString(), value("NAME").toString(),
                                value("STOCKCODE").toString(), value("LINKCODE").toString(), value("DESCRIPTION1").toString(), onhand,
                                value("AVGCOSTEXCL").toDouble(), value("TOTExcl").toDouble(), value("BUYERNAME").toString(), details,
                                value("BRNAME").toString(), printAccount}))
                return false;
        }
        EndProgress();
        ClearStatus();
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extract Complete..."));
        // One sort text serves both the work table and the final SELECT, which keeps the two in
        // the same sequence. It starts with the buyer, so each buyer's rows stay together.
        const QString order = QStringLiteral(" ORDER BY BUYERNAME, BRANCH, ACCOUNT, STOCKCODE");
        // The work table is closed before the SELECT below reads it by its name in sTempFileName.
        // That SELECT passes both cost columns through sr_CostColumn, so a new cost column needs
        // the same treatment.
        if (!EndWorkTable(order)) return false;
        // The costs only for users who may view them.
        return UseSelect(QStringLiteral("SELECT BRANCH, ACCOUNT, NAME, STOCKCODE, LINKCODE, DESCRIPTION1, ONHAND, ") +
                         sr_CostColumn(QStringLiteral("AVGCOSTEXCL"), QStringLiteral("AVGCOSTEXCL")) + QStringLiteral(", ") +
                         sr_CostColumn(QStringLiteral("TOTEXCL"), QStringLiteral("TOTEXCL")) +
                         QStringLiteral(", BUYERNAME, DETAILS, BRNAME, PrntAcc FROM ") + sTempFileName + order);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPU012)
