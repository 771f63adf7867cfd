#include "reports/stock/StockValuationRun.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysLoadData.h"
#include "core/db/DbError.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

void processPending() { QCoreApplication::processEvents(); }

}  // namespace

TfrmValuationRun::TfrmValuationRun(const ValuationRunSpec& spec) : TfrmReportBase(spec.form), run_(spec) {
    cmbBranch = addBranchCombo(QLatin1String(run_.branchCaption), BranchPreset::StockOwnOrAll);
    cmbWH = addWarehouseCombo(QStringLiteral("Warehouse"));
    if (run_.periodEdit)
        edAP = addPeriodEdit(QStringLiteral("edAP"), QStringLiteral("Select Period"), QStringLiteral("Select the From Period"));
    edits.date = addDateEdit(QStringLiteral("edDate"), QLatin1String(run_.dateCaption));
    edits.period = addTextEdit(QStringLiteral("edPeriod"), QStringLiteral("Period"), true);
    edits.day = addTextEdit(QStringLiteral("edDay"), QStringLiteral("Day"), true);
    if (edAP) stv_WatchPeriod(*this, edAP, edits);
    stv_WatchDate(*this, edits, QLatin1String(run_.blankDateError));
    if (run_.costType) {
        const auto costs = addRadioButtons(QStringLiteral(" Cost Type "),
                                           {{QStringLiteral("rbLastCost"), QStringLiteral("  &Last Cost")},
                                            {QStringLiteral("rbAvgCost"), QStringLiteral("  &Average Cost")},
                                            {QStringLiteral("rbBuyCost"), QStringLiteral(" &Buying Cost")}},
                                           1);
        rbLastCost = costs[0], rbAvgCost = costs[1], rbBuyCost = costs[2];
    }
    cmbSelectItems = addCombo(QStringLiteral("cmbSelectItems"), QStringLiteral("Select Items"),
                              stv_SelectItems().mid(0, run_.selectItems));
    if (run_.reportType)
        cmbRepType = addCombo(QStringLiteral("cmbRepType"), QStringLiteral("Report Type"),
                              {QStringLiteral("D - Details"), QStringLiteral("S - Summary")});
    chkExcludeArchiveItems = addCheckBox(QStringLiteral("chkExcludeArchiveItems"), QStringLiteral(" &Exclude Archive Items"));
    auto* labels = new QWidget(this);
    auto* v = new QVBoxLayout(labels);
    v->setContentsMargins(0, 0, 0, 0);
    lblSQL_ = new QLabel(labels);
    lblSQL_->setObjectName(QStringLiteral("lblSQL"));
    lblDuration_ = new QLabel(labels);
    lblDuration_->setObjectName(QStringLiteral("lblDuration"));
    v->addWidget(lblSQL_);
    v->addWidget(lblDuration_);
    addField(QString(), labels, {lblSQL_, lblDuration_});
}

void TfrmValuationRun::WriteErrorLog(const QString& text) const { svr_AppendLog(ReportCode(), text); }

void TfrmValuationRun::OnShow() {
    sPRCode = gPriceCode;
    if (edAP) edAP->setText(QStringLiteral("0"));
    stv_ShowToday(edits);
    chkExcludeArchiveItems->setChecked(true);
    lblSQL_->hide();
    lblDuration_->hide();
    if (edAP) edAP->setFocus();
    else cmbWH->setFocus();
}

void TfrmValuationRun::ReadCriteria() {
    if (run_.costType)
        sUseCost = rbLastCost->isChecked() ? QStringLiteral("L") : rbAvgCost->isChecked() ? QStringLiteral("A") : QStringLiteral("B");
    sSelectItem = code(cmbSelectItems);
    sReportType = cmbRepType ? code(cmbRepType) : QString();
    sExcludeArchiveItems = chkExcludeArchiveItems->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
}

bool TfrmValuationRun::Validate() {
    ClearStatus();
    QString date = edits.date->text().trimmed();
    const int ap = edAP ? edAP->text().trimmed().toInt() : 0;
    if (edAP && ap == 0 && date.isEmpty()) return refuse(edAP, run_.noPeriodOrDate);
    if (sWH.trimmed().isEmpty()) return refuse(cmbWH, run_.badWarehouse);
    // A period without a date values the stock at the period's last day.
    if (edAP && ap >= 1 && date.isEmpty() && sld_GetAP(ap)) {
        date = gRetText[2].trimmed();
        edits.date->setText(date);
    }
    if (date.isEmpty()) return refuse(edits.date, run_.blankDate);
    if (!stv_CheckDate(*this, edits, sWH, QStringLiteral("999999"), at, QLatin1String(run_.futureDate))) return false;
    if (edAP && ap >= 1 && ap > gAP) return refuse(edAP, run_.futurePeriod);
    sPeriod = date.left(4) + date.mid(5, 2);
    sDay = at.day;
    edits.period->setText(sPeriod);
    edits.day->setText(sDay);
    return true;
}

