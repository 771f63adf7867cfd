// "Item Movement Summary": per item what was received from suppliers
// (goods received less supplier returns) and what was sold in a date
// range, optionally for the items of one supplier.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/MovementReports.h"

#include <map>

namespace {

const ReportFormSpec kSpec{.code = "RST057",
                           .caption = "Item Movement Summary",
                           .memo = "Print a Report of Items with Sales/Receipts for the Selected \nDate Range",
                           .title = "Stock Item Movement Summary",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Printing Report....."};

// Extract passes its values in this order without names, so its list has to follow any change made
// here.
const std::vector<ReportPrintFlow::WorkColumn> kColumns = {
    {"StockCode", "C", 25}, {"LinkCode", "C", 25}, {"PrintCode", "C", 25}, {"Description1", "C", 150},
    {"LastCost", "F", 0},   {"GRVQty", "F", 0},    {"GRVExcl", "F", 0},    {"GRVIncl", "F", 0},
    {"Rebates", "F", 0},    {"SaleQty", "F", 0},   {"SaleExcl", "F", 0},   {"SaleIncl", "F", 0}};

// One item's two halves; the description is the first one read.
struct ItemLine {
    // The descriptive part has to stay at the front in this order, because item() fills a new line
    // from three values by position.
    QString stockCode, linkCode, description;
    // The zero defaults matter for an item that was received but not sold, or sold but not
    // received: the half that is never read prints as 0.
    double grvQty = 0, grvExcl = 0, rebates = 0, saleQty = 0, saleExcl = 0;
};

// receipts() and sales() each add their half to the shared items_ map through item(), and Extract
// then writes one row per entry. Neither reader depends on the other having found an item. An
// empty sAccount means no supplier was chosen, and it steers both queries and the criteria lines.
class TfrmRST057 : public TfrmReportBase {
public:
    TfrmRST057() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::StockOwnOrAll);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        dateRange(edFromDate, edToDate);
        edAccount = addAccountEdit("edAccount", "Creditor Account.", {.nameEdit = "edName", .nameCaption = "Creditor Name"});
        cmbRepSeq = addCombo("cmbRepSeq", "Report Sequence", {"S - Stock Code", "D - Description"});
    }

private:
    BrtComboBox *cmbBranch, *cmbRepSeq;
    QLineEdit *edFromDate, *edToDate, *edAccount;
    QString sRepSeq, sAccount;
    // Keyed by stock code and link code in upper case, so that receipts and sales spelling a code
    // in different case meet in one line. The line itself keeps the spelling read first.
    std::map<std::pair<QString, QString>, ItemLine> items_;

