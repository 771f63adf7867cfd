// "Bin Location : Adjustment Detail Report": the adjustments of the log-in
// branch for a range of bin locations and dates with the item's codes, pack
// units, document and signed quantities and value.
#include "reports/stock/BinAdjustmentReports.h"

namespace {

// Lists each stock adjustment in a range of bin locations with its item codes, document and signed
// figures. ReadAdjustments in the base class fetches the rows as kTwin directs, and Extract copies
// them one for one into the work table, changing only the signs and the type of the units.
const ReportFormSpec kSpec{.code = "RST012",
                           .caption = "Bin Location : Adjustment Detail Report",
                           .memo = "Bin Location Adjustment Report",
                           .title = "Bin Location Adjustment Report",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = ""};

// Whatever Extract reads by name must be in this select text. Unlike a fixed query, it is
// completed by the base class, so the aliases T0 and T1 have to agree with the tables named there.
const TfrmBinAdjustments::Twin kTwin{.datesRequired = false,
                                     .fromBinLine = "From Bin Location : ",
                                     .toBinLine = "To Bin Location  : ",
                                     .toBinLineFirst = false,
                                     .select = " SELECT T0.StockCode, T0.LinkCode, T0.Description1, T0.BinLocation, T0.Units, "
                                               "T1.DrCr,  T1.DocNo, T1.TranDate, T1.TxTp, T1.RefNo, T1.Qty, T1.LinkQty, T1.Amount",
                                     .orderBy = " ORDER BY T0.BinLocation,T0.StockCode, T1.TranDate",
                                     .program = "STK319"};

class TfrmRST012 : public TfrmBinAdjustments {
public:
    TfrmRST012() : TfrmBinAdjustments(kSpec, kTwin) {}

private:
    bool Extract() override {
        if (!BeginWorkTable({{"StockCode", "C", 25}, {"LinkCode", "C", 25}, {"Description1", "C", 50}, {"BinLocation", "C", 20},
                             {"Units", "I", 0}, {"DocNo", "C", 20}, {"TranDate", "C", 10}, {"TxTp", "C", 6}, {"RefNo", "C", 30},
                             {"Qty", "F", 0}, {"LinkQty", "F", 0}, {"Amount", "F", 0}}))
            return false;
        brt::db::ResultSet rows;
        if (!ReadAdjustments(rows)) return false;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const auto text = [&](const char* c) { return rows.value(r, QLatin1String(c)).toString(); };
            const auto number = [&](const char* c) { return rows.value(r, QLatin1String(c)).toDouble(); };
            // A credit's quantities and value, a stock-take's too, come off.
            const double sign = text("DrCr") == QLatin1String("D") ? 1 : -1;
            // Units is the item's own figure and not a movement, so it is rounded to a whole
            // number but not signed. The values must keep the order of the columns above.
            if (!AddWorkValues({text("StockCode"), text("LinkCode"), text("Description1"), text("BinLocation"),
                                qRound64(number("Units")), text("DocNo"), text("TranDate"), text("TxTp"), text("RefNo"),
                                sign * number("Qty"), sign * number("LinkQty"), sign * number("Amount")}))
                return false;
        }
        // Sorts the work table by its own columns, so both names must remain in the list given to
        // BeginWorkTable.
        return EndWorkTable(QStringLiteral(" ORDER BY [BinLocation], [StockCode] "));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST012)
