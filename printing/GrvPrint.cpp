#include "printing/GrvPrint.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/db/DbError.h"
#include "reporting/lookups/SysCrd.h"
#include "reporting/run/ReportRunner.h"

GrvPrintInputs grv_Inputs(const PrintJob& job) {
    GrvPrintInputs in;
    in.account = job.account;
    in.txTp = job.txTp;
    in.branch = job.sourceBranch.trimmed().isEmpty() ? gStockBranch : job.sourceBranch;
    in.grvNo = job.docNo.trimmed().toInt();
    in.sizeItems = job.sizeItems;
    in.serials = job.serials;
    in.currency = job.currency;
    in.ccyRate = job.ccyRate;
    return in;
}

PrintJob grv_Job(const GrvPrintInputs& in) {
    PrintJob job;
    job.account = in.account;
    job.txTp = in.txTp;
    job.sourceBranch = in.branch;
    job.docNo = QString::number(in.grvNo);
    job.sizeItems = in.sizeItems;
    job.serials = in.serials;
    job.currency = in.currency;
    job.ccyRate = in.ccyRate;
    return job;
}

QString grv_Where(const GrvPrintInputs& in, bool withAccount, const QString& p) {
    QString w = QStringLiteral(" WHERE ") + p + QStringLiteral("CO = ") + sg_Quoted(gCO) + QStringLiteral(" AND ") + p + QStringLiteral("Branch = ") +
                sg_Quoted(in.branch);
    if (withAccount) w += QStringLiteral(" AND ") + p + QStringLiteral("ACCOUNT = ") + sg_Quoted(in.account);
    return w + QStringLiteral(" AND ") + p + QStringLiteral("TxTp = ") + sg_Quoted(in.txTp) + QStringLiteral(" AND ") + p +
           QStringLiteral("GRVNO = ") + sg_Quoted(QString::number(in.grvNo));
}

QString grv_HeadSQL(const GrvPrintInputs& in) { return QStringLiteral("SELECT * FROM STKGRVHEAD WITH (NOLOCK) ") + grv_Where(in, true); }

QString grv_LinesSQL(const GrvPrintInputs& in) { return QStringLiteral("SELECT * FROM STKGRVDETL WITH (NOLOCK) ") + grv_Where(in, false); }

bool grv_Read(const QString& sql, const QString& errorNo, const QString& table, const QString& unit, const QString& routine,
              brt::db::ResultSet& rows) {
    try {
        rows = gData.Brantel.OpenDataSet(sql);
        return true;
    } catch (const brt::db::DbError& e) {
        sg_ShowError(errorNo, QStringLiteral("SQL Error on Table: ") + table + QStringLiteral(" :-") + kCR + e.message(), unit, routine);
        return false;
    }
}

bool grv_Guard(const QString& unit, const QString& routine, const std::function<void()>& step) {
    QString message;
    try {
        step();
        return true;
    } catch (const CrdLookupError& e) {
        message = e.message();
    } catch (const LookupError& e) {
        message = e.message();
    } catch (const brt::db::DbError& e) {
        message = e.message();
    }
    sg_ShowError(QStringLiteral("999999"), message, unit, routine);
    return false;
}

double grv_Convert(double value, double rate) { return rate > 0 ? sg_RoundTo(2, value / rate) : 0.0; }

QString grv_PrintCode(const QString& stockCode, const QString& linkCode) { return linkCode.trimmed().isEmpty() ? stockCode : linkCode; }

GrvWorkTables::GrvWorkTables(std::initializer_list<std::pair<const char*, const std::vector<WorkColumn>*>> tables) {
    for (const auto& [name, columns] : tables) tables_.push_back(std::make_unique<WindowWorkTable>(QLatin1String(name), *columns));
}

bool GrvWorkTables::create() {
    for (auto& t : tables_)
        if (!t->Create()) return false;
    return true;
}

PrintOutcome grv_RunReport(const PrintJob& job, const QString& templateName, GrvWorkTables& tables, const std::vector<size_t>& bound,
                           const QString& title) {
    PrintOutcome out;
    // Every table's rows joined batch 1: one transaction for the whole print.
    if (!tables[0].Flush()) return out;
    ReportRequest r = sr_SessionRequest(QStringLiteral("STK"), templateName);
    r.title = title;
    r.account = job.account;
    r.docNo = job.docNo;
    r.outputType = job.outputType;
    for (size_t i = 0; i < bound.size() && i < 5; ++i)
        r.data[i] = ReportDataSource::select(QStringLiteral("SELECT * FROM ") + tables[bound[i]].Name() + QStringLiteral(" WITH (NOLOCK) ORDER BY RecID"));
    const ReportResult done = sr_PrintRequest(r);
    out.ok = done.ok();
    out.printedCopies = out.ok ? 1 : 0;
    if (!out.ok) out.error = done.errorText;
    if (!done.pdfPath.isEmpty()) out.pdfFiles << done.pdfPath;
    return out;
}
