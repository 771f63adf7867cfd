// "Daily Sales Details Report": every till sales line of a date range,
// returns negative, by transaction type and document, with the document's
// time; optionally of one till.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/SalesReports.h"

#include <QCheckBox>

namespace {

const ReportFormSpec kSpec{.code = "RPS005",
                           .caption = "Daily Sales Details Report",
                           .memo = "Print a Daily Sales Details Report",
                           .title = "Daily Sales Details Report",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::StockAll, .alias = "T3"}};

// Unlike the other line reports, every type but a sale counts negative here.
QString signedValue(const QString& expr, const QString& name) {
    return QStringLiteral("CASE WHEN T0.[TxTp] IN ('POSCSH', 'POSASL') THEN %1 ELSE (%1 * -1) END AS %2").arg(expr, name);
}

class TfrmRPS005 : public TfrmReportBase {
public:
    TfrmRPS005() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::SalesLoginOrAll);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbTill = addLoadedCombo("cmbTill", "Till Number", "POSTillMaster", "ALL TILLS");
        chkMiscItem = addCheckBox("chkMiscItem", "  Include Service/ Miscellaneous Items");
        chkVAS = addCheckBox("chkVAS", "  Show VAS Sales ONLY");
    }

private:
    BrtComboBox *cmbBranch, *cmbTill;
    QLineEdit *edFromDate, *edToDate;
    QCheckBox *chkMiscItem, *chkVAS;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        edFromDate->setFocus();
    }
    bool Validate() override {
        return sal_CheckDates(*this, edFromDate, edToDate,
                              {"Please Enter The From Date!", "Please Enter The To Date!", "From Date Cannot Exceed To Date!"});
    }
    bool Extract() override {
        const bool allBranches = sSourceBranch == QLatin1String("*ALL*");
        QString sql = QStringLiteral("SELECT T0.[CO], ");
        if (!allBranches) sql += QStringLiteral("T0.[SourceBranch], ");
        sql += QStringLiteral(
            "T0.[TxTp], T0.[DocNo], T0.[TillNo], T0.[StockCode], T0.[LinkCode], T0.[Description1], ");
        sql += sal_ItemCostColumns(QStringLiteral("T3"));
        const bool cost = gAllowViewCost.trimmed() == QLatin1String("Y");
        const bool profit = sal_MayViewProfit();
        const std::pair<const char*, bool> columns[] = {
            {"Quantity", true},       {"LineVAT", true},       {"LineTotalExcl", true}, {"LineTotalIncl", true},
            {"TotalCostExcl", cost},  {"TotalCostIncl", cost}, {"Profit", profit},      {"DiscountValue", true}};
        for (const auto& [column, shown] : columns)
            sql += (shown ? signedValue(QStringLiteral("T0.[%1]").arg(QLatin1String(column)), QLatin1String(column))
                          : QStringLiteral("NULL AS %1").arg(QLatin1String(column))) +
                   QStringLiteral(", ");
        sql += signedValue(QStringLiteral("(T0.[RebAmnt] * T0.[Quantity])"), QStringLiteral("RebAmnt")) +
               QStringLiteral(", T1.[TranTime], T2.[TxTpDesc]");
        sql += QStringLiteral(
            " FROM DOCDetails T0 WITH (NOLOCK) INNER JOIN DOCHeader T1 WITH (NOLOCK) ON T1.CO = T0.CO AND "
            "T1.SourceBranch = T0.SourceBranch AND T1.Account = T0.Account AND T1.TxTp = T0.TxTp AND T1.DocNo = T0.DocNo AND "
            "T1.TranDate = T0.TranDate LEFT OUTER JOIN SYSTxTp T2 WITH (NOLOCK) ON T2.TxTp = T0.TxTp INNER JOIN STKMaster T3 "
            "WITH (NOLOCK) ON T3.CO = T0.CO AND T3.Branch = T0.SourceBranch AND T3.StockCode = T0.StockCode AND "
            "T3.LinkCode = T0.LinkCode");
        sql += sal_LineConditions(flow(), {.branch = sSourceBranch, .branchText = cmbBranch->currentText(),
                                           .fromDate = edFromDate->text().trimmed(), .toDate = edToDate->text().trimmed(),
                                           .includeMisc = chkMiscItem->isChecked(), .vasOnly = chkVAS->isChecked()});
        if (code(cmbTill) != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T0.[TillNo] = ") + sg_Quoted(code(cmbTill));
            line("Till", cmbTill);
        }
        sql += criteriaSQL();
        return UseSelect(sql + QStringLiteral(" ORDER BY T0.[TxTp], T0.[DocNo], T0.[Description1]"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS005)
