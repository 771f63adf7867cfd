// "VAT201 Calculation Report": the fields of the VAT201 return for a date
// range and a source branch, one line per field of the layout kept in the
// common database under the headings output, input and payable VAT, the
// postings of the two VAT accounts on the VAT Summary page, and the
// drill-downs from a line into the transactions behind it. No template:
// both pages show, print and export their grids.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncGlobal.h"
#include "core/SqlBatch.h"
#include "core/StatusMessages.h"
#include "core/SysConfig.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/db/DbError.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/GridLayouts.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/run/SysTempTables.h"
#include "reports/creditors/CreditorReports.h"
#include "reports/creditors/Vat201.h"
#include "reports/creditors/VatReports.h"

#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

// Takes a date range and a branch, works out the return's lines and shows them beside a summary of
// the two VAT accounts. ReadCriteria puts the input in range_, Validate adds the accounting
// periods, and Extract reads the amounts, fills the work table and builds the summary page. The
// rows then reach the line grid through ShowGrid and showLines, and BuildGrid takes the same path
// when the toolbar asks for the grid again. Double-clicking a line hands range_ and the line's
// texts to a drill-down form through the gRetText slots. The work table has to exist before a run,
// so OnShow creates it.
constexpr BranchRule kBranches{.items = BranchItems::TradingWithAll, .home = HomeBranch::Login};

ReportFormSpec spec() {
    ReportFormSpec s = crd_FormSpec("RCR042", {.memo = "Calculate the VAT201 Return for a Date Range and a Source Branch",
                                               .title = "VAT Calculation Report",
                                               .waitMessage = "",
                                               .enter = {.prints = "edToDate"}});
    s.printItem = "Extract Data";
    // With no template to fill, Extract sets plan().grid and the result appears through ShowGrid.
    s.gridOnly = true;
    return s;
}

// The order here is the order in which fill() passes its values to AddRow, so a column added or
// moved in one place has to be added or moved in the other.
const std::vector<WorkColumn> kColumns = {{"SeqNo", "I", 0},    {"Type", "C", 1},       {"VAT201Code", "C", 10},
                                          {"VAT201Desc", "C", 50}, {"SARSVATCode", "C", 20}, {"TotalExcl", "F", 0},
                                          {"TotalVAT", "F", 0},   {"TotalIncl", "F", 0}};

// Rounds to cents before the value becomes SQL text, so the work table holds what the grid shows:
// 1234.567 is stored as 1234.57.
QString money(double v) { return sg_SqlNumber(sg_RoundTo(2, v)); }

class TfrmRCR042 : public TfrmReportBase, public ToolbarClient {
public:
    // The work table is only described here; OnShow creates it. Both grids are children of pgMain
    // and need their object names for lookups by name.
    TfrmRCR042() : TfrmReportBase(spec()), table_(QStringLiteral("RCR042"), kColumns) {
        cmbRepType = addCombo("cmbRepType", "Report Type", {"S1- VAT Summary", ""});
        cmbBranch = addBranchCombo("Source Branch", kBranches);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");

        pgMain = new QTabWidget(this);
        pgMain->setObjectName(QStringLiteral("pgMain"));
        cxGrid1 = new BrtGrid(pgMain);
        cxGrid1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
        cxGrid1->setScreenId(QStringLiteral("RCR042"));
        cxGrid1->setMinimumHeight(300);
        grdLines = new BrtGrid(pgMain);
        grdLines->setObjectName(QStringLiteral("grdLines"));
        grdLines->setScreenId(QStringLiteral("RCR042"));
        pgMain->addTab(cxGrid1, QStringLiteral("VAT Calculation"));
        pgMain->addTab(grdLines, QStringLiteral("VAT Summary"));
        addField(QString(), pgMain, {pgMain, cxGrid1, grdLines});
        connect(cxGrid1->view(), &QTableView::doubleClicked, this, [this] { cxGrid1DBTableView1DblClick(); });
        // The Type column is hidden in showLines but still read here. An empty string counts as
        // contained in "ACZ", so without the isEmpty test a row with a blank type would turn
        // yellow and bold as well.
        vat201_SetRowLook(*cxGrid1, [this](int r) {
            const QString type = cxGrid1->cellValue(r, QStringLiteral("Type")).toString();
            return QStringLiteral("ACZ").contains(type) && !type.isEmpty() ? Vat201Look{kVat201Yellow, true} : Vat201Look{};
        });
        // Look is a number the summary page carries per row: 1 marks an account total, 2 the
        // closing total, and other values leave the row plain. A cell without a number converts to
        // 0 and so stays plain.
        vat201_SetRowLook(*grdLines, [this](int r) {
            const int look = grdLines->cellValue(r, QStringLiteral("Look")).toInt();
            return look == 1 ? Vat201Look{kVat201AccountTotal, true} : look == 2 ? Vat201Look{kVat201Total, true} : Vat201Look{};
        });
        addFunction("dxExportGrid", QStringLiteral("Export Grid"), QKeySequence(Qt::CTRL | Qt::Key_X), [this] { dxExportGridClick(); });
        // The VAT Summary's export shows while its page does.
        connect(pgMain, &QTabWidget::currentChanged, this, [this](int page) {
            // The button is looked up by its object name when the page changes, so the name passed
            // to addFunction and this one have to stay the same.
            if (auto* item = findChild<QToolButton*>(QStringLiteral("dxExportGrid"))) item->setVisible(page == 1);
        });
    }
    QSize sizeHint() const override { return {1080, 600}; }

