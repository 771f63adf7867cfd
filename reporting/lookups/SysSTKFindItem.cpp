#include "reporting/lookups/SysSTKFindItem.h"
#include "core/ui/ModalRunner.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/lookups/TfrmBRT012.h"

bool gFindIncludeKits = false;
bool gFindIncludeArchived = false;
bool gFindPickLinked = false;

namespace {

constexpr const char* kUnit = "SysFindItem";

// The state of one sfi_FindItem call.
struct FindState {
    QString value;     // what is being looked for (the typed text, or a code found on the way)
    QString supplier;  // the supplier account given
    QString foundStockCode, foundLinkCode;
    QString hitStockCode, hitDescription;  // the parent the last search found
};
FindState sFind;

void showFindError(const char* number, const QString& text, const char* routine, const brt::db::DbError& e) {
    sg_ShowError(QLatin1String(number), text + kCR + kCR + e.message(), QLatin1String(kUnit), QLatin1String(routine));
}

// The first row of a two-column look-up of further codes, or false.
bool firstCodes(const QString& sql, const char* number, const QString& text, QString& stockCode, QString& linkCode) {
    BrtQuery q(QStringLiteral("qryFindAlt"), &gData.Brantel);
    q.SetSQL(sql);
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        showFindError(number, text, "sfi_SearchAltSupplier", e);
        return false;
    }
    if (q.Eof()) return false;
    stockCode = q.FieldByName(QStringLiteral("StockCode")).AsString();
    linkCode = q.FieldByName(QStringLiteral("LinkCode")).AsString();
    return true;
}

// After a further code was found: its link code when it has one, else its
// stock code, becomes what is searched.
int searchFoundCodes() {
    if (!sFind.foundLinkCode.trimmed().isEmpty()) {
        sFind.value = sFind.foundLinkCode;
        return sfi_SearchStockCode(QStringLiteral("LINKCODE"));
    }
    sFind.value = sFind.foundStockCode;
    return sfi_SearchStockCode(QStringLiteral("STOCKCODE"));
}

QString keys() {
    return QStringLiteral("[CO] = ") + sg_Quoted(gCO) + QStringLiteral(" AND [Branch] = ") + sg_Quoted(gStockBranch);
}

}  // namespace

int sfi_SearchStockCode(const QString& mode) {
    const QString m = mode.toUpper();
    QString column;
    if (m == QLatin1String("BARCODE")) column = QStringLiteral("Barcode");
    else if (m == QLatin1String("LINKCODE")) column = QStringLiteral("LinkCode");
    else if (m == QLatin1String("STOCKCODE")) column = QStringLiteral("StockCode");
    else if (m == QLatin1String("SUPPCODE") || m == QLatin1String("ALTSUPP")) column = QStringLiteral("SuppCode");
    else return 0;
    QString sql = QStringLiteral("SELECT RecID, StockType, StockCode, LinkCode, Description1 FROM STKMaster WITH (NOLOCK) "
                                 "WHERE CO = ") +
                  sg_Quoted(gCO) + QStringLiteral(" AND Branch = ") + sg_Quoted(gStockBranch) + QStringLiteral(" AND ") +
                  column + QStringLiteral(" = ") + sg_Quoted(sFind.value);
    if (column == QLatin1String("SuppCode") && !sFind.supplier.trimmed().isEmpty())
        sql += QStringLiteral(" AND Supplier = ") + sg_Quoted(sFind.supplier);
    if (!gFindIncludeKits)
        sql += QStringLiteral(" AND (StockType <> ") + sg_Quoted(QStringLiteral("K")) + QStringLiteral(" AND KitFunction <> ") +
               sg_Quoted(QStringLiteral("3")) + QStringLiteral(" AND KitFunction <> ") + sg_Quoted(QStringLiteral("4")) +
               QStringLiteral(" )");
    if (!gFindIncludeArchived) sql += QStringLiteral(" AND Status <> ") + sg_Quoted(QStringLiteral("X"));
    sql += QStringLiteral("ORDER BY StockCode, LinkCode ");
    BrtQuery q(QStringLiteral("qryFindItem"), &gData.Brantel);
    q.SetSQL(sql);
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        showFindError("900001", QStringLiteral("Error Reading STKMaster : "), "sfi_SearchStockCode", e);
        return 0;
    }
    if (q.Eof()) return 0;
    const int recId = q.FieldByName(QStringLiteral("RecID")).AsInteger();
    if (q.FieldByName(QStringLiteral("StockType")).AsString() != QLatin1String("P") || !gFindPickLinked) return recId;
    sFind.hitStockCode = q.FieldByName(QStringLiteral("StockCode")).AsString();
    sFind.hitDescription = q.FieldByName(QStringLiteral("Description1")).AsString();
    return sfi_SelectLinkedItem();
}

