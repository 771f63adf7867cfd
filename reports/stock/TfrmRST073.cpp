// "Items on Promotion": the items of the branch's promotions that run within
// a date range, with the promotion price, the item's cost, the till sales
// made under each promotion in the range, and the profit and GP% on them.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SysServerDate.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/PricingReports.h"

#include <map>
#include <tuple>

namespace {

const ReportFormSpec kSpec{.code = "RST073",
                           .caption = "Items on Promotion",
                           .memo = "List  Items on Promotion.",
                           .title = "Items on Promotion",
                           .confirm = "Begin Printing Report?",
                           .printItem = "Print Report",
                           .waitMessage = "Report Printing. Please wait....",
                           .criteria = {.item = "Selection Criteria", .kind = CriteriaKind::Stock, .alias = "T0"}};

// The template of each report sequence.
const std::pair<const char*, const char*> kTemplates[] = {{"C", "RST073B"}, {"D", "RST073A"}, {"S", "RST073"}};

const std::vector<ReportPrintFlow::WorkColumn> kColumns{
    {"StockCode", "C", 20}, {"LinkCode", "C", 20}, {"Description1", "C", 150}, {"Cost", "F", 0},
    {"OverCost", "F", 0},   {"PromoSellPrice", "F", 0}, {"SalesExcl", "F", 0}, {"Profit", "F", 0},
    {"GP", "F", 0},         {"PromoNo", "C", 15},   {"PromoDesc", "C", 50},  {"FromDate", "C", 10},
    {"ToDate", "C", 10},    {"ReportType", "C", 1}, {"CostType", "C", 1},    {"Supplier", "C", 20},
    {"SupplierName", "C", 50}};

class TfrmRST073 : public TfrmReportBase {
public:
    TfrmRST073() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::LoginLockedY);
        cmbReportType = addCombo("cmbReportType", "Report Type", {"E - Exclusive", "I - Inclusive"});
        cmbReportSeq = addCombo("cmbReportSeq", "Report Sequence", {"C - Supplier", "D - Description", "S - Stockcode"}, 2);
        cmbPrintLines = addCombo("cmbPrintLines", "Print Lines",
                                 {"A - Print Items Sold on Promotion ONLY", "B - Print All Items on Promotion"});
        cmbStatus = addCombo("cmbStatus", "Status",
                             {"*ALL* - All Standard Promotions", "A - Active Promotions", "B - Acrive & Future Dated",
                              "E - Expired Promotions"});
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
    }

