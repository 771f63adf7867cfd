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

// ---- the valuation by department and its twin by supplier ----

TfrmValuationByKey::TfrmValuationByKey(const ValuationByKeySpec& spec) : TfrmReportBase(spec.form), spec_(spec) {
    cmbBranch_ = addBranchCombo(QStringLiteral("Stock Branch"), BranchPreset::StockOwnOrAll);
    cmbWH_ = addWarehouseCombo(QStringLiteral("Warehouse"));
    cmbSelectItems_ = addCombo(QStringLiteral("cmbSelectItems"), QStringLiteral("Select Items"), stv_SelectItems());
    edits_.date = addDateEdit(QStringLiteral("edDate"), QStringLiteral("Valuation as at"));
    edits_.period = addTextEdit(QStringLiteral("edPeriod"), QStringLiteral("Period"), true);
    edits_.day = addTextEdit(QStringLiteral("edDay"), QStringLiteral("Day"), true);
    stv_WatchDate(*this, edits_, QLatin1String(spec_.blankDateError));
}

void TfrmValuationByKey::OnShow() {
    sPRCode_ = gPriceCode;
    stv_ShowToday(edits_);
    edits_.date->setFocus();
}

void TfrmValuationByKey::ReadCriteria() { sSelectItem_ = code(cmbSelectItems_); }

bool TfrmValuationByKey::Validate() {
    return stv_CheckDate(*this, edits_, sWH, QLatin1String(spec_.blankDateError), at_);
}

void TfrmValuationByKey::AddCriteriaLines() {
    line(QStringLiteral("Branch"), cmbBranch_);
    line(QStringLiteral("Warehouse"), cmbWH_);
    line(QStringLiteral("Valuation Date"), edits_.date->text());
    line(QStringLiteral("Selling Price"), sPRCode_);
    if (spec_.itemsSelectedLine) line(QStringLiteral("Items Selected"), cmbSelectItems_);
}

bool TfrmValuationByKey::Extract() {
    ValuationExtraction x;
    x.unit = ReportCode();
    x.routine = QLatin1String(spec_.routine);
    // The warehouse limits the on-hand only.
    x.query = spec_.query(sSourceBranch, sWH == QLatin1String("*ALL*") ? QString() : sWH);
    x.at = at_;
    x.selectItem = sSelectItem_;
    x.priceCode = sPRCode_;
    x.packsLargestFirst = spec_.packsLargestFirst;
    x.progress = [this](int row, int count) {
        if (row == 1) StartProgress();
        StepProgress(row, count);
    };
    x.value = [&x, this](const brt::db::ResultSet& rows, int r, const ItemAtDate& item) { spec_.value(x, rows, r, item); };
    const bool ok = x.run(*this);
    EndProgress();
    if (!ok || !x.write(flow(), spec_.keyColumn, spec_.keyLength, spec_.nameColumn, spec_.nameLength)) return false;
    if (spec_.keyIndex)
        stt_CreateIndex(sTempFileName, sTempFileName.mid(2) + QStringLiteral("idx01"),
                        QStringLiteral("[") + QLatin1String(spec_.keyColumn) + QStringLiteral("]"));
    return true;
}

// ---- the valuation by bin location ----

const char* const kBinLineColumns[8] = {"StockCode",  "LinkCode", "Description1", "Onhand",
                                        "AvgCostExcl", "TotalValue", "BinLoc",      "BinOnhand"};

QString stv_BinValuationSQL(const QString& branch, const QString& wh, const QString& criteria) {
    // A warehouse belongs to one branch: each master row meets the bins of
    // its own branch's warehouses only.
    QString sql = QStringLiteral(
                      "SELECT T0.[Branch], T0.[StockCode], T0.[LinkCode], T0.[Description1],  T0.[AvgCostExcl], "
                      "T1.[BinLoc], T1.[Onhand] AS BinOnhand  FROM STKMaster T0 WITH (NOLOCK)  LEFT OUTER JOIN (SELECT "
                      "N.[CO], W.[Branch], N.[StockCode], N.[WH], N.[BinLoc], N.[Onhand] FROM STKBalBins N WITH (NOLOCK) "
                      "INNER JOIN SysWH W WITH (NOLOCK) ON W.[CO] = N.[CO] AND W.[WH] = N.[WH]) T1    ON T1.[CO] = T0.[CO] "
                      "   AND T1.[Branch] = T0.[Branch]   AND T1.[StockCode] = T0.[StockCode]  WHERE T0.[CO] = ") +
                  sg_Quoted(gCO);
    if (branch != QLatin1String("*ALL*")) sql += QStringLiteral("  AND T0.[Branch] = ") + sg_Quoted(branch);
    if (!wh.trimmed().isEmpty()) sql += QStringLiteral("  AND T1.[WH] = ") + sg_Quoted(wh);
    return sql + QStringLiteral("   AND T0.[StockType] NOT IN ('C','X','M')") + criteria +
           QStringLiteral(" ORDER BY T0.[Branch], T0.[StockCode], T1.[BinLoc] ");
}

