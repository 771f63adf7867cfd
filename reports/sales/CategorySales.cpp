/*
 * Reports sales by two neighbouring stock category levels, and in the detail kind by item and
 * supplier as well. The kind's upper level, 0 or 1, decides the captions, joins and columns; the
 * lower level is the next one. AddCriteriaLines stores the profit flag and chosen category,
 * selectSql turns the choices into one grouped query, and Extract copies its rows into a work
 * table. AddCriteriaLines therefore has to run before Extract.
 */
#include "reports/sales/CategorySales.h"

#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/lookups/SysSTK.h"
#include "reports/sales/SalesReports.h"
#include "reports/sales/TillReports.h"

#include <QCheckBox>

namespace {

// The ten measures of every work table, after the category (and item) columns.
const char* const kMeasures[] = {"LineTotalExcl", "LineTotalIncl", "TotalCostExcl", "TotalCostIncl", "Profit",
                                 "GP",            "RebAvgAmnt",    "NetProfit",     "NetGP"};

// These names serve as aliases in selectSql and as work table columns in Extract, which reads the
// result by them. Level 1 gives Category1 and Cat1Name.
QString cat(int level) { return QStringLiteral("Category%1").arg(level); }
QString catName(int level) { return QStringLiteral("Cat%1Name").arg(level); }

}  // namespace

// The name comes from the stock parameters, with a fixed word where the parameter is blank: level
// 1 reads parameter 124 and falls back to "Super Group". A level outside 0 to 2 gives an empty
// string, which also guards the array access.
QString sal_CategoryLevelName(int level) {
    static const int params[] = {148, 124, 125};
    static const char* const usual[] = {"Head Group", "Super Group", "Category"};
    if (level < 0 || level > 2) return {};
    const QString name = sfbrt_GetParamValue(QStringLiteral("STK"), params[level]).trimmed();
    return name.isEmpty() ? QString::fromLatin1(usual[level]) : name;
}

CategorySalesForm::CategorySalesForm(const ReportFormSpec& spec, const CategorySalesKind& kind)
    : TfrmReportBase(spec), kind_(kind) {
    cmbBranch = addBranchCombo("Source Branch", BranchPreset::LoginHeadOfficeY);
    edFromDate = addDateEdit("edFromDate", "From Date");
    edToDate = addDateEdit("edToDate", "To Date");
    // Only the detail kind has a category combo; the other methods test cmbCat before using it.
    if (kind_.detail) cmbCat = addCombo("cmbCat", "Category", {});
    chkPrintProfit = addCheckBox("chkPrintProfit", "Print PROFIT Values");
}

// Captions and category list are set here and not in the constructor, since they depend on
// parameter values.
void CategorySalesForm::OnShow() {
    const int u = kind_.upper;
    setMemoText(QLatin1String(kind_.memoStart) + sal_CategoryLevelName(u) + QStringLiteral(" and ") + sal_CategoryLevelName(u + 1));
    if (cmbCat) {
        // Emptied before loading, so showing the form again does not list the categories twice.
        cmbCat->clearItems();
        sk_LoadComboBox(QStringLiteral("STKCATEGORY%1").arg(u), *cmbCat, QStringLiteral("All ") + sal_CategoryLevelName(u));
        cmbCat->setCurrentIndex(cmbCat->count() > 0 ? 0 : -1);
        setCaption(cmbCat, sal_CategoryLevelName(u));
    }
    til_ProfitBox(chkPrintProfit);
    sr_Today({edFromDate, edToDate});
}

// Besides printing the criteria, this stores sPrintProfit and sCat, on which the extraction
// depends.
void CategorySalesForm::AddCriteriaLines() {
    sPrintProfit = til_PrintProfit(chkPrintProfit->isChecked());
    line("Branch", cmbBranch);
    line("Selected Date", edFromDate->text().trimmed() + QStringLiteral(" - ") + edToDate->text().trimmed());
    if (cmbCat) {
        sCat = code(cmbCat);
        line(sal_CategoryLevelName(kind_.upper), cmbCat);
    }
}

