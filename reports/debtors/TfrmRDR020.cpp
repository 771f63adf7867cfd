// "Debtors Report : Sales Stats": per debtor account of the debtor branch
// its details, its sales over a date range (credit notes negated), its net
// profit and GP and its current balance.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/debtors/DebtorReports.h"

#include <QCheckBox>
#include <map>

namespace {

// Combines debtor details, sales of a date range and current balance into one row per account.
// Extract runs three queries, for accounts, balances and document totals, and joins the results in
// memory through maps keyed by account. The account list leads: a balance or total without a
// listed account is never used, and an account without either gets zeros. Finished rows go into a
// work table that the report selects from and AfterReport drops.
const ReportFormSpec kSpec{.code = "RDR020",
                           .caption = "Debtors Report : Sales Stats",
                           .memo = "Debtor Sales Statistics by Date Range",
                           .title = "Debtors Sales Stats",
                           .printItem = "Print Report",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Debtor, .alias = "T1"}};

// Nineteen text columns come first and eight amounts follow. Extract builds each row in two loops
// that must keep this order, since the values are passed by position.
const std::vector<WorkColumn> kColumns = {
    {"Account", "C", 25},   {"Name", "C", 50},      {"Telephone", "C", 20},   {"Telephone2", "C", 20},   {"Cellphone", "C", 20},
    {"Email", "C", 50},     {"Fax", "C", 20},       {"Area", "C", 10},        {"AreaDes", "C", 50},      {"CRMCode", "C", 10},
    {"CRMName", "C", 50},   {"Category2", "C", 10}, {"Cat2Des", "C", 50},     {"Region", "C", 10},       {"RegionDes", "C", 50},
    {"GroupCode", "C", 10}, {"Description", "C", 50}, {"DefBranch", "C", 10}, {"BrName", "C", 50},       {"TotalVAT", "F", 0},
    {"TotalExcl", "F", 0},  {"TotalCostExcl", "F", 0}, {"Profit", "F", 0},    {"TotalRebAmnt", "F", 0},  {"Balance", "F", 0},
    {"NettProfit", "F", 0}, {"NettGP", "F", 0},
};

// The document types of a sale type.
QString typesOf(const QString& saleType) {
    // The result is pasted between the brackets of an IN list, so each type carries its own
    // quotes.
    if (saleType == QLatin1String("C")) return QStringLiteral("'POSCSH','POSCSR'");
    if (saleType == QLatin1String("B")) return QLatin1String(kDebSalesTypes);
    // The fallback as well as the choice A: any code other than C or B gives account sales and
    // their returns.
    return QStringLiteral("'POSASL','POSART'");
}

