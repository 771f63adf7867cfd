// "Creditors : Grv Log Report": each goods-received voucher and supplier
// return of a date range with its document totals and the dates of its
// processing steps, limited to those where a chosen step is still open.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/AdjustmentReports.h"

namespace {

// Copies the goods-received log, row by row, into a work table that the report is printed from.
// OnShow presets the session's date range and Validate insists on dates, a branch and a report
// type. Extract creates the work table, reads the log with creditor and voucher header, keeps the
// rows that open() accepts, gives returns a negative sign and closes the work table. The step
// filter is applied in code after the read, so the SELECT itself fetches every voucher of the
// branch and dates.
const ReportFormSpec kSpec{.code = "RST035",
                           .caption = "Creditors : Grv Log Report",
                           .memo = "GRV Status & Log Report",
                           .title = "UnPosted GRVs",
                           .confirm = "Begin GRV Report",
                           .printItem = "Print Report",
                           .waitMessage = ""};

// The step whose date, when filled, leaves a voucher out; "5" is the
// posting by the To Date.
const std::pair<const char*, const char*> kOpenStep[] = {
    {"1", "PrintDate"}, {"2", "ReconDate"}, {"3", "AuthDate"}, {"4", "PostDate"}};

class TfrmRST035 : public TfrmReportBase {
public:
    TfrmRST035() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbRepType = addCombo("cmbRepType", "Report Type",
                              {"0 - All GRVs", "1 - GRVs Not Captured", "2 - Recon Sheets Not Printed", "3 - GRVs Not Authorised",
                               "4 - GRVs Not Posted", "5 - GRVS Not Posted by End Date"});
    }

private:
    BrtComboBox *cmbBranch, *cmbRepType;
    QLineEdit *edFromDate, *edToDate;