    void OnShow() override {
        edFromDate->setText(sg_GetDate(0));
        edToDate->setText(sg_GetDate(0));
        cmbBranch->setFocus();
    }
    void ReadCriteria() override {
        sRepSeq = code(cmbRepSeq);
        sAccount = accountCriterion(edAccount);
    }
    void AddCriteriaLines() override {
        line("From Date", edFromDate->text());
        line("To Date", edToDate->text());
        line(sSourceBranch == QLatin1String("*ALL*") ? QStringLiteral("All Branches") : QStringLiteral("Branch"), cmbBranch);
        if (!sAccount.isEmpty()) line("Creditor Account", sAccount + QStringLiteral(" - ") + AccountName(edAccount)->text());
        line("Report Sequence", cmbRepSeq);
    }
    // Finds the line of a result row or creates it. The reference stays valid while further items
    // are added, since a std::map does not move its entries.
    ItemLine& item(const brt::db::ResultSet& rs, int r) {
        const QString sc = rs.value(r, "StockCode").toString(), link = rs.value(r, "LinkCode").toString();
        ItemLine& l = items_[{sc.toUpper(), link.toUpper()}];
        // An empty stock code marks an entry that was just created. The assignment also sets the
        // amounts back to zero, so it must not run again for a line that already holds sums.
        if (l.stockCode.isEmpty()) l = {sc, link, rs.value(r, "Description1").toString()};
        return l;
    }
    // Goods received less supplier returns of the branch the combo shows.
    bool receipts() {
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting GRVs....."));
        // Builds a signed sum in which goods received count up and the other type counts down: 10
        // received and 3 returned give 7. Both %1 marks are replaced by the same expression.
        const auto sign = [](const char* value) {
            return QStringLiteral("SUM(CASE WHEN (T0.TXTP='STKGRV') THEN %1 ELSE %1 * -1 END)").arg(QLatin1String(value));
        };
        // The value without tax is the line total less its tax, so 115 with 15 tax counts as 100.
        QString sql = QStringLiteral("SELECT StockCode, LinkCode, Description1, ") + sign("T0.RecvQty") + QStringLiteral(" AS RecvQty, ") +
                      sign("(T0.RecvTotal - T0.RecvTax)") + QStringLiteral(" AS RecvTotalExcl, ") + sign("T0.RebateCost") +
                      QStringLiteral(" AS RebAmnt FROM STKGRVDetl T0 WITH (NOLOCK) INNER JOIN STKGRVHead T1 WITH (NOLOCK) ON T1.CO = "
                                     "T0.CO AND T1.Branch = T0.Branch AND T1.TXTP = T0.TXTP AND T1.GRVNo = T0.GRVNo WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        if (sSourceBranch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.Branch = ") + sg_Quoted(sSourceBranch);
        // The date comes from the document head and both ends of the range are included. Limiting
        // the types to STKGRV and STKRTD also guards the signed sums, whose ELSE branch would
        // subtract any other type.
        sql += QStringLiteral(" AND T1.GRVDate >= ") + sg_Quoted(edFromDate->text()) + QStringLiteral(" AND T1.GRVDate <= ") +
               sg_Quoted(edToDate->text()) + QStringLiteral(" AND T0.TxTp IN ('STKGRV','STKRTD')");
        if (!sAccount.isEmpty()) sql += QStringLiteral(" AND T0.Account = ") + sg_Quoted(sAccount);
        brt::db::ResultSet rs;
        if (!mv_Read(sql + QStringLiteral(" GROUP BY StockCode, LinkCode, Description1 "), rs, QStringLiteral("STKGRVDETL"),
                     QStringLiteral("RoutineName")))
            return false;
        for (int r = 0; r < rs.rowCount(); ++r) {
            ItemLine& l = item(rs, r);
            // Adds instead of assigning because the query groups by description too: an item
            // received under two descriptions returns two rows that belong to one line.
            l.grvQty += rs.value(r, "RecvQty").toDouble();
            l.grvExcl += rs.value(r, "RecvTotalExcl").toDouble();
            l.rebates += rs.value(r, "RebAmnt").toDouble();
        }
        return true;
    }
    bool sales() {
        ClearStatus();
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Sales....."));
        // Stored procedure arguments go by position, so this order is fixed. The branch is passed
        // as it is, *ALL* included, where receipts() leaves its condition out.
        QStringList args{sg_Quoted(gCO), sg_Quoted(sSourceBranch), sg_Quoted(edFromDate->text()), sg_Quoted(edToDate->text())};
        if (!sAccount.isEmpty()) args << sg_Quoted(sAccount);
        // With a supplier the other procedure runs and takes the account as a fifth argument. The
        // rows of both are read below through the same column names.
        const QString exec = (sAccount.isEmpty() ? QStringLiteral("EXEC DailySalesStats ") : QStringLiteral("EXEC STK_SupplierDailySalesStats ")) +
                             args.join(QLatin1Char(','));
        brt::db::ResultSet rs;
        if (!mv_Read(exec, rs, QStringLiteral("DailySalesStats"), QStringLiteral("RoutineName"), QStringLiteral("999999"),
                     QStringLiteral("StoredProc")))
            return false;
        for (int r = 0; r < rs.rowCount(); ++r) {
            // An item without receipts gets its line here, with the description from the sales
            // row.
            ItemLine& l = item(rs, r);
            l.saleQty += rs.value(r, "Quantity").toDouble();
            l.saleExcl += rs.value(r, "LineTotalExcl").toDouble();
        }
        return true;
    }
    bool Extract() override {
        // The map is a member and outlives a print, so without this a second run would add its
        // amounts to those of the first.
        items_.clear();
        ClearStatus();
        // The checks stop at the first failure, so the work table is begun only after both halves
        // have been read.
        if (!receipts() || !sales() || !flow().BeginWorkTable(kColumns)) return false;
        for (const auto& [key, l] : items_) {
            if (!AddWorkValues({l.stockCode, l.linkCode, mv_PrintCode(l.stockCode, l.linkCode), l.description, 0.0, l.grvQty,
                                l.grvExcl, 0.0, l.rebates, l.saleQty, l.saleExcl, 0.0}))
                return false;
        }
        // The sequence chosen: by stock code, or by description.
        return flow().EndWorkTable(sRepSeq == QLatin1String("D") ? QStringLiteral(" ORDER BY [Description1], [StockCode], [LinkCode] ")
                                                          : QStringLiteral(" ORDER BY [StockCode], [LinkCode] "));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST057)
