// "Stock Master : KIT Item Structure": every kit of the chosen branch with
// its components, their quantities and costs, the kit's cost as its
// components make it today, its selling price, profit, mark-up and gross
// profit. The recalculated costs go onto the stock master only when the
// user agrees, every kit in one transaction.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/lookups/SysSTK.h"
#include "reporting/lookups/SysSTKCalcKitCosts.h"
#include "reports/stock/StockValuation.h"

#include <QHash>

namespace {

// Prints one row per component of each kit, with the kit's recalculated costs and its margins
// repeated on every row, and can then store those costs. Extract reads the kits and their
// component lines, recalculates kit by kit while collecting the SQL writes, fills the work table
// and calls revalue last, so no collected write runs if an earlier step fails. Results pass
// through globals: gStockBranch sets the branch to work in, the gKit and gSell values bring back
// the figures. They must be read straight after each call, and gStockBranch put back after each
// loop.
const ReportFormSpec kSpec{.code = "RST005",
                           .caption = "Stock Master : KIT Item Structure",
                           .memo = "Print a List of the KIT Items and their related Structure",
                           .title = "Stock Master : KIT Structure",
                           .confirm = "Begin Report?",
                           .criteria = {.item = "Selection Criteria", .kind = CriteriaKind::StockAll, .alias = "T0"}};

// The combo is filled from this table in order, so its index finds the ORDER BY here. Each
// sequence ends on the stock code, which settles ties between kits of the same supplier or
// department.
const struct {
    const char* item;
    const char* order;
} kSequences[] = {{"Stock Code", "T0.StockCode"}, {"Description", "T0.Description1, T0.StockCode"},
                  {"Supplier", "T0.Supplier, T0.StockCode"}, {"Department", "T0.DeptCode, T0.StockCode"},
                  {"Category-1", "T0.Category1, T0.StockCode"}, {"Category-2", "T0.Category2, T0.StockCode"},
                  {"Category-3", "T0.Category3, T0.StockCode"}, {"Category-4", "T0.Category4, T0.StockCode"}};

// v is copied into the work table in this order, starting at LastCostExcl, and v[2] is the average
// cost the margins are based on; changing the order affects both.
struct KitCosts {
    double v[6];  // last excl, last incl, avg excl, avg incl, rebate last, rebate avg
};

class TfrmRST005 : public TfrmReportBase {
public:
    TfrmRST005() : TfrmReportBase(kSpec) {
        QStringList sequences;
        for (const auto& s : kSequences) sequences << QLatin1String(s.item);
        cmbSortSeq = addCombo(QStringLiteral("cmbSortSeq"), QStringLiteral("Report Sequence"), sequences);
        cmbBranch = addBranchCombo(QStringLiteral("Source Branch"), BranchPreset::StockWithGSM);
    }

private:
    BrtComboBox *cmbSortSeq, *cmbBranch;

    void OnShow() override { cmbSortSeq->setFocus(); }
    void AddCriteriaLines() override {
        line(QStringLiteral("Source Branch"), cmbBranch);
        line(QStringLiteral("Report Sequence"), cmbSortSeq->currentText());
    }

