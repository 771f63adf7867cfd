// "Product on Order / Quotes": the open and partial lines of the customer
// orders and quotations of the log-in branch, of one item or of all, with
// the quantity on hand in the line's warehouse.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/ui/ModalRunner.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/lookups/SysSTKFindItem.h"
#include "reporting/lookups/TfrmBRT010.h"
#include "reports/debtors/DebtorReports.h"

namespace {

// Lists what customers have on order or quoted, beside the stock available for it. An item may be
// typed, searched or picked in a dialog; leaving the stock code field resolves it to a record and
// shows its description. Extract creates the work table, joins headers, lines and stock balances
// in one query, copies the rows over and lets the report select from the table. AfterReport then
// drops the table.
const ReportFormSpec kSpec{.code = "RDR032",
                           .caption = "Product on Order / Quotes",
                           .memo = "Products on Orders",
                           .title = "Debtors : Items on Order",
                           .confirm = "Begin Printing Report ?",
                           .printItem = "Print Report",
                           .waitMessage = "Printing Report.....",
                           .progress = {.total = true}};

// WriteRow fills these by position. Total is the line's amount including tax, DelQty its invoiced
// quantity and Balance its QtyBalance, a quantity and not the document's money balance.
const std::vector<WorkColumn> kColumns = {
    {"TxTp", "C", 10},     {"DocNo", "C", 20},    {"Account", "C", 20}, {"Name", "C", 100},  {"StockCode", "C", 20},
    {"Description1", "C", 100}, {"Quantity", "F", 0}, {"Price", "F", 0}, {"Total", "F", 0}, {"DelQty", "F", 0},
    {"Balance", "F", 0},   {"Onhand", "F", 0},
};

class TfrmRDR032 : public TfrmReportBase {
public:
    TfrmRDR032() : TfrmReportBase(kSpec), table_(QStringLiteral("RDR032"), kColumns) {
        cmbDocType = addCombo("cmbDocType", "Document Type", {"*ALL* - All Documents", "O - Sales Orders", "Q - Quotations"}, 1);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        edStockCode = addLookupEdit("edStockCode", "Stock Code", "edDescription1", [this] { edStockCodeClickBtn(); },
                                    [this] { edStockCodeExit(); });
        edStockCode->setPlaceholderText(QStringLiteral("*Optional"));
        edStockCode->setMaxLength(10);
        edLinkCode = addTextEdit("edLinkCode", "Link Code", true);
    }

    // Closing the dialog without a stock code leaves both fields as they were.
    void edStockCodeClickBtn() {
        TfrmBRT010 dialog(this);
        sg_RunModal(dialog);
        if (dialog.xStockCode.trimmed().isEmpty()) return;
        edStockCode->setText(dialog.xStockCode);
        Edit("edDescription1")->setText(dialog.xDescription1);
    }
    // Resolves the typed item through sfi_FindItem, with the dialog as the way out when nothing is
    // found. The outcome is kept in sRecID.
    void edStockCodeExit() {
        ClearStatus();
        const QString typed = edStockCode->text().trimmed();
        if (typed.isEmpty()) return;
        // These flags are shared globals, so they are set again on each exit, before either the
        // dialog or the search can run.
        gFindIncludeKits = true;
        gFindIncludeArchived = false;
        gFindPickLinked = true;
        if (typed == QLatin1String("?")) edStockCodeClickBtn();
        // The key is read after the dialog, so that a code picked there is the one searched for. A
        // link code, when filled in, takes precedence over the stock code.
        const QString key = edLinkCode->text().trimmed().isEmpty() ? edStockCode->text().trimmed() : edLinkCode->text().trimmed();
        sRecID = sfi_FindItem(key, QString());
        // Zero means no match. The picked item is not searched for here; the focus goes back to
        // the field, and leaving it again runs the search on the new code.
        if (sRecID == 0) {
            edStockCodeClickBtn();
            edStockCode->setFocus();
            return;
        }
        brt::db::ResultSet rs;
        if (!deb_Open(*this, QStringLiteral("SELECT Description1 FROM STKMaster WITH (NOLOCK) WHERE RecID = ") + QString::number(sRecID),
                      QStringLiteral("SQL Error on Table: STKMaster :-"), QString(), rs))
            return;
        // If the record has no row in STKMaster, the description stays as it is.
        if (rs.rowCount()) Edit("edDescription1")->setText(rs.value(0, 0).toString());
    }
    int RecID() const { return sRecID; }

private:
    BrtComboBox* cmbDocType;
    QLineEdit *edFromDate, *edToDate, *edStockCode, *edLinkCode;
    WindowWorkTable table_;
    // Zero until a search succeeds, and zero again after one that finds nothing.
    int sRecID = 0;

