/*
 * Costs a kit by summing quantity times cost over its components, adding the kit's own extra
 * costs, and turning the result into SQL for the master row, its prices and their audit rows.
 * sckc_CalcKitCosts drives the steps: the master row and component rows are read into sKit, the
 * extras are worked out, then the component sums are added to them. Later steps read what earlier
 * ones left in sKit and the gKit globals, so the order matters. A write queues its statements in
 * the shared SQL batch and runs them together at the end.
 */
#include "reporting/lookups/SysSTKCalcKitCosts.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysAccess.h"
#include "core/SysAudit.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/SysTrig.h"
#include "core/db/DbError.h"
#include "reporting/lookups/SysSTK.h"

#include <cmath>
#include <vector>

QString gKitResultCode, gKitResultMessage, gKitVATCode;
double gKitProdQty = 0, gKitExtraExcl = 0, gKitExtraIncl = 0, gKitVATRate = 0;
double gKitLastCostExcl = 0, gKitLastCostIncl = 0, gKitAvgCostExcl = 0, gKitAvgCostIncl = 0, gKitBuyCostExcl = 0,
       gKitBuyCostIncl = 0, gKitBaseCostExcl = 0, gKitBaseCostIncl = 0, gKitRebateLastExcl = 0, gKitRebateAvgExcl = 0;

namespace {

constexpr const char* kUnit = "SysSTKCalcKitCosts";
// Unit name shown with failed table reads; kUnit goes with trigger errors.
constexpr const char* kQueryUnit = "BrtQuery";

// One STKKitMaster row. A prodItem of "Y" marks a production row, whose qty also counts towards
// gKitProdQty.
struct KitComponent {
    QString stockCode, linkCode, prodItem;
    double qty = 0;
};

// The kit being recalculated.
struct KitState {
    QString stockCode, description1, kitFunction, beverageItem;
    // Key of the master row that the write updates.
    int recId = 0;
    // oldLastCostExcl is kept from before the write for the audit row. costFactor and wastePerc
    // are percentages, and zero switches either of them off.
    double oldLastCostExcl = 0, costFactor = 0, wastePerc = 0;
    // Extra amounts of the kit excluding VAT; VAT is added to their total later.
    double kitCost[3] = {0, 0, 0};
    std::vector<KitComponent> components;
};
// Shared by all the steps and replaced at the start of each sckc_CalcKitCosts, so a step called on
// its own works on whichever kit was loaded last.
KitState sKit;

// Amounts in the general number format: up to 15 significant digits, "."
// and no grouping or exponent.
QString number(double v) {
    // The 'g' format turns to an exponent below 0.0001. A cost rounded to 5 decimals can be that
    // small: 0.00001 comes out as "1e-05", and sg_SqlNumber then formats it instead.
    const QString s = QString::number(v, 'g', 15);
    return s.contains(QLatin1Char('e')) ? sg_SqlNumber(v) : s;
}
QString q(double v) { return sg_Quoted(number(v)); }

// The rate as a percentage, 15 for 15%. A parameter that is blank or not a number converts to 0,
// which makes the extras including VAT equal to those excluding it.
double companyVATRate() { return sfbrt_GetParamValue(QStringLiteral("CO"), 1).trimmed().toDouble(); }

// Returns false so that a step can record its reason and leave in one statement.
bool fail(const QString& message) {
    gKitResultCode = QStringLiteral("1");
    gKitResultMessage = message;
    return false;
}

// The eight running costs, in the order of the master's columns.
double* kitCosts[] = {&gKitLastCostExcl, &gKitLastCostIncl, &gKitAvgCostExcl, &gKitAvgCostIncl,
                      &gKitBuyCostExcl,  &gKitBuyCostIncl,  &gKitBaseCostExcl, &gKitBaseCostIncl};
// sk_GetCosts' return slots of the same costs.
const int kCostSlots[] = {1, 2, 3, 4, 5, 6, 9, 10};

}  // namespace

