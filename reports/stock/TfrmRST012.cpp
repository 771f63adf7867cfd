// "Bin Location : Adjustment Detail Report": the adjustments of the log-in
// branch for a range of bin locations and dates with the item's codes, pack
// units, document and signed quantities and value.
#include "core/SysFuncText.h"
#include "reports/stock/AdjustmentReports.h"
#include "reports/stock/BinAdjustmentReports.h"

namespace {

const ReportFormSpec kSpec{.code = "RST012",
                           .caption = "Bin Location : Adjustment Detail Report",
                           .memo = "Bin Location Adjustment Report",
                           .title = "Bin Location Adjustment Report",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = ""};

const TfrmBinAdjustments::Twin kTwin{.datesRequired = false,
                                     .fromBinLine = "From Bin Location : ",
                                     .toBinLine = "To Bin Location  : ",
                                     .toBinLineFirst = false,
                                     .select = " SELECT T0.StockCode, T0.LinkCode, T0.Description1, T0.BinLocation, T0.Units, "
                                               "T1.DrCr,  T1.DocNo, T1.TranDate, T1.TxTp, T1.RefNo, T1.Qty, T1.LinkQty, T1.Amount",
                                     .orderBy = " ORDER BY T0.BinLocation,T0.StockCode, T1.TranDate",
                                     .program = "STK319"};
const QStringList kColumns = {"[StockCode]", "[LinkCode]", "[Description1]", "[BinLocation]", "[Units]", "[DocNo]",
                              "[TranDate]",  "[TxTp]",     "[RefNo]",        "[Qty]",         "[LinkQty]", "[Amount]"};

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
            if (!AddWorkRow(sg_InsertSql(sTempFileName, kColumns,
                                       {adj_Text(text("StockCode"), 25), adj_Text(text("LinkCode"), 25),
                                        adj_Text(text("Description1"), 50), adj_Text(text("BinLocation"), 20),
                                        sg_Quoted(QString::number(qRound64(number("Units")))), adj_Text(text("DocNo"), 20),
                                        adj_Text(text("TranDate"), 10), adj_Text(text("TxTp"), 6), adj_Text(text("RefNo"), 30),
                                        adj_Number(sign * number("Qty")), adj_Number(sign * number("LinkQty")),
                                        adj_Number(sign * number("Amount"))})))
                return false;
        }
        return EndWorkTable(QStringLiteral(" ORDER BY [BinLocation], [StockCode] "));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST012)