void TfrmValuationRun::AddCriteriaLines() {
    line(QStringLiteral("Branch"), cmbBranch);
    if (run_.dateBeforeWarehouse) line(QStringLiteral("Valuation Date"), edits.date->text().trimmed());
    line(QStringLiteral("Warehouse"), cmbWH);
    if (!run_.dateBeforeWarehouse) line(QStringLiteral("Valuation Date"), edits.date->text().trimmed());
    line(QStringLiteral("Selected Items"), cmbSelectItems);
    if (run_.costType) {
        line(QStringLiteral("Selling Price"), sPRCode);
        line(QStringLiteral("Cost Used"), sUseCost == QLatin1String("L")   ? QStringLiteral("Last Cost Excl")
                                          : sUseCost == QLatin1String("A") ? QStringLiteral("Average Cost Excl")
                                                                           : QStringLiteral("Buying Cost Excl"));
    }
    if (sExcludeArchiveItems != QLatin1String("Y")) line(QLatin1String(run_.archiveLine), QStringLiteral("Included"));
}

void TfrmValuationRun::failed(const QString& message) {
    ClearStatus();
    sg_ShowError(QLatin1String(run_.errorNo), QLatin1String(run_.errorText) + message, ReportCode(), QStringLiteral("PrintReport"));
    WriteErrorLog(QStringLiteral("PrintReport failed: ") + message);
}

bool TfrmValuationRun::fetch(const QString& sql, const brt::db::Params& params, brt::db::ResultSet& rows) {
    ClearStatus();
    ShowStatus(QStringLiteral("Info"), QLatin1String(run_.generating));
    if (!sStartTime.isValid()) sStartTime = QDateTime::currentDateTime();
    const QDateTime t = QDateTime::currentDateTime();
    lblSQL_->setText(svr_Pending(QStringLiteral("Execution Time : "), t));
    lblSQL_->show();
    processPending();
    try {
        rows = gData.Brantel.OpenDataSet(sql, params);
    } catch (const brt::db::DbError& e) {
        failed(e.message());
        return false;
    }
    const QDateTime now = QDateTime::currentDateTime();
    lblSQL_->setText(svr_Span(QStringLiteral("Execution Time : "), t, now));
    processPending();
    WriteErrorLog(QStringLiteral("Execution Time: %1 seconds").arg(qAbs(t.secsTo(now))));
    WriteErrorLog(QStringLiteral("Total Records Fetched: %1").arg(rows.rowCount()));
    lblCnt()->setText(QStringLiteral("Total Records Fetched: %1").arg(rows.rowCount()));
    return true;
}

bool TfrmValuationRun::RunSelect(const QString& sql, brt::db::ResultSet& rows) { return fetch(sql, {}, rows); }

bool TfrmValuationRun::RunProcedure(const QString& procedure, brt::db::ResultSet& rows) {
    const QString call = QStringLiteral("EXEC ") + procedure +
                         QStringLiteral(" :CO, :Branch, :WH, :Period, :Day, :CostType, :SelectItem, :PRCode, "
                                        ":ExcludeArchivedItems, :CriteriaSQL");
    const brt::db::Params params{{QStringLiteral("CO"), gCO},
                                 {QStringLiteral("Branch"), sSourceBranch},
                                 {QStringLiteral("WH"), sWH},
                                 {QStringLiteral("Period"), sPeriod},
                                 {QStringLiteral("Day"), sDay},
                                 {QStringLiteral("CostType"), sUseCost},
                                 {QStringLiteral("SelectItem"), sSelectItem},
                                 {QStringLiteral("PRCode"), sPRCode},
                                 {QStringLiteral("ExcludeArchivedItems"), sExcludeArchiveItems},
                                 {QStringLiteral("CriteriaSQL"), criteriaSQL()}};
    if (!fetch(call, params, rows)) return false;
    // A row of the error convention is the procedure's failure, never data.
    const int code = rows.indexOf(QStringLiteral("StockCode"));
    for (int r = 0; code >= 0 && r < rows.rowCount(); ++r) {
        if (rows.value(r, code).toString().trimmed() != QLatin1String(kValuationErrorCode)) continue;
        const QString message = rows.value(r, QStringLiteral("ErrorMessage")).toString();
        WriteErrorLog(QStringLiteral("Stored Procedure Error: ") + message);
        ClearStatus();
        ShowStatus(QStringLiteral("Error"), QStringLiteral("Report Generation Failed: ") + message);
        return false;
    }
    return true;
}

void TfrmValuationRun::StartPrinting(const char* stem) {
    ClearStatus();
    ShowStatus(QStringLiteral("Info"), QStringLiteral("Preparing to print report..."));
    sStartTime = QDateTime::currentDateTime();
    printing_ = true;
    lblDuration_->setText(svr_Pending(QLatin1String(stem) + QStringLiteral(": "), sStartTime));
    lblDuration_->show();
}

void TfrmValuationRun::EndPrinting(const char* stem) {
    if (!printing_) return;
    printing_ = false;
    lblDuration_->setText(svr_Span(QLatin1String(stem) + QStringLiteral(": "), sStartTime, QDateTime::currentDateTime()));
    if (*run_.generated) ShowStatus(QStringLiteral("Info"), QLatin1String(run_.generated));
}

void svr_HideCosts(brt::db::ResultSet& rows, std::initializer_list<const char*> columns) {
    if (gAllowViewCost.trimmed() == QLatin1String("Y")) return;
    for (const char* c : columns) {
        const int i = rows.indexOf(QLatin1String(c));
        if (i < 0) continue;
        for (int r = 0; r < rows.rowCount(); ++r) rows.setValue(r, i, QVariant());
    }
}