private:
    BrtComboBox *cmbBranch, *cmbReportType, *cmbReportSeq, *cmbPrintLines, *cmbStatus;
    QLineEdit *edFromDate, *edToDate;
    QString sReportType, sReportSeq, sPrintLines, sStatus;

    void OnShow() override {
        edFromDate->setText(sg_GetDate(0));
        edToDate->setText(sg_GetDate(0));
        if (isVisible()) edFromDate->setFocus();
    }
    void ReadCriteria() override {
        sReportType = code(cmbReportType);
        sReportSeq = code(cmbReportSeq);
        sPrintLines = code(cmbPrintLines);
        sStatus = code(cmbStatus);
    }
    bool Validate() override {
        ClearStatus();
        const QString from = edFromDate->text().trimmed(), to = edToDate->text().trimmed();
        if (from.isEmpty()) return refuse(edFromDate, "From Date is BLANK");
        if (to.isEmpty()) return refuse(edToDate, "To Date is BLANK");
        if (from > to) return refuse(edFromDate, "From Date is AFTER To Date");
        return true;
    }
    void AddCriteriaLines() override {
        line("SourceBranch", cmbBranch);
        line("Report Type", cmbReportType);
        line("Report Sequence", cmbReportSeq);
        line("Print Lines", cmbPrintLines);
        line("Status", cmbStatus);
        line("From Date", edFromDate->text().trimmed());
        line("To Date", edToDate->text().trimmed());
    }
    // The cash and account sales of the range, on the header's alias.
    QString salesRange(const QString& header) const {
        return QStringLiteral("(%1.TxTp IN ('POSCSH','POSASL')) AND (%1.TranDate BETWEEN %2 AND %3)")
            .arg(header, sg_Quoted(edFromDate->text().trimmed()), sg_Quoted(edToDate->text().trimmed()));
    }
    bool Extract() override {
        const QString from = sg_Quoted(edFromDate->text().trimmed()), to = sg_Quoted(edToDate->text().trimmed());
        QString sql = QStringLiteral(
            "SELECT DISTINCT T1.StockCode, T1.LinkCode, T1.Description1, T1.CPRNo AS PromoNo, T1.PriceExcl, T1.PriceIncl, "
            "T1.LastCostExcl, T1.LastCostIncl, T1.AvgCostExcl, T1.AvgCostIncl, T1.OverCostExcl, T1.OverCostIncl, T2.FromDate, "
            "T2.ToDate, T2.[Description], T2.PriceRule, T0.Supplier, T5.[Name] FROM STKMaster T0 WITH (NOLOCK) INNER JOIN "
            "STKCPRDet T1 WITH (NOLOCK) ON (T1.CO = T0.CO) AND (T1.Branch = T0.Branch) AND (T1.StockCode = T0.StockCode) AND "
            "(T1.LinkCode = T0.LinkCode) INNER JOIN STKCPRHdr T2 WITH (NOLOCK) ON (T2.CO = T1.CO) AND (T2.Branch = T1.Branch) "
            "AND (T2.CPRNo = T1.CPRNo)");
        if (sPrintLines == QLatin1String("A"))
            // Only items sold under the promotion: its lines of the item.
            sql += QStringLiteral(" INNER JOIN DOCHeader T3 WITH (NOLOCK) ON (T3.CO = T2.CO) AND (T3.SourceBranch = T2.Branch) AND ") +
                   salesRange(QStringLiteral("T3")) +
                   QStringLiteral(" INNER JOIN DOCDetails T4 WITH (NOLOCK) ON (T4.CO = T3.CO) AND (T4.SourceBranch = T3.Branch) AND "
                                  "(T4.DocNo = T3.DocNo) AND (T4.TxTp = T3.TxTp) AND (T4.PromotionCode LIKE 'CONTR%') AND "
                                  "(T4.Text1 = T1.CPRNo) AND (T4.StockCode = T1.StockCode) AND (T4.LinkCode = T1.LinkCode)");
        // Creditors are kept once per company, in the creditor-share branch.
        sql += QStringLiteral(" INNER JOIN CRDMaster T5 WITH (NOLOCK) ON (T5.CO = T0.CO) AND (T5.Account = T0.Supplier) WHERE T2.CO = ") +
               sg_Quoted(gCO) + QStringLiteral(" AND T2.Branch = ") + sg_Quoted(gBranch) + QStringLiteral(" AND T2.FromDate >= ") +
               from + QStringLiteral(" AND T2.ToDate <= ") + to;
        if (sStatus != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T2.[Status] = ") + sg_Quoted(sStatus);
        sql += criteriaSQL();
        sql += QStringLiteral(" ORDER BY ") + (sReportSeq == QLatin1String("C")   ? QStringLiteral("T0.Supplier")
                                               : sReportSeq == QLatin1String("D") ? QStringLiteral("T1.Description1")
                                                                                  : QStringLiteral("T1.StockCode"));
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Data. Please wait...."));
        brt::db::ResultSet promotions, sales;
        try {
            promotions = gData.Brantel.OpenDataSet(sql);
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("100015"), QStringLiteral("SQL Error on Table: STKCPRHdr :-\r") + e.message(),
                         QStringLiteral("RST073"), QStringLiteral("ReadPromotions"));
            return false;
        }
        // What each item sold under each promotion in the range, in one read.
        std::map<std::tuple<QString, QString, QString>, std::pair<double, double>> sold;  // value, units
        try {
            sales = gData.Brantel.OpenDataSet(
                QStringLiteral("SELECT T1.StockCode, T1.LinkCode, T1.Text1, SUM(T1.LineTotalExcl) AS SaleExcl, "
                               "SUM(T1.Quantity) AS SaleQty FROM DOCHeader T0 WITH (NOLOCK) INNER JOIN DOCDetails T1 WITH (NOLOCK) "
                               "ON (T1.CO = T0.CO) AND (T1.SourceBranch = T0.SourceBranch) AND (T1.DocNo = T0.DocNo) AND "
                               "(T1.TxTp = T0.TxTp) WHERE T0.CO = ") +
                sg_Quoted(gCO) + QStringLiteral(" AND T0.SourceBranch = ") + sg_Quoted(gBranch) + QStringLiteral(" AND ") +
                salesRange(QStringLiteral("T0")) +
                QStringLiteral(" AND (T1.PromotionCode LIKE 'CONTR%') GROUP BY T1.StockCode, T1.LinkCode, T1.Text1"));
            for (int r = 0; r < sales.rowCount(); ++r)
                sold[{sales.value(r, 0).toString(), sales.value(r, 1).toString(), sales.value(r, 2).toString()}] = {
                    sales.value(r, 3).toDouble(), sales.value(r, 4).toDouble()};
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("100015"), QStringLiteral("SQL Error on Table: DOCDetails :-\r") + e.message(),
                         QStringLiteral("RST073"), QStringLiteral("GetSalesValue"));
            return false;
        }
        if (!flow().BeginWorkTable(kColumns)) return false;
        const QString costType = sfbrt_GetParamValue(QStringLiteral("CO"), 3).trimmed();
        const bool average = costType == QLatin1String("A");
        const bool incl = sReportType != QLatin1String("E");
        StartProgress();
        const int count = promotions.rowCount();
        for (int r = 0; r < count; ++r) {
            StepProgress(r + 1, count);
            const auto text = [&](const char* c) { return promotions.value(r, QLatin1String(c)).toString(); };
            const auto value = [&](const char* c) { return promotions.value(r, QLatin1String(c)).toDouble(); };
            const auto found = sold.find({text("StockCode"), text("LinkCode"), text("PromoNo")});
            const double s = found == sold.end() ? 0.0 : sg_RoundTo(2, found->second.first);
            const double units = found == sold.end() ? 0.0 : found->second.second;
            const bool overCost = text("PriceRule").trimmed() == QLatin1String("A");
            const double basisExcl = overCost ? value("OverCostExcl") : value(average ? "AvgCostExcl" : "LastCostExcl");
            // The sales less what the units sold cost.
            const double gain = sg_RoundTo(2, s - units * basisExcl);
            const double itemCost = average ? value(incl ? "AvgCostIncl" : "AvgCostExcl") : value(incl ? "LastCostIncl" : "LastCostExcl");
            const double gp = s != 0 ? sg_RoundTo(2, gain / s * 100) : 0.0;
            if (!AddWorkValues({text("StockCode"), text("LinkCode"), text("Description1"), itemCost,
                                value(incl ? "OverCostIncl" : "OverCostExcl"), value("PriceIncl"), s, gain, gp, text("PromoNo"),
                                text("Description"), text("FromDate"), text("ToDate"), sReportType.left(1),
                                overCost ? QStringLiteral("A") : costType.left(1), text("Supplier"), text("Name")}))
                return false;
        }
        EndProgress();
        for (const auto& [seq, name] : kTemplates)
            if (sReportSeq == QLatin1String(seq)) plan().templateName = QLatin1String(name);
        const QString order = QStringLiteral(" WITH (NOLOCK) ORDER BY Stockcode,LinkCode, PromoNo");
        if (!EndWorkTable(order)) return false;
        QStringList names;
        for (const WorkColumn& c : kColumns) names << QLatin1String(c.name);
        prc_ReadWorkTable(plan(), names, {"Cost", "OverCost"}, {"Profit", "GP"}, order);
        return true;
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST073)
