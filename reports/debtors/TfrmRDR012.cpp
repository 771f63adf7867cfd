// "Debtors Report : Monthly Age Analysis": every account's period buckets
// (current to over 180 days) for one period, printed or shown in a grid of
// the form's own (Excel, grid print, and a double-click opens the account's
// transaction statement for the four periods before it).
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/db/DbError.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/GridLayouts.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/run/SysTempTables.h"
#include "reports/debtors/DebtorReports.h"

#include <QCheckBox>
#include <algorithm>
#include <QHash>
#include <QRadioButton>
#include <QTableView>

namespace {

// The criteria alias T0 has to stay the alias of DEBMaster in Extract, because the selection made
// on the form is appended to that statement's WHERE clause.
const ReportFormSpec kSpec{.code = "RDR012",
                           .caption = "Debtors Report : Monthly Age Analysis",
                           .memo = "Debtors Monthly AGE Analysis",
                           .title = "Debtors Age Analysis",
                           .confirm = "Print Debtors Age Analysis",
                           .printItem = "Print / Preview",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Selection Criteria", .kind = CriteriaKind::Debtor, .alias = "T0"},
                           .toolbar = "YYYYNYNNNN",
                           .progress = {.total = true}};

// Extract builds its rows by position, so this order is a contract with the row vector there: ten
// descriptive columns, eight buckets from DCurr to DOver, then the two totals, the credit limit,
// the last payment and the rep. A column added or moved here needs the same change in Extract, or
// values land under the wrong names. D090Plus overlaps the buckets from D090 to DOver and must not
// be added to them.
const std::vector<WorkColumn> kColumns = {
    {"DefBranch", "C", 10}, {"DefBRName", "C", 50},  {"Account", "C", 30},    {"Name", "C", 50},        {"CRMAccNo", "C", 20},
    {"CRMName", "C", 50},   {"TermFromValue", "I", 0}, {"TermFromType", "C", 1}, {"TermFrom", "C", 1},  {"SaleType", "C", 1},
    {"DCurr", "F", 0},      {"D030", "F", 0},        {"D060", "F", 0},        {"D090", "F", 0},         {"D120", "F", 0},
    {"D150", "F", 0},       {"D180", "F", 0},        {"DOver", "F", 0},       {"D090Plus", "F", 0},     {"Balance", "F", 0},
    {"CreditLimit", "F", 0}, {"LastPayDate", "C", 10}, {"LastPayAmnt", "F", 0}, {"RepCode", "C", 10},    {"RepName", "C", 50},
};

// The grid's columns in order, with their captions.
const std::pair<const char*, const char*> kGridColumns[] = {
    {"Account", "Account"},   {"Name", "Debtor Name"}, {"Balance", "Total Due"},  {"DCurr", "Current"},
    {"D030", "30 Days"},      {"D060", "60 Days"},     {"D090", "90 Days"},       {"D120", "120 Days"},
    {"D150", "150 Days"},     {"D180", "180 Days"},    {"DOver", "Over 180 Days"}, {"CreditLimit", "Credit Limit"},
    {"LastPayDate", "Last Paid"}, {"LastPayAmnt", "Last Pay Amnt"},
};

// One run goes through Extract, which reads the balances and last payments, filters the accounts
// in memory and writes the survivors to the work table. From there it splits: a printed run hands
// a select on that table to the base class, while a screen run loads the same table into the grid
// and ends. The table has to outlive the run, since a double-click on the grid reads it again.
class TfrmRDR012 : public TfrmReportBase, public ToolbarClient {
public:
    TfrmRDR012() : TfrmReportBase(kSpec), table_(QStringLiteral("RDR012"), kColumns) {
        bal_ = addBalanceCriteria(deb_BalanceOptionItems(BalanceOptions::Monthly));
        cmbBranch = addBranchCombo(QStringLiteral("Source Branch"), BranchPreset::DebtorAgeing);
        // Of each radio pair only the first button is kept as a member; the second choice is read
        // as the first one being unchecked.
        const auto output = addRadioButtons(QString(), {{"rbScreenReport", "Set Report to Screen"}, {"rbPrintReport", "Send Report to Printer"}}, 1);
        rbScreenReport = output[0];
        const auto layout = addRadioButtons(QString(), {{"rbPortrait", "Portrait"}, {"rbLandscape", "Landscape"}}, 1);
        rbPortrait = layout[0];
        const auto balances = addRadioButtons(QString(), {{"rbBalAccType", "Account Type Default (OI/BF)"}, {"rbBalAP", "Period Balances (BF Only)"}}, 1);
        rbBalAccType = balances[0];
        cxGrid1 = new BrtGrid(this);
        cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
        cxGrid1->setScreenId(QStringLiteral("RDR012"));
        cxGrid1->setExportName(QStringLiteral("RDR012"));
        cxGrid1->setPrintTitle(QStringLiteral("RDR012 - Debtors Monthly Age Analysis"));
        cxGrid1->setGroupBoxVisible(false);
        cxGrid1->setMinimumHeight(260);
        // These names are work table columns, not captions. The columns from DCurr to DOver are
        // summed separately beside Balance, and D090Plus is left out because it would count the
        // older buckets twice.
        cxGrid1->setFooterSums({QStringLiteral("Balance"), QStringLiteral("DCurr"), QStringLiteral("D030"), QStringLiteral("D060"),
                                QStringLiteral("D090"), QStringLiteral("D120"), QStringLiteral("D150"), QStringLiteral("D180"),
                                QStringLiteral("DOver")});
        addField(QString(), cxGrid1, {cxGrid1});
        connect(cxGrid1->view(), &QTableView::doubleClicked, this, [this] { GridDoubleClick(); });
    }

