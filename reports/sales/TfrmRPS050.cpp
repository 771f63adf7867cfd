// "Labyes : by Delivery Date": the laybyes of the log-in branch delivering
// in a range of days, line by line, optionally with the sale documents of
// the branch that carry a delivery date in the range.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/SalesReports.h"
#include "reports/sales/TenderReports.h"
#include "reports/sales/TillReports.h"

#include <QCheckBox>

namespace {

// Gathers the laybye lines and, on request, the sale document lines whose delivery date lies in
// the chosen range, and puts both into one work table for printing. Validate checks the dates and
// stores the detail flag. Extract then does its reads, limited to gCO and gBranch, before it
// begins the table, so a failed read or an empty result stops the run without one. Each source is
// mapped by position onto kColumns, and the line counts in sLBCnt and sDocCnt decide whether there
// is anything to print and how far the fill loops run.
const ReportFormSpec kSpec{.code = "RPS050",
                           .caption = "Labyes : by Delivery Date",
                           .memo = "Print a Report of Laybyes by Delivery Date",
                           .title = "Laybyes by Delivery Date",
                           .confirm = "Print Report ?",
                           .askTitle = "Laybye Report by Delivery Date",
                           .printItem = "Print Report",
                           .waitMessage = "Please wait while report loads..."};

// The order is a contract with the two tnd_Row calls in Extract, which list their 18 values by
// position and not by name: a column added, dropped or moved here must change in both lists too.
// Total holds an amount of the head and TotalIncl that of the line, so a laybye of three lines
// with an OpenBalance of 900 gives three rows with 900 in Total each; adding Total up over the
// rows would give 2700.
const std::vector<WorkColumn> kColumns{
    {"TxTp", "C", 6},           {"DocNo", "C", 25},     {"Account", "C", 10},   {"Name", "C", 50},       {"Telephone", "C", 30},
    {"TranDate", "C", 10},      {"LBExpDate", "C", 10}, {"DateReceived", "C", 10}, {"DateCollected", "C", 10},
    {"DeliveryDate", "C", 10},  {"Total", "F", 0},      {"StockCode", "C", 25}, {"LinkCode", "C", 25},   {"Description1", "C", 150},
    {"Quantity", "F", 0},       {"PriceIncl", "F", 0},  {"TotalIncl", "F", 0},  {"PrtDetails", "C", 1}};

class TfrmRPS050 : public TfrmReportBase {
public:
    TfrmRPS050() : TfrmReportBase(kSpec) {
        edFromDate = addDateEdit("edFromDate", "Delivery From Date");
        edToDate = addDateEdit("edToDate", "Delivery To Date");
        chkSaleDocs = addCheckBox("chkSaleDocs", "Include Sale Documents");
        chkPrtDetail = addCheckBox("chkPrtDetail", "Print Details Lines");
    }

private:
    QLineEdit *edFromDate, *edToDate;
    QCheckBox *chkSaleDocs, *chkPrtDetail;
    QString sPrtDetail;
    int sLBCnt = 0, sDocCnt = 0;

