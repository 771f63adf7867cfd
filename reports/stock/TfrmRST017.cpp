// "Reports : OverStock / UnderStock Report": each item's on-hand against the
// stock it should hold for a number of stock days, from its sales over a
// range of periods: the excess or shortfall in quantity, value and days,
// with the sales of up to six periods.
#include "core/SessionState.h"
#include "core/SysLoadData.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/OverStock.h"

#include <QDate>
#include <QLabel>

namespace {

// Collects the choices in one OverStockCriteria, c_, and leaves the reading and the arithmetic to
// the ost_ functions, which take it as input. ReadCriteria starts c_ afresh, Validate completes it
// with the extra condition and the period days, and the criteria lines and Extract then use it.
// That order matters: before Validate the day count that is printed is not yet there. Extract
// reads all rows first and then writes them one by one to a work table.
const ReportFormSpec kSpec{.code = "RST017",
                           .caption = "Reports : OverStock / UnderStock Report",
                           .memo = "Print a Over Stock / Under Stock Report",
                           .title = "OverStock / UnderStock  Report",
                           .waitMessage = "Printing Report.....",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::StockAll, .alias = "T0"}};

class TfrmRST017 : public TfrmReportBase {
public:
    TfrmRST017() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::EveryStock);
        cmbBuyer = addLoadedCombo("cmbBuyer", "Buyer", "CRDBUYERS", "Buyers", "H");
        cmbDcItems = addCombo("cmbDcItems", "DC Items", {"A - All", "Y - Yes", "N - No", "S - Semi-DC"});
        cmbType = addCombo("cmbType", "Report Type", {"A - All", "O - Over Stock", "U - Under Stock"});
        edAccount = addAccountEdit("edAccount", "Supplier Account No.", {.nameEdit = "edName", .nameCaption = "Suppliers Name"});
        edCycleDay = addNumberEdit("edCycleDay", "Stock Days");
        edAPFrom = addPeriodEdit("edAPFrom", "From Period", "From Period is Invalid");
        edAPTo = addPeriodEdit("edAPTo", "To Period", "To Period is Invalid");
        periodRange(edAPFrom, edAPTo);
        cmbSelectItems = addCombo("cmbSelectItems", "Onhand Options",
                                  {"A - All Items", "B - Items where Onhand > 0", "C - Items where Onhand < 0",
                                   "D - Items where Onhand >= 0", "E - Items where Onhand <= 0", "F - Items where Onhand = 0",
                                   "G - Items where Onhand <> 0"});
        cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence", {"Stock Code", "Description", "Supplier"});
        // The pairs hold the addresses of the label members because the labels do not exist yet;
        // the loop creates each one and stores it through its address.
        const std::pair<QLabel**, const char*> labels[] = {
            {&lblReportText, "The average sales will be computed based on the entered start and end periods."},
            {&lblDays, "Period Days : "},
            {&lblCrdCnt, "Selected Accounts : "}};
        for (auto [label, text] : labels) {
            *label = new QLabel(QString::fromLatin1(text), this);
            addField(QString(), *label, {*label});
        }
        // These two labels are rewritten by Validate with the figures of the run; the first one
        // keeps its text.
        lblDays->setObjectName(QStringLiteral("lblDays"));
        lblCrdCnt->setObjectName(QStringLiteral("lblCrdCnt"));
    }

