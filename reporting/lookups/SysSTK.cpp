/*
 * Serves stock screens with drop-down lists, quantities on hand, selling prices, costs and bin
 * locations. The reads all go through openLookup, which reuses one shared query object, so a
 * result has to be read out before the next look-up starts. Answers go to the gRet slots, or for a
 * selling price to the gSell globals, and stay there until a later call replaces them. Database
 * errors are shown to the user here; only sk_GetOnhandStock also passes them on.
 */
#include "reporting/lookups/SysSTK.h"
#include "core/ui/ModalRunner.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/lookups/TfrmBRT106.h"

#include <QDate>

// These hold the row found by the last sk_GetSellPrice call. Each call resets them first, so copy
// what is needed before asking for another price.
QString gSellFromDate, gSellToDate, gSellPriceRule, gSellRounding;
double gSellExcl = 0, gSellIncl = 0, gSellMUP = 0, gSellGP = 0, gSellDiscP = 0, gSellDiscV = 0, gSellMaxDiscP = 0,
       gSellMaxDiscV = 0, gSellDefaultMUP = 0, gSellDefaultGP = 0;
// RecID of the price row the gSell values came from, 0 when the last call found none or failed.
int gFoundRecID = 0;

namespace {

constexpr const char* kUnit = "SysSTK";
// The unit name of the query class, as the look-ups' errors name it.
constexpr const char* kQueryUnit = "BrtQuery";

// The shared look-up query with a new statement, opened; DbError escapes.
BrtQuery& openLookup(const QString& sql) {
    // Closing and clearing first drops the previous statement's result and parameters. The
    // returned reference is to the shared object itself, so a nested look-up inside a read loop
    // would replace the rows being walked.
    BrtQuery& q = gData.vLoadQuery1;
    q.Close();
    q.ClearParams();
    q.SetSQL(sql);
    q.Open();
    return q;
}

// A blank company or branch means the session's own. The blank test trims, but a value that is
// given is passed on with its spaces.
QString companyOr(const QString& company) { return company.trimmed().isEmpty() ? gCO : company; }
QString branchOr(const QString& branch) { return branch.trimmed().isEmpty() ? gStockBranch : branch; }

// One kind of list and how to read it: the code column, which is also the sort column, the table,
// and up to two columns to filter on.
struct ComboKind {
    const char* kind;
    const char* codeColumn;
    const char* table;
    bool nolock;
    // Filters on the two parents: column, and whether it applies even blank.
    const char* parentColumn;
    // When true, a blank parent is still compared, so the list shows only rows whose parent column
    // is blank. When false, a blank parent drops the filter and the list shows all rows of the
    // company.
    bool parentAlways;
    const char* secondColumn;
};

// Column and table names enter the SQL unquoted, but only from this table; the caller's kind is
// merely compared with the first column. A new list needs a row here and no other change in
// comboSQL.
const ComboKind kComboKinds[] = {
    {"STKDEPT", "DeptCode", "STKDept", true, "", false, ""},
    {"STKSUBDEPT", "SubDept", "STKSubDept", true, "DeptCode", true, ""},
    {"STKPACK", "PackSize", "STKPack", true, "", false, ""},
    {"STKCATEGORY0", "Category0", "STKCategory0", false, "", false, ""},
    {"STKCATEGORY1", "Category1", "STKCategory1", true, "FoodLink", false, "DeptCode"},
    {"STKCATEGORY2", "Category2", "STKCategory2", true, "Category1", false, ""},
    {"STKCATEGORY3", "Category3", "STKCategory3", true, "Category2", false, ""},
    {"STKCATEGORY4", "Category4", "STKCategory4", true, "Category3", false, ""},
    {"STKVARIANT", "VariantCode", "STKVariant", true, "", false, ""},
    {"STKADJREASONS", "Code", "STKAdjReasons", true, "", false, ""},
};

// Kind "stkcategory1" with a parent and a blank second parent reads STKCategory1 filtered on
// FoodLink alone; giving the second parent adds DeptCode. Case does not matter in the kind.
QString comboSQL(const QString& kind, const QString& parentCode, const QString& secondParent) {
    for (const ComboKind& k : kComboKinds) {
        if (kind.compare(QLatin1String(k.kind), Qt::CaseInsensitive) != 0) continue;
        QString sql = QStringLiteral("SELECT [%1], [Description] FROM %2%3 WHERE [CO] = %4")
                          .arg(QLatin1String(k.codeColumn), QLatin1String(k.table),
                               k.nolock ? QStringLiteral(" WITH (NOLOCK)") : QString(), sg_Quoted(gCO));
        // Tests the first character of the column name, so a kind that names no parent column
        // ignores parentCode altogether.
        if (*k.parentColumn && (k.parentAlways || !parentCode.trimmed().isEmpty()))
            sql += QStringLiteral(" AND [%1] = %2").arg(QLatin1String(k.parentColumn), sg_Quoted(parentCode));
        if (*k.secondColumn && !secondParent.trimmed().isEmpty())
            sql += QStringLiteral(" AND [%1] = %2").arg(QLatin1String(k.secondColumn), sg_Quoted(secondParent));
        return sql + QStringLiteral(" ORDER BY [%1]").arg(QLatin1String(k.codeColumn));
    }
    // An empty result means the kind is unknown, and sk_LoadComboBox reports it.
    return QString();
}

// Resets the whole price answer, at the start of a search and again after an error. A new gSell
// variable has to be added here, or it would carry a value over from an earlier item.
void clearSellPrice() {
    gSellFromDate.clear();
    gSellToDate.clear();
    gSellPriceRule.clear();
    gSellRounding.clear();
    for (double* v : {&gSellExcl, &gSellIncl, &gSellMUP, &gSellGP, &gSellDiscP, &gSellDiscV, &gSellMaxDiscP, &gSellMaxDiscV,
                      &gSellDefaultMUP, &gSellDefaultGP})
        *v = 0;
    gFoundRecID = 0;
}

}  // namespace

