// "Stock Adjustment [UnAuthorised]": the adjustment and count documents of a
// branch not yet authorised up to a date, newest first, each with the net
// adjustments of the last three calendar years of its supplier or of the
// items on it.
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/AdjustmentReports.h"
#include "reports/stock/SysSTKAdjHist.h"

namespace {

// Reads the open documents, works out three yearly totals for each and writes the lines to a work
// table for printing. A document with a supplier in BASEDOC gets its totals from BuildStats; one
// without gets them from ItemStats, which adds up the history of the items on its lines. Both
// leave their result in the sTotalYear members, which Extract clears before each document and
// reads straight after. ItemStats talks to sah_GetItemHistory through the gAdjHist globals, so the
// two cannot be nested or run side by side. An error in either history ends the whole extract.
const ReportFormSpec kSpec{.code = "RST054",
                           .caption = "Stock Adjustment [UnAuthorised]",
                           .memo = "Print a Stock Adjustment [UnAuthorised] Report",
                           .title = "Un-Authorised Adjustments",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = ""};

class TfrmRST054 : public TfrmReportBase {
public:
    TfrmRST054() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::StockOwnOrAll);
        edToDate = addDateEdit("edToDate", "To Date");
    }

private:
    BrtComboBox* cmbBranch;
    QLineEdit* edToDate;
    // Year 1 is the newest: with 2024 as sYear1, the others are 2023 and 2022. The years hold for
    // the whole run, the totals only for the document in hand.
    int sYear1 = 0, sYear2 = 0, sYear3 = 0;
    double sTotalYear1 = 0, sTotalYear2 = 0, sTotalYear3 = 0;

    void OnShow() override {
        // A branch of category "H" starts with an empty date, which Validate refuses, so the user
        // has to enter one.
        edToDate->setText(gBranchCategory == QLatin1String("H") ? QString() : sg_GetDate(-1));
        if (isVisible()) cmbBranch->setFocus();
    }
    // Without a To Date nothing would be read.
    bool Validate() override {
        if (!edToDate->text().trimmed().isEmpty()) return true;
        ClearStatus();
        return refuse(edToDate, QStringLiteral("Please Enter the To Date"));
    }
    // A supplier's adjustments over all its items, year by year; false after
    // the error, as the document's history is then unknown.
    bool BuildStats(const QString& branch, const QString& supplier) {
        // The text is added to a statement built in sah_YearValue, so the alias T0 must be the one
        // used there for the movements. T1 is introduced here and used by the supplier condition.
        const QString join = QStringLiteral(
            " INNER JOIN STKMaster T1 WITH (NOLOCK) ON (T1.CO = T0.CO) AND (T1.BRANCH = T0.BRANCH) AND (T1.StockCode = "
            "T0.StockCode) AND (T1.LinkCode = T0.LinkCode)");
        // The two arrays are paired by index, so the value of sYear3 goes to sTotalYear3.
        // Reordering one alone would print totals under the wrong year.
        const int years[] = {sYear3, sYear2, sYear1};
        double* totals[] = {&sTotalYear3, &sTotalYear2, &sTotalYear1};
        for (int i = 0; i < 3; ++i) {
            QString error;
            if (!sah_YearValue(branch, years[i], join, QStringLiteral(" AND T1.Supplier = ") + sg_Quoted(supplier), *totals[i],
                               error)) {
                sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: STKTxan :-\r") + error,
                             QStringLiteral("TfrmRST054"), QStringLiteral("BuildStats"));
                return false;
            }
        }
        return true;
    }
    // The items on the document, each line once. `listed` is false for a
    // document without lines; false after an error of the lines or of an
    // item's history.
    bool ItemStats(const QString& branch, const QString& docNo, bool& listed) {
        brt::db::ResultSet lines;
        listed = false;
        if (!adj_Read(QStringLiteral("SELECT * FROM STKDOCDET WITH (NOLOCK) WHERE CO = ") + sg_Quoted(gCO) +
                               QStringLiteral(" AND Branch = ") + sg_Quoted(branch) + QStringLiteral(" AND DocNo = ") +
                               sg_Quoted(docNo) + QStringLiteral(" ORDER BY RECID"),
                           lines, QStringLiteral("200074"), QStringLiteral("STKDOCDET"), QStringLiteral("TfrmRST054"),
                           QStringLiteral("Read_Document")))
            return false;
        // A document without lines is no error: the result is true, listed stays false, and
        // Extract leaves the document out.
        if (lines.rowCount() == 0) return true;
        listed = true;
        // The branch is an input to sah_GetItemHistory and holds for the whole loop, while the
        // stock code changes with the line. Both ways out from here on clear the branch again, so
        // that it does not linger for a later caller.
        gAdjHistBranch = branch;
        for (int r = 0; r < lines.rowCount(); ++r) {
            gAdjHistStockCode = lines.value(r, QStringLiteral("StockCode")).toString();
            const bool given = sah_GetItemHistory();
            if (!gAdjHistError.isEmpty() && given) {
                gAdjHistBranch.clear();
                return false;
            }
            // Without a history for the item the sums stay as they are and the next line is taken.
            if (!given) continue;
            // Adds to what earlier lines left: items with -40 and 15 in a year give the document
            // -25. That is right only because Extract sets the totals to zero first.
            sTotalYear1 += gAdjHistTotalYear1;
            sTotalYear2 += gAdjHistTotalYear2;
            sTotalYear3 += gAdjHistTotalYear3;
        }
        gAdjHistBranch.clear();
        return true;
    }
    bool Extract() override {
        // The fifteen columns match the values in AddWorkValues by position. ACCOUNT is filled
        // from BASEDOC.
        if (!BeginWorkTable({{"STATUS", "C", 1}, {"DOCNO", "C", 25}, {"TRANDATE", "C", 25}, {"ACCOUNT", "C", 25}, {"NAME", "C", 50},
                             {"REFERENCE", "C", 50}, {"DETAILS", "C", 50}, {"TOTALEXCL", "F", 0}, {"TOTALINCL", "F", 0},
                             {"TOTALYEAR1", "F", 0}, {"TOTALYEAR2", "F", 0}, {"TOTALYEAR3", "F", 0}, {"YEAR1", "C", 25},
                             {"YEAR2", "C", 25}, {"YEAR3", "C", 25}}))
            return false;
        ClearStatus();
        // The branch chosen is the branch reported; "*ALL*" every branch.
        QString sql = QStringLiteral("SELECT T0.*, T1.NAME FROM STKDOCHDR T0 WITH (NOLOCK) ") +
                      stk_CreditorJoin(QStringLiteral("T1"), QStringLiteral("T0.CO"), QStringLiteral("T0.BASEDOC")) +
                      QStringLiteral(" WHERE T0.CO   = ") + sg_Quoted(gCO) +
                      branchCondition(QStringLiteral("T0.BRANCH")) + QStringLiteral(" AND T0.TRANDATE <= ") +
                      sg_Quoted(edToDate->text().trimmed()) +
                      QStringLiteral(" AND T0.TXTP IN ('STKADJ','STKCNT') AND T0.STATUS NOT IN ('C') ORDER BY TRANDATE DESC, "
                                     "DOCNO DESC");
        brt::db::ResultSet docs;
        if (!adj_Read(sql, docs, QStringLiteral("999999"), QString(), QStringLiteral("TfrmRST054"), QStringLiteral("BuildGrid"),
                      QStringLiteral("Error Reading STKDOCHDR\r\r")))
            return false;
        if (docs.rowCount() == 0) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("No records found"));
            return false;
        }
        // The count is of documents read; those left out later for want of lines are included.
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Processing : %1 Records....").arg(docs.rowCount()));
        sYear1 = sah_YearOf(gAP);
        sYear2 = sYear1 - 1;
        sYear3 = sYear1 - 2;
        StartProgress();
        for (int r = 0; r < docs.rowCount(); ++r) {
            StepProgress(r + 1, docs.rowCount());
            const auto text = [&](const char* c) { return docs.value(r, QLatin1String(c)).toString(); };
            // ItemStats adds to these totals, so without the reset a document would carry the
            // figures of the one before it.
            sTotalYear1 = sTotalYear2 = sTotalYear3 = 0;
            // BASEDOC is taken as the supplier's account, as in the creditor join above. Blanks
            // alone count as no supplier.
            const QString supplier = text("BASEDOC").trimmed();
            if (!supplier.isEmpty()) {
                if (!BuildStats(text("BRANCH"), supplier)) return false;
            } else {
                bool listed = false;
                if (!ItemStats(text("BRANCH"), text("DOCNO"), listed)) return false;
                // Only a document without a supplier can be skipped here; one with a supplier is
                // printed without looking at its lines.
                if (!listed) continue;
            }
            // The totals are rounded only now, after the items have been added up. The three years
            // go along as text on the rows, next to the totals they belong to.
            if (!AddWorkValues({text("STATUS"), text("DOCNO"), text("TRANDATE"), text("BASEDOC"), text("NAME"), text("REFERENCE"),
                                text("DETAILS"), docs.value(r, QStringLiteral("TOTALEXCL")).toDouble(),
                                docs.value(r, QStringLiteral("TOTALINCL")).toDouble(), sg_RoundTo(2, sTotalYear1),
                                sg_RoundTo(2, sTotalYear2), sg_RoundTo(2, sTotalYear3), QString::number(sYear1),
                                QString::number(sYear2), QString::number(sYear3)}))
                return false;
        }
        EndProgress();
        ClearStatus();
        // The rows were added in the order of the query, newest document first, and RecID is used
        // to read them back that way.
        return EndWorkTable(QStringLiteral(" ORDER BY RecID"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST054)