class TfrmRDR020 : public TfrmReportBase {
public:
    TfrmRDR020() : TfrmReportBase(kSpec), table_(QStringLiteral("RDR020"), kColumns) {
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbSaleType = addCombo("cmbSaleType", "Sale Type",
                               {"A - ACCOUNT SALES", "C - CASH SALES ", "B - BOTH (CASH SALES AND ACCOUNT SALES)"});
        edAccount = addAccountEdit("edAccount", "Account No.", {.lookup = AccountLookup::Debtor});
        addBranchCombo("Source Branch", BranchPreset::EveryFromALLBranches);
        chkInclZeros = addCheckBox("chkInclZeros", "Include Zero Sales Accounts");
        chkCredLimitAccounts = addCheckBox("chkCredLimitAccounts", "Accounts with Credit Limits Only");
        chkIgHouse = addCheckBox("chkIgHouse", "Ignore House Accounts");
    }

private:
    QLineEdit *edFromDate, *edToDate, *edAccount;
    BrtComboBox* cmbSaleType;
    QCheckBox *chkInclZeros, *chkCredLimitAccounts, *chkIgHouse;
    WindowWorkTable table_;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        // With both boxes ticked, a run on the defaults covers only accounts that have a credit
        // limit and are not house accounts.
        chkCredLimitAccounts->setChecked(true);
        chkIgHouse->setChecked(true);
        edFromDate->setFocus();
    }
    bool Extract() override {
        // Comes before the queries because even the branch for an empty account list selects from
        // this table.
        if (!table_.Create()) return false;
        line("From Date", edFromDate->text());
        line("To Date", edToDate->text());
        line("Sale Type", cmbSaleType);
        const QString account = edAccount->text().trimmed();
        if (!account.isEmpty()) line("Account", accountLine(edAccount));
        // The descriptions come through outer joins, so an account with an unknown or empty area,
        // region, category or group is still listed, just without that text.
        QString sql = QStringLiteral(
                          "SELECT T1.Account, T1.[Name], T1.Telephone, T1.Telephone2, T1.Cellphone, T1.Email, T1.Fax,  T1.Area, T1.CRMCode, "
                          "T1.Category2, T1.GroupCode, T1.Region, T2.Description, T3.Description AS AreaDes, T4.Description AS RegionDes, "
                          "T5.CRMName, T6.Description AS Cat2Des, T1.DefBranch, T7.BrName FROM DEBMaster T1 LEFT OUTER JOIN DEBGroup T2 "
                          "ON T2.CO = T1.CO AND T2.CUSTGroup = T1.GroupCode LEFT OUTER JOIN DEBArea T3 ON T3.CO = T1.CO AND T3.Area = "
                          "T1.Area LEFT OUTER JOIN DEBRegion T4 ON T4.CO = T1.CO AND T4.Region = T1.Region LEFT OUTER JOIN DEBCRMMaster "
                          "T5 ON T5.CO = T1.CO AND T5.CRMCode = T1.CRMCode LEFT OUTER JOIN DEBCategory2 T6 ON T6.CO = T1.CO AND "
                          "T6.Category2 = T1.Category2 LEFT OUTER JOIN SYSBRANCH T7 ON T7.CO = T1.CO AND T7.BRANCH = T1.DefBranch "
                          "WHERE T1.CO = ") +
                      sg_Quoted(gCO) + QStringLiteral(" AND T1.Branch = ") + sg_Quoted(gDebtorBranch);
        if (!account.isEmpty()) sql += QStringLiteral(" AND T1.Account = ") + sg_Quoted(account);
        // The CASH account is excluded here and again in the document query, whatever sale type is
        // chosen.
        sql += QStringLiteral(" AND T1.Account <> 'CASH'");
        if (chkIgHouse->isChecked()) sql += QStringLiteral(" AND T1.INHOUSE = 'N'");
        if (chkCredLimitAccounts->isChecked()) sql += QStringLiteral(" AND T1.CREDITLIMIT <> 0");
        sql += criteriaSQL() + QStringLiteral(" ORDER BY T1.Account");
        brt::db::ResultSet accounts;
        if (!deb_Open(*this, sql, QStringLiteral("SQL Error on Table: DEBMaster :-"), QStringLiteral("PrintReport"), accounts)) return false;
        // Unlike a failed query, an empty list does not stop the run: the select on the still
        // empty work table goes ahead.
        if (accounts.rowCount() == 0) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("No Sales Data Found for Selected Period"));
            return UseSelect(QStringLiteral("SELECT * FROM ") + table_.Name());
        }
        // The aged balances of the current period and the signed document
        // totals of the range, each read once for every account.
        const QString own = QStringLiteral(" WHERE CO = ") + sg_Quoted(gCO) + QStringLiteral(" AND BRANCH = ") + sg_Quoted(gDebtorBranch);
        brt::db::ResultSet balances, sales;
        // The balance adds up all the ageing columns for the period gAP. It therefore does not
        // change with the date range entered on the form.
        if (!deb_Open(*this,
                      QStringLiteral("SELECT Account, DCURR + D030 + D060 + D090 + D120 + D150 + D180 + DOVER AS Balance FROM DEBBALANCE") +
                          own + QStringLiteral(" AND AP = ") + sg_Quoted(QString::number(gAP)),
                      QStringLiteral("SQL Error reading table: "), QStringLiteral("GetBalance"), balances))
            return false;
        const auto sum = [](const char* c) {
            return QStringLiteral("SUM(") + deb_Signed(QLatin1String(c), QStringLiteral("TxTp")) + QStringLiteral(") AS ") + QLatin1String(c);
        };
        // The additional criteria are not applied here, because they refer to T1 and this query
        // has no such table. Totals of accounts outside the selection may be read, but the loop
        // over the account list never looks them up.
        QString docs = QStringLiteral("SELECT Account, ") + sum("TotalCostExcl") + QStringLiteral(", ") + sum("TotalVAT") +
                       QStringLiteral(", ") + sum("TotalExcl") + QStringLiteral(", ") + sum("Profit") + QStringLiteral(", ") +
                       sum("TotalRebAmnt") + QStringLiteral(" FROM DocHeader") + own;
        docs += branchCondition(QStringLiteral("SourceBranch"));
        if (!account.isEmpty()) docs += QStringLiteral(" AND Account = ") + sg_Quoted(account);
        docs += QStringLiteral(" AND Account <> 'CASH' AND TranDate >= ") + sg_Quoted(edFromDate->text()) +
                QStringLiteral(" AND TranDate <= ") + sg_Quoted(edToDate->text()) + QStringLiteral(" AND TxTp IN (") +
                typesOf(code(cmbSaleType)) + QStringLiteral(") GROUP BY Account");
        if (!deb_Open(*this, docs, QStringLiteral("SQL Error on Table: DocHeader :-"), QStringLiteral("ReadDocuments"), sales)) return false;
        std::map<QString, double> balanceOf;
        // Keys are trimmed and put in upper case in both maps and in the lookup, because the map
        // compares exactly and "ab1 " would otherwise miss "AB1". If two rows end up with the same
        // key, emplace keeps the first.
        for (int r = 0; r < balances.rowCount(); ++r) balanceOf.emplace(balances.value(r, "Account").toString().trimmed().toUpper(),
                                                                        balances.value(r, "Balance").toDouble());
        std::map<QString, int> salesOf;
        // Holds the row number in the sales result instead of the amounts, which are read from
        // there when needed.
        for (int r = 0; r < sales.rowCount(); ++r) salesOf.emplace(sales.value(r, "Account").toString().trimmed().toUpper(), r);
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Processing : %1 Records....").arg(accounts.rowCount()));
        StartProgress();
        for (int a = 0; a < accounts.rowCount(); ++a) {
            StepProgress(a + 1, accounts.rowCount());
            const QString key = accounts.value(a, "Account").toString().trimmed().toUpper();
            const auto s = salesOf.find(key);
            // Gives 0 for an account without documents in the range, so the code below needs no
            // separate case for it.
            const auto n = [&](const char* c) { return s == salesOf.end() ? 0.0 : sales.value(s->second, QLatin1String(c)).toDouble(); };
            // Sales and returns that cancel out leave no sales.
            if (!chkInclZeros->isChecked() && deb_Fixed4(n("TotalExcl")) == 0) continue;
            const auto b = balanceOf.find(key);
            // Sales profit plus rebates: 300 and 20 give 320. The GP written below is based on
            // this sum and on sales excluding VAT.
            const double net = n("Profit") + n("TotalRebAmnt");
            std::vector<QVariant> row;
            for (const char* c : {"Account", "Name", "Telephone", "Telephone2", "Cellphone", "Email", "Fax", "Area", "AreaDes", "CRMCode",
                                  "CRMName", "Category2", "Cat2Des", "Region", "RegionDes", "GroupCode", "Description", "DefBranch", "BrName"})
                row.push_back(accounts.value(a, QLatin1String(c)));
            // An account without a balance row for the current period shows 0.
            for (const QVariant& v : {QVariant(n("TotalVAT")), QVariant(n("TotalExcl")), QVariant(n("TotalCostExcl")), QVariant(n("Profit")),
                                      QVariant(n("TotalRebAmnt")), QVariant(b == balanceOf.end() ? 0.0 : b->second), QVariant(net),
                                      QVariant(deb_GP(net, n("TotalExcl"), false))})
                row.push_back(v);
            table_.AddRow(row);
        }
        const bool filled = table_.Flush();
        // Progress and status are cleared before the result of Flush is tested, so a failed write
        // does not leave them on screen.
        EndProgress();
        ClearStatus();
        if (!filled) return false;
        // Sorts by customer group first, although the rows were written in account order.
        return UseSelect(sr_WorkTableSelect(table_.Name(), deb_Names(kColumns), {"TotalCostExcl"}, {"Profit", "NettProfit", "NettGP"}) +
                         QStringLiteral(" ORDER BY [GroupCode], [Account]"));
    }
    void AfterReport() override {
        TfrmReportBase::AfterReport();
        // Waits until the report has finished, because the select returned by Extract reads this
        // table.
        table_.Drop();
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR020)
