// "Bin-Location Adjustment Summary": the adjustments of the log-in branch
// for a range of bin locations and dates, each with its value under
// stock-take or other adjustments.
#include "reports/stock/BinAdjustmentReports.h"

namespace {

// Lists stock adjustments by bin location, with the value of each placed under stock-take or under
// other adjustments. The base class reads the rows through ReadAdjustments, steered by the
// settings in kTwin, and Extract signs the amounts, chooses the column and fills the work table.
// Both steps rest on the column names in the select text, which Extract looks up by name.
const ReportFormSpec kSpec{.code = "RST011",
                           .caption = "Bin-Location Adjustment Summary",
                           .memo = "Bin-Location Adjustment Summary Report",
                           .title = "Bin-Location Adjustment Summary",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = ""};

// The select and orderBy texts use the aliases T0 and T1, so they depend on the statement that
// ReadAdjustments builds around them.
const TfrmBinAdjustments::Twin kTwin{.datesRequired = true,
                                     .fromBinLine = "From Bin Location",
                                     .toBinLine = "To Bin Location",
                                     .toBinLineFirst = true,
                                     .select = " SELECT T0.BinLocation, T1.TranDate,T0.Description1,   T1.RefNo, T1.Qty, T1.Amount, "
                                               "T1.Details, T1.DrCr",
                                     .orderBy = " ORDER BY T0.BinLocation, T1.TranDate",
                                     .program = "TfrmRST011"};

class TfrmRST011 : public TfrmBinAdjustments {
public:
    TfrmRST011() : TfrmBinAdjustments(kSpec, kTwin) {}

private:
    bool Extract() override {
        if (!BeginWorkTable({{"BinLocation", "C", 20}, {"TranDate", "C", 10}, {"Description1", "C", 50}, {"RefNo", "C", 30},
                             {"Qty", "F", 0}, {"StockTakeAmount", "F", 0}, {"NonStockTakeAmount", "F", 0}}))
            return false;
        brt::db::ResultSet rows;
        if (!ReadAdjustments(rows)) return false;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const auto text = [&](const char* c) { return rows.value(r, QLatin1String(c)).toString(); };
            // A credit takes stock and value off, a stock-take's as any other.
            const double sign = text("DrCr") == QLatin1String("C") ? -1 : 1;
            const double amount = sign * rows.value(r, QStringLiteral("Amount")).toDouble();
            // The reference number alone decides the column. A credit of 50.00 with a stock-take
            // reference gives -50.00 under StockTakeAmount and 0 under NonStockTakeAmount, so the
            // two columns together always add up to the signed amount.
            const bool stockTake = stk_IsStockTake(text("RefNo"));
            if (!AddWorkValues({text("BinLocation"), text("TranDate"), text("Description1"), text("RefNo"),
                                sign * rows.value(r, QStringLiteral("Qty")).toDouble(), stockTake ? amount : 0.0,
                                stockTake ? 0.0 : amount}))
                return false;
        }
        return EndWorkTable();
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST011)
