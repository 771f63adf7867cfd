#pragma once
// The item rows of the GRV print and the GRV full report: per received line
// either its discount rows (a line discount with discount rows) or its
// price-code rows and its line row, each carrying the item's previous
// receipt; returned lines are handed back to the caller. The two prints
// differ in the columns after SizeItem and in how a discount row converts
// to the document's currency.
#include "printing/GrvPrint.h"

#include <QHash>
#include <functional>

enum class GrvItemKind {
    Print,  // the GRV print: size and serial breakdown, discounts by their own rate
    Full,   // the full report: the line number, discounts by the header's rate
};

const std::vector<WorkColumn>& grv_ItemColumns(GrvItemKind kind);
// The header joined to the supplier's business address (creditor-share
// branch); a supplier without a creditor row there finds no header.
QString grv_AddressedHeadSQL(const GrvPrintInputs& in);

// The lines of a GRV, with the size breakdown once per size row of a line
// (sizes ordered by their RecID after `order`), else with the serial
// breakdown once per serial number (the size breakdown wins); a line
// without such rows comes once with those columns empty.
QString grv_BreakdownLinesSQL(const GrvPrintInputs& in, const QString& order);

// The other receipts of the given stock codes (the GRV's) in its branch,
// the latest first per item: the previous receipt of each is its first row.
QString grv_PreviousReceiptsSQL(const GrvPrintInputs& in, const QStringList& stockCodes);

class GrvItemRows {
public:
    // The line row's amounts in the print's currency.
    struct Line {
        double price = 0, discount = 0, tax = 0, total = 0;
    };

    GrvItemRows(const GrvPrintInputs& in, GrvItemKind kind, const QString& unit, const QString& taxIndicator, double rate,
                WindowWorkTable& table);
    // Walks the lines in their order; a returned line goes to `returned`
    // (counted, no item row). False after a read error (shown).
    bool walk(const brt::db::ResultSet& lines, const std::function<void(int row, const Line&)>& returned);

    int lineCount() const { return lines_; }
    double lineDiscounts() const { return discounts_; }
    double rate() const { return rate_; }

private:
    struct Previous {
        int grvNo = 0;
        QString date;
        double qty = 0, freeQty = 0, price = 0;
    };
    bool readPrevious(const brt::db::ResultSet& lines);
    // A failed read is reported under the error number, unit and routine given.
    bool readSide(const QString& table, const QString& order, const char* errorNo, const QString& unit, const QString& routine,
                  QHash<QString, std::vector<int>>& byItem,
                  brt::db::ResultSet& rows);
    double money(double local) const;

    GrvPrintInputs in_;
    GrvItemKind kind_;
    QString unit_, taxIndicator_;
    double rate_ = 0;
    WindowWorkTable& table_;
    int lines_ = 0;
    double discounts_ = 0;
    QHash<QString, Previous> previous_;
};