    QString toolbarFlags() const override { return QString::fromLatin1(Spec().toolbar); }
    // Print follows the page shown, while keys not handled here go to the line grid, even when the
    // VAT Summary page is in front.
    void toolbarKeyPress(QObject*, int key) override {
        switch (key) {
        case kKeyPrint: acGridPrintExecute(); break;
        case kKeyGridRestore: BuildGrid(); break;
        default: cxGrid1->handleToolbarKey(key);
        }
    }

    // The line grid to a workbook "RCR042-<time stamp>.xlsx"; the file.
    QString acGridExcelExecute() { return sfbrt_ExportGridToExcel(*cxGrid1, QStringLiteral("RCR042")); }
    // The grid of the page shown, previewed with the suite's header.
    void acGridPrintExecute() {
        BrtGrid* grid = pgMain->currentIndex() == 1 ? grdLines : cxGrid1;
        sfbrt_PrintGrid(*grid, QStringLiteral("RCR042 - ") + windowTitle(), QString());
    }
    // Ctrl+X: the VAT Summary page to a workbook, only while it is shown.
    QString dxExportGridClick() {
        // On the first page the result is an empty string and no workbook is written; the line
        // grid has its own export in acGridExcelExecute.
        if (pgMain->currentIndex() != 1) return QString();
        return sfbrt_ExportGridToExcel(*grdLines, QStringLiteral("RCR042"));
    }
    // Rebuilds the line grid from the work table (toolbar key 128).
    bool BuildGrid() {
        brt::db::ResultSet rs;
        // The order matches the select that Extract hands over, so a restored grid lists its lines
        // as the run did. The return's figures are not calculated again here. When the read fails,
        // the lines on screen stay as they are.
        if (!vat201_Open(rs, QStringLiteral("SELECT * FROM ") + table_.Name() + QStringLiteral(" ORDER BY [Type],[SeqNo] "),
                         QStringLiteral("#RCR042"), ReportCode(), QStringLiteral("BuildGrid")))
            return false;
        showLines(rs);
        return true;
    }
    QTabWidget* pages() const { return pgMain; }
    const Vat201Range& range() const { return range_; }

    // The drill-down of the current line.
    void cxGrid1DBTableView1DblClick() {
        // currentDataRow gives a negative number when there is no current line, and nothing opens
        // then.
        const int r = cxGrid1->currentDataRow();
        if (r < 0) return;
        const QString code = cxGrid1->cellValue(r, QStringLiteral("VAT201Code")).toString().trimmed();
        const QString upper = code.toUpper();
        QString form, mode;
        if (upper == QLatin1String("OS")) form = QStringLiteral("TfrmRCR042B"), mode = QStringLiteral("01");
        else if (upper == QLatin1String("O2")) form = QStringLiteral("TfrmRCR042B"), mode = QStringLiteral("02");
        else if (upper.startsWith(QLatin1Char('I'))) form = QStringLiteral("TfrmRCR042B"), mode = QStringLiteral("03");
        else if (upper == QLatin1String("OZ") || upper == QLatin1String("O8")) form = QStringLiteral("TfrmRCR042C"), mode = QStringLiteral("01");
        else if (upper.startsWith(QLatin1Char('O'))) form = QStringLiteral("TfrmRCR042C"), mode = QStringLiteral("06");
        else return;
        // Clearing comes before the slots are filled, so that values left by an earlier form do
        // not reach the drill-down and the ones set below survive.
        sg_ClearReturnVars();
        vat201_PutRange(range_);
        gRetText[1] = mode;
        gRetText[3] = cxGrid1->cellValue(r, QStringLiteral("VAT201Desc")).toString();
        gRetText[4] = code;
        gRetText[5] = cxGrid1->cellValue(r, QStringLiteral("SARSVATCode")).toString();
        // Slots 2, 8 and 9 are filled just for TfrmRCR042B; slot 8 carries the cash book types,
        // which that form passes on to its own next level.
        if (form == QLatin1String("TfrmRCR042B")) {
            gRetText[2] = sGeneralSQL;  // for the record only: the drill-down builds its own from the range
            gRetText[8] = sCBTxTp;
            gRetText[9] = range_.branch;
        }
        OpenMDIChild(form);
    }

private:
    BrtComboBox *cmbRepType, *cmbBranch;
    QLineEdit *edFromDate, *edToDate;
    QTabWidget* pgMain;
    BrtGrid *cxGrid1, *grdLines;
    WindowWorkTable table_;
    // sGeneralSQL and sCBTxTp are set by Extract and kept for the drill-down, so they describe the
    // last run and not the text now in the input fields.
    QString sReportType, sGeneralSQL, sCBTxTp;
    // Filled in two steps: ReadCriteria sets branch and dates with both periods at 0, and Validate
    // replaces the zeros. The reads in Extract and the drill-downs use this one copy.
    Vat201Range range_;