    void OnShow() override {
        setMonthToDate(edFromDate, edToDate);
        edFromDate->setFocus();
    }
    bool Validate() override { return deb_CheckOrderDates(*this, edFromDate, edToDate); }
    bool Extract() override {
        if (!table_.Create()) return false;
        const QString stock = edStockCode->text().trimmed();
        line("Date Range", edFromDate->text() + QStringLiteral("  -  ") + edToDate->text());
        // The heading names an item when the report is limited to one; otherwise the line is left
        // out.
        if (!stock.isEmpty()) line("StockCode", stock + QStringLiteral("  -  ") + Edit("edDescription1")->text().trimmed());
        line("Document Type", cmbDocType);
        // For *ALL* the query names the two document types itself; a single type gets its
        // condition from deb_OrderTypeCondition.
        const QString type = code(cmbDocType);
        // Stock is matched on warehouse, stock code and link code in the source branch. The join
        // is inner, so a line without a matching balance row is not listed. OnHand belongs to the
        // item and not to the line: two lines for an item with 40 on hand both show 40.
        QString sql = QStringLiteral("SELECT T0.[DocNo], T0.[Account], T0.[Name], T0.[Balance], T0.[Status], T0.[TranDate], T0.[TxTp], "
                                     "T1.[StockCode], T1.[LinkCode], T1.[Description1], T1.[Quantity], T1.[Price], T1.[LineTotalIncl], "
                                     "T1.[QtyInvoice], T1.[QtyBalance], T1.[WH], T1.[SQMBox], T1.[Palettes], T1.[TileSize], T2.[OnHand] "
                                     "FROM ORDHeader T0 WITH (NOLOCK) INNER JOIN ORDDetails T1 WITH (NOLOCK) ON T1.CO = T0.CO AND "
                                     "T1.Branch = T0.Branch AND T1.TxTp = T0.TxTp AND T1.DocNo = T0.DocNo INNER JOIN STKBalance T2 WITH "
                                     "(NOLOCK) ON T2.CO = T0.CO AND T2.Branch = T0.SourceBranch AND T2.WH = T1.WH AND T2.StockCode = "
                                     "T1.StockCode AND T2.LinkCode = T1.LinkCode WHERE T0.CO = ") +
                      sg_Quoted(gCO) + QStringLiteral(" AND T0.SourceBranch = ") + sg_Quoted(gBranch) +
                      (type == QLatin1String("*ALL*") ? QStringLiteral(" AND T0.TxTp IN ('DEBQOT','DEBSOR')") : deb_OrderTypeCondition(type));
        if (!stock.isEmpty()) sql += QStringLiteral(" AND T1.StockCode = ") + sg_Quoted(stock);
        // The status tested is the document's. A line that is fully invoiced is still listed while
        // its document has status '0' or '5'.
        sql += QStringLiteral(" AND T0.TranDate >= ") + sg_Quoted(edFromDate->text()) + QStringLiteral(" AND T0.TranDate <= ") +
               sg_Quoted(edToDate->text()) + QStringLiteral(" AND T0.Status IN ('0','5') ORDER BY T0.TranDate, T0.DocNo");
        brt::db::ResultSet rs;
        if (!deb_Open(*this, sql, QStringLiteral("SQL Error on Table: OrdHeader :-"), QStringLiteral("PrintReport"), rs)) return false;
        if (rs.rowCount() == 0) return refuse(nullptr, QStringLiteral("No Records on OrdDetails "));
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Printing Report....."));
        StartProgress();
        for (int r = 0; r < rs.rowCount(); ++r) {
            StepProgress(r + 1, rs.rowCount());
            const auto f = [&](const char* c) { return rs.value(r, QLatin1String(c)); };
            table_.WriteRow({f("TxTp"), f("DocNo"), f("Account"), f("Name"), f("StockCode"), f("Description1"), f("Quantity"), f("Price"),
                             f("LineTotalIncl"), f("QtyInvoice"), f("QtyBalance"), f("OnHand")});
        }
        // Rows are complete once Flush succeeds, so the select is set after it; the progress
        // display is closed either way.
        const bool filled = table_.Flush();
        EndProgress();
        if (!filled) return false;
        // The work table has no date column, so RecID is used to keep the order of the query, by
        // date and then document number.
        return UseSelect(QStringLiteral("SELECT * FROM ") + table_.Name() + QStringLiteral(" ORDER BY RecID"));
    }
    // The table is dropped after the base handling, when the report no longer needs to read it.
    void AfterReport() override {
        TfrmReportBase::AfterReport();
        table_.Drop();
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR032)