    bool Extract() override {
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Data....."));
        // Both queries share this condition, so T0 must be the kit's own master row in each; in
        // the component query it is the row joined with an empty LinkCode.
        QString where = QStringLiteral(" WHERE T0.CO = ") + sg_Quoted(gCO) + QStringLiteral(" AND T0.StockType = 'K'");
        // The chosen branch (the global stock master holds no kits).
        if (sSourceBranch != QLatin1String("*ALL*")) where += QStringLiteral(" AND T0.Branch = ") + sg_Quoted(sSourceBranch);
        where += criteriaSQL();
        // Qt gives -1 when nothing is selected; max turns that into the first sequence, by stock
        // code.
        const QString order = QLatin1String(kSequences[std::max(0, cmbSortSeq->currentIndex())].order);
        brt::db::ResultSet kits, parts;
        try {
            kits = gData.Brantel.OpenDataSet(QStringLiteral(" SELECT T0.Branch, T0.StockCode, T0.Description1  FROM STKMaster T0") + where +
                                             QStringLiteral(" ORDER BY T0.Branch, ") + order);
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: STKMaster :-") + kCR + e.message(), ReportCode(),
                         QStringLiteral("PrintReport"));
            return false;
        }
        if (kits.empty()) {
            ClearStatus();
            ShowStatus(QStringLiteral("Error"), QStringLiteral("NO KIT Items FOUND"));
            return false;
        }
        try {
            // Every component line of the kits at once, in component order.
            parts = gData.Brantel.OpenDataSet(
                QStringLiteral("SELECT K.Branch, K.StockCode, K.KITStockCode, K.KITLinkCode, K.KITQty, K.KITProdItem, "
                               "T1.Description1 AS KITDescription, T1.Units AS KITUnits, T1.LastCostExcl AS KitLastCostExcl, "
                               "T1.LastCostIncl AS KitLastCostIncl, T1.AvgCostExcl AS KitAvgCostExcl, T1.AvgCostIncl AS "
                               "KitAvgCostIncl, T1.RebateLastExcl AS KitRebLastExcl, T1.RebateAvgExcl AS KitRebAvgExcl FROM "
                               "STKKITMaster K INNER JOIN STKMaster T1 ON T1.CO = K.CO AND T1.Branch = K.Branch AND "
                               "T1.StockCode = K.KITStockCode AND T1.LinkCode = K.KITLinkCode INNER JOIN STKMaster T0 ON "
                               "T0.CO = K.CO AND T0.Branch = K.Branch AND T0.StockCode = K.StockCode AND T0.LinkCode = ''") +
                where + QStringLiteral(" ORDER BY K.Branch, K.StockCode, K.KITStockCode"));
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: STKKITMaster :-") + kCR + e.message(),
                         ReportCode(), QStringLiteral("Insert_KITDetails"));
            return false;
        }
        // Row numbers of parts by branch and kit. The 0x1f between them keeps keys apart that
        // would otherwise join alike, such as branch 1 with kit 23 and branch 12 with kit 3. Rows
        // are added in query order, so the components stay sorted by code.
        QHash<QString, std::vector<int>> partsOf;
        for (int r = 0; r < parts.rowCount(); ++r)
            partsOf[parts.value(r, 0).toString() + QChar(0x1f) + parts.value(r, 1).toString()].push_back(r);

        // Each kit recalculated in its own branch; the writes are kept
        // until the user agrees to them.
        QStringList writes;
        std::vector<std::pair<QString, QString>> revalued;  // branch, kit
        std::vector<KitCosts> costs(size_t(kits.rowCount()));
        const QString home = gStockBranch;
        for (int k = 0; k < kits.rowCount(); ++k) {
            StepProgress(k + 1, kits.rowCount());
            gStockBranch = kits.value(k, 0).toString();
            const QString kit = kits.value(k, 1).toString();
            // Only a kit for which the call returns true is counted in the question and announced
            // to the tills later; its costs are stored in either case, before the next call can
            // replace the globals.
            if (sckc_CalcKitWrite(kit, writes)) revalued.push_back({gStockBranch, kit});
            costs[size_t(k)] = {{gKitLastCostExcl, gKitLastCostIncl, gKitAvgCostExcl, gKitAvgCostIncl, gKitRebateLastExcl,
                                 gKitRebateAvgExcl}};
        }
        gStockBranch = home;
        EndProgress();

