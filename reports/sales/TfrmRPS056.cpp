// "Over/Under By Till": the over or short result of every till cash-up of a
// period, by date and till.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/ResultSet.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/SalesReports.h"
#include "reports/sales/TenderReports.h"
#include "reports/sales/TillReports.h"

namespace {

// Copies the till cash-ups of a period from POSTillHistory into a work table, one row for each
// cash-up, and prints them by date and till. ReadCriteria keeps the till code and Validate checks
// the two dates, while the branch choice arrives in sSourceBranch. Extract uses all of these to
// build its SELECT, then carries the values over under their column names without calculating
// anything, so the over or under amount is the one stored at cash-up.
const ReportFormSpec kSpec{.code = "RPS056",
                           .caption = "Over/Under By Till",
                           .memo = "Over/Under By Till",
                           .title = "Over/Under By Till",
                           .progress = {.total = true}};

// Each column of the cash-up of the same name.
const std::vector<WorkColumn> kColumns{{"TillNo", "C", 10},       {"Name", "C", 50},          {"CashupDate", "C", 10},
                                       {"OpenFloat", "F", 0},     {"Cash", "F", 0},           {"CreditCards", "F", 0},
                                       {"Vouchers", "F", 0},      {"CloseFloat", "F", 0},     {"PickUps", "F", 0},
                                       {"OverUnder", "F", 0},     {"TenderAmount1", "F", 0},  {"TenderAmount2", "F", 0},
                                       {"TenderAmount3", "F", 0}, {"TenderAmount4", "F", 0},  {"Branch", "C", 10}};

class TfrmRPS056 : public TfrmReportBase {
public:
    TfrmRPS056() : TfrmReportBase(kSpec) {
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbTill = addLoadedCombo("cmbTill", "Select Tills", "POSTILLMASTER", "All Tills");
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::LoginAlwaysOrAllBranch);
    }

private:
    BrtComboBox *cmbBranch, *cmbTill;
    QLineEdit *edFromDate, *edToDate;
    QString sTill;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        edFromDate->setFocus();
    }
    // Extract filters on this copy and not on the combo, so the criteria have to be read before it
    // runs.
    void ReadCriteria() override { sTill = code(cmbTill); }
    bool Validate() override {
        return sal_CheckDates(*this, edFromDate, edToDate,
                              {"Enter the From Date", "Enter the To Date", "From Date cant be later than the To Date"});
    }
    void AddCriteriaLines() override {
        line("From Date", edFromDate->text().trimmed());
        line("To Date", edToDate->text().trimmed());
        line("Till", cmbTill);
    }
    bool Extract() override {
        if (!flow().BeginWorkTable(kColumns)) return false;
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Data...."));
        QString sql = QStringLiteral("SELECT TillNo, Name, CashupDate, OpenFloat, Cash, CreditCards, Vouchers, CloseFloat, Pickups, "
                                     "OverUnder, TenderAmount1, TenderAmount2, TenderAmount3, TenderAmount4, Branch FROM "
                                     "POSTillHistory WITH (NOLOCK) WHERE CO = ") +
                      sg_Quoted(gCO);
        // The code *ALL* stands for no limit and must not reach the SQL as a value, where it would
        // match only a branch of that name. The till below is handled the same way.
        if (sSourceBranch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND Branch = ") + sg_Quoted(sSourceBranch);
        sql += QStringLiteral(" AND CashupDate >= ") + sg_Quoted(edFromDate->text().trimmed()) + QStringLiteral(" AND CashupDate <= ") +
               sg_Quoted(edToDate->text().trimmed());
        if (sTill != QLatin1String("*ALL*")) sql += QStringLiteral(" AND TillNo = ") + sg_Quoted(sTill);
        brt::db::ResultSet rs;
        if (!til_Open(*this, sql + QStringLiteral(" ORDER BY CashupDate, TillNo, Branch, CashupNo"), QStringLiteral("POSTILLHISTORY"),
                      QStringLiteral("PrintReport"), rs))
            return false;
        StartProgress();
        // An empty result skips the loop and still ends the work table, so a period without
        // cash-ups is not treated as a failure here.
        for (int r = 0; r < rs.rowCount(); ++r) {
            StepProgress(r + 1, rs.rowCount());
            std::vector<QVariant> v;
            // Values are fetched by name, so the order of the SELECT list does not matter, but a
            // column added to kColumns must be added to that list as well.
            for (const WorkColumn& c : kColumns) v.push_back(rs.value(r, QLatin1String(c.name)));
            if (!AddWorkValues(tnd_Row(kColumns, v))) return false;
        }
        // The cash-up number is not carried into the work table. Several cash-ups of one till on
        // one day therefore keep the order of the read, by branch and cash-up number, only through
        // RecID, which the work table brings itself.
        const bool filled = EndWorkTable(QStringLiteral(" ORDER BY CashUpdate, TillNo, RecID"));
        // The outcome is kept in a variable first so that the progress display is closed whether
        // or not ending the table succeeded.
        EndProgress();
        return filled;
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS056)
