#pragma once
// The GRV sheets of the GRV print utility beside the GRV print and the
// reconciliation sheet (printing/GrvPrint.h): the claim sheet, the
// quantities print, the scan sheet, the lines against open sales orders and
// the gross-profit report, and what they add to the family's shared steps.
#include "printing/GrvPrint.h"

#include <QString>
#include <optional>

// How a read reports its SQL error: the number, the table named in
// "SQL Error on Table: <table> :-", the unit and the routine.
struct GrvReadError {
    const char *errorNo, *table, *unit, *routine;
};
// The rows, or nothing after an SQL error (shown).
std::optional<brt::db::ResultSet> grv_Rows(const QString& sql, const GrvReadError& error);

// A column of a result row as text / number ("" and 0 for NULL).
inline QString grv_Text(const brt::db::ResultSet& rs, int row, const char* column) { return rs.value(row, QLatin1String(column)).toString(); }
inline double grv_Number(const brt::db::ResultSet& rs, int row, const char* column) { return rs.value(row, QLatin1String(column)).toDouble(); }

// The creditor's name, the warehouse's name (stock-share branch) and the
// account's buyer, as the sheets head them; nothing after a failed look-up
// (shown: the print stops before its batch).
struct GrvParties {
    QString name, whName, buyerCode, buyerName;
};
std::optional<GrvParties> grv_Parties(const QString& account, const QString& wh, const char* unit);

// The units (print units of the same names, printing/PrintRegistry.h). Each
// answers ok when its report ran; a GRV, creditor or line that is not there
// ends it quietly, an SQL error with its message, in both cases without a
// report.
PrintOutcome rep_STK299RD_Print(const PrintJob& job);  // claim sheet, STK299D
PrintOutcome repH_STK299H(const PrintJob& job);        // GRV quantities, STK299H
PrintOutcome rep_STK299I(const PrintJob& job);         // scan sheet, STK299I
PrintOutcome rep_STK299K(const PrintJob& job);         // lines against open sales orders, STK299K
PrintOutcome rep_STK299RE_Print(const PrintJob& job);  // gross-profit report, STK299E

// The claim sheet's discount: as stored for a tax-inclusive GRV ("I"), else
// with VAT at the rate (a percentage) added, to 3 decimals.
double rep_STK299RD_Discount(const QString& taxIndicator, double grvDiscount, double vatRate);
// The quantities print's marks of a scanned line: "***" when received,
// invoiced and ordered differ, and the state of the line.
QString repH_STK299RH_Warning(double recvQty, double invQty, double ordQty);
QString repH_STK299RH_Status(double recvQty, double scanQty, const QString& scanStatus);

// The gross-profit report's figures of one received line: what the line
// holds and what its look-ups gave.
struct GrvGpLine {
    double recvQty = 0, recvFreeQty = 0, recvPrice = 0, recvTotal = 0, recvTax = 0, taxRate = 0;
    QString taxIndicator;
    int units = 1;        // the line's pack units, cut to an integer
    double rebate = 0;    // R: the line's rebates (per pack)
    bool stored = false;  // a completed voucher's stored average unit cost
    double storedUnitCost = 0;
    double onHand = 0;         // the stock code's on-hand in the source branch
    bool itemFound = true;     // the item's costs were read
    double avgCostExcl = 0;    // its average cost (per pack)
    int packUnits = 1;         // its pack units (1 for 0)
    double sellExcl = 0, sellIncl = 0;  // today's selling price (0: none)
};
struct GrvGpFigures {
    double priceExcl = 0, priceIncl = 0;
    double unitCost = 0, unitCostIncl = 0, packCost = 0, packCostIncl = 0;  // U, Ui, A, Ai
    double profit = 0, mup = 0, gp = 0, nettPriceExcl = 0, nettPriceIncl = 0, nettProfit = 0, nettMup = 0, nettGp = 0;
    double totalProfit = 0, totalNettProfit = 0;
};
// Another pack size of a line's item: its units and selling price.
struct GrvGpLinkItem {
    int units = 1;
    double sellExcl = 0, sellIncl = 0;
};
GrvGpFigures rep_STK299RE_LineFigures(const GrvGpLine& line);
GrvGpFigures rep_STK299RE_LinkFigures(const GrvGpLine& line, const GrvGpFigures& lineFigures, const GrvGpLinkItem& item);
