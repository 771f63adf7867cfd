// "Sales Representative: Sales Detail Report": every till sales line of one
// sales representative or all of them, returns negative, with its GP%.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/SalesReports.h"
#include "reports/sales/TillReports.h"

#include <QCheckBox>

namespace {

const ReportFormSpec kSpec{.code = "RPS007",
                           .caption = "Sales Representative: Sales Detail Report",
                           .memo = "SALES DETAIL REPORT (GROUP BY SALES REPRESENTATIVE)",
                           .title = "Sales Representative: Sales Detail Report",
                           .confirm = "Print Report?",
                           .waitMessage = "Printing Report.....",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::StockAll, .alias = "T3"}};

const std::vector<ReportPrintFlow::WorkColumn> kColumns = {
    {"RepCode", "C", 10},       {"RepName", "C", 50},       {"StockCode", "C", 25},     {"LinkCode", "C", 25},
    {"PrintCode", "C", 25},     {"Description1", "C", 150}, {"Quantity", "F", 0},      {"PriceExcl", "F", 0},
    {"PriceIncl", "F", 0},      {"DiscountType", "C", 50},  {"DiscountValue", "F", 0}, {"LineDiscount", "F", 0},
    {"LineTotalExcl", "F", 0},  {"LineTotalIncl", "F", 0},  {"TotalCostExcl", "F", 0}, {"TotalCostIncl", "F", 0},
    {"Profit", "F", 0},         {"GP", "F", 0},             {"Account", "C", 20},      {"Name", "C", 50},
    {"TxTp", "C", 6},           {"DocNo", "C", 20},         {"TranDate", "C", 10},     {"DrCr", "C", 1},
    {"TotalDiscount", "F", 0},  {"PrtProfit", "C", 1}};

class TfrmRPS007 : public TfrmReportBase {
public:
    TfrmRPS007() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Select Branch", BranchPreset::SalesLoginOrAll);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbSalesRep = addLoadedCombo("cmbSalesRep", "Sales Rep.", "SysSalesReps", "All SalesReps");
        chkCommission = addCheckBox("chkCommission", "  Only Reps marked for Commission");
        chkMiscItem = addCheckBox("chkMiscItem", "  Include Service/ Miscellaneous Items");
        chkVAS = addCheckBox("chkVAS", "  Show VAS Sales ONLY");
        chkProfits = addCheckBox("chkProfits", "  Print Profit Values");
    }

