// "Credit Note Report": every line of the cash and account returns of a
// period with its reason, sales person and supervisor and, where the return
// names the slip it reverses, the quantity and price of the item on that
// slip.
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/SalesReports.h"

namespace {

// Builds one SELECT over the return lines, with outer joins for the header, reason,
// representative, item and departments, and passes it to UseSelect. Most of the select list is
// generated from kColumns, and two subqueries on the original slip are added after it. Validate
// asks for confirmation, settles the branch and checks the dates before Extract uses them. The
// return reason is stored in the header's DeliveryMethod, so both the reason's description and the
// reason filter go through that column.
const ReportFormSpec kSpec{.code = "RPS062",
                           .caption = "Credit Note Report",
                           .memo = "Print the till returns with their reasons and the slips they reverse",
                           .title = "Credit Note Report",
                           .confirm = "",  // asked before the checks (Validate)
                           .waitMessage = "Please wait while report loads..."};

// Text columns of the return line (T0) and its header (T1), and their names.
const std::pair<const char*, const char*> kColumns[] = {
    {"T0.SourceBranch", "SourceBranch"}, {"T0.DocNo", "DocNo"},           {"T0.Account", "Account"},
    {"T1.Name", "Name"},                 {"T0.TranDate", "TranDate"},     {"T1.TxTp", "TxTp"},
    {"T0.StockCode", "StockCode"},       {"T0.LinkCode", "LinkCode"},     {"T0.Description1", "Description1"},
    {"T1.Reference", "Reference"},       {"#T0.Quantity", "Quantity"},    {"#T0.Price", "Price"},
    {"#T0.PriceExcl", "PriceExcl"},      {"#T0.PriceIncl", "PriceIncl"},  {"#T0.LineTotalExcl", "LineTotalExcl"},
    {"#T0.LineTotalIncl", "LineTotalIncl"}, {"#T0.LineVAT", "LineVAT"},   {"#T0.VATRate", "VATRate"},
    {"T0.BaseRef", "BaseRef"},           {"T0.BaseType", "OriginalDocument"}, {"T0.LineNotes", "LineNotes"},
    {"T2.Description", "CreditNoteReason"}, {"T1.SalesRep", "SalesRep"}, {"T3.RepName", "RepName"},
    {"T1.Telephone", "Telephone"},       {"T5.Description", "Department"}, {"T6.Description", "SubDepartment"},
    {"T1.DeliveryMethod", "DeliveryMethod"}, {"T1.ReturnInvoice", "ReturnInvoice"}, {"T1.Supervisor", "Supervisor"}};

class TfrmRPS062 : public TfrmReportBase {
public:
    TfrmRPS062() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::LoginOrAll);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        // Loads the codes of type POSCNR, the same type the statement joins on as T2, so the codes
        // offered are those that can get a description.
        cmbReason = addLoadedCombo("cmbReason", "Return Reason", "SYSCODEMASTER", "All Reasons", "POSCNR");
    }