QString CategorySalesForm::selectSql() const {
    const int u = kind_.upper, l = u + 1;
    // T1.Food is level 0; levels 1 and 2 are the master's Category1 and Category2.
    const auto master = [](int level) { return level == 0 ? QStringLiteral("T1.Food") : QStringLiteral("T1.Category%1").arg(level); };
    QString cols = master(u) + QStringLiteral(" AS ") + cat(u) + QStringLiteral(", T2.[Description] AS ") + catName(u) + QStringLiteral(", ") +
                   master(l) + QStringLiteral(" AS ") + cat(l) + QStringLiteral(", T3.[Description] AS ") + catName(l);
    // Each plain column in cols needs its expression here as well, without the alias, or SQL
    // Server rejects the grouped query. The detail additions below extend both strings in step for
    // the same reason.
    QString group = master(u) + QStringLiteral(", T2.[Description], ") + master(l) + QStringLiteral(", T3.[Description]");
    if (kind_.detail) {
        cols += QStringLiteral(", T1.Supplier, T0.StockCode, T0.LinkCode, T0.Description1, T4.[Name] AS SuppName");
        group += QStringLiteral(", T1.Supplier, T0.StockCode, T0.LinkCode, T0.Description1, T4.[Name]");
    }
    QString sql = QStringLiteral("SELECT ") + cols;
    for (const char* m : {"LineTotalExcl", "LineTotalIncl", "TotalCostExcl", "TotalCostIncl", "Profit"})
        sql += QStringLiteral(", ") + sal_SignedSum(QStringLiteral("T0.") + QLatin1String(m)) + QStringLiteral(" AS ") + QLatin1String(m);
    // The rebate is multiplied by the quantity on each line before summing; 2 per unit on 5 units
    // adds 10.
    sql += QStringLiteral(", ") + sal_SignedSum(QStringLiteral("T0.RebAvgAmnt * T0.Quantity")) + QStringLiteral(" AS RebAvgAmnt");
    // The outer joins keep sales lines whose item or category is missing from the master tables,
    // so their amounts still count under an empty category.
    sql += QStringLiteral(
        " FROM DOCDetails T0 LEFT OUTER JOIN STKMaster T1 ON T1.CO = T0.CO AND T1.Branch = T0.SourceBranch AND "
        "T1.StockCode = T0.StockCode AND T1.LinkCode = T0.LinkCode");
    // The level 1 table is joined on FoodLink as well as its own code. Without it, a code present
    // under two head groups would match twice and double the sums.
    if (u == 0)
        sql += QStringLiteral(
            " LEFT OUTER JOIN STKCategory0 T2 ON T2.CO = T0.CO AND T2.Category0 = T1.Food"
            " LEFT OUTER JOIN STKCATEGORY1 T3 ON T3.CO = T0.CO AND T3.FoodLink = T1.Food AND T3.CATEGORY1 = T1.Category1");
    else
        sql += QStringLiteral(
            " LEFT OUTER JOIN STKCategory1 T2 ON T2.CO = T0.CO AND T2.FoodLink = T1.Food AND T2.Category1 = T1.Category1"
            " LEFT OUTER JOIN STKCATEGORY2 T3 ON T3.CO = T0.CO AND T3.Category1 = T1.Category1 AND T3.CATEGORY2 = T1.Category2");
    // A supplier held under several branches names its lines once.
    if (kind_.detail)
        sql += QStringLiteral(
            " LEFT OUTER JOIN (SELECT CO, Account, MIN([Name]) AS [Name] FROM CRDMaster GROUP BY CO, Account) T4 ON "
            "T4.CO = T0.CO AND T4.Account = T1.Supplier");
    sql += QStringLiteral(" WHERE T0.CO = ") + sg_Quoted(gCO);
    if (sSourceBranch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.SourceBranch = ") + sg_Quoted(sSourceBranch);
    sql += QStringLiteral(" AND T0.TxTp IN (") + QLatin1String(kSalesTxTypes) + QStringLiteral(") AND T0.TranDate >= ") +
           sg_Quoted(edFromDate->text().trimmed()) + QStringLiteral(" AND T0.TranDate <= ") + sg_Quoted(edToDate->text().trimmed());
    // The filter is on T2, the upper level, which is also the level the combo was loaded with.
    // Choosing one category drops the lines that have none.
    if (kind_.detail && sCat != QLatin1String("*ALL*"))
        sql += (u == 0 ? QStringLiteral(" AND T2.Category0 = ") : QStringLiteral(" AND T2.CATEGORY1 = ")) + sg_Quoted(sCat);
    // The sequence matters beyond this query, because Extract inserts the rows in this order and
    // later sorts by RecID.
    sql += QStringLiteral(" GROUP BY ") + group + QStringLiteral(" ORDER BY ") + master(u) + QStringLiteral(", ") + master(l);
    if (kind_.detail) sql += QStringLiteral(", T0.StockCode");
    return sql;
}

bool CategorySalesForm::Extract() {
    const int u = kind_.upper, l = u + 1;
    if (kind_.extractingMessage) ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Data....."));
    brt::db::ResultSet rs;
    // A failed query ends the run: no report over an empty table.
    if (!til_Open(*this, selectSql(), QStringLiteral("DOCDETAILS"), QStringLiteral("ExtractData"), rs)) return false;

    std::vector<WorkColumn> columns;
    QStringList names;
    // Collects names and column definitions side by side. The name pointer stays null for now, as
    // the text it will point to does not exist yet.
    const auto add = [&](const QString& name, const char* type, int length) {
        names << name;
        columns.push_back({nullptr, type, length});
    };
    if (kind_.detail) {
        add(QStringLiteral("StockCode"), "C", 25);
        add(QStringLiteral("LinkCode"), "C", 25);
        add(QStringLiteral("PrintCode"), "C", 25);
        add(QStringLiteral("Description1"), "C", 150);
    }
    add(cat(u), "C", 10);
    add(catName(u), "C", 50);
    add(cat(l), "C", 10);
    add(catName(l), "C", 50);
    if (kind_.detail) {
        add(QStringLiteral("Supplier"), "C", 10);
        add(QStringLiteral("SuppName"), "C", 50);
    }
    for (const char* m : kMeasures) add(QLatin1String(m), "F", 0);
    add(QStringLiteral("PrntProfit"), "C", 1);
    // Owns the bytes of the run-time column names. The columns merely point into it, so it must
    // outlive the BeginWorkTable call.
    const std::vector<QByteArray> keep = [&] {
        std::vector<QByteArray> out;
        for (const QString& n : names) out.push_back(n.toLatin1());
        return out;
    }();
    for (size_t i = 0; i < columns.size(); ++i) columns[i].name = keep[i].constData();
    if (!flow().BeginWorkTable(columns)) return false;

    // Without the right to see profit, no cost or profit figure is written.
    const bool profit = sPrintProfit == QLatin1String("Y");
    // Hidden figures are written as zero and not left out, so the row keeps its full set of
    // columns. The two sales totals bypass this and are shown to everybody.
    const auto money = [&](double v) { return til_NumValue(profit ? v : 0); };
    StartProgress();
    for (int r = 0; r < rs.rowCount(); ++r) {
        StepProgress(r + 1, rs.rowCount());
        const auto text = [&](const QString& c) { return rs.value(r, c).toString(); };
        const auto num = [&](const char* c) { return rs.value(r, c).toDouble(); };
        // Net profit is profit plus rebate: with sales of 1000, profit 200 and rebate 50, net is
        // 250, and til_GP is given 200 and 1000 for GP, then 250 and 1000 for NetGP.
        const double excl = num("LineTotalExcl"), pr = num("Profit"), reb = num("RebAvgAmnt"), net = pr + reb;
        std::vector<QVariant> v;
        if (kind_.detail) {
            const QString link = text(QStringLiteral("LinkCode"));
            // The third value is PrintCode, the link code or, where that is blank, the stock code.
            v = {text(QStringLiteral("StockCode")), link, link.trimmed().isEmpty() ? text(QStringLiteral("StockCode")) : link,
                 text(QStringLiteral("Description1"))};
        }
        for (const QString& c : {cat(u), catName(u), cat(l), catName(l)}) v.push_back(text(c));
        if (kind_.detail) v.insert(v.end(), {text(QStringLiteral("Supplier")), text(QStringLiteral("SuppName"))});
        // The values must arrive in the order of the add calls above, 20 in the detail kind and 14
        // otherwise. The rebate sits between GP and net profit, as in kMeasures.
        v.insert(v.end(), {til_NumValue(excl), til_NumValue(num("LineTotalIncl")), money(num("TotalCostExcl")), money(num("TotalCostIncl")),
                           money(pr), money(til_GP(pr, excl)), money(reb), money(net), money(til_GP(net, excl)), sPrintProfit});
        if (!AddWorkValues(v)) {
            // The progress display is closed on this way out too, since the call after the loop is
            // not reached.
            EndProgress();
            return false;
        }
    }
    EndProgress();
    ClearStatus();
    // The summary relies on insertion order alone. The detail sorts by both category columns
    // first, with RecID keeping the stock code order inside each pair.
    const QString order = !kind_.detail ? QStringLiteral(" ORDER BY RecID")
                                        : QStringLiteral(" ORDER BY ") + cat(u) + QStringLiteral(", ") + cat(l) + QStringLiteral(", RecID");
    return EndWorkTable(order);
}
