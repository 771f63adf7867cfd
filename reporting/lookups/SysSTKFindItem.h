#pragma once
// Finds the stock-master item of a code a user typed, without a dialog:
// barcode, link code, stock code, further barcodes, supplier's code and
// further suppliers, in that order, in the stock-share branch. A parent
// found can open its linked items (TfrmBRT012). Items are STKMaster RecIDs;
// 0 means nothing was found.
#include <QString>

// Set by the caller before sfi_FindItem; all false at start.
extern bool gFindIncludeKits;      // false: kits (type K, kit functions 3 and 4) are never found
extern bool gFindIncludeArchived;  // false: archived items (status X) are never found
extern bool gFindPickLinked;       // true: a parent found opens its linked items

int sfi_FindItem(const QString& searchText, const QString& supplierAccount);
// One stock-master search of the current search value: "BARCODE",
// "LINKCODE", "STOCKCODE", "SUPPCODE" (of the supplier, when one was given)
// or "ALTSUPP" (as "SUPPCODE").
int sfi_SearchStockCode(const QString& mode);
// The search value in the further barcodes and further suppliers; the codes
// found stay for the next stock-master search.
bool sfi_SearchAltBarcode(QString& stockCode);
bool sfi_SearchAltSupplier(QString& stockCode);
// The linked items of the parent the last stock-master search found; the
// RecID chosen, 0 when none.
int sfi_SelectLinkedItem();
