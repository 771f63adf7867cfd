// "Selling Price Amendment Audit": the selling-price changes the audit trail
// holds for the log-in's stock-share branch within a date range, with the
// old and new prices including VAT, both worked back to prices excluding
// VAT, and who changed them when.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SysServerDate.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/forms/TfrmReportBase.h"

namespace {

const ReportFormSpec kSpec{.code = "RST026",
                           .caption = "Selling Price Amendment Audit",
                           .memo = "Print a Selling Price Amendment Audit Report",
                           .title = "Selling Price Amendment Audit",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Printing Report",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::StockAll, .alias = "T1"},
                           .progress = {.text = "Extracting: ", .total = true}};

// The audited fields that hold a selling price including VAT; the trail
// also records discounts and other price-row fields, which are no prices.
const char* const kPriceFields = "'Incl', 'SellIncl', 'PriceIncl'";

class TfrmRST026 : public TfrmReportBase {
public:
    TfrmRST026() : TfrmReportBase(kSpec) {
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
    }

private:
    QLineEdit *edFromDate, *edToDate;

    void OnShow() override {
        edFromDate->setText(sg_GetDate(0));
        edToDate->setText(sg_GetDate(0));
    }
    bool Validate() override {
        ClearStatus();
        if (edFromDate->text().trimmed() > edToDate->text().trimmed())
            return refuse(edFromDate, QStringLiteral("From Date CANNOT be After To Date"));
        return true;
    }
    void AddCriteriaLines() override {
        line("Price Change Dates", edFromDate->text().trimmed() + QStringLiteral(" - ") + edToDate->text().trimmed());
        line("Prices Printed", "Prices printed are INCLUSIVE");
    }
    bool Extract() override {
        QString sql = QStringLiteral(
                          "SELECT T0.StockCode, T0.LinkCode, T0.Description1, T0.FieldName, T0.FieldDesc, T0.OldValue, "
                          "T0.NewValue, T1.PackSize, T1.VATCode, T1.CustomVATRate, T0.DTODate, T0.DTOTime, T0.DTOUser, "
                          "T0.DTOMacID FROM SYSAudit T0 WITH (NOLOCK) LEFT OUTER JOIN STKMaster T1 WITH (NOLOCK) ON "
                          "(T1.CO = T0.CO) AND (T1.Branch = T0.Branch) AND (T1.StockCode = T0.StockCode) AND "
                          "(T1.LinkCode = T0.LinkCode) WHERE T0.CO = ") +
                      sg_Quoted(gCO) + QStringLiteral(" AND T0.Branch = ") + sg_Quoted(gStockBranch) +
                      QStringLiteral(" AND T0.ModCode = 'STK' AND T0.FormCode LIKE 'STKPR%' AND T0.FieldName IN (") +
                      QLatin1String(kPriceFields) + QStringLiteral(") AND T0.DTODate >= ") +
                      sg_Quoted(edFromDate->text().trimmed()) + QStringLiteral(" AND T0.DTODate <= ") +
                      sg_Quoted(edToDate->text().trimmed());
        // The criteria restrict the rows; their lines are not printed.
        if (Criteria().selected) sql += Criteria().sql;
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Data..."));
        brt::db::ResultSet source;
        try {
            source = gData.Brantel.OpenDataSet(sql);
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: SYSAudit :-\r") + e.message(),
                         QStringLiteral("RST026"), QStringLiteral("ExtractData"));
            return false;
        }
        if (source.rowCount() == 0) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("No Data Found for Date Range"));
            return false;
        }
        if (!BeginWorkTable({{"StockCode", "C", 25}, {"LinkCode", "C", 25}, {"PrintCode", "C", 25}, {"Description1", "C", 150},
                             {"VATCode", "C", 2}, {"VATRate", "F", 0}, {"PackSize", "C", 10}, {"OldPriceExcl", "F", 0},
                             {"OldPriceIncl", "F", 0}, {"NewPriceExcl", "F", 0}, {"NewPriceIncl", "F", 0},
                             {"DTODate", "C", 10}, {"DTOTime", "C", 8}, {"DTOUser", "C", 10}, {"DTOMacID", "C", 20}}))
            return false;
        const QString today = sg_GetDate(0);
        const int rows = source.rowCount();
        for (int r = 0; r < rows; ++r) {
            lblCnt()->setText(ProgressText(r + 1, rows));
            const auto text = [&](const char* column) { return source.value(r, QLatin1String(column)).toString(); };
            // A value the trail holds as no number counts as 0.
            const auto amount = [&](const char* column) {
                bool ok = false;
                const double v = source.value(r, QLatin1String(column)).toString().trimmed().toDouble(&ok);
                return ok ? v : 0.0;
            };
            const QString vatCode = text("VATCode").trimmed();
            double rate = vatCode.isEmpty() ? 0 : sfbrt_GetVATRate(vatCode, today);
            if (vatCode == QLatin1String("C") && amount("CustomVATRate") != 0) rate = amount("CustomVATRate");
            const double oldIncl = amount("OldValue"), newIncl = amount("NewValue");
            const QString link = text("LinkCode");
            if (!AddWorkValues({text("StockCode"), link, link.trimmed().isEmpty() ? text("StockCode") : link, text("Description1"),
                                vatCode, rate, text("PackSize"), sg_RoundTo(2, oldIncl / (1 + rate / 100)), oldIncl,
                                sg_RoundTo(2, newIncl / (1 + rate / 100)), newIncl, text("DTODate"), text("DTOTime"),
                                text("DTOUser"), text("DTOMacID")}))
                return false;
        }
        return EndWorkTable(QStringLiteral(" ORDER BY [StockCode] "));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST026)