    // The dates come from the session's gAPFromDate and gAPToDate, not from the current month as
    // in the neighbouring reports.
    void OnShow() override {
        edFromDate->setText(gAPFromDate);
        edToDate->setText(gAPToDate);
        edFromDate->setFocus();
    }
    // Checks run in the order dates, branch, report type, and the first one that fails ends the
    // check with its own message.
    bool Validate() override {
        if (edFromDate->text().trimmed().isEmpty() || edToDate->text().isEmpty()) return refuse(nullptr, "Enter Valid Dates");
        if (sSourceBranch.trimmed().isEmpty()) return refuse(cmbBranch, "Select the Branch ");
        if (code(cmbRepType).trimmed().isEmpty()) return refuse(cmbRepType, "Select the Balance Options");
        return true;
    }
    // Whether the voucher's chosen step is open. "5": not posted by the To
    // Date, which a voucher never posted is not either.
    bool open(const brt::db::ResultSet& rows, int r, const QString& type, const QString& to) const {
        // With a To Date of 31 March, a voucher posted on 2 April is still open and one posted on
        // 31 March is not. The dates are compared as text, which matches calendar order only while
        // both are written year first in the same layout.
        if (type == QLatin1String("5")) {
            const QString posted = rows.value(r, QStringLiteral("PostDate")).toString().trimmed();
            return posted.isEmpty() || posted > to;
        }
        // Type 3, for example, reads AuthDate and keeps the voucher only if that date is blank.
        for (const auto& [item, column] : kOpenStep)
            if (type == QLatin1String(item)) return rows.value(r, QLatin1String(column)).toString().trimmed().isEmpty();
        // Reached by types without an entry in kOpenStep; this is how "0 - All GRVs" keeps every
        // row.
        return true;
    }
    bool Extract() override {
        const QString table = sg_TempTableName(QStringLiteral("RST035R"));
        // The order of these columns is a contract with AddWorkValues below, which passes its
        // values by position. A column added here needs its value at the same place there.
        if (!flow().BeginWorkTable({{"TxTp", "C", 6}, {"GRVDate", "C", 10}, {"Branch", "C", 5}, {"Account", "C", 10},
                                    {"Name", "C", 50}, {"GRVNo", "I", 0}, {"DocNo", "C", 20}, {"DocTotalExcl", "F", 0},
                                    {"DocTotalIncl", "F", 0}, {"DocTax", "F", 0}, {"RecvDate", "C", 10}, {"PrintDate", "C", 10},
                                    {"ReconDate", "C", 10}, {"AuthDate", "C", 10}, {"PostDate", "C", 10}},
                                   table))
            return false;
        // The inner join leaves out log rows whose creditor does not exist. The outer join keeps
        // log rows that have no voucher header, so a voucher not yet captured can still appear,
        // with no document number.
        QString sql = QStringLiteral(
            "SELECT T0.Branch, T0.Account, T0.GRVNo, T0.GRVDate, T0.TxTp, T0.RECVDate, T0.PrintDate, T0.ReconDate, T0.AuthDate, "
            "T0.PostDate, T0.GRVType, T1.Name, T2.DocNo, T2.DocTotalExcl, T2.DocTotalIncl, T2.DocTax FROM STKGLog T0 "
            "INNER JOIN CRDMASTER T1 ON (T1.CO = T0.CO) AND (T1.ACCOUNT = T0.ACCOUNT) LEFT OUTER JOIN STKGRVHEAD T2 ON "
            "(T2.CO = T0.CO) AND (T2.BRANCH = T0.BRANCH) AND (T2.GRVNO = T0.GRVNO) WHERE T0.CO = ") +
                      sg_Quoted(gCO) + branchCondition(QStringLiteral("T0.Branch")) + QStringLiteral(" AND T0.GRVDATE >= ") +
                      sg_Quoted(edFromDate->text().trimmed()) + QStringLiteral(" AND T0.GRVDATE <= ") +
                      sg_Quoted(edToDate->text().trimmed()) + QStringLiteral(" ORDER BY T0.TXTP, T0.GRVDATE, T0.ACCOUNT, T0.RECID");
        brt::db::ResultSet rows;
        if (!adj_Read(sql, rows, QStringLiteral("300007"), QStringLiteral("STKGLOG"), QStringLiteral("TfrmRST035"),
                      QStringLiteral("ExtractData")))
            return false;
        // An empty result only shows the message and does not stop the run: the loop is skipped
        // and the work table is closed without rows.
        if (rows.rowCount() == 0) ShowStatus(QStringLiteral("Error"), QStringLiteral("No Records Found"));
        const QString type = code(cmbRepType), to = edToDate->text().trimmed();
        StartProgress();
        for (int r = 0; r < rows.rowCount(); ++r) {
            // Progress counts the rows read, not the rows kept, so it has to step before the
            // filter can skip a row.
            StepProgress(r + 1, rows.rowCount());
            if (!open(rows, r, type, to)) continue;
            const auto text = [&](const char* column) { return rows.value(r, QLatin1String(column)).toString(); };
            // A return's totals count against the supplier.
            const double sign = rows.value(r, QStringLiteral("GRVType")).toString() == QLatin1String("R") ? -1 : 1;
            // A total of 250 is stored as -250 for a return and as 250 otherwise. A null total, as
            // when the header is missing, converts to zero.
            const auto total = [&](const char* column) { return sign * rows.value(r, QLatin1String(column)).toDouble(); };
            // Fifteen values in the column order of the work table. A row that cannot be added
            // ends the extraction with false.
            if (!AddWorkValues({text("TxTp"), text("GRVDate"), text("Branch"), text("Account"), text("Name"),
                                rows.value(r, QStringLiteral("GRVNo")).toLongLong(), text("DocNo"), total("DocTotalExcl"),
                                total("DocTotalIncl"), total("DocTax"), text("RECVDate"), text("PrintDate"), text("ReconDate"),
                                text("AuthDate"), text("PostDate")}))
                return false;
        }
        EndProgress();
        line("Selected Branch", cmbBranch);
        line("Date Range", edFromDate->text() + QStringLiteral(" - ") + edToDate->text());
        line("Report Type", cmbRepType);
        return flow().EndWorkTable(QString(), 1, table);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST035)