private:
    BrtComboBox *cmbBranch, *cmbBuyer, *cmbDcItems, *cmbType, *cmbSelectItems, *cmbSortSeq;
    QLineEdit *edAccount, *edCycleDay, *edAPFrom, *edAPTo;
    QLabel *lblReportText, *lblDays, *lblCrdCnt;
    // Shared by all steps of a run; a field left unset by one step keeps its default for the next.
    OverStockCriteria c_;

    void OnShow() override {
        edCycleDay->setText(QStringLiteral("30"));
        // The range proposed ends at the period before the current one, so that a period still
        // being traded in does not pull the average down, and starts five periods earlier: six
        // periods, both ends included.
        const int to = sld_GetPrevAP(gAP, 1);
        edAPTo->setText(QString::number(to));
        edAPFrom->setText(QString::number(sld_GetPrevAP(to, 5)));
        // The exits run only after both edits are filled, so neither handles its period while the
        // other edit is still empty.
        periodExitFor(QStringLiteral("edAPFrom"));
        periodExitFor(QStringLiteral("edAPTo"));
    }
    void ReadCriteria() override {
        ClearStatus();
        // Clearing first keeps the extra condition and the period days of an earlier run out of
        // this one.
        c_ = {};
        c_.branch = sSourceBranch;
        c_.buyer = code(cmbBuyer);
        c_.type = code(cmbType);
        c_.dc = code(cmbDcItems);
        c_.onhand = code(cmbSelectItems);
        c_.supplier = accountCriterion(edAccount);
        // The cast cuts off a fraction: 30.9 counts as 30, and 0.5 becomes 0, which Validate
        // refuses.
        c_.stockDays = int(number(edCycleDay));
        c_.apFrom = edAPFrom->text().trimmed().toInt();
        c_.apTo = edAPTo->text().trimmed().toInt();
        // The items of this combo have no code letter, so the position itself is the criterion and
        // their order must not change on its own.
        c_.sequence = cmbSortSeq->currentIndex();
    }
    bool Validate() override {
        if (c_.stockDays == 0) return refuse(edCycleDay, QStringLiteral("Enter Stock Days"));
        // This has to be set before the calls below, which receive c_ with the condition in it.
        // Without dialog criteria it is an empty string.
        c_.extra = sCriteria == QLatin1String("Y") ? sCriteriaSQL : QString();
        if (!ost_ReadPeriods(*this, c_)) return false;
        lblDays->setText(QStringLiteral("Period Days : %1").arg(c_.periodDays));
        long long accounts = 0;
        if (!ost_CountAccounts(*this, c_, accounts)) return false;
        lblCrdCnt->setText(QStringLiteral("Selected Accounts : %1").arg(accounts));
        return true;
    }
    void AddCriteriaLines() override {
        line("Source Branch", cmbBranch);
        line("Buyer", cmbBuyer);
        line("Sales Period", QStringLiteral("%1 - %2  [%3 Days]").arg(c_.apFrom).arg(c_.apTo).arg(c_.periodDays));
        // Only a narrowing choice gets a line: "A - All" is not in the table and prints nothing,
        // and the report type below works the same way.
        const std::pair<const char*, const char*> dc[] = {{"Y", "DC Items Only"}, {"N", "NON-DC Items "}, {"S", "Semi-DC Items Only"}};
        for (const auto& [k, text] : dc)
            if (c_.dc == QLatin1String(k)) line("Selected Items", QString::fromLatin1(text));
        if (c_.type == QLatin1String("U")) line("Report Type", QStringLiteral("Under-Stock Report"));
        if (c_.type == QLatin1String("O")) line("Report Type", QStringLiteral("Over-Stock Report"));
    }
    bool Extract() override {
        // The returned SQL is dropped, since c_.extra already carries the dialog's condition into
        // ost_Items.
        criteriaSQL();  // the dialog's lines
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Reading report SQL query..."));
        std::vector<OverStockRow> rows;
        if (!ost_Items(*this, c_, rows)) return false;
        // ost_WorkColumns and ost_Row describe the same table from two sides, so the columns of
        // one must match the values of the other.
        if (!flow().BeginWorkTable(ost_WorkColumns())) return false;
        StartProgress();
        for (size_t i = 0; i < rows.size(); ++i) {
            StepProgress(int(i) + 1, int(rows.size()));
            if (!AddWorkValues(ost_Row(c_, rows[i]))) return false;
        }
        EndProgress();
        ClearStatus();
        // With no rows the loop is skipped and the table is still closed, so the result here
        // depends on EndWorkTable alone.
        return EndWorkTable();
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST017)
