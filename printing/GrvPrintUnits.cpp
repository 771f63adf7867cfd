#include "printing/GrvPrintUnits.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/db/DbError.h"
#include "reporting/lookups/SysCrd.h"
#include "reporting/run/ReportRunner.h"

namespace {
QString q(const QString& v) { return sg_Quoted(v); }
}  // namespace

GrvJob grv_Job(const PrintJob& job) {
    GrvJob g;
    g.account = job.account;
    g.txTp = job.txTp;
    g.branch = job.branch.trimmed().isEmpty() ? gStockBranch : job.branch;
    g.grvNo = job.docNo.trimmed().toInt();
    g.outputType = job.outputType;
    return g;
}

QString grv_Keys(const GrvJob& g, GrvKeys keys) {
    const QString p = QLatin1String(keys.prefix);
    QString w = QStringLiteral(" WHERE ") + p + QStringLiteral("CO = ") + q(gCO) + QStringLiteral(" AND ") + p + QStringLiteral("Branch = ") +
                q(g.branch);
    if (keys.account) w += QStringLiteral(" AND ") + p + QStringLiteral("ACCOUNT = ") + q(g.account);
    return w + QStringLiteral(" AND ") + p + QStringLiteral("TxTp = ") + q(g.txTp) + QStringLiteral(" AND ") + p + QStringLiteral("GRVNO = ") +
           q(QString::number(g.grvNo));
}

std::optional<brt::db::ResultSet> grv_Read(const QString& sql, const GrvReadError& error) {
    try {
        return gData.Brantel.OpenDataSet(sql);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QLatin1String(error.errorNo), QStringLiteral("SQL Error on Table: ") + QLatin1String(error.table) + QStringLiteral(" :-") + kCR + e.message(),
                     QLatin1String(error.unit), QLatin1String(error.routine));
        return std::nullopt;
    }
}

QString grv_Text(const brt::db::ResultSet& rs, int row, const char* column) { return rs.value(row, QLatin1String(column)).toString(); }
double grv_Number(const brt::db::ResultSet& rs, int row, const char* column) { return rs.value(row, QLatin1String(column)).toDouble(); }

QString grv_PrintCode(const QString& stockCode, const QString& linkCode) {
    return linkCode.trimmed().isEmpty() ? stockCode : linkCode;
}

std::optional<GrvParties> grv_Parties(const QString& account, const QString& wh, const char* unit) {
    GrvParties p;
    try {
        crd_GetCreditorName(account, p.name);
        sld_GetWHName(wh, gStockBranch, gCO, p.whName);
        crd_GetAccountBuyer(account, p.buyerCode);
        p.buyerName = gRetText[1];
    } catch (const CrdLookupError& e) {
        sg_ShowError(QStringLiteral("900001"), e.message(), QLatin1String(unit), QStringLiteral("crd_GetCreditorName"));
        return std::nullopt;
    }
    return p;
}

PrintOutcome grv_RunReport(const GrvJob& g, const QString& repName, std::initializer_list<const WindowWorkTable*> tables) {
    PrintOutcome out;
    if (!gData.brt_ExecSQL(1)) return out;
    ReportRequest r = sr_SessionRequest(QStringLiteral("STK"), repName);
    r.account = g.account;
    r.docNo = QString::number(g.grvNo);
    if (!g.outputType.trimmed().isEmpty()) r.outputType = g.outputType;
    int i = 0;
    for (const WindowWorkTable* t : tables) r.data[i++] = ReportDataSource::workTable(t->Name(), QStringLiteral(" ORDER BY RecID"));
    const ReportResult done = sr_PrintRequest(r);
    out.ok = done.ok();
    out.printedCopies = out.ok ? 1 : 0;
    if (!done.pdfPath.isEmpty()) out.pdfFiles << done.pdfPath;
    return out;
}
