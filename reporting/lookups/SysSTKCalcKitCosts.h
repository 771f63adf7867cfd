#pragma once
// Kit cost recalculation: a kit's costs from the current costs of its
// components (in the order they were entered) and its own extra costs, and
// on request the write-back: the kit's master costs and VAT code with an
// audit row, and for a kit of its own (custom) VAT rate its selling prices
// at unchanged prices including VAT, with audit rows and, for beverage
// items, price-list triggers. Everything written goes through SQL batch 1
// in one transaction: all of it commits, or none of it. The offline tills
// are told afterwards (branch parameter 134).
#include <QString>
#include <QStringList>

// Outcome of the last call: "0" success, "1" failure with the reason.
extern QString gKitResultCode, gKitResultMessage;
// The last call's results (the caller reads them before the next call).
extern double gKitProdQty, gKitExtraExcl, gKitExtraIncl, gKitVATRate;
extern double gKitLastCostExcl, gKitLastCostIncl, gKitAvgCostExcl, gKitAvgCostIncl, gKitBuyCostExcl, gKitBuyCostIncl,
    gKitBaseCostExcl, gKitBaseCostIncl, gKitRebateLastExcl, gKitRebateAvgExcl;
// The VAT code the last write gave the kit ("S", "Z" or "C") and its rate.
extern QString gKitVATCode;

// Recalculates one kit of the stock-share branch; with Update "Y" also
// writes it. True when the recalculation (and the write) succeeded. A
// component missing from the stock master fails the kit.
bool sckc_CalcKitCosts(const QString& stockCode, const QString& update);

// Recalculates one kit of the stock-share branch and hands back the
// statements of its write (master, audit row, prices) without running
// them, for a caller that writes several kits in one transaction; batch 1
// is left empty. Afterwards sckc_NotifyOfflineTills tells the tills.
bool sckc_CalcKitWrite(const QString& stockCode, QStringList& statements);
void sckc_NotifyOfflineTills(const QString& stockCode, const QString& description1);

// The steps, in their order of use.
bool sckc_GetStockMaster();
bool sckc_GetKitMaster();
void sckc_CalcExtraCosts();
bool sckc_CalcComponentCosts();
bool sckc_UpdateKitMaster();
// The kit's write into batch 1 (emptied first), not run.
bool sckc_AddKitMasterUpdate();
// Appends the kit's price updates to batch 1 (the caller runs it); false
// when the kit has no price rows, or with gKitResultCode "1" when the
// prices cannot be updated.
bool sckc_KIT_Selling_Prices(double kitRate);
bool sckc_WriteBEESTrigger(const QString& txTp, const QString& priceCode, const QString& stockCode,
                           const QString& description1, const QString& linkCode);
