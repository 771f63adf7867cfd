// "Selling Prices by Supplier": every selected item of one branch or of all
// branches, grouped by supplier, with its on-hand today, its costs and
// rebates, its selling price of the log-in's default price code and its GP
// on cost and on cost less rebate. Parents are not listed: their on-hand is
// broken into whole packs of their child items, largest first.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SysServerDate.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/lookups/SysCrd.h"
#include "reports/stock/PricingReports.h"

#include <QRadioButton>

#include <cmath>
#include <map>

namespace {

const ReportFormSpec kSpec{.code = "RST029",
                           .caption = "Selling Prices by Supplier",
                           .memo = "Print a Detailed Item Selling Price Report grouped by Supplier",
                           .title = "Selling Prices by Supplier",
                           .printItem = "Print Report",
                           .criteria = {.item = "Selection Criteria", .kind = CriteriaKind::Stock, .alias = "T0"}};

const char* const kItemColumns =
    "T0.StockType, T0.StockCode, T0.LinkCode, T0.Description1, T0.Description2, T0.Description3, T0.Supplier, T0.PackSize, "
    "T0.Units, T0.LastCostExcl, T0.LastCostIncl, T0.AvgCostExcl, T0.AvgCostIncl, T0.BuyCostExcl, T0.BuyCostIncl, "
    "T0.RebateAvgExcl, T0.RebateLastExcl, T0.[Status]";

// One row of the work table, the item's texts and figures.
struct PriceRow {
    QString supplier, suppName, buyer, buyerName, stockCode, linkCode, description1, description2, description3, packSize;
    double units = 0, onhand = 0, lastExcl = 0, lastIncl = 0, avgExcl = 0, avgIncl = 0, buyExcl = 0, buyIncl = 0;
    double rebExcl = 0, rebIncl = 0, rebPerc = 0, sellExcl = 0, sellIncl = 0, gp = 0, netGP = 0;
};

const std::vector<ReportPrintFlow::WorkColumn> kColumns{
    {"Supplier", "C", 20},      {"SuppName", "C", 50},      {"Buyer", "C", 10},         {"BuyerName", "C", 50},
    {"StockCode", "C", 25},     {"LinkCode", "C", 25},      {"PrintCode", "C", 25},     {"Description1", "C", 150},
    {"Description2", "C", 150}, {"Description3", "C", 150}, {"PackSize", "C", 10},      {"Units", "F", 0},
    {"Onhand", "F", 0},         {"LastCostExcl", "F", 0},   {"LastCostIncl", "F", 0},   {"AvgCostExcl", "F", 0},
    {"AvgCostIncl", "F", 0},    {"BuyCostExcl", "F", 0},    {"BuyCostIncl", "F", 0},    {"RebAmntExcl", "F", 0},
    {"RebAmntIncl", "F", 0},    {"RebPerc", "F", 0},        {"SellExcl", "F", 0},       {"SellIncl", "F", 0},
    {"GP", "F", 0},             {"NetGP", "F", 0}};

class TfrmRST029 : public TfrmReportBase {
public:
    TfrmRST029() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Stock Branch", BranchPreset::Stock);
        cmbWH = addWarehouseCombo("Warehouse");
        cmbSelectItems = addCombo("cmbSelectItems", "Select Items",
                                  {"A - All Items", "B - Items where Onhand > 0", "C - Items where Onhand < 0",
                                   "D - Items where Onhand >= 0", "E - Items where Onhand <= 0", "F - Items where Onhand = 0",
                                   "G - Items where Onhand <> 0"});
        rbCost = addRadioButtons("Costs", {{"rbLastCost", "  Last Cost"}, {"rbAvgCost", "  Average Cost"}});
    }

private:
    BrtComboBox *cmbBranch, *cmbWH, *cmbSelectItems;
    std::vector<QRadioButton*> rbCost;
    QString sSelectItem, sUseCost;
    std::vector<PriceRow> rows_;
    std::map<std::pair<QString, QString>, size_t> seen_;      // stock and link code -> row
    std::map<std::pair<QString, QString>, double> onhand_;    // branch and stock code -> on-hand today
    std::map<QString, std::pair<QString, double>> suppliers_;  // supplier -> buyer name, rebate %

