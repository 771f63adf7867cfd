#include "ReportFormFixture.h"

#include "../../core/support/DemoFiles.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "reporting/ReportFormRegistry.h"
#include "reporting/SysReport.h"
#include "reports/stock/StockReports.h"

#include <QDir>
#include <QProcess>

QString pdfToText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

void ReportFormTest::SetUp() {
    brt_RegisterStockReports();
    sg_ResetSession();
    sg_CreateDataModules();
    sg_ResetStatusMessages();
    site_ = demofiles::demoCopy(dir_);
    ASSERT_NO_THROW(demofiles::connectDemo(site_));
    gSuite = QStringLiteral("BRANTEL");
    gCO = QStringLiteral("01");
    gCOName = QStringLiteral("Kestrel Hardware & Building Supplies");
    gUserCode = QStringLiteral("SYSTEM");
    gRootDir = site_ + QLatin1Char('/');
    gPDFDir = gRootDir + QStringLiteral("PDF/");
    gReportPath = gRootDir + QStringLiteral("Reports/");
    QDir().mkpath(gReportPath);
    gAP = 113;
    gCreditorBranch = QStringLiteral("HO");
    gWorkTableSession = QStringLiteral("77");
    logIn(QStringLiteral("01"));
    sr_ClearReportVars();
    sr_ClearExtraCriteria();
    sg_RecordedDialogs().clear();
    sg_SetRecordedAnswer(true);  // "yes" to the print confirmation
    TfrmReportBase::SetCriteriaDialog({});
    TfrmReportBase::SetReportRunner([this](const QString& mod, const QString& rep) {
        ++runs;
        sql = gData.cds01.SQLText();
        criteria.clear();
        for (const auto& c : gReportCriteria) criteria << c->Criterion + QLatin1Char('=') + c->Value;
        gData.cds01.Close();
        gData.cds01.Open();
        rows = gData.cds01.Data();
        if (wantPdf_) {
            gOutPutType = QStringLiteral("P");
            sr_PrintReport(mod, rep);
            pdfPath = gPDFLocation;
            pdfText = pdfToText(pdfPath);
        }
    });
}

void ReportFormTest::TearDown() {
    TfrmReportBase::SetReportRunner({});
    TfrmReportBase::SetCriteriaDialog({});
    sg_SetRecordedAnswer(false);
    gData.Brantel.Close();
    cData.BrantelCommon.Close();
    sg_ResetSession();
}

void ReportFormTest::logIn(const QString& branch) {
    gBranch = branch;
    gLookupCO = gCO;
    gLookupBranch = branch;
    gStockBranch = branch;
    const auto rs = company(QStringLiteral("SELECT BranchCategory FROM SysBranch WHERE CO = '01' AND Branch = ") + sg_Quoted(branch));
    gBranchCategory = rs.rowCount() ? rs.value(0, 0).toString() : QString();
}

std::unique_ptr<TfrmReportBase> ReportFormTest::open(const QString& code) {
    const ReportFormEntry* entry = sg_FindReportForm(code);
    if (!entry) {
        ADD_FAILURE() << "no report form registered for " << code.toStdString();
        return nullptr;
    }
    auto* form = qobject_cast<TfrmReportBase*>(entry->create());
    if (!form) {
        ADD_FAILURE() << code.toStdString() << " is not a report form";
        return nullptr;
    }
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->FormShow();
    return std::unique_ptr<TfrmReportBase>(form);
}

void ReportFormTest::choose(TfrmReportBase& form, const QString& combo, const QString& itemCode) {
    BrtComboBox* c = form.Combo(combo);
    ASSERT_NE(c, nullptr) << "the form has no combo " << combo.toStdString();
    int found = -1;
    for (int i = 0; i < c->count() && found < 0; ++i)
        if (sg_GetCode(c->itemText(i)) == itemCode || c->itemText(i) == itemCode) found = i;
    ASSERT_GE(found, 0) << combo.toStdString() << " has no item " << itemCode.toStdString();
    c->setCurrentIndex(found);
    if (combo == QLatin1String("cmbBranch")) form.cmbBranchChange();
}

bool ReportFormTest::print(TfrmReportBase& form, bool pdf) {
    wantPdf_ = pdf;
    rows = brt::db::ResultSet();
    const int before = runs;
    form.dxPrintClick();
    return runs > before;
}

brt::db::ResultSet ReportFormTest::company(const QString& q) { return gData.Brantel.Execute(q); }

QStringList ReportFormTest::column(const brt::db::ResultSet& rs, const QString& name) {
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r) out << rs.value(r, name).toString();
    return out;
}

QString ReportFormTest::value(const brt::db::ResultSet& rs, int row, const QString& name) {
    return rs.value(row, name).toString();
}