// Loads the kit's master row into sKit. The filter on stock type "K" means an ordinary stock item
// finds no row and is refused as not being a kit, just like an unknown code.
bool sckc_GetStockMaster() {
    BrtQuery qm(QStringLiteral("qryKitMaster"), &gData.Brantel);
    qm.SetSQL(QStringLiteral("SELECT [RecID], [Description1], [LastCostExcl], [VATCode], [KitCostDesc1], [KitCostDesc2], "
                             "[KitCostDesc3], [KitCost1], [KitCost2], [KitCost3], [KitCostFactor], [KitWastePerc], "
                             "[KitFunction], [BeverageItem] FROM STKMaster WITH (NOLOCK) WHERE [CO] = ") +
              sg_Quoted(gCO) + QStringLiteral(" AND [Branch] = ") + sg_Quoted(gStockBranch) +
              QStringLiteral(" AND [StockCode] = ") + sg_Quoted(sKit.stockCode) + QStringLiteral(" AND [StockType] = ") +
              sg_Quoted(QStringLiteral("K")));
    try {
        qm.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("SCKC-01"), QStringLiteral("SQL Error on Table: STKMaster :-") + kCR + e.message(),
                     QLatin1String(kQueryUnit), QStringLiteral("sckc_GetStockMaster"));
        return fail(QStringLiteral("SQL Error on Table: STKMaster"));
    }
    if (qm.Eof()) return fail(QStringLiteral("Stock Code is NOT A Kit Item"));
    const auto f = [&qm](const char* c) { return qm.FieldByName(QLatin1String(c)); };
    sKit.recId = f("RecID").AsInteger();
    sKit.description1 = f("Description1").AsString();
    sKit.oldLastCostExcl = f("LastCostExcl").AsFloat();
    sKit.kitCost[0] = f("KitCost1").AsFloat();
    sKit.kitCost[1] = f("KitCost2").AsFloat();
    sKit.kitCost[2] = f("KitCost3").AsFloat();
    sKit.costFactor = f("KitCostFactor").AsFloat();
    sKit.wastePerc = f("KitWastePerc").AsFloat();
    sKit.kitFunction = f("KitFunction").AsString().trimmed();
    sKit.beverageItem = f("BeverageItem").AsString().trimmed();
    return true;
}

// Replaces the component list with the kit's current rows. They are all copied out before costing
// starts, so the cost look-ups do not run inside this read.
bool sckc_GetKitMaster() {
    sKit.components.clear();
    BrtQuery qk(QStringLiteral("qryKitComponents"), &gData.Brantel);
    // In the order the components were entered, so the cost factor of a
    // production row applies the same way on every run.
    qk.SetSQL(QStringLiteral("SELECT * FROM STKKitMaster WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) +
              QStringLiteral(" AND [Branch] = ") + sg_Quoted(gStockBranch) + QStringLiteral(" AND [StockCode] = ") +
              sg_Quoted(sKit.stockCode) + QStringLiteral(" ORDER BY [RecID]"));
    try {
        qk.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("SCKC-02"), QStringLiteral("SQL Error on Table: STKKitMaster :-") + kCR + e.message(),
                     QLatin1String(kQueryUnit), QStringLiteral("sckc_GetKitMaster"));
        return fail(QStringLiteral("SQL Error on Table: STKKitMaster"));
    }
    // A kit without components fails here; otherwise it would be costed at its extras alone.
    if (qk.Eof()) return fail(QStringLiteral("NO KIT Details Found for : ") + sKit.stockCode);
    for (; !qk.Eof(); qk.Next())
        sKit.components.push_back({qk.FieldByName(QStringLiteral("KitStockCode")).AsString(),
                                   qk.FieldByName(QStringLiteral("KitLinkCode")).AsString(),
                                   qk.FieldByName(QStringLiteral("KitProdItem")).AsString().trimmed(),
                                   qk.FieldByName(QStringLiteral("KitQty")).AsFloat()});
    return true;
}

// Adds waste to the three extra amounts, then VAT at the company rate. Extras of 20 with 5% waste
// give 1.00 waste and 21.00 excluding VAT; at 15% that is 24.15 including it. Must run before
// sckc_CalcComponentCosts, which adds both totals.
void sckc_CalcExtraCosts() {
    const double extra = sKit.kitCost[0] + sKit.kitCost[1] + sKit.kitCost[2];
    const double waste = sKit.wastePerc > 0 ? sg_RoundTo(2, sKit.wastePerc / 100.0 * extra) : 0.0;
    gKitExtraExcl = extra + waste;
    gKitExtraIncl = sg_RoundTo(2, (companyVATRate() / 100.0 + 1.0) * (extra + waste));
}

