// "Reports : Warehouse Movement Report": per item and dispatch warehouse the
// on-hand at the start of a date range, then every dispatch-note line and
// stock transaction of the range in date order with the running balance,
// and the item's present on-hand and quantity on dispatch.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/SysServerDate.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/MovementReports.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Works out a running stock balance per item and writes one work-table row per movement. Extract
// reads the items with their opening balances, has readMovements collect the dispatch lines and
// stock transactions into moves_, then reads the stored balances and warehouse names. These sets
// are joined in memory on upper-cased branch and stock or warehouse codes, so a difference in
// letter case does not lose a match. moves_ has to be filled and sorted before the item loop
// starts, because the balance is accumulated in list order.
const ReportFormSpec kSpec{.code = "RST064",
                           .caption = "Reports : Warehouse Movement Report",
                           .memo = "Print a List of Warehouse Movement Transactions\nfor a selected Date Range",
                           .title = "Warehouse Movement Report",
                           .confirm = "Print Report ?",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Stock, .alias = "T0"},
                           .toolbar = "YYYYNYNNNN"};

// AddWorkValues in Extract passes its values by position, so a column added, removed or moved here
// needs the same change there. The "F" columns take the numeric values, the "C" columns text cut
// to the given width or shorter.
const std::vector<ReportPrintFlow::WorkColumn> kColumns = {
    {"CO", "C", 25},      {"Branch", "C", 25},  {"DispatchWH", "C", 50}, {"WHName", "C", 50},     {"TranDate", "C", 10},
    {"DocNo", "C", 30},   {"StockCode", "C", 50}, {"Description1", "C", 150}, {"TxTp", "C", 50}, {"TxTpDesc", "C", 50},
    {"DrCr", "C", 50},    {"OpenBalance", "F", 0}, {"Onhand", "F", 0},    {"DispatchOH", "F", 0},  {"Quantity", "F", 0},
    {"DetQuantity", "F", 0}, {"Balance", "F", 0}, {"InvoiceDate", "C", 10}};

// One movement of an item: a dispatch-note line (always out) or a stock
// transaction (in for a debit).
struct Movement {
    // The dates stay text, as read, and are sorted as text. invoiceDate is filled for dispatch
    // lines only; a stock transaction leaves it empty.
    QString date, docNo, txTp, drCr, wh, invoiceDate;
    // qty is the summed quantity and linkQty the same movement in link units; Extract picks one of
    // them by stock type. detQty is the quantity of a single dispatch line and stays 0 for a stock
    // transaction.
    double qty = 0, linkQty = 0, detQty = 0;
    bool dispatch = false;
};
using ItemKey = std::pair<QString, QString>;  // branch, stock code (upper case)

class TfrmRST064 : public TfrmReportBase {
public:
    TfrmRST064() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        // A range that ends before it starts holds no movements to report.
        dateRange(edFromDate, edToDate);
        cmbWH = addWarehouseCombo("Warehouse");
    }