        // AddWorkValues gets no column names, so the values below must follow this order exactly:
        // 11 kit and component fields, 6 kit costs, 6 component costs, 5 selling figures and the
        // branch, 29 in all.
        if (!BeginWorkTable({{"StockCode", "C", 25},      {"Description1", "C", 150},   {"KITStockCode", "C", 25},
                             {"KITLinkCode", "C", 25},    {"KITDescription", "C", 150}, {"KITQty", "F", 0},
                             {"KITLinkQty", "F", 0},      {"KITUnits", "I", 0},         {"KITFixedCost", "C", 1},
                             {"KITWaste", "C", 1},        {"KITProdItem", "C", 1},      {"LastCostExcl", "F", 0},
                             {"LastCostIncl", "F", 0},    {"AvgCostExcl", "F", 0},      {"AvgCostIncl", "F", 0},
                             {"RebateLastExcl", "F", 0},  {"RebateAvgExcl", "F", 0},    {"KITLastCostExcl", "F", 0},
                             {"KITLastCostIncl", "F", 0}, {"KITAvgCostExcl", "F", 0},   {"KITAvgCostIncl", "F", 0},
                             {"KITRebLastExcl", "F", 0},  {"KITRebAvgExcl", "F", 0},    {"Excl", "F", 0},
                             {"Incl", "F", 0},            {"Profit", "F", 0},           {"MUP", "F", 0},
                             {"GP", "F", 0},              {"Branch", "C", 10}}))
            return false;
        for (int k = 0; k < kits.rowCount(); ++k) {
            const QString branch = kits.value(k, 0).toString(), kit = kits.value(k, 1).toString();
            const auto lines = partsOf.value(branch + QChar(0x1f) + kit);
            // A kit without component lines prints nothing, yet it was recalculated above and its
            // writes may still be among those offered.
            if (lines.empty()) continue;
            sk_GetSellPrice(kit, QString(), gPriceCode, gCO, branch);
            const double excl = gSellExcl, incl = gSellIncl, avg = costs[size_t(k)].v[2];
            // Margins compare the exclusive price with the average exclusive cost. At a price of
            // 120 and a cost of 80 the profit is 40, the mark-up 40 / 80 = 50% and the gross
            // profit 40 / 120 = 33.33%. A cost or price of zero or less gives 0 instead of a
            // division; a loss gives negative figures.
            const double profit = excl - avg;
            const double mup = avg > 0 && profit != 0 ? sg_RoundTo(2, profit / avg * 100.0) : 0;
            const double gp = excl > 0 && profit != 0 ? sg_RoundTo(2, profit / excl * 100.0) : 0;
            for (int r : lines) {
                const auto col = [&](const char* c) { return parts.value(r, QLatin1String(c)); };
                // KITLinkQty is the quantity times the component's units: 2 of a component with 12
                // units gives 24. KITFixedCost and KITWaste are always N here.
                std::vector<QVariant> values{kit,
                                             kits.value(k, 2).toString(),
                                             col("KITStockCode").toString(),
                                             col("KITLinkCode").toString(),
                                             col("KITDescription").toString(),
                                             stv_AmountValue(col("KITQty").toDouble()),
                                             stv_AmountValue(col("KITQty").toDouble() * col("KITUnits").toDouble()),
                                             col("KITUnits").toLongLong(),
                                             QStringLiteral("N"),
                                             QStringLiteral("N"),
                                             col("KITProdItem").toString()};
                for (double c : costs[size_t(k)].v) values.push_back(stv_AmountValue(c));
                for (const char* c : {"KitLastCostExcl", "KitLastCostIncl", "KitAvgCostExcl", "KitAvgCostIncl", "KitRebLastExcl",
                                      "KitRebAvgExcl"})
                    values.push_back(stv_AmountValue(col(c).toDouble()));
                for (double v : {excl, incl, profit, mup, gp}) values.push_back(stv_AmountValue(v));
                values.push_back(branch);
                if (!AddWorkValues(values)) return false;
            }
        }
        if (!EndWorkTable(QStringLiteral(" ORDER BY RecID"))) return false;
        ClearStatus();
        // The table is finished by now, so answering No still gives the full report; only a failed
        // write turns the result to false.
        return revalue(writes, revalued);
    }

    // The kits' new costs (masters, audit rows, prices) onto the stock
    // master in one transaction, when the user agrees. False when the
    // write failed (shown; nothing was written).
    bool revalue(const QStringList& writes, const std::vector<std::pair<QString, QString>>& kits) {
        if (writes.isEmpty()) return true;
        // The number shown is that of kits, not of statements, as one kit can add several writes.
        if (!sg_AskYesNo(QStringLiteral("KIT Revaluation"),
                         QStringLiteral("Update the stock master with the recalculated costs of %1 KIT items?").arg(kits.size())))
            return true;
        sg_ClearSQL();
        sg_SQLBatch(1) = writes;
        if (!gData.brt_ExecSQL(1)) return false;
        const QString home = gStockBranch;
        // Tills are told only after the batch has succeeded, with gStockBranch set for each kit,
        // since the call takes the kit but no branch.
        for (const auto& [branch, kit] : kits) {
            gStockBranch = branch;
            sckc_NotifyOfflineTills(kit, QString());
        }
        gStockBranch = home;
        return true;
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST005)
