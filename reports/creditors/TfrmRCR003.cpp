// "Creditors : Age Analysis Report": the aged balances of the creditor
// accounts for one period, printed or shown in two grids (aged and
// allocated balances) from which a double-click opens the account's
// transaction statement.
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/db/ResultSet.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/GridLayouts.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncGlobal.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>
#include <cmath>

namespace {

// Source branch: every log-in may choose; the creditor-share branch first.
constexpr BranchRule kBranch{.items = BranchItems::EveryWithAll, .firstEntry = "All Branches",
                             .home = HomeBranch::Creditor, .alwaysHome = true};

double money4(double v) { return std::round(v * 10000.0) / 10000.0; }

// Screen and printer share one path: ReadCriteria copies the choices, Validate checks the copies,
// and Extract reads the balances, drops the unwanted rows and fills the work table. Only then does
// plan().grid tell whether the rows are meant for ShowGrid or for the printed report. The grids
// keep their rows after the run for the export, print and double-click handlers.
class TfrmRCR003 : public TfrmReportBase, public ToolbarClient {
public:
    TfrmRCR003()
        : TfrmReportBase(crd_FormSpec("RCR003", {.memo = "Print a Creditors Age Analysis Report", .title = "Creditors Age Analysis",
                                                 .waitMessage = ""})) {
        bal_.period = addPeriodEdit("edAP", "Period", "Select the Period");
        bal_.options = addCombo("cmbBalOptions", "Balance Options",
                                {"0 - All Accounts", "1 - Current Balance > 0", "2 - 30 Days Balance > 0", "3 - 60 Days Balance > 0",
                                 "4 - 90 Days Balance > 0", "5 - All Negative Balances Only"});
        cmbAccType = addCombo("cmbAccType", "Account Type",
                              {"A - All Accounts", "T - Trade Accounts only", "N - Non Trade Accounts only", "", ""});
        cmbBranch = addBranchCombo("Source Branch", kBranch);
        bal_.zero = addCheckBox("chkZeroBals", "Include ZERO Balances");
        bal_.negative = addCheckBox("chkNegBals", "Include Negative Balances");
        chkConsolidate = crd_ConsolidateBox(this);
        addField(QString(), chkConsolidate, {chkConsolidate});
        const auto output = addRadioButtons(QString(), {{"rbScreenReport", "Set Report to Screen"}, {"rbPrintReport", "Send Report to Printer"}}, 1);
        rbScreenReport = output[0];
        const auto balances = addRadioButtons(QString(), {{"rbBalAccType", "Account Type Default (OI/BF)"}, {"rbBalAP", "Period Balances (BF Only)"}});
        // Only the first button of the pair is kept; Extract treats it as unchecked when Period
        // Balances is chosen.
        rbBalAccType = balances[0];

        pgMain = new QTabWidget(this);
        pgMain->setObjectName(QStringLiteral("pgMain"));
        for (BrtGrid** g : {&gridAged, &gridAllocated}) {
            *g = new BrtGrid(pgMain);
            (*g)->setScreenId(QStringLiteral("RCR003"));
            (*g)->setPrintTitle(QStringLiteral("RCR003 - Creditors: Age Analysis"));
            (*g)->setMinimumHeight(260);
            // g is captured by value and holds the address of the member gridAged or
            // gridAllocated, which outlives the loop; captured by reference it would dangle once
            // the loop ends.
            connect((*g)->view(), &QTableView::doubleClicked, this, [this, g] { cxGrid1DBTableView1CellDblClick(**g); });
        }
        gridAged->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
        gridAllocated->setObjectName(QStringLiteral("cxGridDBTableView1"));
        pgMain->addTab(gridAged, QStringLiteral("Aged Balances"));
        pgMain->addTab(gridAllocated, QStringLiteral("Allocated Balances"));
        addField(QString(), pgMain, {pgMain, gridAged, gridAllocated});
        // The hidden state of pgMain doubles as the sign that there is no grid to work on: export
        // and print do nothing until ShowGrid has shown it.
        pgMain->hide();
        addFunction("acGridExcel", QStringLiteral("Export Grid to Excel"), QKeySequence(), [this] { acGridExcelExecute(); });
        addFunction("acGridPrint", QStringLiteral("Print Grid"), QKeySequence(), [this] { acGridPrintExecute(); });
        addFunction("acGridCustom", QStringLiteral("Customise Grid"), QKeySequence(),
                    [this] { sfbrt_CustomiseGrid(*gridAged, QStringLiteral("RCR003")); });
    }