void sk_LoadComboBox(const QString& kind, ComboSink& combo, const QString& firstEntry, const QString& parentCode,
                     const QString& secondParent) {
    combo.clearItems();
    // "*BLANK*" puts an empty line first and "N" puts none; any other text becomes the entry for
    // everything, so "Departments" gives "*ALL* - Departments".
    if (firstEntry == QLatin1String("*BLANK*"))
        combo.addItem(QString());
    else if (firstEntry != QLatin1String("N"))
        combo.addItem(QStringLiteral("*ALL* - ") + firstEntry);
    const QString sql = comboSQL(kind, parentCode, secondParent);
    if (sql.isEmpty()) {
        // The system opens an empty statement here; the server's refusal is
        // what the user sees.
        sg_ShowError(QStringLiteral("800001"), QStringLiteral("SQL Error: ") + kind + kCR +
                                                   QStringLiteral("No stock list of the kind \"%1\".").arg(kind),
                     QLatin1String(kUnit), QStringLiteral("sk_LoadComboBox"));
        return;
    }
    try {
        BrtQuery& q = openLookup(sql);
        // Code and description are joined into one string, such as "12 - Dairy", so code that
        // needs the bare code must split the entry again.
        for (; !q.Eof(); q.Next()) combo.addItem(q.Fields(0).AsString() + QStringLiteral(" - ") + q.Fields(1).AsString());
        q.Close();
    } catch (const brt::db::DbError& e) {
        // Entries added before the error stay in the list, and the drop-down is still sized below.
        sg_ShowError(QStringLiteral("800001"), QStringLiteral("SQL Error: ") + kind + kCR + e.message(), QLatin1String(kUnit),
                     QStringLiteral("sk_LoadComboBox"));
    }
    // Shows as many rows as there are entries, up to kComboMaxDropDown; a longer list scrolls.
    combo.setDropDownCount(std::min(combo.itemCount(), kComboMaxDropDown));
}

// Returns the summed Onhand and puts the other seven sums into gRetValue[1] to [7]. A blank
// warehouse adds up all warehouses. A blank branch means the session's stock branch, while "*ALL*"
// drops the branch filter.
double sk_GetOnhandStock(const QString& stockCode, const QString& wh, const QString& branch, const QString& company) {
    sg_ClearReturnVars(QString());
    const char* const columns[] = {"Onhand", "PurOrder", "SalesOrder", "Dispatch", "Laybye", "Consignment", "InTransit",
                                   "Unpacked"};
    QStringList sums;
    for (const char* c : columns) sums << QStringLiteral("SUM([%1]) AS [%1]").arg(QLatin1String(c));
    QString sql = QStringLiteral("SELECT ") + sums.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM STKBalance WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(companyOr(company));
    if (branch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND [Branch] = ") + sg_Quoted(branchOr(branch));
    sql += QStringLiteral(" AND [StockCode] = ") + sg_Quoted(stockCode);
    if (!wh.trimmed().isEmpty()) sql += QStringLiteral(" AND [WH] = ") + sg_Quoted(wh);
    double onhand = 0;
    try {
        BrtQuery& q = openLookup(sql);
        // Sums without GROUP BY come back as one row even when no balance row matches, so an
        // unknown item normally passes this test too.
        if (!q.Eof()) {
            const auto sum = [&q](const char* c) { return q.FieldByName(QLatin1String(c)).AsFloat(); };
            onhand = sum("Onhand");
            // Slots do not follow the order of columns: Laybye is slot 3 and Dispatch slot 4,
            // though Dispatch is selected first. Reading by name keeps the two orders independent.
            gRetValue[1] = sum("PurOrder");
            gRetValue[2] = sum("SalesOrder");
            gRetValue[3] = sum("Laybye");
            gRetValue[4] = sum("Dispatch");
            gRetValue[5] = sum("Consignment");
            gRetValue[6] = sum("InTransit");
            gRetValue[7] = sum("Unpacked");
        }
        q.Close();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("200009"), QStringLiteral("SQL Error Reading : STKBalance ") + kCR + e.message(),
                     QLatin1String(kUnit), QStringLiteral("sk_GetOnhandStock"));
        // Raised again after the message, because a returned 0 would look like an item that is out
        // of stock.
        throw;
    }
    return onhand;
}

