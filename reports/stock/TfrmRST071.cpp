// "Dispatch Detail Report": every line of the debtor dispatches of a date
// range with the invoiced and dispatched quantities, the balance still to
// dispatch and the same three figures in boxes.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/AdjustmentReports.h"
#include "reports/stock/DispatchReports.h"

#include <QCheckBox>
#include <cmath>
#include <map>

namespace {

// Lists dispatch lines with their quantities, each also converted to boxes. Extract reads the
// dispatch headers, then the lines belonging to them in a second query built from the same joins
// and conditions, and matches the two in memory by account and dispatch number. Lines are written
// header by header, with the customer and invoice columns repeated on each. ReadCriteria has to
// run before Extract, which takes the account from sAccount but the other criteria straight from
// the controls.
const ReportFormSpec kSpec{.code = "RST071",
                           .caption = "Dispatch Detail Report",
                           .memo = "Print a List of Dispatch Invoices\nfor a selected Date Range",
                           .title = "Dispatch Note Detail Lines",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Printing Report...",
                           .toolbar = "YYYYNYNNNN",
                           .progress = {.total = true, .label = "lblProcessing"}};

// Whole boxes of a quantity, rounded as the system rounds.
qint64 boxes(double qty, double box) { return qty == 0 ? 0 : qint64(std::trunc(sg_RoundTo(0, qty / box))); }

class TfrmRST071 : public TfrmReportBase {
public:
    TfrmRST071() : TfrmReportBase(kSpec) {
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbStatus = addCombo("cmbStatus", "Status", dsp_StatusItems());
        edAccount = addAccountEdit("edAccount", "Account No.", {.lookup = AccountLookup::Debtor, .hint = "*Optional"},
                                   [this] { accountExit(); });
        edAccount->setMaxLength(10);
        cmbSalesRep = addLoadedCombo("cmbSalesRep", "SalesRep", QStringLiteral("SysSalesReps"), QStringLiteral("All Salesreps"));
        chkDispatched = addCheckBox("chkDispatched", "Exclude Dispatched Lines");
        addHint("lblProcessing", "Processing :");
    }

private:
    BrtComboBox *cmbStatus, *cmbSalesRep;
    QLineEdit *edFromDate, *edToDate, *edAccount;
    QCheckBox* chkDispatched;
    // Trimmed account number from ReadCriteria; empty means all accounts, both in the query and in
    // the criteria line.
    QString sAccount;

