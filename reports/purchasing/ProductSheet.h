#pragma once
// The buyer's product sheet behind "Reports : Product Details": the look-ups
// of a whole selection read once each (set-based, keyed by stock code or by
// stock and link code), a parent's on-hand shared over its child packs, and
// the sheet's work-table line with its figures in the item's own units.
#include "core/db/ResultSet.h"

#include <QString>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

class ReportPrintFlow;

// Opens a query of the sheet. A failure shows "SQL Error on Table: <table> :-"
// with the server's message (300005, ExtractData) and answers false.
bool pur_SheetOpen(const QString& report, const QString& sql, const QString& table, brt::db::ResultSet& rows);

// The on-hand report options: "B" > 0, "C" < 0, "D" = 0, "E" >= 0, "F" <= 0,
// "G" <> 0; any other passes every quantity.
bool pur_OnhandPasses(const QString& option, double q);

// What the look-ups read: the company's source branch ("*ALL*": every one),
// "Incl"/"Excl" of the global buying cost, and the sales periods ("yyyymm").
struct ProductSheetScope {
    QString report, branch, inclEx;
    QString currentPeriod, fromPeriod, toPeriod;
};

// The print choices each line carries ("Y"/"N").
struct ProductSheetPrint {
    QString ruleLines, printSupp, desc2, branchDetails;
};

class ProductSheet {
public:
    // Every look-up of the selection in one grouped query each; false after
    // the error was shown.
    bool Read(const ProductSheetScope& scope);

    // The item's on-hand in total and in the branch warehouse, in its units.
    std::pair<double, double> Onhand(const QString& stockCode, double units) const;
    // A parent's on-hand (total, warehouse) over its packs, in each pack's
    // units: whole packs from the largest (last row) down; the smallest pack
    // (first row) takes what is left.
    std::vector<std::pair<double, double>> PackShares(const brt::db::ResultSet& packs, const QString& stockCode) const;

    // The sheet's work table, and one line of item row r with its on-hand.
    static bool BeginLines(ReportPrintFlow& flow);
    bool AddLine(ReportPrintFlow& flow, const ProductSheetPrint& print, const brt::db::ResultSet& rs, int r, double totalOnhand,
                 double branchOnhand) const;

private:
    std::map<QString, double> totOnhand, whOnhand, onOrder, mtd, ytd, globalCost;
    std::map<QString, QString> grv;
    std::map<QString, std::tuple<double, double, double>> prices;
};