    // The grid of the last screen run (hidden until one).
    BrtGrid* Grid() const { return cxGrid1; }
    const QString& WorkTableName() const { return table_.Name(); }

    // A row's account opens in the debtor transaction statement, from four
    // periods before the report's period to that period.
    void GridDoubleClick() {
        const int row = cxGrid1->currentDataRow();
        if (row < 0) return;
        // The period look-up fills the return area too: it goes first.
        const int from = std::max(0, sld_GetPrevAP(period_, 4));
        sg_ClearReturnVars();
        gRetText[1] = cxGrid1->cellValue(row, QStringLiteral("Account")).toString();
        // A row without an account opens nothing, but by this point the shared return area has
        // already been cleared.
        if (gRetText[1].trimmed().isEmpty()) return;
        gRetText[2] = cxGrid1->cellValue(row, QStringLiteral("Name")).toString();
        // The statement form takes its account and period range from these globals, so they must
        // be filled before OpenMDIChild. Slot 1 is the first period and slot 2 the last; the first
        // is held at 0 or above.
        gRetInteger[1] = from;
        gRetInteger[2] = period_;
        OpenMDIChild(QStringLiteral("TfrmDEB105"));
        // Reloaded behind the statement just opened.
        if (rbScreenReport->isChecked()) loadGrid(false);
    }

    QString toolbarFlags() const override { return QLatin1String(kSpec.toolbar); }
    // Just the print and Excel keys act on the grid; other keys fall through without effect.
    void toolbarKeyPress(QObject*, int key) override {
        if (key == kKeyPrint) cxGrid1->handleToolbarKey(GridKey::Print);
        else if (key == kKeyGridExcel) sfbrt_ExportGridToExcel(*cxGrid1, QStringLiteral("RDR012"));
    }

private:
    BalanceCriteria bal_;
    BrtComboBox* cmbBranch;
    QRadioButton *rbScreenReport, *rbPortrait, *rbBalAccType;
    BrtGrid* cxGrid1;
    WindowWorkTable table_;  // this window's own: a second RDR012 never drops it
    // Set when Extract starts and used again by GridDoubleClick, so typing another period after a
    // screen run does not change the range the statement opens with.
    int period_ = 0;

    // The grid is hidden here and shown again by loadGrid, so a freshly opened form does not offer
    // an empty one.
    void OnShow() override {
        showBalanceCriteria(bal_);
        showField(cxGrid1, false);
    }
    bool Validate() override {
        ClearStatus();
        return requirePeriodAndBalanceOption(bal_);
    }
    // The period's date range is taken from the edit named edAPDates, found by its object name, so
    // renaming that edit breaks this line.
    void AddCriteriaLines() override {
        line(QStringLiteral("Period"), bal_.period->text().trimmed() + QStringLiteral(" [") + Edit(QStringLiteral("edAPDates"))->text() + QLatin1Char(']'));
        line(QStringLiteral("Balance Options"), bal_.options);
        line(QStringLiteral("Balance Type"), rbBalAccType->isChecked() ? QStringLiteral("Account Default") : QStringLiteral("Period Balances"));
        line(QStringLiteral("Include ZERO Balances"), bal_.zero->isChecked() ? QStringLiteral("YES") : QStringLiteral("NO"));
        line(QStringLiteral("Include NEGATIVE Balances"), bal_.negative->isChecked() ? QStringLiteral("YES") : QStringLiteral("NO"));
    }