// Compares dates as text, both ends included. That works only while stored dates have the format
// of sg_FormatDate and that format sorts in date order. A blank start date sorts before any day
// and so counts as already begun.
bool sk_PriceValidOn(const QString& fromDate, const QString& toDate, const QDate& day) {
    const QString today = sg_FormatDate(day);
    // A blank end date means open-ended: five days past the tested day is always late enough, so
    // for 10 March the end becomes 15 March and the row passes.
    const QString to = toDate.trimmed().isEmpty() ? sg_FormatDate(day.addDays(5)) : toDate.trimmed();
    return fromDate.trimmed() <= today && to >= today;
}

// False means either that no row is valid today or that the read failed; in both cases the gSell
// values are reset, and only a failure shows a message.
bool sk_GetSellPrice(const QString& stockCode, const QString& linkCode, const QString& priceCode, const QString& company,
                     const QString& branch) {
    clearSellPrice();
    // The rows in the order they were written, so "the first valid row" is
    // the same on every engine.
    const QString sql = QStringLiteral("SELECT * FROM STKPrice WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(companyOr(company)) +
                        QStringLiteral(" AND [Branch] = ") + sg_Quoted(branchOr(branch)) +
                        QStringLiteral(" AND [StockCode] = ") + sg_Quoted(stockCode) + QStringLiteral(" AND [LinkCode] = ") +
                        sg_Quoted(linkCode) + QStringLiteral(" AND [PriceCode] = ") + sg_Quoted(priceCode) +
                        QStringLiteral(" ORDER BY [RecID]");
    // Taken once, so that all rows are judged against the same day even if midnight passes during
    // the loop.
    const QDate today = QDate::currentDate();
    try {
        BrtQuery& q = openLookup(sql);
        bool found = false;
        // Next also runs after the row that was found, before the condition ends the loop, so
        // every value must be copied inside the body.
        for (; !q.Eof() && !found; q.Next()) {
            const auto text = [&q](const char* c) { return q.FieldByName(QLatin1String(c)).AsString(); };
            const auto value = [&q](const char* c) { return q.FieldByName(QLatin1String(c)).AsFloat(); };
            if (!sk_PriceValidOn(text("FromDate"), text("ToDate"), today)) continue;
            found = true;
            gSellFromDate = text("FromDate");
            gSellToDate = text("ToDate");
            gSellPriceRule = text("PriceRule");
            gSellRounding = text("Rounding");
            gSellExcl = value("Excl");
            gSellIncl = value("Incl");
            gSellMUP = value("MUP");
            gSellGP = value("GP");
            gSellDiscP = value("DiscP");
            gSellDiscV = value("DiscV");
            gSellMaxDiscP = value("MaxDiscP");
            gSellMaxDiscV = value("MaxDiscV");
            gSellDefaultMUP = value("DefaultMUP");
            gSellDefaultGP = value("DefaultGP");
            gFoundRecID = q.FieldByName(QStringLiteral("RecID")).AsInteger();
        }
        q.Close();
        return found;
    } catch (const brt::db::DbError& e) {
        // An error partway through the copying could leave a mix of filled and empty values, so
        // the answer is reset as a whole.
        clearSellPrice();
        sg_ShowError(QStringLiteral("200011"), QStringLiteral("SQL Error Reading : STKPRICE ") + kCR + e.message(),
                     QLatin1String(kUnit), QStringLiteral("sk_GetSellPrice"));
        return false;
    }
}

// Unlike the price and on-hand reads, this takes company and branch exactly as given, with no
// fall-back to the session. Both failures return false, but only a missing item sets gLastError
// here; a database error is shown instead.
bool sk_GetCosts(const QString& company, const QString& branch, const QString& stockCode, const QString& linkCode) {
    gLastError.clear();
    sg_ClearReturnVars(QString());
    const QString sql =
        QStringLiteral("SELECT [LastCostExcl], [LastCostIncl], [AvgCostExcl], [AvgCostIncl], [BuyCostExcl], [BuyCostIncl], "
                       "[RebateLastExcl], [RebateAvgExcl], [BaseCostExcl], [BaseCostIncl], [ListCostExcl], [ListCostIncl], "
                       "[VATCode], [Units], [CostDecimal], [SellDecimal], [QtyDecimal] FROM STKMaster WITH (NOLOCK) "
                       "WHERE [CO] = ") +
        sg_Quoted(company) + QStringLiteral(" AND [Branch] = ") + sg_Quoted(branch) + QStringLiteral(" AND [StockCode] = ") +
        sg_Quoted(stockCode) + QStringLiteral(" AND [LinkCode] = ") + sg_Quoted(linkCode);
    try {
        BrtQuery& q = openLookup(sql);
        if (q.Eof()) {
            q.Close();
            gLastError = QStringLiteral("Stock Item NOT FOUND : ") + stockCode + QStringLiteral(" [") + linkCode +
                         QStringLiteral("]");
            return false;
        }
        // Goes by position: fields 0 to 11 are the costs and rebates, from LastCostExcl in
        // gRetValue[1] to ListCostIncl in gRetValue[12]. Reordering the select list would change
        // what each slot means.
        for (int i = 0; i < 12; ++i) gRetValue[i + 1] = q.Fields(i).AsFloat();
        gRetText[1] = q.FieldByName(QStringLiteral("VATCode")).AsString();
        // Read as a floating-point number and cut to a whole one, so 12.0 gives 12 and 2.5 gives
        // 2.
        gRetInteger[1] = int(q.FieldByName(QStringLiteral("Units")).AsFloat());
        gRetInteger[2] = q.FieldByName(QStringLiteral("CostDecimal")).AsInteger();
        gRetInteger[3] = q.FieldByName(QStringLiteral("SellDecimal")).AsInteger();
        gRetInteger[4] = q.FieldByName(QStringLiteral("QtyDecimal")).AsInteger();
        q.Close();
        return true;
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: STKMaster :-") + kCR + e.message(),
                     QLatin1String(kQueryUnit), QStringLiteral("sk_GetCosts"));
        return false;
    }
}

