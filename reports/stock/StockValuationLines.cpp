#include "reports/stock/StockValuation.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/db/DbError.h"
#include "core/ui/BrtComboBox.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/lookups/SysSTK.h"
#include "reporting/run/SysTempTables.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <stdexcept>


namespace {

// The general float-to-text conversion of the work-table statements.
QString general(double v) {
    const QString s = QString::number(v, 'g', 15);
    return s.contains(QLatin1Char('e')) ? sg_SqlNumber(v) : s;
}

double asWritten(double v) { return general(v).toDouble(); }

}  // namespace

// ---- value lines ----

ValuationAmounts stv_Amounts(double q, double u, double lastCost, double avgCost, double price) {
    ValuationAmounts a;
    if (q > 0) {
        a.v[PlusLastCost] = q * lastCost;
        a.v[PlusAvgCost] = q * avgCost;
        a.v[PlusSell] = q * price;
        a.v[PlusSelectItem] = 1;
        a.v[PlusUnits] = u * q;
        a.v[SummUPlus] = u * q;
        a.v[SummIPlus] = 1;
    } else if (q < 0) {
        a.v[LessLastCost] = -(q * lastCost);
        a.v[LessAvgCost] = -(q * avgCost);
        a.v[LessSell] = -(q * price);
        a.v[LessUnits] = -(u * q);
        a.v[SummULess] = -(u * q);
        a.v[SummILess] = -1;
        a.v[LessSelectItem] = -1;
    } else {
        a.v[SummIZero] = 1;
    }
    a.v[SummItems] = 1;
    a.v[SummUnits] = u * q;
    return a;
}

void ValuationTotals::add(const QString& key, const QString& name, const ValuationAmounts& amounts, bool noCost) {
    auto it = rows_.find(key);
    if (it == rows_.end()) {
        keys_ << key;
        it = rows_.insert(key, Row{name, {}, 0});
    }
    for (int i = 0; i < kValuationAmounts; ++i) it->sums.v[i] += asWritten(amounts.v[i]);
    if (noCost) ++it->noCost;
}

std::vector<std::vector<QVariant>> ValuationTotals::rows() const {
    std::vector<std::vector<QVariant>> out;
    out.reserve(size_t(keys_.size()));
    for (const QString& key : keys_) {
        const Row& row = rows_[key];
        std::vector<QVariant> values{key, row.name};
        for (double v : row.sums.v) values.push_back(stv_AmountValue(v));
        values.push_back(stv_AmountValue(row.noCost));
        out.push_back(std::move(values));
    }
    return out;
}

void ValuationNoCostList::add(const QString& branch, const QString& stockCode, const QString& linkCode,
                              const QString& description, double onhand) {
    rows_.push_back({branch, stockCode, linkCode, description, onhand});
}

brt::db::ResultSet ValuationNoCostList::rows() const {
    using brt::db::ColumnType;
    brt::db::ResultSet rs({{QStringLiteral("Branch"), ColumnType::Text},
                           {QStringLiteral("StockCode"), ColumnType::Text},
                           {QStringLiteral("LinkCode"), ColumnType::Text},
                           {QStringLiteral("Description1"), ColumnType::Text},
                           {QStringLiteral("Onhand"), ColumnType::Float}});
    for (const auto& r : rows_) rs.addRow(r);
    return rs;
}

QString stv_Amount(double v) { return sg_Quoted(general(v)); }

double stv_AmountValue(double v) { return asWritten(v); }

std::vector<ReportPrintFlow::WorkColumn> stv_AmountWorkTable(const char* keyColumn, int keyLength, const char* nameColumn,
                                                             int nameLength) {
    std::vector<ReportPrintFlow::WorkColumn> columns{{keyColumn, "C", keyLength}, {nameColumn, "C", nameLength}};
    for (const char* c : kValuationAmountColumns) columns.push_back({c, "F", 0});
    columns.push_back({"NoCostItems", "F", 0});
    return columns;
}

QString stv_WorkTableSelect(const QString& table, const QStringList& columns, const QStringList& costColumns,
                            const QString& tail) {
    // Costs print only for users whose rights let them see costs.
    const bool viewCost = gAllowViewCost.trimmed() == QLatin1String("Y");
    QStringList list;
    for (const QString& c : columns)
        list << (!viewCost && costColumns.contains(c) ? QStringLiteral("NULL AS ") + c : c);
    return QStringLiteral("SELECT ") + list.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table + tail;
}

// ---- the run of the valuations by department and by supplier ----

bool ValuationExtraction::run(TfrmReportBase& form) {
    form.ShowStatus(QStringLiteral("Info"), QStringLiteral("Counting Extracted Data....."));
    const QString sql = stv_ValuationSQL(query, at);
    try {
        rows = gData.Brantel.OpenDataSet(sql);
    } catch (const brt::db::DbError& e) {
        form.ClearStatus();
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error reading STKMaster : ") + kCR + e.message(), unit, routine);
        return false;
    }
    if (!prices.load(query.branch, priceCode) || !packs.load(query.branch, packsLargestFirst, unit)) {
        form.ClearStatus();
        return false;
    }
    const int count = rows.rowCount();
    form.ShowStatus(QStringLiteral("Info"), QStringLiteral("Processing : %1 Records....").arg(count));
    for (int r = 0; r < count; ++r) {
        if (progress) progress(r + 1, count);
        const ItemAtDate item = stv_ItemAtDate(rows, r, at);
        if (!stv_SelectItemPasses(selectItem, item.onhand)) continue;
        if (!item.costFound)
            noCost.add(rows.value(r, QStringLiteral("Branch")).toString(), rows.value(r, QStringLiteral("StockCode")).toString(),
                       rows.value(r, QStringLiteral("LinkCode")).toString(),
                       rows.value(r, QStringLiteral("Description1")).toString(), item.onhand);
        value(rows, r, item);
    }
    form.ClearStatus();
    if (count == 0) form.ShowStatus(QStringLiteral("Error"), QStringLiteral("No Stock Master Records on File"));
    return true;
}

bool ValuationExtraction::write(ReportPrintFlow& flow, const char* keyColumn, int keyLength, const char* nameColumn,
                                int nameLength) {
    if (!flow.BeginWorkTable(stv_AmountWorkTable(keyColumn, keyLength, nameColumn, nameLength))) return false;
    const QString table = flow.WorkTable();
    for (const std::vector<QVariant>& row : totals.rows())
        if (!flow.AddWorkValues(row)) return false;
    if (!flow.EndWorkTable()) return false;
    QStringList columns{QLatin1String(keyColumn), QLatin1String(nameColumn)};
    for (const char* c : kValuationAmountColumns) columns << QLatin1String(c);
    columns << QStringLiteral("NoCostItems");
    flow.UseSelect(stv_WorkTableSelect(table, columns,
                                       {QStringLiteral("PlusLastCost"), QStringLiteral("PlusAvgCost"),
                                        QStringLiteral("LessLastCost"), QStringLiteral("LessAvgCost")}));
    flow.UseRows(noCost.rows(), 2);
    if (noCost.size() > 0)
        flow.Line(QStringLiteral("Valued at Zero Cost"),
                  QStringLiteral("%1 items without daily costs for period %2").arg(noCost.size()).arg(at.ap));
    return true;
}
