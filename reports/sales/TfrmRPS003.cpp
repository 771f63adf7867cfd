// "Transaction Report": the point-of-sale documents of a date range by till,
// document by document, with every line (detail) or one line per document
// whose totals are its lines' (summary); tender split, profit and GP% as
// stored, with the cashier of the document's own cash-up.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/SalesReports.h"
#include "reports/sales/TillReports.h"

#include <QCheckBox>

namespace {

const ReportFormSpec kSpec{.code = "RPS003",
                           .caption = "Transaction Report",
                           .memo = "PRINT A POINT OF SALE TRANSACTION REPORT",
                           .title = "Point of Sale Transaction Report",
                           .waitMessage = "Printing Report....."};

const std::pair<const char*, const char*> kTypes[] = {
    {"A - All Transactions", ""},
    {"B - Cash Sales", " AND T0.[TxTp] = 'POSCSH'"},
    {"C - Account Sales", " AND T0.[TxTp] = 'POSASL'"},
    {"D - Cash Returns", " AND T0.[TxTp] = 'POSCSR'"},
    {"E - Account Returns", " AND T0.[TxTp] = 'POSART'"},
    {"F - Sales Only", " AND T0.[TxTp] IN ('POSCSH','POSCSR','POSASL','POSART')"},
    {"G - Debtor Payments", " AND T0.[TxTp] LIKE 'DEBPM%'"},
    {"H - Cash & Account Returns", " AND T0.TxTp IN ('POSCSR','POSART')"}};

const std::vector<ReportPrintFlow::WorkColumn> kColumns = {
    {"TillNo", "C", 25},      {"CashierName", "C", 50}, {"DocNo", "C", 25},         {"TranDate", "C", 10},
    {"TxTp", "C", 6},         {"Account", "C", 10},     {"Name", "C", 50},          {"Cash", "F", 0},
    {"Cheques", "F", 0},      {"CreditCards", "F", 0},  {"Vouchers", "F", 0},       {"Transfers", "F", 0},
    {"TotalExcl", "F", 0},    {"TotalVAT", "F", 0},     {"TotalIncl", "F", 0},      {"DocProfit", "F", 0},
    {"DocGP", "F", 0},        {"CostExcl", "F", 0},     {"StockCode", "C", 25},     {"LinkCode", "C", 25},
    {"PrintCode", "C", 25},   {"Description1", "C", 150}, {"Quantity", "F", 0},     {"PriceExcl", "F", 0},
    {"PriceIncl", "F", 0},    {"LineDiscount", "F", 0}, {"LineTotalExcl", "F", 0},  {"LineTotalIncl", "F", 0},
    {"LineProfit", "F", 0},   {"LineGP", "F", 0},       {"LineNo", "I", 0},         {"RepType", "C", 1},
    {"PrtValues", "C", 1},    {"PrtProfit", "C", 1},    {"PrtQuantity", "C", 1},    {"Supervisor", "C", 10}};

class TfrmRPS003 : public TfrmReportBase {
public:
    TfrmRPS003() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::LoginAlwaysOrAll);
        cmbTill = addLoadedCombo("cmbTill", "Till Number", "POSTILLMASTER", "All Tills");
        QStringList types;
        for (const auto& t : kTypes) types << QLatin1String(t.first);
        cmbTxTp = addCombo("cmbTxTp", "Transaction Type", types);
        cmbSumDetail = addCombo("cmbSumDetail", "Summary/Detail Report", {"D - Detail", "S - Summary"});
        cmbPrintValues = addCombo("cmbPrintValues", "Print Values as (Excl/Incl)", {"E - Exclusive Values", "I - Inclusive Values"});
        cmbPrintProfit = addCombo("cmbPrintProfit", "Print Pofits", {"N - No", "Y - Yes"});
        cmbPrtQuantity = addCombo("cmbPrtQuantity", "Print Quantity Only", {"N - No", "Y - Yes"});
        chkVAS = addCheckBox("chkVAS", "  Show VAS Sales ONLY");
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        connect(cmbSumDetail, &QComboBox::currentIndexChanged, this, [this] { cmbSumDetailChange(); });
    }
    void cmbSumDetailChange() {
        cmbPrtQuantity->setEnabled(code(cmbSumDetail) == QLatin1String("D"));
        cmbPrtQuantity->selectCode(QStringLiteral("N"));
    }