std::vector<BinLine> stv_BinLines(const brt::db::ResultSet& rows, const QString& selectItem,
                                  const std::function<void(int, int)>& progress) {
    std::vector<BinLine> out;
    QHash<QString, size_t> at;
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (progress) progress(r + 1, rows.rowCount());
        const double qty = rows.value(r, QStringLiteral("BinOnhand")).toDouble();
        if (!stv_SelectItemPasses(selectItem, qty)) continue;
        BinLine l{rows.value(r, QStringLiteral("StockCode")).toString(), rows.value(r, QStringLiteral("LinkCode")).toString(),
                  rows.value(r, QStringLiteral("Description1")).toString(), rows.value(r, QStringLiteral("BinLoc")).toString(),
                  asWritten(qty), rows.value(r, QStringLiteral("AvgCostExcl")).toDouble(), 0};
        l.total = asWritten(qty * l.avgCost);
        const QString key = l.stockCode + QChar(0x1f) + l.linkCode + QChar(0x1f) + l.bin;
        if (const auto it = at.constFind(key); it != at.constEnd()) {
            out[*it].onhand += asWritten(qty);
            out[*it].total += l.total;
            continue;
        }
        at.insert(key, out.size());
        out.push_back(l);
    }
    return out;
}

QString stv_BinLineInsert(const QString& table, const BinLine& l) {
    return QStringLiteral(" INSERT INTO ") + table +
           QStringLiteral("(StockCode, LinkCode, Description1, Onhand, AvgCostExcl, TotalValue, BinLoc, BinOnhand  ) VALUES ( ") +
           QStringList{sg_Quoted(l.stockCode.left(25)), sg_Quoted(l.linkCode.left(25)), sg_Quoted(l.description.left(150)),
                       stv_Amount(l.onhand), stv_Amount(l.avgCost), stv_Amount(l.total), sg_Quoted(l.bin.left(20)),
                       stv_Amount(l.onhand)}
               .join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

std::vector<QVariant> stv_BinLineRow(const BinLine& l) {
    return {l.stockCode, l.linkCode, l.description, stv_AmountValue(l.onhand), stv_AmountValue(l.avgCost),
            stv_AmountValue(l.total), l.bin, stv_AmountValue(l.onhand)};
}

// ---- the pipe-separated export ----

QByteArray stv_ToWindows1252(const QString& text) {
    // Code page 1252 where it differs from Latin-1: 0x80..0x9F.
    static const char32_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QByteArray out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += char(c);
            continue;
        }
        char byte = '?';
        for (int i = 0; i < 32; ++i)
            if (high[i] && high[i] == c) byte = char(0x80 + i);
        out += byte;
    }
    return out;
}

bool stv_ExportPath(const QString& typed, QString& path, QString& reason) {
    path.clear();
    QString t = typed.trimmed();
    t.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (t.isEmpty()) {
        reason = QStringLiteral("No export file was named");
        return false;
    }
    const QString root = QFileInfo(gRootDir).canonicalFilePath();
    if (root.isEmpty()) {
        reason = QStringLiteral("The program folder cannot be found");
        return false;
    }
    const QString full = QDir::cleanPath(QDir::isAbsolutePath(t) ? t : root + QLatin1Char('/') + t);
    const QFileInfo file(full);
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    if (folder.isEmpty()) {
        reason = QStringLiteral("The folder of %1 does not exist").arg(typed.trimmed());
        return false;
    }
    if (folder != root && !folder.startsWith(root + QLatin1Char('/'))) {
        reason = QStringLiteral("%1 is not in the program's folders").arg(typed.trimmed());
        return false;
    }
    if (file.fileName().isEmpty() || file.isDir() || file.isSymLink()) {
        reason = QStringLiteral("%1 is not a file name").arg(typed.trimmed());
        return false;
    }
    path = folder + QLatin1Char('/') + file.fileName();
    return true;
}