    void ReadCriteria() override {
        sSelectItem = code(cmbSelectItems);
        sUseCost = rbCost[1]->isChecked() ? QStringLiteral("A") : QStringLiteral("L");
    }
    bool Validate() override {
        ClearStatus();
        if (sWH.trimmed().isEmpty()) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("Select a Valid Warehouse or ALL Warehoused"));
            cmbWH->setFocus();
            return false;
        }
        return true;
    }
    void AddCriteriaLines() override {
        line("Warehouse", cmbWH);
        line("Selling Price", gPriceCode);
        line("Costs Used", sUseCost == QLatin1String("L") ? QStringLiteral("LAST COST") : QStringLiteral("AVERAGE COST"));
    }
    bool onhandPasses(double q) const {
        const QString& s = sSelectItem;
        if (s == QLatin1String("A")) return true;
        if (s == QLatin1String("B")) return q > 0;
        if (s == QLatin1String("C")) return q < 0;
        if (s == QLatin1String("D")) return q >= 0;
        if (s == QLatin1String("E")) return q <= 0;
        if (s == QLatin1String("F")) return q == 0;
        if (s == QLatin1String("G")) return q != 0;
        return false;
    }
    // The figures of an item row of the query, priced at the branch.
    PriceRow priced(const brt::db::ResultSet& rs, int r, const QString& branch, double vatRate) const {
        const auto text = [&](const char* c) { return rs.value(r, QLatin1String(c)).toString(); };
        const auto value = [&](const char* c) { return rs.value(r, QLatin1String(c)).toDouble(); };
        PriceRow p;
        p.stockCode = text("StockCode");
        p.linkCode = text("LinkCode");
        p.description1 = text("Description1");
        p.description2 = text("Description2");
        p.description3 = text("Description3");
        p.packSize = text("PackSize");
        p.units = value("Units");
        p.lastExcl = value("LastCostExcl");
        p.lastIncl = value("LastCostIncl");
        p.avgExcl = value("AvgCostExcl");
        p.avgIncl = value("AvgCostIncl");
        p.buyExcl = value("BuyCostExcl");
        p.buyIncl = value("BuyCostIncl");
        const bool last = sUseCost == QLatin1String("L");
        p.rebExcl = last ? value("RebateLastExcl") : value("RebateAvgExcl");
        p.rebIncl = sg_RoundTo(2, (1 + vatRate / 100) * p.rebExcl);
        const SellPrice sell = prc_SellPrice(p.stockCode, p.linkCode, gPriceCode, branch);
        p.sellExcl = sell.excl;
        p.sellIncl = sell.incl;
        const double cost = last ? p.lastExcl : p.avgExcl;
        const double nettCost = std::round((cost - p.rebExcl) * 10000) / 10000;
        p.gp = prc_GP(p.sellExcl, cost);
        p.netGP = prc_GP(p.sellExcl, nettCost);
        return p;
    }
    // A stock and link code met again (another branch) adds its on-hand only.
    void keep(PriceRow&& row) {
        const auto key = std::make_pair(row.stockCode, row.linkCode);
        if (const auto it = seen_.find(key); it != seen_.end()) {
            rows_[it->second].onhand += row.onhand;
            return;
        }
        seen_[key] = rows_.size();
        rows_.push_back(std::move(row));
    }
    bool readOnhand() {
        QString sql = QStringLiteral("SELECT Branch, StockCode, SUM(Onhand) AS Onhand FROM STKBalance WITH (NOLOCK) WHERE CO = ") +
                      sg_Quoted(gCO);
        // "*ALL*" sums every warehouse of the branch.
        if (sWH != QLatin1String("*ALL*")) sql += QStringLiteral(" AND WH = ") + sg_Quoted(sWH);
        sql += QStringLiteral(" GROUP BY Branch, StockCode");
        try {
            const brt::db::ResultSet rs = gData.Brantel.OpenDataSet(sql);
            for (int r = 0; r < rs.rowCount(); ++r)
                onhand_[{rs.value(r, 0).toString(), rs.value(r, 1).toString()}] = rs.value(r, 2).toDouble();
            return true;
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("300013"), QStringLiteral("SQL Error on Table: STKBalance :-\r") + e.message(),
                         QStringLiteral("RST029"), QStringLiteral("GetOnhand"));
            return false;
        }
    }
    const std::pair<QString, double>& supplier(const QString& account) {
        if (const auto it = suppliers_.find(account); it != suppliers_.end()) return it->second;
        QString buyer;
        crd_GetAccountBuyer(account, buyer);
        const QString buyerName = gRetText[1];
        const double rebate = !account.trimmed().isEmpty() && crd_GetRebateSummed(account) ? gRetValue[1] : 0.0;
        return suppliers_[account] = {buyerName, rebate};
    }
    // Whole packs of the parent's on-hand, largest first; false on a read error.
    bool childRows(const QString& branch, const PriceRow& parent, double vatRate) {
        brt::db::ResultSet kids;
        try {
            kids = gData.Brantel.OpenDataSet(QStringLiteral("SELECT ") + QString::fromLatin1(kItemColumns).remove(QStringLiteral("T0.")) +
                                             QStringLiteral(" FROM STKMaster WITH (NOLOCK) WHERE CO = ") + sg_Quoted(gCO) +
                                             QStringLiteral(" AND Branch = ") + sg_Quoted(branch) + QStringLiteral(" AND StockCode = ") +
                                             sg_Quoted(parent.stockCode) +
                                             QStringLiteral(" AND StockType = 'C' AND [Status] <> 'X' ORDER BY Units DESC"));
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("300014"), QStringLiteral("SQL Error on Table: STKMaster :-\r") + e.message(),
                         QStringLiteral("RST029"), QStringLiteral("ProcessChildItems"));
            return false;
        }
        qint64 remaining = std::llround(parent.onhand * 10000);
        for (int k = 0; k < kids.rowCount(); ++k) {
            // Children are priced at the branch the report reads.
            PriceRow child = priced(kids, k, branch, vatRate);
            const qint64 units = std::llround(child.units);
            qint64 packs = 0;
            if (units != 0 && kids.value(k, QStringLiteral("Status")).toString().trimmed() != QLatin1String("X")) {
                packs = remaining / units / 10000;
                remaining -= units * packs * 10000;
            }
            child.onhand = double(packs);
            child.supplier = parent.supplier;
            child.suppName = parent.suppName;
            child.buyer = parent.buyer;
            child.buyerName = parent.buyerName;
            child.rebPerc = parent.rebPerc;
            child.buyExcl = child.buyIncl = 0;
            keep(std::move(child));
        }
        return true;
    }
    bool Extract() override {
        rows_.clear();
        seen_.clear();
        onhand_.clear();
        suppliers_.clear();
        QString sql = QStringLiteral("SELECT T0.Branch, T0.VATCode, T1.Name, T1.Buyer, ") + QLatin1String(kItemColumns) +
                      QStringLiteral(" FROM STKMaster T0 WITH (NOLOCK) INNER JOIN CRDMaster T1 WITH (NOLOCK) ON (T1.CO = T0.CO) "
                                     "AND (T1.Account = T0.Supplier) WHERE T0.CO = ") +
                      sg_Quoted(gCO) + branchCondition(QStringLiteral("T0.Branch")) +
                      QStringLiteral(" AND T0.StockType NOT IN ('C', 'X', 'M', 'K') AND T0.Status <> 'X'") + criteriaSQL() +
                      QStringLiteral(" ORDER BY T0.Description1");
        brt::db::ResultSet items;
        try {
            items = gData.Brantel.OpenDataSet(sql);
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("300001"), QStringLiteral("SQL Error reading StkMaster : \r") + e.message(),
                         QStringLiteral("RST029"), QStringLiteral("PrintReport"));
            return false;
        }
        if (items.rowCount() == 0) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("No Stock Master Records on File"));
            return false;
        }
        if (!readOnhand()) return false;
        const QString today = sg_GetDate(0);
        const int count = items.rowCount();
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Processing : %1 Records....").arg(count));
        StartProgress();
        for (int r = 0; r < count; ++r) {
            StepProgress(r + 1, count);
            const QString branch = items.value(r, QStringLiteral("Branch")).toString();
            const double vatRate = sfbrt_GetVATRate(items.value(r, QStringLiteral("VATCode")).toString(), today);
            const QString stockCode = items.value(r, QStringLiteral("StockCode")).toString();
            const auto found = onhand_.find({branch, stockCode});
            const double onhand = found == onhand_.end() ? 0.0 : found->second;
            if (!onhandPasses(onhand)) continue;
            const QString account = items.value(r, QStringLiteral("Supplier")).toString();
            const auto& [buyerName, rebate] = supplier(account);
            const bool parent = items.value(r, QStringLiteral("StockType")).toString() == QLatin1String("P");
            PriceRow row = parent ? PriceRow{} : priced(items, r, branch, vatRate);
            if (parent) row.stockCode = stockCode;
            row.supplier = account;
            row.suppName = items.value(r, QStringLiteral("Name")).toString();
            row.buyer = items.value(r, QStringLiteral("Buyer")).toString();
            row.buyerName = buyerName;
            row.rebPerc = rebate;
            row.onhand = onhand;
            if (!parent) {
                keep(std::move(row));
            } else if (!childRows(branch, row, vatRate)) {
                return false;
            }
        }
        EndProgress();
        ClearStatus();
        return writeRows();
    }
    bool writeRows() {
        if (!flow().BeginWorkTable(kColumns)) return false;
        const auto num = [](double v) { return sg_Quoted(sg_SqlNumber(v)); };
        const auto cut = [](const QString& s, int width) { return sg_Quoted(s.left(width)); };
        for (const PriceRow& p : rows_) {
            const QString print = p.linkCode.trimmed().isEmpty() ? p.stockCode : p.linkCode;
            const QStringList values{
                cut(p.supplier, 20), cut(p.suppName, 50), cut(p.buyer, 10), cut(p.buyerName, 50), cut(p.stockCode, 25),
                cut(p.linkCode, 25), cut(print, 25), cut(p.description1, 150), cut(p.description2, 150),
                cut(p.description3, 150), cut(p.packSize, 10), sg_SqlNumber(qint64(std::llround(p.units))), num(p.onhand),
                num(p.lastExcl), num(p.lastIncl), num(p.avgExcl), num(p.avgIncl),
                num(p.buyExcl), num(p.buyIncl), num(p.rebExcl), num(p.rebIncl),
                num(p.rebPerc), num(p.sellExcl), num(p.sellIncl), num(p.gp), num(p.netGP)};
            if (!AddWorkRow(QStringLiteral("INSERT INTO ") + sTempFileName +
                            QStringLiteral(" (Supplier, SuppName, Buyer, BuyerName, StockCode, LinkCode, PrintCode, Description1, "
                                           "Description2, Description3, PackSize, Units, Onhand, LastCostExcl, LastCostIncl, "
                                           "AvgCostExcl, AvgCostIncl, BuyCostExcl, BuyCostIncl, RebAmntExcl, RebAmntIncl, RebPerc, "
                                           "SellExcl, SellIncl, GP, NetGP) VALUES (") +
                            values.join(QStringLiteral(", ")) + QLatin1Char(')')))
                return false;
        }
        const QString order = QStringLiteral(" ORDER BY [SUPPLIER], [DESCRIPTION3], [UNITS] DESC ");
        if (!EndWorkTable(order)) return false;
        QStringList names;
        for (const WorkColumn& c : kColumns) names << QLatin1String(c.name);
        prc_ReadWorkTable(plan(), names,
                          {"LastCostExcl", "LastCostIncl", "AvgCostExcl", "AvgCostIncl", "BuyCostExcl", "BuyCostIncl",
                           "RebAmntExcl", "RebAmntIncl"},
                          {"GP", "NetGP"}, order);
        return true;
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST029)