    QString toolbarFlags() const override { return QString::fromLatin1(Spec().toolbar); }
    void toolbarKeyPress(QObject*, int key) override {
        if (key == kKeyGridExcel) acGridExcelExecute();
        else if (key == kKeyPrint) acGridPrintExecute();
    }
    // The file written, empty when there was no grid.
    QString acGridExcelExecute() {
        // isHidden reports the widget's own hide or show, not whether its window is on the screen
        // at the moment.
        if (pgMain->isHidden()) return QString();
        return sfbrt_ExportGridToExcel(*gridAged, QStringLiteral("RCR003"));
    }
    void acGridPrintExecute() {
        if (!pgMain->isHidden()) sfbrt_PrintGrid(*gridAged, QStringLiteral("RCR003 - Creditors: Age Analysis"), QString());
    }

    // The statement of the row's account from four periods before the
    // chosen one (or the earliest there is) to the chosen one.
    void cxGrid1DBTableView1CellDblClick(BrtGrid& grid) {
        const int r = grid.currentDataRow();
        if (r < 0) return;
        // sAP is the copy made by ReadCriteria, so editing the period afterwards does not change
        // which statement opens until the criteria are read again.
        const int ap = sAP.toInt();
        int from = 0;
        // Asks for the period four back, then three, two, one and none, and stops at the first
        // answer that is not 0. If offsets 4 and 3 give 0 and offset 2 gives a period, the
        // statement starts there; if every offset gives 0, from stays 0.
        for (int back = 4; back >= 0 && from == 0; --back) from = sld_GetPrevAP(ap, back);
        // The account, name and period range travel in these globals, as OpenMDIChild gets only
        // the form name. They are cleared before being filled, so nothing of an earlier call
        // remains, and must be filled before the form opens.
        sg_ClearReturnVars();
        gRetText[1] = grid.cellValue(r, QStringLiteral("Account")).toString();
        if (gRetText[1].trimmed().isEmpty()) return;
        gRetText[2] = grid.cellValue(r, QStringLiteral("Name")).toString();
        gRetInteger[11] = from;
        gRetInteger[12] = ap;
        OpenMDIChild(QStringLiteral("TfrmCRD103"));
    }

private:
    BalanceCriteria bal_;  // laid out with the account type and branch between
    BrtComboBox *cmbAccType, *cmbBranch;
    QCheckBox* chkConsolidate;
    QRadioButton *rbScreenReport, *rbBalAccType;
    QTabWidget* pgMain;
    BrtGrid *gridAged, *gridAllocated;
    QString sBalOption, sAccType;

    void OnShow() override {
        showBalanceCriteria(bal_);
        crd_ShowConsolidateBox(chkConsolidate);
        bal_.period->setFocus();
    }
    void ReadCriteria() override {
        // The codes are trimmed because Validate tests them for being empty and Extract compares
        // them exactly.
        sBalOption = code(bal_.options).trimmed();
        sAccType = code(cmbAccType).trimmed();
        sAP = bal_.period->text().trimmed();
    }
    bool Validate() override {
        ClearStatus();
        if (!requirePeriodAndBalanceOption(bal_)) return false;
        // The combo has two blank entries, so an empty code can really be chosen. The test reads
        // the copy, so ReadCriteria must have run first.
        if (sAccType.isEmpty()) return refuse(cmbAccType, QStringLiteral("Select the Account Type"));
        return true;
    }
    void AddCriteriaLines() override {
        // Criteria lines belong to the printed report; the grid has no place for them.
        if (rbScreenReport->isChecked()) return;
        line(QStringLiteral("Period"), sAP + QStringLiteral(" [") + Edit(QStringLiteral("edAPDates"))->text() + QStringLiteral("]"));
        line(QStringLiteral("Balance Options"), bal_.options);
        line(QStringLiteral("Account Type"), cmbAccType);
        if (bal_.zero->isChecked()) line(QStringLiteral("Include ZERO Balances"), QString());
        if (bal_.negative->isChecked()) line(QStringLiteral("Include NEGATIVE Balances"), QString());
    }