// Builds the eight costs in parallel, index by index with kitCosts and kCostSlots. Each
// sk_GetCosts call overwrites the shared return area, so a component's values are used up before
// the next one is read.
bool sckc_CalcComponentCosts() {
    double sums[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    gKitProdQty = 0;
    bool otherVAT = false;
    for (const KitComponent& c : sKit.components) {
        if (!sk_GetCosts(gCO, gStockBranch, c.stockCode, c.linkCode)) {
            // Costing a missing component at nothing would undervalue the kit.
            return fail(gLastError.isEmpty() ? QStringLiteral("SQL Error reading the costs of ") + c.stockCode : gLastError);
        }
        // One component with a VAT code other than "S" is enough to have the kit's rate derived
        // from its costs below.
        if (gRetText[1].trimmed() != QLatin1String("S")) otherVAT = true;
        for (int i = 0; i < 8; ++i) sums[i] += c.qty * gRetValue[kCostSlots[i]];
        if (c.prodItem == QLatin1String("Y")) {
            gKitProdQty += c.qty;
            // Scales the sums reached so far, this row included, which is why row order changes
            // the result. With a factor of 110, 20 from earlier rows plus 20 from this one becomes
            // 44; a later ordinary row of 6 makes 50 and is not scaled.
            if (sKit.costFactor != 0)
                for (double& s : sums) s = sg_RoundTo(5, sKit.costFactor / 100.0 * s);
        }
    }
    // Even positions exclude VAT and odd ones include it, so each takes the matching extra. The
    // extras join after the factor and are not scaled by it.
    for (int i = 0; i < 8; ++i)
        *kitCosts[i] = sg_RoundTo(5, sums[i] + (i % 2 == 0 ? gKitExtraExcl : gKitExtraIncl));
    // Turns the cost of the whole quantity into a cost per unit produced, extras included: 100
    // with a production quantity of 4 becomes 25. The quantity test prevents a division by zero.
    if (sKit.kitFunction == QLatin1String("3") && gKitProdQty > 0)
        for (double* c : kitCosts) *c = sg_RoundTo(5, *c / gKitProdQty);
    // The company rate stands unless a component has another VAT code and both average costs are
    // nonzero. Then the rate is the VAT share of the average cost: 100 excluding and 107.5
    // including give 7.5.
    gKitVATRate = companyVATRate();
    if (otherVAT && gKitAvgCostIncl != 0 && gKitAvgCostExcl != 0)
        gKitVATRate = sg_RoundTo(4, (gKitAvgCostIncl - gKitAvgCostExcl) / gKitAvgCostExcl * 100.0);
    return true;
}

// Queues the master update, its audit row and any price updates, then runs them. Needs the costs
// and rate of sckc_CalcComponentCosts and the RecID in sKit.
bool sckc_UpdateKitMaster() {
    QString code = QStringLiteral("C");
    double rate = gKitVATRate;
    // Rates are compared by whole percent, which absorbs small rounding differences. With a
    // company rate of 15, 15.2 gives "S", 0.6 gives "Z" and 7.5 gives "C". Only "C" stores a
    // custom rate; the others store 0. The company test comes second, so "S" wins when both match.
    if (std::trunc(rate) == 0) {
        code = QStringLiteral("Z");
        rate = 0;
    }
    if (std::trunc(rate) == std::trunc(companyVATRate())) {
        code = QStringLiteral("S");
        rate = 0;
    }
    gKitVATCode = code;
    const std::pair<const char*, double> columns[] = {
        {"LastCostExcl", gKitLastCostExcl}, {"LastCostIncl", gKitLastCostIncl},   {"AvgCostExcl", gKitAvgCostExcl},
        {"AvgCostIncl", gKitAvgCostIncl},   {"BuyCostExcl", gKitBuyCostExcl},     {"BuyCostIncl", gKitBuyCostIncl},
        {"BaseCostExcl", gKitBaseCostExcl}, {"BaseCostIncl", gKitBaseCostIncl},   {"RebateLastExcl", gKitRebateLastExcl},
        {"RebateAvgExcl", gKitRebateAvgExcl}};
    QStringList sets;
    for (const auto& [column, value] : columns) sets << QStringLiteral(" [%1] = ").arg(QLatin1String(column)) + q(value);
    // "NEW" starts the batch afresh with this statement; the later calls append to it.
    sg_AddSQL(QStringLiteral("UPDATE STKMaster SET [VATCode] = ") + sg_Quoted(code) + QStringLiteral(",[CustomVATRate] = ") +
                  q(rate) + QLatin1Char(',') + sets.join(QLatin1Char(',')) + QStringLiteral(" WHERE [RecID] = ") +
                  sg_Quoted(QString::number(sKit.recId)),
              QStringLiteral("NEW"));
    // The row records the last cost, which its values carry.
    audit_Clear();
    gAuditBranch = gStockBranch;
    gAuditModCode = QStringLiteral("STK");
    gAuditFormCode = QStringLiteral("STKMSA");
    gAuditFieldName = QStringLiteral("LastCostExcl");
    gAuditFieldDesc = QStringLiteral("Costs Update from KITS Revaluation (") + sKit.stockCode + QLatin1Char(')');
    gAuditStockCode = sKit.stockCode;
    gAuditDescription1 = sKit.description1;
    gAuditOldText = number(sKit.oldLastCostExcl);
    gAuditOldValue = sKit.oldLastCostExcl;
    gAuditNewText = number(gKitLastCostExcl);
    gAuditNewValue = gKitLastCostExcl;
    if (audit_Write()) sg_AddSQL(gAuditSQL);
    // A kit of its own VAT rate keeps its prices including VAT: their
    // prices excluding VAT join the same transaction.
    // A kit without price rows has none to update; anything else that stops
    // the prices stops the whole write.
    if (code == QLatin1String("C") && !sckc_KIT_Selling_Prices(rate) && gKitResultCode != QLatin1String("0")) {
        // Without this the master update and audit row already queued would stay in the batch.
        sg_ClearSQL();
        return false;
    }
    // No reason is recorded here; sckc_CalcKitCosts supplies a general one.
    if (!gData.brt_ExecSQL(1)) return false;
    // Comes after the batch has succeeded, so the tills are not told of costs that were not
    // written.
    if (sfbrt_GetParamValue(QStringLiteral("BRANCH"), 134) == QLatin1String("Y")) {
        otltrig_Clear();
        gOtlCO = gCO;
        gOtlBranch = gStockBranch;
        gOtlStockCode = sKit.stockCode;
        gOtlDescription1 = sKit.description1;
        gOtlSubAccount = QStringLiteral("STKMST");
        otltrig_Write();
    }
    return true;
}

// Keeps each price including VAT and recalculates the rest from it. The markup and profit use
// gKitAvgCostExcl, so the new costs must already be worked out.
bool sckc_KIT_Selling_Prices(double kitRate) {
    BrtQuery qp(QStringLiteral("qryKitPrices"), &gData.Brantel);
    qp.SetSQL(QStringLiteral("SELECT T0.*, T1.BeverageItem FROM STKPrice T0 WITH (NOLOCK) INNER JOIN STKMaster T1 WITH (NOLOCK) "
                             "ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND T1.StockCode = T0.StockCode AND "
                             "T1.LinkCode = T0.LinkCode WHERE T0.CO = ") +
              sg_Quoted(gCO) + QStringLiteral(" AND T0.Branch = ") + sg_Quoted(gStockBranch) +
              QStringLiteral(" AND T0.StockCode = ") + sg_Quoted(sKit.stockCode) + QStringLiteral(" ORDER BY T0.RecID"));
    try {
        qp.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("SCKC-03"), QStringLiteral("SQL Error on Table: STKPrice :-") + kCR + e.message(),
                     QLatin1String(kQueryUnit), QStringLiteral("sckc_KIT_Selling_Prices"));
        return fail(QStringLiteral("SQL Error on Table: STKPrice"));
    }
    // Leaves gKitResultCode at "0", by which the caller tells a kit without prices from a failure.
    if (qp.Eof()) return false;
    const bool bees = sfbrt_GetParamValue(QStringLiteral("SYS"), 198) == QLatin1String("Y");
    for (; !qp.Eof(); qp.Next()) {
        const auto f = [&qp](const char* c) { return qp.FieldByName(QLatin1String(c)); };
        const QString priceCode = f("PriceCode").AsString();
        const double incl = f("Incl").AsFloat();
        const double oldExcl = f("Excl").AsFloat();
        // At a rate of 7.5, a price of 107.5 gives 100 excluding VAT. With an average cost of 80
        // the margin is 20, so the markup on cost is 25 and the profit on price is 20. A zero cost
        // or price gives 0 instead of a division by zero.
        const double excl = sg_RoundTo(2, incl / (kitRate / 100.0 + 1.0));
        const double margin = excl - gKitAvgCostExcl;
        const double mup = margin != 0 && gKitAvgCostExcl != 0 ? sg_RoundTo(2, margin / gKitAvgCostExcl * 100.0) : 0.0;
        const double gp = margin != 0 && excl != 0 ? sg_RoundTo(2, margin / excl * 100.0) : 0.0;
        sg_AddSQL(QStringLiteral("UPDATE STKPRICE SET [Excl] = ") + q(excl) + QStringLiteral(",[Incl] = ") + q(incl) +
                  QStringLiteral(",[Mup] = ") + q(mup) + QStringLiteral(",[Gp] = ") + q(gp) + QStringLiteral(",[Version] = ") +
                  sg_Quoted(gProgramVersion) + QLatin1Char(',') + sg_GetDTOFields() + QStringLiteral(" WHERE [RecID] = ") +
                  sg_Quoted(QString::number(f("RecID").AsInteger())));
        // The audit fields are shared globals, so they are cleared before each price row is
        // described.
        audit_Clear();
        gAuditModCode = QStringLiteral("STK");
        gAuditBranch = gBranch;
        gAuditAccount = priceCode;
        gAuditFormCode = QStringLiteral("STKPRC");
        gAuditFieldName = QStringLiteral("SELLPRICE");
        gAuditStockCode = f("StockCode").AsString();
        gAuditLinkCode = f("LinkCode").AsString();
        gAuditDescription1 = sKit.description1;
        gAuditFieldDesc = QStringLiteral("Update Price (EXCL) PR/Code: ") + priceCode;
        gAuditOldText = QStringLiteral("KIT VAT Rate ") + QString::number(kitRate, 'f', 4) +
                        QStringLiteral("% : Previous Price : ") + number(oldExcl);
        gAuditNewText = QStringLiteral("Updated Price: ") + number(excl);
        gAuditOldValue = oldExcl;
        gAuditNewValue = excl;
        // Statements queued for earlier rows are still in the batch at this point;
        // sckc_UpdateKitMaster clears them.
        if (!audit_Write()) return fail(QStringLiteral("Audit row refused: ") + gAuditError);
        sg_AddSQL(gAuditSQL);
        // Takes the stock and link codes from the audit globals, so it has to come before the next
        // row's audit_Clear.
        if (bees && f("BeverageItem").AsString().trimmed() == QLatin1String("Y") &&
            !sckc_WriteBEESTrigger(QStringLiteral("BEEPRA"), priceCode, gAuditStockCode, f("Description").AsString(),
                                   gAuditLinkCode))
            return false;
    }
    return true;
}