// True when the bin exists in the session's company and stock branch, with its details in the
// return slots. A false result also covers a failed read, which has already been shown to the
// user.
bool sk_Validate_BinLoc(const QString& binLoc, const QString& wh) {
    sg_ClearReturnVars(QString());
    QString sql = QStringLiteral("SELECT [Picker], [BinType], [PickBin], [RecvBin], [BulkBin], [BinSize] FROM STKBinLoc "
                                 "WITH (NOLOCK) WHERE [CO] = ") +
                  sg_Quoted(gCO) + QStringLiteral(" AND [Branch] = ") + sg_Quoted(gStockBranch);
    // Without a warehouse, the bin is accepted in whichever warehouse of the branch has it.
    if (!wh.trimmed().isEmpty()) sql += QStringLiteral(" AND [WH] = ") + sg_Quoted(wh);
    sql += QStringLiteral(" AND [BinLoc] = ") + sg_Quoted(binLoc);
    try {
        BrtQuery& q = openLookup(sql);
        if (q.Eof()) {
            q.Close();
            return false;
        }
        // Also by position: Picker, BinType, PickBin, RecvBin and BulkBin fill gRetText[1] to [5],
        // and field 5, BinSize, goes out as a number.
        for (int i = 0; i < 5; ++i) gRetText[i + 1] = q.Fields(i).AsString();
        gRetValue[1] = q.Fields(5).AsFloat();
        q.Close();
        return true;
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: STKBinLoc :-") + kCR + e.message(),
                     QLatin1String(kQueryUnit), QStringLiteral("sk_Validate_BinLoc"));
        return false;
    }
}

// Whatever the picker's fields hold when it closes is the answer; how it ended is not checked. The
// bin goes both to the caller's variable and to gRetText[1], and its warehouse to gRetText[2].
void sk_SelectBinLoc(QString& binLoc, const QString& binType) {
    sg_ClearReturnVars(QString());
    binLoc.clear();
    TfrmBRT106 picker;
    picker.xBinType = binType;
    sg_RunModal(picker);
    binLoc = picker.xBinLoc;
    gRetText[1] = picker.xBinLoc;
    gRetText[2] = picker.xWH;
}
