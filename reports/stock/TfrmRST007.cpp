// "Reports : Warehouse Sales Summary": one line per stock item with its
// on-hand in the warehouses "01", "02" and "99"; pack items broken down into
// whole packs of their sizes, virtual-card items with the count of their
// PINs waiting in the company's secondary database.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/MovementReports.h"
#include "reports/stock/StockReports.h"

#include <QCloseEvent>
#include <QHash>
#include <array>
#include <cmath>

namespace {

// Sorts the selected stock items into two work tables, ordinary items in A and virtual cards with
// a PIN count in B, and prints them through one select. Extract first reads the items, the pack
// components, the on-hand and the PINs, then fills the tables without further reads per item. Hash
// keys are upper-cased when stored, so a lookup must do the same. The PINs come from a second
// database that OnShow opens and closeEvent closes; Validate stops the run when opening failed.
// The row counts of A and B decide the template and the select.
const ReportFormSpec kSpec{.code = "RST007",
                           .caption = "Reports : Warehouse Sales Summary",
                           .memo = "Print a Report of Stock Onhand And \nSales Values for the Current Date",
                           .title = "Warehouse Sales Summary",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Report Printing. Please wait....",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Stock, .alias = ""}};

// The index of a warehouse here is its slot in OnHand and so its column, WH1 to WH3. The SQL in
// readOnHand repeats the three codes, so both must change together.
const char* const kWarehouses[] = {"01", "02", "99"};
const QStringList kCodes = {"STOCKCODE", "LINKCODE", "DESCRIPTION1"};
// values() puts the codes first, then the three on-hand figures, then these groups; kColumnsA has
// to list its 13 columns in that same order.
const QStringList kGroups = {"DEPTCODE", "SUPPLIER", "FOOD", "CATEGORY1", "CATEGORY2", "CATEGORY3", "CATEGORY4"};
const std::vector<ReportPrintFlow::WorkColumn> kColumnsA = {
    {"STOCKCODE", "C", 25}, {"LINKCODE", "C", 25}, {"DESCRIPTION1", "C", 150}, {"WH1", "F", 0}, {"WH2", "F", 0},
    {"WH3", "F", 0},        {"DEPTCODE", "C", 10}, {"SUPPLIER", "C", 10},      {"FOOD", "C", 10}, {"CATEGORY1", "C", 10},
    {"CATEGORY2", "C", 10}, {"CATEGORY3", "C", 10}, {"CATEGORY4", "C", 10}};
// B is A with TotalPins at the end, which lets one column list select from either table.
std::vector<ReportPrintFlow::WorkColumn> columnsB() {
    auto b = kColumnsA;
    b.push_back({"TotalPins", "C", 10});
    return b;
}
using OnHand = std::array<double, 3>;

class TfrmRST007 : public TfrmReportBase {
public:
    TfrmRST007() : TfrmReportBase(kSpec) {
        cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence", stk_SequenceItems());
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        // The first item sets no filter, so a frequency chosen once can be cleared.
        cmbFrequency = addCombo("cmbFrequency", "Frequency",
                                {"*ALL* - All Frequencies", "D - Daily", "W - Weekly", "M - Monthly", "Q - Quarterly", "A - Annually"});
    }

private:
    BrtComboBox *cmbSortSeq, *cmbBranch, *cmbFrequency;
    bool vpnOpen_ = false;
    QString sSortSeq;

    void OnShow() override { vpnOpen_ = vpn_ConnectToVPNDB(); }
    void closeEvent(QCloseEvent* event) override {
        vpn_CloseVPNDB();
        TfrmReportBase::closeEvent(event);
    }
    void ReadCriteria() override { sSortSeq = code(cmbSortSeq); }
    bool Validate() override {
        if (vpnOpen_) return true;
        sg_ShowMessage(QStringLiteral("Error Creating Temporary Table"), 0);
        return false;
    }
    // Adds the criteria line as well as the condition, so it is called once per run.
    QString filters() {
        QString sql;
        if (const QString f = code(cmbFrequency); f != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND FREQUENCY = ") + sg_Quoted(f);
            line("Frequency", cmbFrequency);
        }
        return sql;
    }
    // The on-hand per stock code in the three warehouses.
    bool readOnHand(QHash<QString, OnHand>& out) {
        brt::db::ResultSet rs;
        if (!mv_Read(QStringLiteral("SELECT STOCKCODE, WH, SUM(ONHAND) AS ONHAND FROM STKBALANCE WHERE CO = ") + sg_Quoted(gCO) +
                         branchCondition("BRANCH") + QStringLiteral(" AND WH IN ('01', '02', '99') GROUP BY STOCKCODE, WH"),
                     rs, QStringLiteral("STKBALANCE"), QStringLiteral("ReadSTKBalance"), QStringLiteral("9999999")))
            return false;
        for (int r = 0; r < rs.rowCount(); ++r) {
            const QString wh = rs.value(r, "WH").toString().trimmed();
            // A stock code not met before starts with three zeros, so an item with stock in 02
            // only gets 0, its quantity, 0. The trim lets a padded warehouse code match.
            for (int w = 0; w < 3; ++w)
                if (wh == QLatin1String(kWarehouses[w])) out[rs.value(r, "STOCKCODE").toString().toUpper()][size_t(w)] += rs.value(r, "ONHAND").toDouble();
        }
        return true;
    }
    // The PINs waiting at the user's stock branch, per item; none without a
    // secondary database.
    bool readPins(QHash<QString, qint64>& out) {
        // Counts as success with an empty hash, so the cards then print 0 PINs.
        if (!nData.BrantelVPN.Connected()) return true;
        try {
            const auto rs = nData.BrantelVPN.OpenDataSet(QStringLiteral("SELECT STOCKCODE, Count(*) As [TotalPins] FROM PinMaster WHERE CO = ") +
                                                         sg_Quoted(gCO) + QStringLiteral(" AND BRANCH = ") + sg_Quoted(gStockBranch) +
                                                         QStringLiteral(" AND STATUS = '0' GROUP BY STOCKCODE"));
            for (int r = 0; r < rs.rowCount(); ++r) out.insert(rs.value(r, 0).toString().toUpper(), rs.value(r, 1).toLongLong());
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: PinMaster :-\r") + e.message(),
                         QStringLiteral("TBrtQuery"), QStringLiteral("dxVerifyClick"));
            return false;
        }
        return true;
    }
    std::vector<QVariant> values(const brt::db::ResultSet& rs, int r, const OnHand& wh) const {
        std::vector<QVariant> v;
        v.reserve(14);
        for (const QString& c : kCodes) v.push_back(rs.value(r, c));
        v.insert(v.end(), wh.begin(), wh.end());
        for (const QString& c : kGroups) v.push_back(rs.value(r, c));
        return v;
    }
    bool Extract() override {
        // One filter serves both reads of the stock master: rows of STOCKTYPE C are the pack
        // components, the others the items. Building it also writes criteria lines, so it is built
        // once.
        const QString where = QStringLiteral(" WHERE CO = ") + sg_Quoted(gCO) + branchCondition("BRANCH", "Branch") + filters() + criteriaSQL();
        brt::db::ResultSet items, packs;
        QHash<QString, OnHand> onhand;
        QHash<QString, qint64> pins;
        if (!mv_Read(QStringLiteral(" SELECT * FROM STKMASTER ") + where + QStringLiteral(" AND STOCKTYPE <> 'C' ORDER BY BRANCH, STOCKCODE"),
                     items, QStringLiteral("STKMASTER"), QStringLiteral("PrintReport")))
            return false;
        if (items.rowCount() == 0) {
            ClearStatus();
            ShowStatus(QStringLiteral("Error"), QStringLiteral("No Data Found"));
            return false;
        }
        // UNITS DESC within branch and code matters: the pack loop below takes the components in
        // this order and treats the last as the smallest.
        if (!mv_Read(QStringLiteral(" SELECT * FROM STKMASTER ") + where + QStringLiteral(" AND STOCKTYPE = 'C' ORDER BY BRANCH, STOCKCODE, UNITS DESC"),
                     packs, QStringLiteral("STKMASTER"), QStringLiteral("PrintReport")) ||
            !readOnHand(onhand) || !readPins(pins))
            return false;
        QHash<QString, std::vector<int>> packRows;  // branch|code -> component rows, largest first
        for (int r = 0; r < packs.rowCount(); ++r)
            packRows[(packs.value(r, "BRANCH").toString() + QLatin1Char('|') + packs.value(r, "STOCKCODE").toString()).toUpper()].push_back(r);
        const QString tableA = sg_TempTableName(QStringLiteral("RST007A")), tableB = sg_TempTableName(QStringLiteral("RST007B"));
        const auto colsB = columnsB();
        // A is ended at once and filled by name later; B stays open until all rows are in, and
        // gets the card rows through the call that names no table.
        if (!flow().BeginWorkTable(kColumnsA, tableA) || !flow().EndWorkTable(QString(), 2, tableA) || !flow().BeginWorkTable(colsB, tableB)) {
            sg_ShowMessage(QStringLiteral("Error Creating Temporary Table"), 0);
            return false;
        }
        int ordinary = 0, cards = 0;
        for (int r = 0; r < items.rowCount(); ++r) {
            const QString stockCode = items.value(r, "STOCKCODE").toString();
            // A copy, as the pack loop subtracts from it; an item without balance rows gets zeros.
            OnHand wh = onhand.value(stockCode.toUpper(), OnHand{});
            if (items.value(r, "STOCKTYPE").toString() == QLatin1String("P")) {
                // Whole packs of the largest size first, the rest in the next
                // size; the smallest takes what is left, part packs too, so
                // no stock goes unprinted.
                const std::vector<int> parts = packRows.value((items.value(r, "BRANCH").toString() + QLatin1Char('|') + stockCode).toUpper());
                for (size_t k = 0; k < parts.size(); ++k) {
                    const int p = parts[k];
                    const int units = packs.value(p, "UNITS").toInt();
                    const bool smallest = k + 1 == parts.size();
                    OnHand part{};
                    // A size of 0 units is not divided by; its row keeps zeros.
                    for (size_t w = 0; w < 3 && units != 0; ++w) {
                        // With sizes of 24 and 6 units and 40 on hand, the first gives trunc(40 /
                        // 24) = 1 pack and leaves 16, and the last gives 16 / 6 = 2.67 packs.
                        // trunc rounds towards zero, so an on-hand of -40 gives -1 and leaves -16.
                        // Each warehouse is broken down on its own.
                        part[w] = smallest ? wh[w] / units : std::trunc(wh[w] / units);
                        wh[w] -= units * part[w];
                    }
                    ++ordinary;
                    if (!AddWorkValues(tableA, kColumnsA, values(packs, p, part))) return false;
                }
            } else if (items.value(r, "VirtualCard").toString() == QLatin1String("Y")) {
                ++cards;
                std::vector<QVariant> v = values(items, r, wh);
                // Stored as text to match the column's C type; a card with no waiting PINs gets 0.
                v.push_back(QString::number(pins.value(stockCode.toUpper())));
                if (!AddWorkValues(v)) return false;
            } else {
                ++ordinary;
                if (!AddWorkValues(tableA, kColumnsA, values(items, r, wh))) return false;
            }
        }
        // 'Stock Items' sorts before 'Virtual Cards', which puts the ordinary items first. The
        // stock code sequence adds no column of its own, since SQL Server refuses the same column
        // twice in an ORDER BY. The names carry no table alias because the order applies to the
        // result of the union.
        const QString order = QStringLiteral(" ORDER BY [Section], ") +
                              (sSortSeq == QLatin1String("S") ? QString() : stk_SequenceColumn(sSortSeq) + QStringLiteral(", ")) +
                              QStringLiteral("STOCKCODE, LINKCODE");
        if (!flow().EndWorkTable(QString(), 1, tableB)) return false;
        // What the selection holds prints: the ordinary items, then the
        // virtual cards with their PINs (template A), or the cards alone (B).
        const QString columns = mv_ColumnNames(kColumnsA).join(QStringLiteral(", "));
        // The empty TotalPins gives A the column count of B, which UNION ALL requires.
        const QString a = QStringLiteral("SELECT 'Stock Items' AS [Section], ") + columns + QStringLiteral(", '' AS TotalPins FROM ") + tableA;
        const QString b = QStringLiteral("SELECT 'Virtual Cards' AS [Section], ") + columns + QStringLiteral(", TotalPins FROM ") + tableB;
        // Both tables reach the report through the one select below, so data[1] is set back to an
        // empty source.
        plan().data[1] = ReportDataSource();
        plan().templateName = ordinary > 0 ? QStringLiteral("RST007A") : QStringLiteral("RST007B");
        // The union is used only when both tables have rows; otherwise one table is read alone.
        UseSelect((ordinary == 0 ? b : cards == 0 ? a : a + QStringLiteral(" UNION ALL ") + b) + order);
        return true;
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST007)