private:
    BrtComboBox *cmbBranch, *cmbTill, *cmbTxTp, *cmbSumDetail, *cmbPrintValues, *cmbPrintProfit, *cmbPrtQuantity;
    QCheckBox* chkVAS;
    QLineEdit *edFromDate, *edToDate;
    QString sTillNo, sRepType, sPrintValues, sPrtProfit, sPrtQuantity, sTxTpSQL;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        til_ProfitCombo(cmbPrintProfit);
        edFromDate->setFocus();
    }
    void ReadCriteria() override {
        sTillNo = code(cmbTill);
        sRepType = code(cmbSumDetail);
        sPrintValues = code(cmbPrintValues);
        sPrtProfit = til_PrintProfit(code(cmbPrintProfit) == QLatin1String("Y"));
        sPrtQuantity = code(cmbPrtQuantity);
        sTxTpSQL.clear();
        for (const auto& t : kTypes)
            if (cmbTxTp->currentText() == QLatin1String(t.first)) sTxTpSQL = QLatin1String(t.second);
    }
    bool Validate() override {
        return sal_CheckDates(*this, edFromDate, edToDate,
                              {"Enter the FROM DATE", "Enter the TO DATE", "The FROM DATE Cannot be After the TO DATE"});
    }
    void AddCriteriaLines() override {
        line("Branch", cmbBranch);
        line("Date Range", edFromDate->text() + QStringLiteral(" - ") + edToDate->text());
        line("Till", sTillNo);
        line("Txtp", cmbTxTp);
        line("Printed Values", cmbPrintValues);
    }
    QString query() const {
        const bool detail = sRepType == QLatin1String("D");
        // The document's own columns, selected and grouped by.
        const QString head = QStringLiteral("T0.[TxTp], T0.[TillNo], T0.[DocNo], T0.[Account], T0.[Name], T0.[TranDate], T0.[Cash], "
                                            "T0.[Cheques], T0.[Creditcards], T0.[Vouchers], T0.[Transfers], ");
        // The cashier of the document's day: the till's closed cash-up of
        // that day (the first, when the till cashed up twice: one row per
        // line either way), or the till itself while that day is open.
        const QString cashier = QStringLiteral("COALESCE(T2.[Name], T3.[Name], '')");
        QString sql = QStringLiteral("SELECT ") + head;
        if (detail)
            sql += QStringLiteral(
                       "T0.[TotalExcl], T0.[TotalIncl], T0.[TotalVAT], T0.[Profit] AS DocProfit, ") +
                   cashier +
                   QStringLiteral(
                       " AS CashierName, T0.[Supervisor], T1.[StockCode], T1.[LinkCode], T1.[Description1], T1.[Quantity], "
                       "T1.[PriceExcl], T1.[PriceIncl], T1.[LineDiscount], T1.[LineVAT], T1.[LineTotalExcl], T1.[LineTotalIncl], "
                       "T1.[Profit] AS LineProfit, T1.[CostExcl], T1.[LineNo]");
        else
            sql += QStringLiteral(
                       "SUM(T1.[LineTotalExcl]) AS TotalExcl, SUM(T1.[LineTotalIncl]) AS TotalIncl, SUM(T1.[LineVAT]) AS TotalVAT, "
                       "SUM(T1.[Profit]) AS DocProfit, ") +
                   cashier + QStringLiteral(" AS CashierName, T0.[Supervisor]");
        sql += QStringLiteral(
            " FROM DOCHeader T0 WITH (NOLOCK) INNER JOIN DOCDetails T1 WITH (NOLOCK) ON T1.[CO] = T0.[CO] AND T1.[Branch] = "
            "T0.[Branch] AND T1.[TxTp] = T0.[TxTp] AND T1.[DocNo] = T0.[DocNo] AND T1.[TranDate] = T0.[TranDate]");
        if (chkVAS->isChecked()) sql += QStringLiteral(" AND SUBSTRING(T1.[SapDocNo], 10, 1) IN ('B', 'H', 'R')");
        sql += QStringLiteral(
            " LEFT OUTER JOIN POSTillHistory T2 WITH (NOLOCK) ON T2.CO = T0.CO AND T2.Branch = T0.SourceBranch AND T2.TillNo = "
            "T0.TillNo AND T2.CashupDate = T0.TranDate") +
            til_FirstCashupOfDay(QStringLiteral("T2"), QStringLiteral("T0.SourceBranch"), QStringLiteral("T0.TillNo"), QStringLiteral("T0.TranDate")) +
            QStringLiteral(" LEFT OUTER JOIN POSTillMaster T3 WITH (NOLOCK) ON T3.CO = T0.CO AND "
            "T3.Branch = T0.SourceBranch AND T3.TillNo = T0.TillNo AND T3.DTODate = T0.TranDate");
        sql += QStringLiteral(" WHERE T0.[CO] = ") + sg_Quoted(gCO);
        if (sSourceBranch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.[SourceBranch] = ") + sg_Quoted(sSourceBranch);
        sql += QStringLiteral(" AND T0.[TranDate] >= ") + sg_Quoted(edFromDate->text().trimmed()) +
               QStringLiteral(" AND T0.[TranDate] <= ") + sg_Quoted(edToDate->text().trimmed()) +
               QStringLiteral(" AND T1.[StockType] <> 'H'");
        if (sTillNo != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.[TillNo] = ") + sg_Quoted(sTillNo);
        sql += sTxTpSQL;
        sql += QStringLiteral(" GROUP BY ") + head;
        if (detail)
            return sql + QStringLiteral(
                             "T0.[TotalExcl], T0.[TotalIncl], T0.[TotalVAT], T0.[Profit], T2.[Name], T3.[Name], T0.[Supervisor], "
                             "T1.[StockCode], T1.[LinkCode], T1.[Description1], T1.[Quantity], T1.[PriceExcl], T1.[PriceIncl], "
                             "T1.[LineDiscount], T1.[LineVAT], T1.[LineTotalExcl], T1.[LineTotalIncl], T1.[Profit], T1.[CostExcl], "
                             "T1.[LineNo] ORDER BY T0.[TillNo], T0.[TranDate], T0.[DocNo] ");
        return sql + QStringLiteral("T2.[Name], T3.[Name], T0.[Supervisor]");
    }
    bool Extract() override {
        const bool detail = sRepType == QLatin1String("D");
        const QString sql = query();
        til_KeepQuery(ReportCode(), sql);
        brt::db::ResultSet rs;
        if (!til_Open(*this, sql, QStringLiteral("DOCDetails"), QStringLiteral("ExtractData"), rs, QStringLiteral(":-"))) return false;
        if (rs.empty()) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("NO Data Found for Selection Criteria"));
            return false;
        }
        // "Print Profits" chooses what prints (PrtProfit); the right to see
        // profit chooses what the table, the grid and Excel carry.
        const bool profit = sal_MayViewProfit();
        if (!flow().BeginWorkTable(kColumns)) return false;
        StartProgress();
        for (int r = 0; r < rs.rowCount(); ++r) {
            StepProgress(r + 1, rs.rowCount());
            const auto field = [&](const char* c) { return rs.value(r, c); };
            const auto num = [&](const char* c) { return til_NumValue(rs.value(r, c).toDouble()); };
            const double docProfit = profit ? rs.value(r, "DocProfit").toDouble() : 0;
            std::vector<QVariant> v{field("TillNo"), field("CashierName"), field("DocNo"), field("TranDate"), field("TxTp"),
                                    field("Account"), field("Name"), num("Cash"), num("Cheques"), num("Creditcards"), num("Vouchers"),
                                    num("Transfers"), num("TotalExcl"), num("TotalVAT"), num("TotalIncl"), til_NumValue(docProfit),
                                    til_NumValue(til_GP(docProfit, rs.value(r, "TotalExcl").toDouble()))};
            if (detail) {
                const QString link = rs.value(r, "LinkCode").toString().trimmed();
                const double lineProfit = profit ? rs.value(r, "LineProfit").toDouble() : 0;
                v.insert(v.end(), {til_NumValue(til_Cost(rs.value(r, "CostExcl").toDouble())), field("StockCode"), field("LinkCode"),
                                   link.isEmpty() ? rs.value(r, "StockCode").toString() : link, field("Description1"), num("Quantity"),
                                   num("PriceExcl"), num("PriceIncl"), num("LineDiscount"), num("LineTotalExcl"), num("LineTotalIncl"),
                                   til_NumValue(lineProfit), til_NumValue(til_GP(lineProfit, rs.value(r, "LineTotalExcl").toDouble())),
                                   field("LineNo")});
            } else {
                // A document alone: no item, the line's numbers 0.
                v.insert(v.end(), {0.0, QString(), QString(), QString(), QString()});
                v.resize(v.size() + 9, QVariant(0));
            }
            v.insert(v.end(), {sRepType, sPrintValues, sPrtProfit, sPrtQuantity, field("Supervisor")});
            if (!AddWorkValues(v)) return false;
        }
        EndProgress();
        if (!EndWorkTable(QStringLiteral(" WITH (NOLOCK) ORDER BY [TillNo], [TranDate], [DocNo], [LineNo]"))) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("SQL Error Inserting Data"));
            return false;
        }
        plan().templateName = !detail ? QStringLiteral("RPS003A")
                              : sPrtQuantity != QLatin1String("N") ? QStringLiteral("RPS003B")
                                                                   : QStringLiteral("RPS003");
        return true;
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS003)