    // "?" or an account not on file opens the pick list; still no name is refused.
    void accountExit() {
        const QString typed = edAccount->text().trimmed();
        // The account is optional, so leaving it blank is accepted without a lookup.
        if (typed.isEmpty()) return;
        // Closing the pick list without a choice ends here with no message. After a choice the
        // code goes on to look up the account now in the edit.
        if (typed == QLatin1String("?") && !accountPick(edAccount, QString())) return;
        // A name that is not blank shows that the account is on file. For an unknown number the
        // lookup gives a blank name, the pick list opens with the typed text, and only if nothing
        // is picked is the entry refused.
        if (!accountLookUp(edAccount).trimmed().isEmpty()) return;
        if (accountPick(edAccount, typed)) return;
        refuse(edAccount, QStringLiteral("Account Number Entered is INVALID"));
    }
    void OnShow() override { sr_Today({edFromDate, edToDate}); }
    void ReadCriteria() override { sAccount = edAccount->text().trimmed(); }
    void AddCriteriaLines() override {
        line("Date Range", edFromDate->text() + QStringLiteral(" - ") + edToDate->text());
        line("Account", sAccount.isEmpty() ? QStringLiteral("All Accounts") : accountLine(edAccount));
        line("SalesRep", cmbSalesRep);
        line("Document Status", cmbStatus);
    }
    bool Extract() override {
        // The eighteen columns are filled by position in AddWorkValues below, so the two lists
        // have to stay in step. InvoiceNo and InvoiceDate receive DocNo and DocDate.
        if (!BeginWorkTable({{"Account", "C", 20}, {"Name", "C", 50}, {"Telephone", "C", 50}, {"Status", "C", 10},
                             {"SalesRep", "C", 10}, {"InvoiceNo", "C", 20}, {"InvoiceDate", "C", 10}, {"DispatchNo", "I", 10},
                             {"DispDate", "C", 10}, {"StockCode", "C", 25}, {"LinkCode", "C", 25}, {"Description1", "C", 150},
                             {"InvoiceQty", "F", 0}, {"DispatchQty", "F", 0}, {"DispatchBal", "F", 0}, {"InvBoxes", "I", 0},
                             {"DispBox", "I", 0}, {"DispBal", "I", 0}}))
            return false;
        ClearStatus();
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Reading Data....."));
        // This condition serves both the header query and the line query, so it may use only the
        // aliases T0, T1 and T2, which both define.
        QString where = QStringLiteral(" WHERE T0.[CO] = ") + sg_Quoted(gCO) + QStringLiteral(" AND T0.[Branch] = ") + sg_Quoted(gDebtorBranch);
        if (!sAccount.isEmpty()) where += QStringLiteral(" AND T0.[Account] = ") + sg_Quoted(sAccount);
        where += QStringLiteral(" AND T0.[DispDate] >= ") + sg_Quoted(edFromDate->text()) + QStringLiteral(" AND T0.[DispDate] <= ") +
                 sg_Quoted(edToDate->text()) + dsp_StatusCondition(QStringLiteral("T1.[Status]"), code(cmbStatus));
        // The rep is matched on the document header T2, not on the dispatch.
        if (const QString rep = code(cmbSalesRep); rep != QLatin1String("*ALL*")) where += QStringLiteral(" AND T2.[SalesRep] = ") + sg_Quoted(rep);
        // T1 is the invoice entry of the dispatch and T2 the document header. Both are inner
        // joins, so a dispatch without either is left out.
        const QString from = QStringLiteral(
            " FROM DEBDispHdr T0 WITH (NOLOCK) INNER JOIN DEBDispInv T1 WITH (NOLOCK) ON (T1.CO = T0.CO) AND (T1.Branch = "
            "T0.Branch) AND (T1.Account = T0.Account) AND (T1.DocNo = T0.DocNo) INNER JOIN DOCHeader T2 WITH (NOLOCK) ON (T2.CO = "
            "T0.CO) AND (T2.Branch = T0.Branch) AND (T2.Account = T0.Account) AND (T2.TxTp = T0.TxTp) AND (T2.DocNo = T0.DocNo)");
        brt::db::ResultSet dispatches, lines;
        if (!adj_Read(QStringLiteral("SELECT T0.[Account], T0.[Name], T0.[DocNo], T0.[DispatchNo], T0.[DispDate], T1.[DocDate], "
                                     "T1.[Status], T2.[Telephone], T2.[CellPhone], T2.[Salesrep]") +
                          from + where,
                      dispatches, QStringLiteral("999999"), QStringLiteral("DEBDispHdr"), QStringLiteral("TfrmRST071"),
                      QStringLiteral("PrintReport")))
            return false;
        // The work table has already been begun at this point; returning false ends the extract
        // before the line query is run.
        if (dispatches.rowCount() == 0) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("No Records on DEBDispHdr "));
            return false;
        }
        // The lines of every dispatch read at once, each with the count of
        // lines of its item on its invoice that have nothing left to dispatch.
        const bool excludeDispatched = chkDispatched->isChecked();
        // The first two columns, DispatchNo and Account, are read by position when byDispatch is
        // filled, so they have to stay first.
        QString lineSql = QStringLiteral(
            "SELECT L.DispatchNo, L.Account, L.StockCode, L.LinkCode, L.Description1, L.Quantity, L.SQMBox, L.InvQty, "
            "L.DispatchQty, L.[LineNo]");
        // The count looks at the whole invoice, not at one dispatch. If an item's first dispatch
        // leaves 6 and its second leaves 0, Total is 1 on both lines, so the option drops both and
        // not just the last.
        if (excludeDispatched)
            lineSql += QStringLiteral(", (SELECT COUNT(*) FROM DEBDispDet X WITH (NOLOCK) WHERE X.CO = L.CO AND X.Branch = L.Branch AND "
                                      "X.StockCode = L.StockCode AND X.LinkCode = L.LinkCode AND X.DocNo = T0.DocNo AND "
                                      "X.DispatchBalance = '0') AS Total");
        // Starts from the detail lines, joins their header as T0, and then reuses the text of the
        // header query from its DEBDispInv join onwards. That gives the line query the same T1 and
        // T2, so the shared condition selects lines of the same dispatches. The search text has to
        // match the wording of that join exactly.
        lineSql += QStringLiteral(" FROM DEBDispDet L WITH (NOLOCK) INNER JOIN DEBDispHdr T0 WITH (NOLOCK) ON (T0.CO = L.CO) AND "
                                  "(T0.Branch = L.Branch) AND (T0.Account = L.Account) AND (T0.DispatchNo = L.DispatchNo)") +
                   from.mid(from.indexOf(QLatin1String(" INNER JOIN DEBDispInv"))) + where +
                   QStringLiteral(" ORDER BY L.DispatchNo, L.[LineNo]");
        if (!adj_Read(lineSql, lines, QStringLiteral("999999"), QStringLiteral("DEBDispDet"), QStringLiteral("TfrmRST071"),
                      QStringLiteral("ReadDispatchDetail")))
            return false;
        // Maps account and dispatch number to row numbers in lines. A multimap keeps equal keys in
        // the order they were inserted, so the lines of a dispatch stay in the LineNo order of the
        // query.
        std::multimap<std::pair<QString, QString>, int> byDispatch;
        for (int r = 0; r < lines.rowCount(); ++r)
            byDispatch.emplace(std::pair{lines.value(r, 1).toString(), lines.value(r, 0).toString()}, r);
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Data....."));
        StartProgress();
        const int count = dispatches.rowCount();
        for (int n = 0; n < count; ++n) {
            // Progress counts dispatches, not lines.
            StepProgress(n + 1, count);
            const auto text = [&](const char* c) { return dispatches.value(n, QLatin1String(c)).toString(); };
            // The key is account first, then dispatch number, as when the map was filled. A
            // dispatch without lines gives an empty range and so no row.
            const auto [first, last] = byDispatch.equal_range({text("Account"), text("DispatchNo")});
            for (auto it = first; it != last; ++it) {
                const int l = it->second;
                const auto number = [&](const char* c) { return lines.value(l, QLatin1String(c)).toDouble(); };
                // Total is selected only when the option is ticked, so the flag has to be tested
                // before the column is read.
                if (excludeDispatched && number("Total") > 0) continue;
                // A box size of 0 is taken as 1, which avoids a division by zero and makes the box
                // figures the quantity rounded to a whole number. With a box of 2.5, a quantity of
                // 9 is 3.6 boxes and is shown as 4.
                const double box = number("SQMBox") == 0 ? 1 : number("SQMBox");
                // The balance uses the line's DispatchQty, while the work column called
                // DispatchQty is given the line's Quantity, so the balance printed need not be the
                // difference of the two quantities beside it. The box figures are also rounded one
                // by one: with a box of 5, quantities of 13, 6 and 7 give 3, 1 and 1.
                const double balance = number("InvQty") - number("DispatchQty");
                // The description is cut to 50 of its column's 150.
                if (!AddWorkValues({text("Account"), text("Name"), text("Telephone"), dsp_StatusWord(text("Status")),
                                    text("Salesrep"), text("DocNo"), text("DocDate"), text("DispatchNo").toLongLong(),
                                    text("DispDate"), lines.value(l, QStringLiteral("StockCode")).toString(),
                                    lines.value(l, QStringLiteral("LinkCode")).toString(),
                                    lines.value(l, QStringLiteral("Description1")).toString().left(50), number("InvQty"),
                                    number("Quantity"), balance, boxes(number("InvQty"), box), boxes(number("Quantity"), box),
                                    boxes(balance, box)}))
                    return false;
            }
        }
        EndProgress();
        // The final order is by account, invoice and dispatch, whatever order the rows were
        // written in.
        return EndWorkTable(QStringLiteral(" WITH (NOLOCK) ORDER BY Account, InvoiceNo, DispatchNo"));
    }
};

}  // namespace

// Placed after the anonymous namespace closes, in the same source file, where the class name can
// still be used.
BRT_REPORT_FORM(TfrmRST071)