// Queues a trigger row without running it, so it is written together with the price change it
// announces.
bool sckc_WriteBEESTrigger(const QString& txTp, const QString& priceCode, const QString& stockCode,
                           const QString& description1, const QString& linkCode) {
    TSvrTrig trig(&gData.Brantel);
    trig.Prepare();
    trig.CO = gCO;
    trig.Branch = gStockBranch;
    trig.TxTp = txTp;
    trig.StockCode = stockCode;
    trig.LinkCode = linkCode;
    trig.Description1 = description1;
    trig.PriceCode = priceCode;
    trig.Text1 = QStringLiteral("PRICE_LIST");
    trig.CreateDate = sg_GetDate(0);
    trig.CreateTime = sg_GetTime();
    trig.CreateUser = gUserCode;
    trig.CreateMacID = gMacID;
    QString result;
    trig.GenerateSQL(result);
    // GenerateSQL reports "0" for success; other text is the error and goes into the message.
    if (result != QLatin1String("0")) {
        sg_ShowError(QStringLiteral("SPA-003"), QStringLiteral("Error Writing to SvrTrig: ") + kCR + result,
                     QLatin1String(kUnit), QStringLiteral("sckc_WriteBEESTrigger"));
        return fail(QStringLiteral("Error Writing to SvrTrig: ") + result);
    }
    sg_AddSQL(trig.ReturnSQL());
    return true;
}