    // Whether the balance option keeps a row of these buckets.
    bool balanceKept(double cur, double s30, double s60, double s90) const {
        const int option = sBalOption.toInt();
        // Each option from 1 to 4 adds up its own bucket and all older ones, s90 being the total
        // of 90 days and over. With 100 current, 50 at 30 days, 0 at 60 and -20 at 90, option 2
        // sees 30 and keeps the row, while option 3 sees -20 and drops it. Option 0, or a code
        // that is no number, keeps every row.
        switch (option) {
        case 1: return cur + s30 + s60 + s90 > 0;
        case 2: return s30 + s60 + s90 > 0;
        case 3: return s60 + s90 > 0;
        case 4: return s90 > 0;
        case 5: return cur + s30 + s60 + s90 < 0;
        default: return true;
        }
    }
    // "C.O.D", or the number of days or months from invoice or statement;
    // a negative number of days is no terms at all.
    static QString terms(int value, const QString& type, const QString& from) {
        if (value == 0) return QStringLiteral("C.O.D");
        if (value < 0) return QString();
        return QString::number(value) + (type == QLatin1String("D") ? QStringLiteral(" Days FROM ") : QStringLiteral(" Months FROM ")) +
               (from == QLatin1String("I") ? QStringLiteral(" Invoice ") : QStringLiteral(" Statement "));
    }