    // True means there is something to print. False covers both a failed or empty run and a
    // finished screen run, so a caller cannot read it as an error by itself.
    bool Extract() override {
        period_ = bal_.period->text().trimmed().toInt();
        const QString branch = code(cmbBranch);
        // The inner join drops accounts that have no DEBBalance row for the period, while the
        // outer joins keep accounts whose branch, CRM account or rep is not found. T1.* supplies
        // the bucket columns and also the Branch used for the payment look-up below. The branch
        // filter works on T0.Branch, although the report shows and sorts on DefBranch; *ALL*
        // leaves the filter out.
        const QString sql =
            QStringLiteral("SELECT T0.DefBranch, T2.BRName, T0.Account, T0.Name, T0.CRMAccNo, T3.CRMName, T0.SaleType, T0.TermFromValue, "
                           "T0.TermFromType, T0.TermFrom, T0.CreditLimit, T0.AccountType, T4.RepCode, T4.RepName, T1.* FROM DEBMaster T0 "
                           "INNER JOIN DEBBalance T1 ON T0.CO = T1.CO AND T0.Branch = T1.Branch AND T0.Account = T1.Account "
                           "LEFT OUTER JOIN SYSBranch T2 ON T2.CO = T0.CO AND T0.DefBranch = T2.Branch "
                           "LEFT OUTER JOIN DEBCRMMaster T3 ON T3.CO = T0.CO AND T0.CRMAccNo = T3.CRMCode "
                           "LEFT OUTER JOIN SYSSalesReps T4 ON T4.CO = T0.CO AND T0.Branch = T4.Branch AND T0.Salesrep = T4.RepCode "
                           "WHERE T0.CO = ") +
            sg_Quoted(gCO) + (branch == QLatin1String("*ALL*") ? QString() : QStringLiteral(" AND T0.Branch = ") + sg_Quoted(branch)) +
            QStringLiteral(" AND T1.AP = ") + sg_Quoted(QString::number(period_)) + criteriaSQL() + QStringLiteral(" ORDER BY T0.Account");
        brt::db::ResultSet rs, paid;
        try {
            rs = gData.Brantel.OpenDataSet(sql);
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: DEBBalance :-") + kCR + e.message(), ReportCode(),
                         QStringLiteral("ExtractData"));
            return false;
        }
        // RecID settles ties within a day, so exactly one row per branch and account is numbered
        // 1. With two receipts on the same date and RecID 10 and 12, the one with 12 is kept.
        try {
            // The last payment of every account, in one pass: the newest
            // receipt of the account's own branch.
            paid = gData.Brantel.OpenDataSet(
                QStringLiteral("SELECT Branch, Account, TranDate, Amount FROM (SELECT Branch, Account, TranDate, Amount, ROW_NUMBER() OVER "
                               "(PARTITION BY Branch, Account ORDER BY TranDate DESC, RecID DESC) AS Newest FROM DEBTxan WHERE CO = ") +
                sg_Quoted(gCO) + QStringLiteral(" AND TxTp LIKE 'DEBPM%') X WHERE Newest = 1"));
        } catch (const brt::db::DbError& e) {
            // No analysis goes out with its last payments missing.
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: DEBTxan :-") + kCR + e.message(), ReportCode(),
                         QStringLiteral("Get_LastPayment"));
            return false;
        }
        // Checked before the work table is created, so an empty selection leaves the previous
        // table and grid as they were.
        if (rs.rowCount() == 0) {
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("NO Data Found for Selection"), ReportCode(), QStringLiteral("ExtractData"));
            return false;
        }
        // Maps branch and account to a row number in paid, so paid must stay alive while the rows
        // are built. The bar between the parts keeps branch 1 with account 23 apart from branch 12
        // with account 3.
        QHash<QString, int> lastPaid;
        for (int r = 0; r < paid.rowCount(); ++r)
            lastPaid.insert(paid.value(r, 0).toString() + QLatin1Char('|') + paid.value(r, 1).toString(), r);
        if (!table_.Create()) return false;
        sg_ClearSQL();
        StartProgress();
        const QString option = code(bal_.options);
        const bool accountType = rbBalAccType->isChecked();
        for (int r = 0; r < rs.rowCount(); ++r) {
            StepProgress(r + 1, rs.rowCount());
            const auto f = [&](const char* c) { return rs.value(r, QLatin1String(c)); };
            // With the account type default, anything other than BF is treated as open item, a
            // blank type included. With period balances chosen, no account is.
            const bool openItem = accountType && f("AccountType").toString().trimmed() != QLatin1String("BF");
            // Two sets of buckets are needed: shown supplies the printed figures and the zero and
            // negative tests, while d feeds the balance option. They can differ for an open item
            // account.
            const AgedBuckets shown = deb_AgedBuckets(rs, r, openItem), d = deb_AgedBuckets(rs, r);
            // The amounts are integers in fixed point, so the comparisons with zero below are
            // exact and need no rounding tolerance.
            const qint64 balance = deb_AgedBalance(shown);
            if (!bal_.zero->isChecked() && balance == 0) continue;
            if (!bal_.negative->isChecked() && balance < 0) continue;
            // The option always tests the period buckets of the row.
            if (!deb_BalanceOptionPasses(BalanceOptions::Monthly, option, d)) continue;
            const auto pay = lastPaid.constFind(f("Branch").toString() + QLatin1Char('|') + f("Account").toString());
            // The values must follow kColumns one for one.
            std::vector<QVariant> row = {f("DefBranch"), f("BRName"), f("Account"), f("Name"), f("CRMAccNo"), f("CRMName"),
                                         f("TermFromValue"), f("TermFromType"), f("TermFrom"), f("SaleType")};
            for (qint64 v : shown) row.emplace_back(deb_Unfixed4(v));
            // D090Plus adds the buckets from index 3 on. With buckets 100, 50, 25, 10, 5, 0, 0 and
            // 20 it becomes 10 + 5 + 0 + 0 + 20 = 35.
            row.emplace_back(deb_Unfixed4(shown[3] + shown[4] + shown[5] + shown[6] + shown[7]));
            row.emplace_back(deb_Unfixed4(balance));
            row.emplace_back(f("CreditLimit"));
            // An account with no receipt gets an empty date here and an amount of 0 below, rather
            // than being left out.
            row.emplace_back(pay == lastPaid.constEnd() ? QString() : paid.value(*pay, 2).toString());
            row.emplace_back(pay == lastPaid.constEnd() ? 0.0 : paid.value(*pay, 3).toDouble());
            row.emplace_back(f("RepCode"));
            row.emplace_back(f("RepName"));
            table_.AddRow(row);
        }
        // The result is held back until the progress display has been closed, so a failed write
        // does not leave it open.
        const bool filled = table_.Flush();
        EndProgress();
        if (!filled) return false;
        if (rbScreenReport->isChecked()) {
            loadGrid();
            return false;  // the grid is the output
        }
        // The two templates print the same select; the orientation decides between them.
        plan().templateName = rbPortrait->isChecked() ? QStringLiteral("RDR012A") : QStringLiteral("RDR012");
        return UseSelect(QStringLiteral("SELECT * FROM ") + table_.Name() + QStringLiteral(" ORDER BY DefBranch, Account"));
    }

    // With show false the data and layout are refreshed, but the form neither grows nor takes the
    // focus, so a statement opened from the grid keeps it.
    void loadGrid(bool show = true) {
        try {
            cxGrid1->setResultSet(gData.Brantel.OpenDataSet(QStringLiteral("SELECT * FROM ") + table_.Name() + QStringLiteral(" ORDER BY Account")));
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Temp Table") + table_.Name() + kCR + e.message(), ReportCode(),
                         QStringLiteral("BuildGrid"));
            return;
        }
        QStringList shown;
        for (const auto& [name, caption] : kGridColumns) {
            cxGrid1->setCaption(QLatin1String(name), QLatin1String(caption));
            shown << QLatin1String(name);
        }
        // SELECT * also brings columns meant for the printed report, such as the rep and CRM
        // fields; whatever is not in kGridColumns is hidden.
        for (const QString& c : cxGrid1->columnOrder()) cxGrid1->setColumnVisible(c, shown.contains(c));
        // Moving from left to right matters: once column i is placed, later moves take columns
        // from its right, so positions 0 to i stay put.
        for (int i = 0; i < shown.size(); ++i) cxGrid1->moveColumn(shown[i], i);
        showField(cxGrid1, true);
        // When the options or a filter leave no rows, the grid is still shown but the form is not
        // enlarged for it.
        if (show && cxGrid1->filteredRowCount() > 0) {
            growForGrid(1100);
            cxGrid1->setFocus();
        }
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR012)