int sfi_SelectLinkedItem() {
    TfrmBRT012 linked;
    linked.xStockCode = sFind.hitStockCode;
    linked.xDescription1 = sFind.hitDescription;
    sg_RunModal(linked);
    return linked.xReturnRecID;
}

bool sfi_SearchAltBarcode(QString& stockCode) {
    stockCode.clear();
    BrtQuery q(QStringLiteral("qryFindAlt"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT StockCode, LinkCode FROM STKAltBarCodes WHERE ") + keys() +
             QStringLiteral(" AND [Barcode] = ") + sg_Quoted(sFind.value));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        showFindError("900003", QStringLiteral("Error Reading STKAltBarCodes : "), "sfi_SearchAltBarcode", e);
        return false;
    }
    if (q.Eof()) return false;
    sFind.foundStockCode = q.FieldByName(QStringLiteral("StockCode")).AsString();
    sFind.foundLinkCode = q.FieldByName(QStringLiteral("LinkCode")).AsString();
    stockCode = sFind.foundStockCode;
    return true;
}

bool sfi_SearchAltSupplier(QString& stockCode) {
    stockCode.clear();
    const QString select = QStringLiteral("SELECT [StockCode], [LinkCode] FROM STKAltSuppliers WITH (NOLOCK) WHERE ") + keys();
    const QString value = sg_Quoted(sFind.value);
    QString sc, lc;
    bool found = firstCodes(select + QStringLiteral(" AND [StockCode] = ") + value, "900005",
                            QStringLiteral("Error Reading STKALTSUPPLIERS : "), sc, lc);
    if (!found)
        found = firstCodes(select + QStringLiteral(" AND [LinkCode] = ") + value, "900006",
                           QStringLiteral("Error Reading STKAltSuppliers : "), sc, lc);
    if (!found) {
        QString sql = select + QStringLiteral(" AND [SuppCode] = ") + value;
        if (!sFind.supplier.trimmed().isEmpty()) sql += QStringLiteral(" AND [Account] = ") + sg_Quoted(sFind.supplier);
        found = firstCodes(sql, "900006", QStringLiteral("Error Reading STKAltSuppliers : "), sc, lc);
    }
    if (!found) return false;
    sFind.foundStockCode = sc;
    sFind.foundLinkCode = lc;
    stockCode = sc;
    return true;
}

int sfi_FindItem(const QString& searchText, const QString& supplierAccount) {
    sFind = FindState();
    sFind.supplier = supplierAccount;
    if (searchText.trimmed().isEmpty()) return 0;
    sFind.value = searchText.trimmed();
    for (const char* mode : {"BARCODE", "LINKCODE", "STOCKCODE"})
        if (const int recId = sfi_SearchStockCode(QLatin1String(mode)); recId >= 1) return recId;
    // A further barcode: its item's codes are searched, and stay what later
    // steps look for.
    QString stockCode;
    if (sfi_SearchAltBarcode(stockCode))
        if (const int recId = searchFoundCodes(); recId >= 1) return recId;
    if (const int recId = sfi_SearchStockCode(QStringLiteral("SUPPCODE")); recId >= 1) return recId;
    if (sfi_SearchAltSupplier(stockCode)) return searchFoundCodes();
    return 0;
}