    void OnShow() override { sr_Today({edFromDate, edToDate}); }
    // The detail flag is stored here and read when Extract fills the rows, so this has to run
    // before it. The same flag goes into the one-character PrtDetails column of every row, laybye
    // or document.
    bool Validate() override {
        ClearStatus();
        sPrtDetail = til_YN(chkPrtDetail->isChecked());
        return sal_CheckDates(*this, edFromDate, edToDate, {"Enter the FROM Date", "Enter the TO Date", "Date Range Error"});
    }
    // Both ends count, so the same day in both fields finds the deliveries of that day. The text
    // starts with AND and can only follow an existing WHERE condition. Both reads use it, which
    // keeps laybyes and documents on the same period.
    QString range(const QString& column) const {
        return QStringLiteral(" AND ") + column + QStringLiteral(" >= ") + sg_Quoted(edFromDate->text().trimmed()) +
               QStringLiteral(" AND ") + column + QStringLiteral(" <= ") + sg_Quoted(edToDate->text().trimmed());
    }
    bool Extract() override {
        const bool docs = chkSaleDocs->isChecked();
        // The counts are members and outlive a run. Without this reset, a run without documents
        // after one with them would keep the old sDocCnt, and the second fill loop would ask an
        // unread result for rows.
        sLBCnt = sDocCnt = 0;
        // A read that fails ends the run: the list would print without them.
        brt::db::ResultSet laybyes, documents;
        if (!til_Open(*this,
                      QStringLiteral("SELECT T0.LBCustNo, T0.LBNo, T0.LBDate, T0.LBExpDate, T0.DateReceived, T0.DateCollected, "
                                     "T0.DeliveryDate, T0.OpenBalance, T1.Name, T1.Cellphone, T2.TxTp, T2.Account, T2.StockCode, "
                                     "T2.LinkCode, T2.Description1, T2.Quantity, T2.PriceIncl, T2.LineTotalIncl FROM POSLBHead T0 "
                                     "WITH (NOLOCK) INNER JOIN POSLBCust T1 WITH (NOLOCK) ON T1.CO = T0.CO AND T1.Branch = T0.Branch "
                                     "AND T1.LBCustNo = T0.LBCustNo INNER JOIN POSLBDetail T2 WITH (NOLOCK) ON T2.CO = T0.CO AND "
                                     "T2.Branch = T0.Branch AND T2.TxTp = 'POSLBS' AND T2.DocNo = T0.LBNo WHERE T0.CO = ") +
                          sg_Quoted(gCO) + QStringLiteral(" AND T0.Branch = ") + sg_Quoted(gBranch) + range(QStringLiteral("T0.DeliveryDate")) +
                          QStringLiteral(" ORDER BY T0.LBNo, T2.[LineNo]"),
                      QStringLiteral("POSLBHead"), QStringLiteral("ExtractLaybyes"), laybyes))
            return false;
        if (laybyes.rowCount() == 0) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("No Records Found"));
            // With documents asked for, a lack of laybyes does not end the run yet: 0 laybye lines
            // and 3 document lines still print 3 rows. The documents' own count is checked after
            // their read.
            if (!docs) {
                ShowStatus(QStringLiteral("Error"), QStringLiteral("NO Laybye DATA FOUND"));
                return false;
            }
        }
        sLBCnt = laybyes.rowCount();
        if (docs) {
            // The lines of the document itself: of its type as well as its number.
            if (!til_Open(*this,
                          QStringLiteral("SELECT T0.TxTp, T0.Account, T0.Name, T0.DocNo, T0.TranDate, T0.Telephone, T0.DeliveryDate, "
                                         "T0.TotalIncl, T1.StockCode, T1.LinkCode, T1.Description1, T1.Quantity, T1.PriceIncl, "
                                         "T1.LineTotalIncl FROM DOCHeader T0 WITH (NOLOCK) INNER JOIN DOCDetails T1 WITH (NOLOCK) ON "
                                         "T1.CO = T0.CO AND T1.Branch = T0.Branch AND T1.TxTp = T0.TxTp AND T1.DocNo = T0.DocNo "
                                         "WHERE T0.CO = ") +
                              sg_Quoted(gCO) + QStringLiteral(" AND T0.SourceBranch = ") + sg_Quoted(gBranch) +
                              range(QStringLiteral("T0.DeliveryDate")) + QStringLiteral(" ORDER BY T0.DocNo, T1.[LineNo]"),
                          QStringLiteral("DOCHeader"), QStringLiteral("ExtractLaybyes"), documents))
                return false;
            sDocCnt = documents.rowCount();
            if (sDocCnt == 0 && sLBCnt == 0) {
                ShowStatus(QStringLiteral("Error"), QStringLiteral("NO Laybye/Sales DATA FOUND"));
                return false;
            }
        }
        // Both steps' rows in one fill.
        if (!flow().BeginWorkTable(kColumns, sg_TempTableName(QStringLiteral("RPS050")))) return false;
        // EndWorkTable has to be given the table that BeginWorkTable was told to use, so the name
        // comes from the same call with the same key in both places.
        const QString table = sg_TempTableName(QStringLiteral("RPS050"));
        for (int r = 0; r < sLBCnt; ++r) {
            const auto v = [&](const char* c) { return laybyes.value(r, c); };
            if (!AddWorkValues(tnd_Row(kColumns, {QStringLiteral("POSLBS"), v("LBNo"), v("LBCustNo"), v("Name"), v("Cellphone"),
                                                  v("LBDate"), v("LBExpDate"), v("DateReceived"), v("DateCollected"), v("DeliveryDate"),
                                                  v("OpenBalance"), v("StockCode"), v("LinkCode"), v("Description1"), v("Quantity"),
                                                  v("PriceIncl"), v("LineTotalIncl"), sPrtDetail})))
                return false;
        }
        // A sale document has no expiry, receive or collect date: its own date fills them.
        for (int r = 0; r < sDocCnt; ++r) {
            const auto v = [&](const char* c) { return documents.value(r, c); };
            if (!AddWorkValues(tnd_Row(kColumns, {v("TxTp"), v("DocNo"), v("Account"), v("Name"), v("Telephone"), v("TranDate"),
                                                  v("TranDate"), v("TranDate"), v("TranDate"), v("DeliveryDate"), v("TotalIncl"),
                                                  v("StockCode"), v("LinkCode"), v("Description1"), v("Quantity"), v("PriceIncl"),
                                                  v("LineTotalIncl"), sPrtDetail})))
                return false;
        }
        line("Delivery Date Range", edFromDate->text().trimmed() + QStringLiteral(" - ") + edToDate->text().trimmed());
        line("Include Sales Document", docs ? QStringLiteral("YES") : QStringLiteral("NO"));
        // Sorting by number first mixes laybyes and documents in one list instead of printing two
        // blocks; TxTp tells the rows apart.
        return flow().EndWorkTable(QStringLiteral(" ORDER BY DocNo, DeliveryDate DESC"), 1, table);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS050)