private:
    BrtComboBox *cmbBranch, *cmbReason;
    QLineEdit *edFromDate, *edToDate;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        edFromDate->setFocus();
    }
    bool Validate() override {
        // Asked here because the spec's confirm text is empty. Answering No leaves the status line
        // and the branch untouched.
        if (!sg_AskYesNo(QStringLiteral("Info"), QStringLiteral("Print Report?"))) return false;
        ClearStatus();
        // A blank branch falls back to the current one; otherwise Extract would look for lines
        // with an empty branch code and find nothing.
        if (sSourceBranch.trimmed().isEmpty()) sSourceBranch = gBranch;
        return sal_CheckDates(*this, edFromDate, edToDate,
                              {"Please Enter a From Date!", "Please Enter a To Date!", "From Date Cannot Exceed The To Date!"});
    }
    bool Extract() override {
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Data... Please Wait!"));
        // A line's header is its own document (of its branch too), so that a
        // number used at two branches never lists a line twice.
        QStringList columns;
        // A leading # marks a number and is skipped by column + 1: "#T0.Price" becomes
        // ISNULL(T0.Price, '0') AS Price, while "T0.DocNo" becomes ISNULL(T0.DocNo, '') AS DocNo.
        // The difference matters because SQL Server converts the second argument to the type of
        // the first, and an empty text cannot become a decimal. The blanks also cover lines for
        // which an outer join finds no row.
        for (const auto& [column, name] : kColumns)
            columns << (column[0] == '#' ? QStringLiteral("ISNULL(%1, '0') AS %2").arg(QLatin1String(column + 1), QLatin1String(name))
                                         : QStringLiteral("ISNULL(%1, '') AS %2").arg(QLatin1String(column), QLatin1String(name)));
        // The same item on the slip the return names; its price is that of
        // the slip's first such line.
        const QString onSlip = QStringLiteral(
                                   " FROM DOCDetails X WHERE X.CO = %1 AND X.SourceBranch = T0.SourceBranch AND X.TxTp = T0.BaseType "
                                   "AND X.DocNo = T0.BaseRef AND X.StockCode = T0.StockCode AND X.LinkCode = T0.LinkCode AND "
                                   "X.Account = T0.Account")
                                   .arg(sg_Quoted(gCO));
        // If the slip holds the item on two lines, of 2 and 3, InvQty is 5 and InvPrice is that of
        // the lower line number. A return that names no slip shows 0 for both, whereas a named
        // slip without a matching line gives NULL. LineNo is in brackets because it is a reserved
        // word in Transact-SQL.
        columns << QStringLiteral("CASE WHEN T0.BaseRef <> '' THEN (SELECT SUM(X.Quantity)%1) ELSE 0 END AS InvQty").arg(onSlip)
                << QStringLiteral("CASE WHEN T0.BaseRef <> '' THEN (SELECT TOP 1 X.PriceIncl%1 ORDER BY X.[LineNo]) ELSE 0 END AS InvPrice")
                       .arg(onSlip);
        // The joins are outer ones so that a return line is still listed when its header, reason,
        // representative or item is not found. The department names hang on the item (T4), so they
        // are blank as well when the item has no stock record at that branch.
        QString sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                      QStringLiteral(
                          " FROM DOCDetails T0 LEFT OUTER JOIN DOCHeader T1 ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND T1.SourceBranch = "
                          "T0.SourceBranch AND T1.TxTp = T0.TxTp AND T1.DocNo = T0.DocNo AND T1.Account = T0.Account LEFT OUTER JOIN SysCodeMaster T2 "
                          "ON T2.CO = T0.CO AND T2.CodeType = 'POSCNR' AND T2.Code = T1.DeliveryMethod LEFT OUTER JOIN SysSalesReps T3 "
                          "ON T3.CO = T0.CO AND T3.Branch = T0.SourceBranch AND T3.RepCode = T1.SalesRep LEFT OUTER JOIN STKMaster T4 "
                          "ON T4.CO = T0.CO AND T4.Branch = T0.SourceBranch AND T4.StockCode = T0.StockCode AND T4.LinkCode = "
                          "T0.LinkCode LEFT OUTER JOIN STKDept T5 ON T5.CO = T4.CO AND T5.DeptCode = T4.DeptCode LEFT OUTER JOIN "
                          "STKSubDept T6 ON T6.CO = T4.CO AND T6.DeptCode = T4.DeptCode AND T6.SubDept = T4.SubDept LEFT OUTER JOIN "
                          "SysBranch T7 ON T7.CO = T0.CO AND T7.Branch = T0.SourceBranch WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        // *ALL* stands for no restriction and must not be compared with the column as if it were a
        // branch code.
        if (sSourceBranch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.SourceBranch = ") + sg_Quoted(sSourceBranch);
        // Limits the lines to the two return types; both dates are included in the range.
        sql += QStringLiteral(" AND T0.TxTp IN (") + sg_QuotedList({QStringLiteral("POSCSR"), QStringLiteral("POSART")}) +
               QStringLiteral(") AND T0.TranDate >= ") + sg_Quoted(edFromDate->text().trimmed()) +
               QStringLiteral(" AND T0.TranDate <= ") + sg_Quoted(edToDate->text().trimmed());
        // With a reason chosen, lines without a header drop out, since their DeliveryMethod is
        // NULL and matches no code. With *ALL* they stay in the list.
        if (const QString reason = code(cmbReason); reason != QLatin1String("*ALL*"))
            sql += QStringLiteral(" AND T1.DeliveryMethod = ") + sg_Quoted(reason);
        line("Sourcebranch", cmbBranch);
        line("Date Range", edFromDate->text().trimmed() + QStringLiteral(" - ") + edToDate->text().trimmed());
        // The ORDER BY closes the statement, so a new condition has to be added to sql before this
        // point.
        return UseSelect(sql + QStringLiteral(" ORDER BY T0.SourceBranch, T0.TranDate, T0.DocNo"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS062)
