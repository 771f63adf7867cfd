// "Solstice Recon Report": the rewards scheme at the tills over a range of
// days: the funds loaded and the rewards redeemed beside the period's net
// sales, split into scheme (loyalty) and other documents; one summary row
// or the four lists.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/db/DbError.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/TenderReports.h"

#include <QLabel>
#include <map>

namespace {

// The progress label is given here as text, the same text that the constructor passes to addHint.
// Renaming one means renaming the other.
const ReportFormSpec kSpec{.code = "RPS064",
                           .caption = "Solstice Recon Report",
                           .memo = "SOLSTICE RECON REPORT",
                           .title = "Solstice Rewards : Recon",
                           .confirm = "Print Solstice Recon Report?",
                           .printItem = "Print Report",
                           .waitMessage = "Printing Report. Please Wait...",
                           .progress = {.total = true, .label = "lblProcessing"}};

// Every branch under "*ALL* - BRANCHES"; the log-in branch preselected, and
// every user may choose another.
constexpr BranchRule kBranch{.items = BranchItems::EveryWithAll, .firstEntry = "BRANCHES", .home = HomeBranch::Login,
                             .alwaysHome = true};

// summary() fills this row by position: the two dates, then loads, loyalty, non-loyalty, redeems
// and the sum of the two sales figures. Move a column here and the values there have to move with
// it.
const std::vector<WorkColumn> kSummary{{"ShiftStartDate", "C", 10}, {"ShiftEndDate", "C", 10}, {"LoadFunds", "F", 0},
                                       {"LoyaltyAmount", "F", 0},   {"NonLoyaltyAmount", "F", 0}, {"Redeems", "F", 0},
                                       {"TotalAmount", "F", 0}};
// Shared by the load list and the redeem list. detail() fills it by position, so Name holds what
// the query calls VouchName.
const std::vector<WorkColumn> kFunds{{"Trandate", "C", 10}, {"TxTp", "C", 20}, {"TillNo", "C", 10},
                                     {"DocNo", "C", 20},    {"Name", "C", 50}, {"Amount", "F", 0}};
// Shared by the loyalty and the non-loyalty list, and filled by position as well. TxTp takes the
// type's description when one is found, otherwise the code.
const std::vector<WorkColumn> kSales{{"Trandate", "C", 10}, {"TranTime", "C", 10}, {"TxTp", "C", 20},      {"TillNo", "C", 20},
                                     {"DocNo", "C", 50},    {"Account", "C", 20},  {"Name", "C", 50},      {"TotalExcl", "F", 0},
                                     {"TotalIncl", "F", 0}};

// One measure: its table, the error number and table text of its failed
// read, and the message of a failed detail extraction.
struct Measure {
    const char* table;
    const char* errorNo;
    const char* errorTable;
    // Goes with the error of a failed summary read; detailRoutine takes its place when the lists
    // are read.
    const char* routine;
    const char* detailRoutine;
    // Shown for a failed detail read only: total() calls read() with detail = false and so never
    // reaches this text.
    const char* failed;
};
const Measure kLoads{"DOCPayments", "064-001", "DOCPayments", "RetrieveLoadFunds", "Extract_LoadFundsDetail",
                     "Failed To Extract Solstice Load Funds Transactions!"};
const Measure kLoyal{"DOCHeader", "064-002", "DocHeader", "RetriveLoyaltyAmount", "Extract_LoyaltyDetail",
                     "Failed To Extract Solstice Loyalty Transactions!"};
const Measure kOther{"DOCHeader", "064-002", "DocHeader", "RetriveLoyaltyAmount", "Extract_NonLoyaltyDetail",
                     "Failed To Extract Solstice Loyalty Transactions!"};
const Measure kRedeems{"DOCPayments", "064-003", "DOCPayments", "RetrieveRedeems", "Extract_RedeemDetail",
                       "Failed To Extract Solstice Redeems Transactions!"};

// Sales add, returns subtract and any other type counts as 0: a POSCSH of 100.00 and a POSCSR of
// 30.00 give 70.00. detail() applies the same signs row by row in C++, so a change of types or
// signs has to be made in both places.
const char* const kSalesSum =
    "SUM(CASE WHEN TxTp IN ('POSCSH', 'POSASL') THEN TotalIncl WHEN TxTp IN ('POSCSR', 'POSART') THEN TotalIncl * -1 ELSE 0 END)";

// One form for two reports. Extract checks the dates and then takes one of two ways: summary()
// reads four totals into a single row, while detail() reads four row sets and writes a work table
// for each. Both take their conditions from loads(), sales() and redeems(), so a total and its
// list select the same documents.
class TfrmRPS064 : public TfrmReportBase {
public:
    TfrmRPS064() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", kBranch);
        cmbReportType = addCombo("cmbReportType", "Report Type", {"S - Summary", "D - Detail"});
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        lblProcessing = addHint("lblProcessing", QStringLiteral("Processing :"));
    }

private:
    BrtComboBox *cmbBranch, *cmbReportType;
    QLineEdit *edFromDate, *edToDate;
    QLabel* lblProcessing;
    QString sReportType;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        edFromDate->setFocus();
    }
    // Extract compares this code with "S"; whatever else it holds leads to the detail lists.
    void ReadCriteria() override { sReportType = code(cmbReportType).trimmed().toUpper(); }
    // Asked before the dates are checked.
    bool check() {
        ClearStatus();
        const QString from = edFromDate->text().trimmed(), to = edToDate->text().trimmed();
        if (from.isEmpty()) return refuse(edFromDate, QStringLiteral("Enter The From Date!"));
        if (to.isEmpty()) return refuse(edToDate, QStringLiteral("Enter The To Date!"));
        // The dates are compared as text, which gives the right order only while both fields hold
        // a form that sorts by time, such as year, month, day. scope() puts the same trimmed texts
        // into the SQL.
        if (from > to) return refuse(edFromDate, QStringLiteral("From Date Cannot Exceed The To Date!"));
        return true;
    }
    // The company, branch and days of every measure.
    QString scope() const {
        // The text opens the WHERE, so the three measures can simply add their own conditions with
        // AND. Both dates are inclusive: the same day in both fields selects that day.
        QString w = QStringLiteral(" WHERE CO = ") + sg_Quoted(gCO);
        // With *ALL* no branch condition is added and the whole company is read.
        if (sSourceBranch != QLatin1String("*ALL*")) w += QStringLiteral(" AND SourceBranch = ") + sg_Quoted(sSourceBranch);
        return w + QStringLiteral(" AND TranDate >= ") + sg_Quoted(edFromDate->text().trimmed()) +
               QStringLiteral(" AND TranDate <= ") + sg_Quoted(edToDate->text().trimmed());
    }
    QString loads() const {
        return scope() + QStringLiteral(" AND TxTp IN ('POSCSH', 'POSASL', 'POSWLD') AND VoucherType IN ('J', 'K')");
    }
    // Both halves of the sales come from here and differ only in the test on UField4. A document
    // cannot pass both tests, so none is counted in both halves. The four types are the ones to
    // which kSalesSum gives a sign.
    QString sales(bool loyalty) const {
        return scope() + QStringLiteral(" AND TxTp IN ('POSCSH', 'POSASL', 'POSCSR', 'POSART') AND UField4 ") +
               (loyalty ? QStringLiteral("LIKE '%Solstice%'") : QStringLiteral("NOT LIKE '%Solstice%'"));
    }
    QString redeems() const {
        return scope() + QStringLiteral(" AND TxTp IN ('POSCSH', 'POSASL') AND PayCode = 'VC' AND VoucherType = 'I'");
    }
    // A read of one measure; a failure shows its error and answers false.
    bool read(const Measure& m, const QString& sql, bool detail, brt::db::ResultSet& rows) {
        // The caller's rows are assigned only when the query succeeds. Database errors alone are
        // handled here; other exceptions pass through to the caller.
        try {
            rows = gData.Brantel.OpenDataSet(sql);
            return true;
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QLatin1String(m.errorNo),
                         QStringLiteral("SQL Error on Table: ") + QLatin1String(m.errorTable) + QStringLiteral(" :-\r") + e.message(),
                         ReportCode(), QLatin1String(detail ? m.detailRoutine : m.routine));
            if (detail) ShowStatus(QStringLiteral("Error"), QLatin1String(m.failed));
            return false;
        }
    }
    // A total as the summary keeps it: the sum formatted "0.00".
    bool total(const Measure& m, const QString& expr, const QString& where, QString& out) {
        // Set before the read, so that a result without rows also leaves a figure that summary()
        // can turn back into a number.
        out = QStringLiteral("0.00");
        brt::db::ResultSet rs;
        if (!read(m, QStringLiteral("SELECT ") + expr + QStringLiteral(" AS Total FROM ") + QLatin1String(m.table) +
                         QStringLiteral(" WITH (NOLOCK)") + where,
                  false, rs))
            return false;
        // A SUM over no matching rows comes back as one row holding NULL, which reads as 0, so a
        // quiet period gives "0.00" and not a failure. Each figure is rounded before it is added
        // to another: 12.346 is kept as 12.35.
        if (rs.rowCount() > 0) out = QString::number(rs.value(0, 0).toDouble(), 'f', 2);
        return true;
    }
    bool Extract() override {
        // A refused date returns before the general error status below, so the message from
        // check() is not followed by a second one.
        if (!check()) return false;
        line("Sourcebranch", cmbBranch);
        line("Date Range", edFromDate->text().trimmed() + QStringLiteral(" - ") + edToDate->text().trimmed());
        line("Report Type", cmbReportType);
        const bool ok = sReportType == QLatin1String("S") ? summary() : detail();
        if (!ok) {
            ShowStatus(QStringLiteral("Error"), sReportType == QLatin1String("S")
                                                    ? QStringLiteral("Unable To Print Solstice Summary Recon Report!")
                                                    : QStringLiteral("Unable To Print Solstice Detail Recon Report!"));
            // Clears the label for runs that fail on the way; detail() does so itself when it
            // succeeds.
            lblProcessing->clear();
        }
        return ok;
    }
    // A total that cannot be read ends the run: a reconciliation missing
    // one of its figures would print as if it balanced.
    bool summary() {
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Data... Please Wait!"));
        QString load, loyal, other, redeem;
        // The chain stops at the first total that fails: one error is shown and the remaining
        // queries are not run. No work table has been begun at this point.
        if (!total(kLoads, QStringLiteral("SUM(Amount)"), loads(), load) ||
            !total(kLoyal, QLatin1String(kSalesSum), sales(true), loyal) ||
            !total(kOther, QLatin1String(kSalesSum), sales(false), other) ||
            !total(kRedeems, QStringLiteral("SUM(Amount)"), redeems(), redeem))
            return false;
        const QString table = sg_TempTableName(QStringLiteral("RPS064"));
        if (!flow().BeginWorkTable(kSummary, table)) return false;
        // Only the two sales figures are added. With 150.00 in the scheme and 350.00 outside it
        // the total is 500.00, however much was loaded or redeemed.
        const double all = sg_RoundTo(2, loyal.toDouble() + other.toDouble());
        if (!AddWorkValues(tnd_Row(kSummary, {edFromDate->text().trimmed(), edToDate->text().trimmed(), load.toDouble(),
                                              loyal.toDouble(), other.toDouble(), redeem.toDouble(), all})))
            return false;
        plan().templateName = QStringLiteral("RPS064");
        return flow().EndWorkTable(QString(), 1, table);
    }
    bool detail() {
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Data... Please Wait!"));
        // Both texts end after the table, so that the measure's conditions, which begin with
        // WHERE, and then the sort order can follow. The loop below reads the columns by these
        // names.
        const QString funds = QStringLiteral("SELECT TranDate, TxTp, TillNo, DocNo, VouchName, Amount FROM DOCPayments WITH (NOLOCK)");
        const QString docs = QStringLiteral(
            "SELECT TranDate, TranTime, TxTp, TillNo, DocNo, Account, Name, TotalExcl, TotalIncl FROM DOCHeader WITH (NOLOCK)");
        brt::db::ResultSet lf, lt, nlt, r;
        // All four sets are read before the first work table is begun, so a failed query ends the
        // run with nothing written. The sort order given here is the order in which the rows are
        // added.
        if (!read(kLoads, funds + loads() + QStringLiteral(" ORDER BY TranDate, RecID"), true, lf) ||
            !read(kLoyal, docs + sales(true) + QStringLiteral(" ORDER BY TranDate, TranTime"), true, lt) ||
            !read(kOther, docs + sales(false) + QStringLiteral(" ORDER BY TranDate, TranTime"), true, nlt) ||
            !read(kRedeems, funds + redeems() + QStringLiteral(" ORDER BY TranDate, RecID"), true, r))
            return false;
        // Keeps each type's description for the whole run, an empty one included, so that long
        // lists do not repeat the lookup on every row.
        std::map<QString, QString> descriptions;
        const auto description = [&](const QString& txTp) {
            auto found = descriptions.find(txTp);
            if (found == descriptions.end()) {
                QString d;
                sld_GetTxDesc(txTp, d);
                found = descriptions.emplace(txTp, d.trimmed()).first;
            }
            return found->second;
        };
        // The rows are held by reference, so the four result sets above have to outlive this
        // array. The order matters too: the position becomes the set number, and the loop knows
        // the loaded funds by their being first.
        const struct {
            const char* code;
            const char* message;
            const brt::db::ResultSet& rows;
            bool sales;
        } lists[] = {{"RPS064LF", "Processing Load Funds Transactions!", lf, false},
                     {"RPS064LT", "Processing Loyalty Transactions!", lt, true},
                     {"RPS064NLT", "Processing Non-Loyalty Transactions!", nlt, true},
                     {"RPS064R", "Processing Redeem Transactions!", r, false}};
        int set = 0;
        for (const auto& l : lists) {
            ++set;
            const QString table = sg_TempTableName(QLatin1String(l.code));
            const std::vector<WorkColumn>& columns = l.sales ? kSales : kFunds;
            if (!flow().BeginWorkTable(columns, table)) return false;
            ShowStatus(QStringLiteral("Info"), QLatin1String(l.message));
            StartProgress();
            // For an empty list the loop is skipped, but its work table is still begun and ended,
            // so a successful run has all four sets.
            const int n = l.rows.rowCount();
            for (int i = 0; i < n; ++i) {
                StepProgress(i + 1, n);
                const auto v = [&](const char* c) { return l.rows.value(i, c); };
                const QString txTp = v("TxTp").toString().trimmed();
                std::vector<QVariant> row;
                if (l.sales) {
                    // The query returns plain amounts, so returns are turned negative here: a
                    // POSART of 100.00 excluding and 115.00 including VAT is written as -100.00
                    // and -115.00. Letter case is ignored, so a type stored in small letters gets
                    // the same sign.
                    const double sign = txTp.compare(QLatin1String("POSCSR"), Qt::CaseInsensitive) == 0 ||
                                                txTp.compare(QLatin1String("POSART"), Qt::CaseInsensitive) == 0
                                            ? -1
                                            : 1;
                    const QString desc = description(txTp);
                    row = {v("TranDate"), v("TranTime"),     desc.isEmpty() ? txTp : desc,    v("TillNo"), v("DocNo"),
                           v("Account"),  v("Name"),         sign * v("TotalExcl").toDouble(), sign * v("TotalIncl").toDouble()};
                } else {
                    // The loaded funds show the type's description, the redeems its code.
                    row = {v("TranDate"), set == 1 ? QVariant(description(txTp)) : QVariant(txTp), v("TillNo"), v("DocNo"),
                           v("VouchName"), v("Amount")};
                }
                if (!AddWorkValues(tnd_Row(columns, row))) return false;
            }
            EndProgress();
            // The set number, 1 to 4, follows the order of the array above; the summary has a
            // single table and always passes 1.
            if (!flow().EndWorkTable(QStringLiteral(" ORDER BY RecID"), set, table)) return false;
        }
        lblProcessing->clear();
        // The four lists have a template of their own, while summary() sets RPS064.
        plan().templateName = QStringLiteral("RPS064A");
        return true;
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS064)