    // A failed read comes back as an empty string, which OnShow treats like a value that was never
    // stored, so the form still opens with its default dates.
    static QString sessionValue(const char* key) {
        try {
            return sg_ReadSessionValue(QLatin1String(key));
        } catch (const std::exception&) {
            return QString();
        }
    }
    void OnShow() override {
        // The first tab is already current when the form is built, and setting it again would emit
        // no currentChanged. Going to page 1 and back makes the signal fire, which hides the
        // export button for the first page.
        pgMain->setCurrentIndex(1);
        pgMain->setCurrentIndex(0);
        cmbRepType->setCurrentIndex(0);
        edFromDate->setText(gAPFromDate);
        edToDate->setText(gAPToDate);
        // The stored branch decides whether there are remembered criteria at all. When it is
        // blank, the dates stay at gAPFromDate and gAPToDate set above.
        if (!sessionValue("RCR042SB").trimmed().isEmpty()) {
            edFromDate->setText(sessionValue("RCR042FD"));
            edToDate->setText(sessionValue("RCR042TD"));
            for (auto [combo, key] : {std::pair{cmbBranch, "RCR042SB"}, std::pair{cmbRepType, "RCR042RT"}}) {
                // The stored value is a code, so it is compared with the code part of the item's
                // text, not with the whole caption. If no item matches, for example because a
                // branch is gone from the list, the combo keeps its present choice.
                const QString want = sessionValue(key).trimmed();
                for (int i = 0; i < combo->count(); ++i)
                    if (sg_GetCode(combo->itemText(i)).trimmed() == want) combo->setCurrentIndex(i);
            }
        }
        // The work table lives while the form is open; closing drops it.
        if (!table_.Create()) close();
        edFromDate->setFocus();
    }
    void ReadCriteria() override {
        sReportType = code(cmbRepType).trimmed();
        // The last two members are the accounting periods. They start at 0, the value that stands
        // for no period, until Validate has looked them up.
        range_ = {gCO, sSourceBranch, edFromDate->text().trimmed(), edToDate->text().trimmed(), 0, 0};
    }
    bool Validate() override {
        ClearStatus();
        // The blank checks come before the comparison because an empty To Date sorts before any
        // From Date and would be refused with the wrong message.
        if (range_.from.isEmpty()) return refuse(edFromDate, QStringLiteral("Enter a From Date"));
        if (range_.to.isEmpty()) return refuse(edToDate, QStringLiteral("Enter a To Date"));
        // This compares text, character by character, so it relies on a date form that sorts in
        // date order, year first. Equal dates pass, which allows a range of one day.
        if (range_.from > range_.to) return refuse(edFromDate, QStringLiteral("From date cannot exceed To date."));
        // The sales and the ledger are read by the periods that hold the
        // dates: a date outside every period would read none of them.
        range_.apFrom = sld_GetPeriod(range_.from);
        if (range_.apFrom == 0) return refuse(edFromDate, QStringLiteral("From Date is not in an Accounting Period"));
        range_.apTo = sld_GetPeriod(range_.to);
        if (range_.apTo == 0) return refuse(edToDate, QStringLiteral("To Date is not in an Accounting Period"));
        return true;
    }