    bool Extract() override {
        // The master row is looked up under the creditor-share branch, whatever branch the balance
        // row has. Nothing is grouped, so with all branches chosen an account with balances in
        // several branches gives a row for each.
        QString sql = QStringLiteral("SELECT T0.*, T1.Trade ,T1.Name, T1.Telephone, T1.Contact, T1.CorvanAccNo, T1.TermFromValue, "
                                     "T1.TermFromType, T1.TermFrom  FROM CRDBalances T0 WITH (NOLOCK) LEFT JOIN CRDMaster T1 WITH "
                                     "(NOLOCK)   ON T1.CO = T0.CO   AND T1.Branch = ") +
                      sg_Quoted(gCreditorBranch) + QStringLiteral("  AND T1.Account = T0.Account WHERE T0.CO = ") + sg_Quoted(gCO);
        if (sSourceBranch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.Branch = ") + sg_Quoted(sSourceBranch);
        sql += QStringLiteral(" AND T0.AP = ") + sg_Quoted(sAP);
        // The box is unticked whenever it is hidden, so its tick alone decides. The comparison
        // also fails on NULL, which leaves out accounts with no Consolidate value.
        if (chkConsolidate->isChecked()) sql += QStringLiteral(" AND T1.Consolidate <> 'Y'");
        if (sAccType == QLatin1String("T")) sql += QStringLiteral(" AND T1.Trade = 'Y'");
        else if (sAccType == QLatin1String("N")) sql += QStringLiteral(" AND T1.Trade = 'N'");
        // One of these two conditions is always added. As a test on T1 in the WHERE, it removes
        // balance rows that found no master row, so the LEFT JOIN lets none of them through.
        sql += rbBalAccType->isChecked() ? QStringLiteral(" AND T1.AccountType IN ('OI', 'BF')") : QStringLiteral(" AND T1.AccountType = 'BF'");
        sql += QStringLiteral(" ORDER BY T0.Account ");
        brt::db::ResultSet src;
        if (!crd_Open(src, sql, QStringLiteral("300005"), QStringLiteral("CRDBalances"), ReportCode(), QStringLiteral("ExtractData")))
            return false;
        // Tested before the work table is begun, so a selection without data ends here with
        // nothing to undo.
        if (src.empty()) {
            sg_ShowError(QStringLiteral("300006"), QStringLiteral("NO Data Found for Selection"), ReportCode(), QStringLiteral("ExtractData"));
            return false;
        }
        // AddWorkValues passes its values by position, so this list and the one in the loop must
        // keep the same 16 columns in the same order.
        if (!BeginWorkTable({{"Account", "C", 20}, {"Name", "C", 100}, {"Telephone", "C", 50}, {"Contact", "C", 100},
                             {"CorvanAccNo", "C", 20}, {"Terms", "C", 50}, {"DCurr", "F", 0}, {"D030", "F", 0}, {"D060", "F", 0},
                             {"D090Over", "F", 0}, {"DBalance", "F", 0}, {"BCurr", "F", 0}, {"B030", "F", 0}, {"B060", "F", 0},
                             {"B090Over", "F", 0}, {"BBalance", "F", 0}}))
            return false;
        StartProgress();
        const bool zero = bal_.zero->isChecked(), negative = bal_.negative->isChecked();
        for (int r = 0; r < src.rowCount(); ++r) {
            StepProgress(r + 1, src.rowCount());
            // Builds the column name from set and age, D with 030 giving D030; a NULL bucket
            // converts to 0.
            const auto bucket = [&](const char* prefix, const char* suffix) {
                return money4(src.value(r, QLatin1String(prefix) + QLatin1String(suffix)).toDouble());
            };
            double d[8], b[8];
            // The order matters: indexes 0 to 2 are shown on their own, and 3 to 7 are folded into
            // the 90+ figure.
            static const char* const kSuffix[8] = {"Curr", "030", "060", "090", "120", "150", "180", "Over"};
            for (int i = 0; i < 8; ++i) {
                d[i] = bucket("D", kSuffix[i]);
                b[i] = bucket("B", kSuffix[i]);
            }
            // Five buckets become one: 10, 5, 0, 0 and 2 give 17.
            const double d90 = d[3] + d[4] + d[5] + d[6] + d[7], b90 = b[3] + b[4] + b[5] + b[6] + b[7];
            const double dBalance = money4(d[0] + d[1] + d[2] + d90), bBalance = money4(b[0] + b[1] + b[2] + b90);
            // All three tests look at the D figures only; a row is kept or dropped without regard
            // to its B figures. Rounding in money4 is what makes the comparison with 0 dependable.
            if (!zero && dBalance == 0) continue;
            // Balance option 5 keeps only totals below zero, so it finds rows only when negative
            // balances are included as well.
            if (!negative && dBalance < 0) continue;
            if (!balanceKept(d[0], d[1], d[2], d90)) continue;
            const auto text = [&](const char* column) { return src.value(r, column).toString(); };
            if (!AddWorkValues({text("Account"), text("Name"), text("Telephone"), text("Contact"), text("CorvanAccNo"),
                                terms(src.value(r, "TermFromValue").toInt(), src.value(r, "TermFromType").toString(),
                                      src.value(r, "TermFrom").toString()),
                                d[0], d[1], d[2], d90, dBalance, b[0], b[1], b[2], b90, bBalance}))
                return false;
        }
        EndProgress();
        if (!EndWorkTable(QStringLiteral(" ORDER BY Account"))) return false;
        plan().grid = rbScreenReport->isChecked();
        return true;
    }

    void ShowGrid(const std::shared_ptr<const brt::db::ResultSet>& rows) override {
        // The filters in Extract can drop every row although the SELECT found some. Hiding the
        // page then keeps the result of an earlier run from staying on view.
        if (rows->empty()) {
            pgMain->hide();
            return;
        }
        static const QStringList aged{"Account", "Name", "DCurr", "D030", "D060", "D090Over", "DBalance"};
        static const QStringList allocated{"Account", "Name", "BCurr", "B030", "B060", "B090Over", "BBalance"};
        static const QStringList captions{"Account", "Creditor Name", "Current", "30 Days", "60 Days", "90+ Days", "Total Due"};
        // Both grids receive the full row set and differ only in the columns left visible.
        // Captions go by position, so the three lists must stay parallel: entry 2 is Current for
        // DCurr in one grid and for BCurr in the other.
        for (auto [grid, shown] : {std::pair{gridAged, &aged}, std::pair{gridAllocated, &allocated}}) {
            grid->setResultSet(*rows);
            // Skips Account and Name, so that only the five amounts are summed.
            grid->setFooterSums(shown->mid(2));
            for (const auto& c : rows->columns())
                grid->setColumnVisible(c.name, shown->contains(c.name, Qt::CaseInsensitive));
            for (int i = 0; i < shown->size(); ++i) grid->setCaption(shown->at(i), captions[i]);
        }
        pgMain->setCurrentIndex(0);
        pgMain->show();
        growForGrid(845);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR003)