private:
    BrtComboBox *cmbBranch, *cmbSalesRep;
    QLineEdit *edFromDate, *edToDate;
    QCheckBox *chkCommission, *chkMiscItem, *chkVAS, *chkProfits;
    QString sPrtProfit;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        chkProfits->setChecked(false);
        chkProfits->setEnabled(sal_MayViewProfit());
        edFromDate->setFocus();
    }
    void ReadCriteria() override { sPrtProfit = til_PrintProfit(chkProfits->isChecked()); }
    bool Validate() override { return til_CheckRepDates(*this, edFromDate, edToDate); }
    void AddCriteriaLines() override {
        line("Branch", cmbBranch);
        line("From Date", edFromDate->text());
        line("To Date", edToDate->text());
        line("SalesRep", chkCommission->isChecked() ? QStringLiteral("Marked for Commission") : QStringLiteral("ALL SalesReps"));
        line("Service/Miscellaneous Items", chkMiscItem->isChecked() ? QStringLiteral("Service/Miscellaneous Items are Included")
                                                                     : QStringLiteral("Service/Miscellaneous Items are Excluded"));
    }
    QString query() {
        QString sql = QStringLiteral(
            "SELECT T0.TxTp, T0.DocNo, T0.Account, T0.TranDate, T0.StockCode, T0.LinkCode, T0.Description1, T0.Quantity, "
            "T0.PriceExcl, T0.PriceIncl, T0.DiscountType, T0.DiscountValue, T0.LineDiscount, T0.LineTotalExcl, T0.LineTotalIncl, "
            "T0.TotalCostExcl, T0.TotalCostIncl, T0.Profit, T0.SalesRep AS RepCode, T0.StockType, T0.[DrCr], T0.TotalDiscount, "
            "T1.[Name], T2.RepName FROM DOCDetails T0 WITH (NOLOCK) LEFT OUTER JOIN DOCHeader T1 ON T1.CO = T0.CO AND "
            "T1.SourceBranch = T0.SourceBranch AND T1.Account = T0.Account AND T1.TxTp = T0.TxTp AND T1.DocNo = T0.DocNo AND "
            "T1.TranDate = T0.TranDate");
        sql += til_RepJoin(chkCommission->isChecked(), QStringLiteral("T2"));
        const QString extra = criteriaSQL();
        line("Print Profit Values", chkProfits->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
        if (!extra.isEmpty())
            sql += QStringLiteral(" INNER JOIN STKMaster T3 WITH (NOLOCK) ON T3.CO = T0.CO AND T3.Branch = T0.SourceBranch AND "
                                  "T3.StockCode = T0.StockCode AND T3.LinkCode = T0.LinkCode");
        sql += QStringLiteral(" WHERE T0.CO = ") + sg_Quoted(gCO);
        if (sSourceBranch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.SourceBranch = ") + sg_Quoted(sSourceBranch);
        sql += QStringLiteral(" AND T0.TranDate >= ") + sg_Quoted(edFromDate->text().trimmed()) + QStringLiteral(" AND T0.TranDate <= ") +
               sg_Quoted(edToDate->text().trimmed());
        if (code(cmbSalesRep) != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.SalesRep = ") + sg_Quoted(code(cmbSalesRep));
        sql += til_RepLineConditions(chkMiscItem->isChecked(), chkVAS->isChecked()) + extra;
        return sql + QStringLiteral(" ORDER BY T0.SalesRep, T0.TranDate, T0.StockCode ");
    }
    bool Extract() override {
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Data....."));
        brt::db::ResultSet rs;
        if (!til_Open(*this, query(), QStringLiteral("DOCDetails"), QStringLiteral("ExtractData"), rs)) return false;
        if (rs.empty()) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("NO SALES DATA FOUND"));
            return false;
        }
        if (!flow().BeginWorkTable(kColumns)) return false;
        const bool profit = sal_MayViewProfit();
        StartProgress();
        for (int r = 0; r < rs.rowCount(); ++r) {
            StepProgress(r + 1, rs.rowCount());
            const QString txTp = rs.value(r, "TxTp").toString();
            const double sign = txTp == QLatin1String("POSCSR") || txTp == QLatin1String("POSART") ? -1 : 1;
            const auto field = [&](const char* c) { return rs.value(r, c); };
            const auto num = [&](const char* c) { return til_NumValue(rs.value(r, c).toDouble()); };
            const auto sig = [&](const char* c) { return rs.value(r, c).toDouble() * sign; };
            const QString link = rs.value(r, "LinkCode").toString().trimmed();
            const double p = profit ? sig("Profit") : 0, excl = sig("LineTotalExcl");
            const double gp = p != 0 && excl != 0 ? p / excl * 100 : 0;
            const std::vector<QVariant> v{field("RepCode"), field("RepName"), field("StockCode"), field("LinkCode"),
                                          link.isEmpty() ? rs.value(r, "StockCode").toString() : link, field("Description1"),
                                          til_NumValue(sig("Quantity")), num("PriceExcl"), num("PriceIncl"), field("DiscountType"),
                                          num("DiscountValue"), til_NumValue(sig("LineDiscount")), til_NumValue(excl),
                                          til_NumValue(sig("LineTotalIncl")), til_NumValue(til_Cost(sig("TotalCostExcl"))),
                                          til_NumValue(til_Cost(sig("TotalCostIncl"))), til_NumValue(p), til_NumValue(gp), field("Account"),
                                          field("Name"), field("TxTp"), field("DocNo"), field("TranDate"), field("DrCr"),
                                          til_NumValue(sig("TotalDiscount")), sPrtProfit};
            if (!AddWorkValues(v)) return false;
        }
        EndProgress();
        ClearStatus();
        return EndWorkTable();
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS007)