// Entry point for one kit. All results are reset first, so a failure cannot leave the previous
// kit's costs behind.
bool sckc_CalcKitCosts(const QString& stockCode, const QString& update) {
    gKitResultCode = QStringLiteral("0");
    gKitResultMessage.clear();
    gKitVATCode.clear();
    sKit = KitState();
    sKit.stockCode = stockCode;
    gKitProdQty = 0;
    gKitVATRate = 0;
    gKitExtraExcl = gKitExtraIncl = 0;
    for (double* c : kitCosts) *c = 0;
    gKitRebateLastExcl = gKitRebateAvgExcl = 0;
    if (stockCode.trimmed().isEmpty()) return fail(QStringLiteral("Stock Code is Blank"));
    if (!sckc_GetStockMaster()) return false;
    if (!sckc_GetKitMaster()) return false;
    sckc_CalcExtraCosts();
    if (!sckc_CalcComponentCosts()) return false;
    // Only an exact "Y" writes; other values stop here with the costs in the globals.
    if (update != QLatin1String("Y")) return true;
    if (!sckc_UpdateKitMaster()) {
        gKitResultCode = QStringLiteral("1");
        // Keeps the specific reason when a step has already given one.
        if (gKitResultMessage.isEmpty()) gKitResultMessage = QStringLiteral("The KIT costs of ") + stockCode +
                                                             QStringLiteral(" could not be written");
        return false;
    }
    return true;
}
