#include "ReportFormFixture.h"

#include "../../core/support/DemoFiles.h"
#include "core/Dialogs.h"
#include "core/RecordClasses.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/ui/MessageStatusBar.h"
#include "reporting/forms/ReportFormRegistry.h"
#include "reporting/procedures/EmbeddedProcedures.h"
#include "reporting/run/SysReport.h"
#include "reporting/viewer/TfrmREP000.h"
#include "reports/ReportForms.h"

#include <QDir>
#include <QFile>
#include <QProcess>

QString pdfToText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

void ReportFormTest::SetUp() {
    brt_RegisterReportForms();
    brt_RegisterEmbeddedProcedures();
    sg_ResetSession();
    sg_CreateDataModules();
    sg_ResetStatusMessages();
    site_ = demofiles::demoCopy(dir_, demoToday_.isEmpty() ? demofiles::kTestDay : demoToday_, demoScale_);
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
    sr_ResetCriteriaDialogs();
    // Every run is captured: its data are opened, and a PDF written when asked.
    sr_ReportServices() = ReportServices{};
    sr_ReportServices().run = [this](const ReportRequest& r) {
        ++runs;
        panelAtRun = printing_ ? panel(*printing_) : QString();
        request = r;
        sql = r.data[0].statement();
        criteria.clear();
        for (const auto& c : r.criteria) criteria << c.criterion + QLatin1Char('=') + c.value;
        result = sr_OpenReportData(r);
        rows = result.data[0] ? *result.data[0] : brt::db::ResultSet();
        if (wantPdf_ && result.ok()) {
            ReportRequest pdf = r;
            pdf.outputType = QStringLiteral("P");
            pdf.context.checkLabels = true;
            result = sr_RunReport(pdf);
            pdfPath = result.pdfPath;
            pdfText = pdfToText(pdfPath);
            // BRT_REPORT_PDF_DIR keeps each report's last PDF for a look.
            if (const QByteArray keep = qgetenv("BRT_REPORT_PDF_DIR"); !keep.isEmpty() && !pdfPath.isEmpty()) {
                const QString to = QDir(QString::fromLocal8Bit(keep)).filePath(r.repName + QStringLiteral(".pdf"));
                QFile::remove(to);
                QFile::copy(pdfPath, to);
            }
        }
        return result;
    };
    // Failures reach the recorded dialogs as they reach the user.
    sr_ReportServices().present = [](const ReportRequest& rq, ReportResult& r) {
        if (!r.ok()) sr_PresentReport(rq, r);
    };
}

void ReportFormTest::answerCriteria(std::function<CriteriaChoice(const CriteriaSpec&)> dialog) {
    sr_SetCriteriaDialog(CriteriaKind::Stock, dialog);
    sr_SetCriteriaDialog(CriteriaKind::StockAll, dialog);
    sr_SetCriteriaDialog(CriteriaKind::Debtor, dialog);
    sr_SetCriteriaDialog(CriteriaKind::DebtorRoute, dialog);
}

void ReportFormTest::setParameter(const QString& code, int no, const QString& value) {
    for (auto& p : gParameters)
        if (p->ParamNo == no && p->ParamCode == code) {
            p->ParamValue = value;
            return;
        }
    auto p = std::make_unique<TParameter>();
    p->ParamCode = code;
    p->ParamNo = no;
    p->ParamValue = value;
    gParameters.push_back(std::move(p));
}

void ReportFormTest::TearDown() {
    sr_ReportServices() = ReportServices{};
    sr_ResetCriteriaDialogs();
    sg_SetRecordedAnswer(false);
    gData.Brantel.Close();
    cData.BrantelCommon.Close();
    sg_ResetSession();
}

void ReportFormTest::useWholesaler() {
    gData.ConnectDB_BRT(QStringLiteral("SQLITE"), site_, QStringLiteral("N"), QString(), QString(), QStringLiteral("MarlowTrade"));
    gCO = QStringLiteral("02");
    gCOName = QStringLiteral("Marlow Trade Distributors");
}

void ReportFormTest::logIn(const QString& branch) {
    gBranch = branch;
    gLookupCO = gCO;
    gLookupBranch = branch;
    gStockBranch = branch;
    const auto rs = company(QStringLiteral("SELECT BranchCategory FROM SysBranch WHERE CO = ") + sg_Quoted(gCO) +
                            QStringLiteral(" AND Branch = ") + sg_Quoted(branch));
    gBranchCategory = rs.rowCount() ? rs.value(0, 0).toString() : QString();
    const auto share = company(QStringLiteral("SELECT SHSTK, SHDEB FROM SysBRShare WHERE CO = ") + sg_Quoted(gCO) +
                               QStringLiteral(" AND Branch = ") + sg_Quoted(branch));
    if (share.rowCount()) {
        gStockBranch = share.value(0, 0).toString();
        gDebtorBranch = share.value(0, 1).toString();
    }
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
    printing_ = &form;
    form.dxPrintClick();
    printing_ = nullptr;
    return runs > before;
}

QString ReportFormTest::panel(const TfrmReportBase& form) {
    return form.StatusBar1()->panelStyle(1) == MessageStatusBar::PanelStyle::OwnerDraw
               ? sg_StatusMessage(1).kind + QLatin1Char(':') + sg_StatusMessage(1).text
               : QStringLiteral("(title)");
}

QStringList ReportFormTest::pageTexts() {
    ReportRequest preview = request;
    preview.outputType = QStringLiteral("N");
    const ReportResult laidOut = sr_RunReport(preview);
    QStringList all;
    for (int p = 0; laidOut.document && p < laidOut.document->pageCount(); ++p) all += laidOut.document->pageTexts(p);
    return all;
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

namespace {

QStringList rowTexts(const brt::db::ResultSet& rs, const std::vector<int>& columns) {
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r) {
        QStringList parts;
        for (int c : columns) parts << (c < 0 ? QString() : rs.value(r, c).toString());
        out << parts.join(QLatin1Char('|'));
    }
    return out;
}

}  // namespace

QStringList ReportFormTest::lines(const QString& sql) {
    const auto rs = company(sql);
    std::vector<int> all;
    for (int c = 0; c < rs.columnCount(); ++c) all.push_back(c);
    return rowTexts(rs, all);
}

QStringList ReportFormTest::reported(const QStringList& columns) const {
    std::vector<int> picked;
    for (const QString& c : columns) picked.push_back(rows.indexOf(c));
    return rowTexts(rows, picked);
}

QStringList ReportFormTest::sorted(QStringList list) {
    list.sort();
    return list;
}
