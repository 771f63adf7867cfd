#pragma once
// Stock look-ups: stock master lists for combos, on-hand and committed
// quantities, the selling price valid today, an item's costs, the check of a
// bin location and the bin picker. They read the company database through
// the shared work query gData.vLoadQuery1 (so a caller must not hold it
// open across a call), put their extra columns into the shared return area
// (except the selling price, which has globals of its own) and report
// server errors through sg_ShowError.
#include "core/SysLoadCombo.h"

#include <QDate>
#include <QString>

// The price row sk_GetSellPrice found (STKPrice columns of the same names).
extern QString gSellFromDate, gSellToDate, gSellPriceRule, gSellRounding;
extern double gSellExcl, gSellIncl, gSellMUP, gSellGP, gSellDiscP, gSellDiscV, gSellMaxDiscP, gSellMaxDiscV,
    gSellDefaultMUP, gSellDefaultGP;
// RecID of the row a look-up found; the caller resets it after use.
extern int gFoundRecID;

// Fills a combo with "code - description" items of a stock list by kind
// (STKDEPT, STKSUBDEPT, STKPACK, STKCATEGORY0..4, STKVARIANT, STKADJREASONS;
// any case) of the current company. FirstEntry "N" adds no first item,
// "*BLANK*" an empty one, anything else "*ALL* - " + the entry. A failing
// read, or a kind outside the list, shows "800001" and leaves the combo with
// its first entry.
void sk_LoadComboBox(const QString& kind, ComboSink& combo, const QString& firstEntry,
                     const QString& parentCode = QString(), const QString& secondParent = QString());

// The on-hand of every link code of a stock code (blank company: gCO; blank
// branch: the stock-share branch; "*ALL*": every branch; blank warehouse:
// every warehouse). gRetValue01..07 purchase orders, sales orders, lay-byes,
// dispatch, consignment, in transit and unpacked. The return area is cleared
// first. A server error is shown ("200009") and raised again.
double sk_GetOnhandStock(const QString& stockCode, const QString& wh, const QString& branch, const QString& company);

// The first price row of the item and price code (blank company: gCO; blank
// branch: the stock-share branch) valid today (workstation date): FromDate at
// or before today, ToDate at or after it (blank counts as today + 5 days).
// True with the gSell.. globals and gFoundRecID set; false, with every one
// of them cleared, when no row is valid today or on a server error
// ("200011").
// The validity rule of a price row on a day (texts "yyyy/mm/dd" compared
// as texts): FromDate, trimmed, at or before the day and ToDate at or after
// it, a blank ToDate counting as the day + 5 days.
bool sk_PriceValidOn(const QString& fromDate, const QString& toDate, const QDate& day);

bool sk_GetSellPrice(const QString& stockCode, const QString& linkCode, const QString& priceCode, const QString& company,
                     const QString& branch);

// The item's costs: gRetValue01..12 last, average, buying cost (excl/incl),
// rebates on last and average, base and list cost (excl/incl); gRetText01
// VAT code; gRetInteger01..04 Units, cost, selling and quantity decimals.
// False when the item is not on file ("Stock Item NOT FOUND : code [link]"
// in gLastError) or on a server error (shown, "999999").
bool sk_GetCosts(const QString& company, const QString& branch, const QString& stockCode, const QString& linkCode);

// The bin of the stock-share branch (in the warehouse when one is given):
// gRetText01..05 Picker, BinType, PickBin, RecvBin, BulkBin; gRetValue01
// BinSize. False when there is none (no message) or on a server error.
bool sk_Validate_BinLoc(const QString& binLoc, const QString& wh);

// The bin picker TfrmBRT106 over the log-in branch's bins (of one type when
// binType is "P", "R" or "B"): BinLoc and gRetText01 the bin chosen,
// gRetText02 its warehouse; all empty when nothing was picked.
void sk_SelectBinLoc(QString& binLoc, const QString& binType = QString());