private:
    BrtComboBox *cmbBranch, *cmbWH;
    QLineEdit *edFromDate, *edToDate;
    // Movements by item, rebuilt by readMovements on each run and only read by Extract.
    std::map<ItemKey, std::vector<Movement>> moves_;

    void OnShow() override {
        edFromDate->setText(sg_GetDate(0));
        edToDate->setText(sg_GetDate(0));
    }
    // A blank warehouse is refused here because the item query and the print selection both
    // compare sWH with *ALL* and would otherwise filter on a blank code.
    bool Validate() override {
        if (!sWH.trimmed().isEmpty()) return true;
        ClearStatus();
        return refuse(cmbWH, QStringLiteral("Select a Valid Warehouse or ALL Warehoused"));
    }
    void AddCriteriaLines() override {
        line("Branch", cmbBranch);
        line("Date Range", edFromDate->text() + QStringLiteral(" - ") + edToDate->text());
        line("Warehouse", cmbWH);
    }
    // Both ends are included. The dates are compared as quoted text, which follows the calendar
    // only while they are written year first with fixed-width parts. The column name fills both %1
    // places.
    QString range(const char* column) const {
        return QStringLiteral(" AND %1 >= %2 AND %1 <= %3")
            .arg(QLatin1String(column), sg_Quoted(edFromDate->text()), sg_Quoted(edToDate->text()));
    }
    // Gives an empty string for *ALL*, so callers can append the result without testing the branch
    // themselves.
    QString branch(const char* column) const {
        return sSourceBranch == QLatin1String("*ALL*") ? QString() : QStringLiteral(" AND %1 = %2").arg(QLatin1String(column), sg_Quoted(sSourceBranch));
    }
    // The opening balance comes from one of two database functions. A From Date in period gAP uses
    // the one without a period argument; another period uses the history function, which also
    // takes the period number. The day is the last two characters of the date, so 2024/03/15
    // passes '15'.
    QString itemQuery() {
        const QString day = sg_Quoted(edFromDate->text().right(2));
        const int fromAP = sld_GetPeriod(edFromDate->text());
        const QString open = fromAP == gAP
                                 ? QStringLiteral("dbo.STKFunc_Get_Onhand_By_Day(T0.CO, T0.Branch, T0.StockCode, %1, T0.DispatchWH)").arg(day)
                                 : QStringLiteral("dbo.STKFunc_Get_Hist_Onhand_By_Day(T0.CO, T0.Branch, %1, T0.StockCode, %2, T0.DispatchWH)")
                                       .arg(sg_Quoted(QString::number(fromAP)), day);
        // The inner join on SysWH drops an item whose dispatch warehouse has no row for that
        // company and branch. Only stock types P and N are read, and Extract relies on that when
        // it chooses between the two quantities.
        QString sql = QStringLiteral("SELECT T0.CO, T0.Branch, T0.DispatchWH, T0.StockType, T1.WHName, T0.StockCode, T0.Description1, ") +
                      open + QStringLiteral(" AS OpenBalance FROM STKMaster T0 WITH (NOLOCK) INNER JOIN SysWH T1 WITH (NOLOCK) ON "
                                            "T1.CO = T0.CO AND T1.Branch = T0.Branch AND T1.WH = T0.DispatchWH WHERE T0.CO = ") +
                      sg_Quoted(gCO) + branch("T0.Branch") + QStringLiteral(" AND T0.StockType IN ('P', 'N')");
        sql += sWH.trimmed() != QLatin1String("*ALL*") ? QStringLiteral(" AND T0.DispatchWH = ") + sg_Quoted(sWH) : QStringLiteral(" AND T0.DispatchWH > ''");
        // This order only decides the sequence in which rows are written; the printed order is set
        // by the EndWorkTable call in Extract.
        return sql + criteriaSQL() + QStringLiteral(" ORDER BY T0.DispatchWH, T0.StockCode DESC");
    }
    // Every movement of the range in one read per kind, by item.
    bool readMovements() {
        // Without this, a second run on the same open form would append its movements to those of
        // the first and count them twice.
        moves_.clear();
        brt::db::ResultSet d, t;
        // Grouping by T0.Quantity merges equal lines of a document: two lines of 5 become one row
        // with DetQuantity 5 and Qty 10, while lines of 5 and 3 stay apart. NULLIF turns zero
        // units into NULL, so such a line adds nothing to LinkQty instead of failing on a division
        // by zero. The branch filter and the item key use the document's SourceBranch.
        if (!mv_Read(QStringLiteral(
                         "SELECT T0.CO, T2.SourceBranch, T2.TranDate AS InvoiceDate, T0.TxTp, T0.StockCode, T0.WH, T1.DispDate AS "
                         "TranDate, T1.DocNo, T0.Quantity AS DetQuantity, SUM(T0.Quantity) AS Qty, SUM(T0.Quantity / NULLIF(T0.Units, "
                         "0)) AS LinkQty FROM DEBDispDet T0 WITH (NOLOCK) INNER JOIN DEBDispHdr T1 WITH (NOLOCK) ON T1.CO = T0.CO AND "
                         "T1.Branch = T0.Branch AND T1.Account = T0.Account AND T1.DispatchNo = T0.DispatchNo AND T0.[TxTp] = "
                         "T1.[SourceTxTp] AND T0.[DocNo] = T1.[SourceDocNo] INNER JOIN DOCHeader T2 WITH (NOLOCK) ON T2.CO = T1.CO AND "
                         "T2.Branch = T1.Branch AND T2.Account = T1.Account AND T2.TxTp = T1.TxTp AND T2.DocNo = T1.DocNo WHERE T0.CO = ") +
                         sg_Quoted(gCO) + branch("T2.SourceBranch") + range("T1.DispDate") +
                         QStringLiteral(" GROUP BY T0.CO, T2.SourceBranch, T1.DispDate, T1.DocNo, T0.TxTp, T0.StockCode, T0.WH, "
                                        "T0.Quantity, T2.TranDate"),
                     d, QStringLiteral("DEBDispDet"), QStringLiteral("WriteDispatchNotes")))
            return false;
        // Lines that share document, type, side, item, warehouse and date are summed into one
        // movement, so entries of 3 and 4 appear as a single 7.
        if (!mv_Read(QStringLiteral("SELECT [CO], [Branch], [TranDate], [DocNo], [TxTp], [DrCr], [StockCode], [WH], SUM(Qty) AS Qty, "
                                    "SUM(LinkQty) AS LinkQty FROM STKTxan WITH (NOLOCK) WHERE [CO] = ") +
                         sg_Quoted(gCO) + branch("[Branch]") + range("[TranDate]") +
                         QStringLiteral(" AND [TxTp] NOT IN ('POSASL', 'POSCSH') GROUP BY [CO], [Branch], [TranDate], [DocNo], [TxTp], "
                                        "[DrCr], [StockCode], [WH]"),
                     t, QStringLiteral("STKTxan"), QStringLiteral("WriteTxans")))
            return false;
        const auto text = [](const brt::db::ResultSet& rs, int r, const char* c) { return rs.value(r, QLatin1String(c)).toString(); };
        // The braces fill Movement by position, so the order here must follow its field order.
        // Dispatch lines have no side of their own in the query and are given "C".
        for (int r = 0; r < d.rowCount(); ++r)
            moves_[{text(d, r, "SourceBranch").toUpper(), text(d, r, "StockCode").toUpper()}].push_back(
                {text(d, r, "TranDate"), text(d, r, "DocNo"), text(d, r, "TxTp"), QStringLiteral("C"), text(d, r, "WH"),
                 text(d, r, "InvoiceDate"), d.value(r, "Qty").toDouble(), d.value(r, "LinkQty").toDouble(),
                 d.value(r, "DetQuantity").toDouble(), true});
        for (int r = 0; r < t.rowCount(); ++r)
            moves_[{text(t, r, "Branch").toUpper(), text(t, r, "StockCode").toUpper()}].push_back(
                {text(t, r, "TranDate"), text(t, r, "DocNo"), text(t, r, "TxTp"), text(t, r, "DrCr"), text(t, r, "WH"), QString(),
                 t.value(r, "Qty").toDouble(), t.value(r, "LinkQty").toDouble(), 0, false});
        // The running balance follows the dates: on one day dispatches
        // first, then debits before credits.
        for (auto& [key, list] : moves_)
            std::stable_sort(list.begin(), list.end(), [](const Movement& a, const Movement& b) {
                // Text order equals date order only for year-first dates, the same condition that
                // range() depends on.
                if (a.date != b.date) return a.date < b.date;
                if (a.dispatch != b.dispatch) return a.dispatch;
                // The reversed comparison puts "D" before "C", since D is the greater letter.
                // Movements equal on all three tests keep the order in which they were read,
                // because the sort is stable.
                return a.drCr.compare(b.drCr, Qt::CaseInsensitive) > 0;
            });
        return true;
    }
    // All reads come before BeginWorkTable, so an empty selection or a failed query ends the run
    // with no work table begun.
    bool Extract() override {
        brt::db::ResultSet items, balances, names;
        if (!mv_Read(itemQuery(), items, QStringLiteral("StkMaster"), QStringLiteral("PrintReport"))) return false;
        if (items.rowCount() == 0) {
            ClearStatus();
            ShowStatus(QStringLiteral("Error"), QStringLiteral("No Stock Master Records on File"));
            return false;
        }
        if (!readMovements() ||
            !mv_Read(QStringLiteral("SELECT Branch, StockCode, WH, SUM(Onhand) AS Onhand, SUM(Dispatch) AS Dispatch FROM STKBalance "
                                    "WITH (NOLOCK) WHERE CO = ") + sg_Quoted(gCO) + branch("Branch") +
                         QStringLiteral(" GROUP BY Branch, StockCode, WH"),
                     balances, QStringLiteral("STKBalance"), QStringLiteral("PrintReport")) ||
            !mv_Read(QStringLiteral("SELECT Branch, WH, WHName FROM SysWH WITH (NOLOCK) WHERE CO = ") + sg_Quoted(gCO), names,
                     QStringLiteral("SysWH"), QStringLiteral("PrintReport")))
            return false;
        // Both the insert here and the lookup in the item loop must build the key from the same
        // three parts in the same order and in upper case, or the figures come out as 0.
        QHash<QString, std::pair<double, double>> onhand;  // branch|code|wh -> on-hand, on dispatch
        for (int r = 0; r < balances.rowCount(); ++r)
            onhand.insert(QStringList{balances.value(r, "Branch").toString(), balances.value(r, "StockCode").toString(),
                                      balances.value(r, "WH").toString()}.join(QLatin1Char('|')).toUpper(),
                          {balances.value(r, "Onhand").toDouble(), balances.value(r, "Dispatch").toDouble()});
        QHash<QString, QString> whNames, txDescs;
        for (int r = 0; r < names.rowCount(); ++r)
            whNames.insert((names.value(r, "Branch").toString() + QLatin1Char('|') + names.value(r, "WH").toString()).toUpper(),
                           names.value(r, "WHName").toString());
        if (!flow().BeginWorkTable(kColumns)) return false;
        ClearStatus();
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Processing : %1 Records....").arg(items.rowCount()));
        StartProgress();
        for (int r = 0; r < items.rowCount(); ++r) {
            StepProgress(r + 1, items.rowCount());
            const auto field = [&](const char* c) { return items.value(r, QLatin1String(c)).toString(); };
            // find is used so that an item without movements is not added to the map as an empty
            // list.
            const auto found = moves_.find({field("Branch").toUpper(), field("StockCode").toUpper()});
            if (found == moves_.end()) continue;  // nothing moved: no lines
            // Type N counts in the plain quantity and type P in link units. A dispatch of 12 with
            // 6 units to the link is 12 for an N item and 2 for a P item.
            const bool plain = field("StockType") == QLatin1String("N");
            // An item with no stored balance for its dispatch warehouse gets 0 for both figures,
            // the default of a missing hash entry.
            const auto [oh, onDispatch] =
                onhand.value(QStringList{field("Branch"), field("StockCode"), field("DispatchWH")}.join(QLatin1Char('|')).toUpper());
            // The opening figure is kept apart from the running one because it is repeated on each
            // row of the item. Opening at 10, a debit of 5 and then a credit of 3 give balances 15
            // and 12, with quantities 5 and -3.
            const double open = items.value(r, "OpenBalance").toDouble();
            double balance = open;
            for (const Movement& m : found->second) {
                // Quantities are stored positive: the side says which way it moved.
                const double q = plain ? m.qty : m.linkQty;
                // Only a stock transaction with side "D" adds to the balance; a dispatch line or
                // another side subtracts.
                const bool in = !m.dispatch && m.drCr == QLatin1String("D");
                balance += in ? q : -q;
                // Each type's description is asked for once: txDescs[...] creates the entry that
                // the call fills, and later movements of the type find it there.
                if (!txDescs.contains(m.txTp)) sld_GetTxDesc(m.txTp, txDescs[m.txTp]);
                if (!AddWorkValues({field("CO"), field("Branch"), m.wh, whNames.value((field("Branch") + QLatin1Char('|') + m.wh).toUpper()),
                                    m.date, m.docNo, field("StockCode"), field("Description1"), m.txTp, txDescs.value(m.txTp), m.drCr,
                                    open, oh, onDispatch, in ? q : -q, m.detQty, balance, m.invoiceDate}))
                    return false;
            }
        }
        EndProgress();
        // DispatchWH in the work table holds the warehouse of the movement, not that of the item
        // master, so the selection has to be applied again here. RecID comes last in the order to
        // keep an item's lines in the sequence in which their balance was built.
        const QString only = sWH.trimmed() != QLatin1String("*ALL*") ? QStringLiteral(" WHERE [DispatchWH] = ") + sg_Quoted(sWH) : QString();
        return flow().EndWorkTable(only + QStringLiteral(" ORDER BY [DispatchWH], [StockCode], [RecID] "));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST064)