    // The run: every read first, then the work table emptied and refilled
    // in one transaction, then the pages.
    bool Extract() override {
        try {
            // The criteria are stored before the reads start, so they are offered again at the
            // next opening even when the run itself fails.
            sg_WriteSessionValue(QStringLiteral("RCR042SB"), range_.branch);
            sg_WriteSessionValue(QStringLiteral("RCR042RT"), sReportType);
            sg_WriteSessionValue(QStringLiteral("RCR042FD"), range_.from);
            sg_WriteSessionValue(QStringLiteral("RCR042TD"), range_.to);
        } catch (const std::exception&) {
            // Criteria not remembered on this workstation; the run goes on.
        }
        sg_SetCursor(QStringLiteral("BUSY"));
        // The destructor puts the cursor back on whichever path leaves Extract, including the
        // early returns below, so a new return needs no reset of its own.
        struct Reset {
            ~Reset() { sg_SetCursor(QStringLiteral("RESET")); }
        } reset;

        // The layout supplies the lines of the return and their order, while the amounts come from
        // the branch's transactions further down; fill() brings the two together.
        brt::db::ResultSet layout;
        try {
            layout = cData.BrantelCommon.OpenDataSet(QStringLiteral("SELECT * FROM vcSysVATCodes WITH (NOLOCK)  ORDER BY [SeqNo] "));
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: vcSysVATCodes :-\r") + e.message(), ReportCode(),
                         QStringLiteral("Load_TempTable"));
            return false;
        }
        brt::db::ResultSet rs;
        if (!vat201_Open(rs, QStringLiteral("SELECT DISTINCT(TxTp) FROM GLGCBTxTp WITH (NOLOCK) "), QStringLiteral("GLGCBTxTp"), ReportCode(),
                         QStringLiteral("Build_GLGCBTxTp")))
            return false;
        QStringList types;
        // The types are quoted and joined with commas into text ready for an SQL IN list, so types
        // X and Y become 'X','Y'.
        for (int r = 0; r < rs.rowCount(); ++r) types << sg_Quoted(rs.value(r, 0).toString());
        if (!types.isEmpty()) sCBTxTp = types.join(QLatin1Char(','));
        sGeneralSQL = vat201_MainExtract(range_);
        if (!vat201_Open(rs, sGeneralSQL, QLatin1String(kVat201ExtractTables), ReportCode(), QStringLiteral("MainExtract")))
            return false;
        // The extraction's rows are gathered into one set of amounts per line, keyed by the line's
        // code.
        std::map<QString, Vat201Amounts> amounts = vat201_LineAmounts(vat201_Rows(rs));
        if (!vat201_Open(rs, vat201_ZeroRatedJournals(range_), QStringLiteral("GLGAccTxans"), ReportCode(), QStringLiteral("Extract_OutPut_1")))
            return false;
        // Zero-rated journals come from a query of their own with a single row of totals. The
        // assignment replaces an OZ entry already in the map instead of adding to it, and it has
        // to happen before fill() reads the map.
        amounts[QStringLiteral("OZ")] = {vat_Number(rs, 0, QStringLiteral("Excl")), vat_Number(rs, 0, QStringLiteral("VAT")),
                                         vat_Number(rs, 0, QStringLiteral("Incl"))};
        if (!fill(layout, amounts)) return false;
        // The summary does its own ledger read after the work table has been refilled. If it
        // fails, the run ends here and no select is handed over for the line grid.
        if (!buildSummary()) return false;
        UseSelect(QStringLiteral("SELECT * FROM ") + table_.Name() + QStringLiteral(" ORDER BY [Type],[SeqNo] "));
        plan().grid = true;
        return true;
    }
    void ShowGrid(const std::shared_ptr<const brt::db::ResultSet>& rows) override { showLines(*rows); }

    // The return's lines into the work table, in one transaction.
    bool fill(const brt::db::ResultSet& layout, const std::map<QString, Vat201Amounts>& amounts) {
        // "NEW" starts a fresh batch with the delete at its head, and the rows added below follow
        // it. Without the delete a second run would put its lines under those of the first.
        sg_AddSQL(QStringLiteral("DELETE FROM ") + table_.Name(), QStringLiteral("NEW"));
        for (const Vat201Line& l : vat201_ReturnLines(layout, amounts))
            table_.AddRow({l.seq, l.type, l.code, l.desc, l.sars, money(l.amounts.excl), money(l.amounts.vat), money(l.amounts.incl)});
        // Nothing queued above reaches the table until this call, and its result decides whether
        // the run goes on.
        return table_.Flush();
    }

    // Used both after a run and by BuildGrid, so captions, widths and hidden columns are the same
    // either way. They are set again because they follow the new result set.
    void showLines(const brt::db::ResultSet& rows) {
        cxGrid1->setResultSet(rows);
        // Hidden, not left out of the select, because the row look reads Type from the grid.
        for (const char* hidden : {"RecID", "SeqNo", "Type"}) cxGrid1->setColumnVisible(QLatin1String(hidden), false);
        static const std::pair<const char*, const char*> captions[] = {
            {"VAT201Code", "VAT201 Code"}, {"VAT201Desc", "VAT201 Description"}, {"SARSVATCode", "SARS Code"},
            {"TotalExcl", "Total Exclusive"}, {"TotalVAT", "V.A.T"}, {"TotalIncl", "Total Inclusive"}};
        for (const auto& [name, caption] : captions) cxGrid1->setCaption(QLatin1String(name), QLatin1String(caption));
        cxGrid1->setColumnWidth(QStringLiteral("VAT201Code"), 80);
        cxGrid1->setColumnWidth(QStringLiteral("VAT201Desc"), 280);
        // A large store's bold totals need the room; the return's field
        // numbers little.
        cxGrid1->setColumnWidth(QStringLiteral("SARSVATCode"), 70);
        // The visible widths add up to 80 + 280 + 70 + 3 * 120 = 790, which fits in the 1080 asked
        // for below and in sizeHint.
        for (const char* amount : {"TotalExcl", "TotalVAT", "TotalIncl"}) cxGrid1->setColumnWidth(QLatin1String(amount), 120);
        // The order of the lines is part of the return: sorting by a column would tear totals and
        // headings from the lines they belong to.
        cxGrid1->setColumnSortingEnabled(false);
        // The line grid's page is brought to the front before its view takes the focus, as a view
        // on a hidden page could not take it.
        pgMain->setCurrentIndex(0);
        growForGrid(1080);
        cxGrid1->view()->setFocus();
    }

    // The VAT Summary page: the postings of the input and output VAT
    // accounts by period, account and type, a total row at each change of
    // account (running totals), and the payable VAT.
    bool buildSummary() {
        const QString input = vat_InputAccount(), output = vat_OutputAccount();
        brt::db::ResultSet rs;
        // Debit less credit makes debits positive and credits negative: 100 debited and 30
        // credited gives 70, and 300 credited gives -300. The sort is needed for the totals, which
        // are placed where the account changes. Period sorts first, so two accounts over two
        // periods come as A, B, A, B, with a change after each group.
        if (!vat201_Open(rs,
                         QStringLiteral("SELECT [AP], [GLAccNo], [TxTp], [VATCode],  SUM([Debit] - [Credit]) AS VAT  FROM GLGAccTxans T1 WITH "
                                        "(NOLOCK)") +
                             vat201_Periods(range_, QStringLiteral("T1.")) + QStringLiteral(" AND [GLAccNo] IN (") + sg_Quoted(input) +
                             QStringLiteral(", ") + sg_Quoted(output) +
                             QStringLiteral(") GROUP BY [AP], [GLAccNo], [TxTp], [VATCode] ORDER BY [AP], [GLAccNo], [TxTp]"),
                         QStringLiteral("GLGAccTxans"), ReportCode(), QStringLiteral("Extract_VAT_Summary")))
            return false;
        brt::db::ResultSet page;
        try {
            // Building the page reads the account master too, so it can fail with a database error
            // of its own, reported under that table's name.
            page = vat201_SummaryPage(rs, input);
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: GLGAccMaster :-\r") + e.message(), ReportCode(),
                         QStringLiteral("Extract_VAT_Summary"));
            // The grid has not been touched yet, so it still shows the page of the run before.
            return false;
        }
        grdLines->setResultSet(page);
        // The column stays in the result set because the row look set in the constructor reads it.
        grdLines->setColumnVisible(QStringLiteral("Look"), false);
        grdLines->setColumnWidth(QStringLiteral("TxDesc"), 170);
        grdLines->setColumnWidth(QStringLiteral("AccName"), 140);
        static const std::pair<const char*, const char*> captions[] = {
            {"AP", "Period"},           {"GLAccNo", "GL.Acc.No."}, {"AccName", "Acc.Name"}, {"TxTp", "Txan.Type"},
            {"TxDesc", "Txan.Description"}, {"VAT", "VAT Amount"}, {"VATCode", "VAT Code"}};
        for (const auto& [name, caption] : captions) grdLines->setCaption(QLatin1String(name), QLatin1String(caption));
        grdLines->setColumnSortingEnabled(false);
        return true;
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR042)
