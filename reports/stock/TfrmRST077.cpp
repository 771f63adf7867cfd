// "Stock Control: Spif Promo Report": the till sales and returns of items on
// spiff promotions in a date range, by sales representative.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/StockMovementReports.h"

namespace {

const ReportFormSpec kSpec{.code = "RST077",
                           .caption = "Stock Control: Spif Promo Report",
                           .memo = "SPIF PROMO REPORT",
                           .title = "Spif Promo Report",
                           .confirm = "Print Report?",
                           .askTitle = "Info",
                           .waitMessage = "Printing Report. Please Wait..."};

class TfrmRST077 : public TfrmReportBase {
public:
    TfrmRST077() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::LoginUnlessHeadOffice);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
    }

private:
    BrtComboBox* cmbBranch;
    QLineEdit *edFromDate, *edToDate;

    void OnShow() override { stk_TodayRange(edFromDate, edToDate); }
    bool Validate() override { return stk_CheckDateRange(*this, edFromDate, edToDate, kPromotionDates); }
    bool Extract() override {
        StockExtraction busy(*this);
        // Sales count up and returns down (the sales sign rule).
        QString sql = QStringLiteral(
                          "SELECT T0.[CPRNo], T0.[Description], T0.[FromDate], T0.[ToDate], T1.[FromQty], T1.[ToQty], T2.[TxTp], "
                          "T2.[StockCode], T2.[LinkCode], T2.[Description1], T2.[PriceExcl], T2.[PriceIncl], T2.SalesRep, "
                          "ISNULL(T3.[RepName], '') AS RepName, T1.[SpifPromo], T2.[SourceBranch], "
                          "ISNULL(CASE WHEN T2.[TxTp] IN ('POSCSH', 'POSASL') THEN T2.[Quantity] ELSE T2.[Quantity] * -1 END, 1) "
                          "AS Quantity, ISNULL(CASE WHEN T2.[TxTp] IN ('POSCSH', 'POSASL') THEN T1.[SpifAmount] ELSE "
                          "T1.[SpifAmount] * -1 END, 0) AS SpifAmount FROM STKCPRHdr T0 WITH (NOLOCK) INNER JOIN STKCPRDet T1 "
                          "WITH (NOLOCK) ON (T1.[CO] = T0.[CO]) AND (T1.[Branch] = T0.[Branch]) AND (T1.[CPRNo] = T0.[CPRNo]) "
                          "INNER JOIN DOCDetails T2 WITH (NOLOCK) ON (T2.[CO] = T1.[CO]) AND (T2.[SourceBranch] = T1.[Branch]) "
                          "AND (T2.[StockCode] = T1.[StockCode]) AND (T2.[LinkCode] = T1.[LinkCode]) AND (T2.[Text1] = "
                          "T1.[CPRNo]) AND (T2.[PromotionType] = 'C') LEFT OUTER JOIN SysSalesReps T3 WITH (NOLOCK) ON "
                          "(T3.[CO] = T2.[CO]) AND (T3.[Branch] = T2.[SourceBranch]) AND (T3.[RepCode] = T2.[SalesRep]) "
                          "WHERE T0.[CO] = ") +
                      sg_Quoted(gCO);
        if (sSourceBranch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.[Branch] = ") + sg_Quoted(sSourceBranch);
        sql += QStringLiteral(" AND T2.[TxTp] IN ('POSCSH', 'POSASL', 'POSCSR', 'POSART') AND T2.[TranDate] BETWEEN ") +
               sg_Quoted(edFromDate->text().trimmed()) + QStringLiteral(" AND ") + sg_Quoted(edToDate->text().trimmed()) +
               QStringLiteral(" AND T1.[SpifPromo] = 'Y' ORDER BY T3.[RepName], T0.[CPRNo], T1.[StockCode]");
        line("Sourcebranch", cmbBranch);
        line("From Date", edFromDate->text());
        line("To Date", edToDate->text());
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST077)
