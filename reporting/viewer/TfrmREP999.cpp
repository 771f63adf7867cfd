#include "reporting/viewer/TfrmREP999.h"
#include "core/LineBreak.h"

#include "ui_TfrmREP999.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysLoadCommon.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"

#include <QCoreApplication>

using brt::db::DbError;

const char* const TfrmREP999::kRemoteDatabase = "BrantelControl";

namespace {

const QString kProgram = QStringLiteral("REP999");

QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The columns the download copies, in the order of its UPDATE and INSERT.
QStringList copiedColumns() {
    QStringList c = {QStringLiteral("Suite"), QStringLiteral("ModCode"), QStringLiteral("RepName"),
                     QStringLiteral("Template"), QStringLiteral("Description")};
    for (const char* stem : {"SQL", "GroupBy", "OrderBy", "DesignSQL", "DesignGroupBy", "DesignOrderBy"})
        for (int n = 1; n <= 5; ++n) c << QLatin1String(stem) + two(n);
    return c;
}

}  // namespace

TfrmREP999::TfrmREP999(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmREP999>()) {
    ui->setupUi(this);
    setFixedSize(size());
    ui->memMessage->setPlainText(QStringLiteral("\n\nDownloading..."));
    Timer1.setSingleShot(true);
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, [this] { timerFired(); });
}

TfrmREP999::~TfrmREP999() = default;

QString TfrmREP999::MessageText() const { return ui->memMessage->toPlainText(); }

void TfrmREP999::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (started_) return;
    started_ = true;
    // Queued, so that a failure may close the window once it is shown.
    QMetaObject::invokeMethod(this, [this] {
        if (!FormShow()) reject();
    }, Qt::QueuedConnection);
}

bool TfrmREP999::FormShow() {
    if (!slc_GetControlSettings(QStringLiteral("CLOUDSVR"), sCloudPswd)) {
        sg_ShowError(QStringLiteral("999-01"), QStringLiteral("Cloud Server Settings NOT Defined"), kProgram,
                     QStringLiteral("FormShow"));
        return false;
    }
    sCloudHost = gRetText[1];
    sCloudConnector = gRetText[2];
    sCloudUser = gRetText[3];
    bool connected = false;
    try {
        connected = gData.ConnectDB_Remote(sCloudConnector, sCloudHost, QStringLiteral("N"), sCloudPswd, sCloudUser,
                                           QLatin1String(kRemoteDatabase));
    } catch (const DbError&) {
        // The reason may quote the log-in; the user is told only that it failed.
        connected = false;
    }
    if (!connected || !gData.RemoteDB.Connected()) {
        sg_ShowError(QStringLiteral("999-02"), QStringLiteral("Error Connecting to Cloud"), kProgram,
                     QStringLiteral("FormShow"));
        return false;
    }
    Timer1.start();
    return true;
}

void TfrmREP999::timerFired() {
    Timer1.stop();
    // Esc closed the window before the timer fired: no download.
    if (!isVisible()) return;
    ui->memMessage->setPlainText(kCR + kCR + QStringLiteral("Downloading Report Template : ") + xRepName + kCR + kCR +
                                 QStringLiteral("Please Wait....."));
    repaint();
    QCoreApplication::processEvents();
    xReturn = Download_Cloud_Report();
    accept();
}

void TfrmREP999::acClose() {
    Timer1.stop();
    reject();
}

bool TfrmREP999::Download_Cloud_Report() {
    brt::db::ResultSet rs;
    try {
        rs = gData.RemoteDB.OpenDataSet(QStringLiteral("SELECT * FROM vcSysReports WITH (NOLOCK) WHERE Suite = ") +
                                        sg_Quoted(gSuite) + QStringLiteral(" AND RepName = ") + sg_Quoted(xRepName));
    } catch (const DbError&) {
        sg_ShowErrorBox(QStringLiteral("SQL Error on Target Table: vcSysReports "));
        return false;
    }
    if (rs.rowCount() == 0) {
        sg_ShowError(QStringLiteral("999-02"), QStringLiteral("Report Template: ") + xRepName + QStringLiteral(" NOT ON Cloud"),
                     kProgram, QStringLiteral("Download_Cloud_Report"));
        return false;
    }
    auto value = [&](const QString& column) { return sg_Quoted(rs.value(0, column).toString()); };
    const QString suite = value(QStringLiteral("Suite"));
    const QString module = value(QStringLiteral("ModCode"));
    const QString name = value(QStringLiteral("RepName"));
    const QStringList stamp = {QStringLiteral("SysVersion"), QStringLiteral("DTODate"), QStringLiteral("DTOTime"),
                               QStringLiteral("DTOUser")};
    const QStringList columns = copiedColumns();

    QStringList sets, insertColumns, insertValues;
    for (const QString& c : columns + stamp) sets << QStringLiteral("[%1] = ").arg(c) + value(c);
    for (const QString& c : columns) {
        insertColumns << QStringLiteral("[%1]").arg(c);
        insertValues << value(c);
    }
    insertColumns << QStringLiteral("[ReportTemplate]");
    insertValues << sg_Quoted(QString());
    for (const QString& c : stamp) {
        insertColumns << QStringLiteral("[%1]").arg(c);
        insertValues << value(c);
    }
    const QString where = QStringLiteral(" WHERE Suite = ") + suite + QStringLiteral(" AND ModCode = ") + module +
                          QStringLiteral(" AND RepName = ") + name;
    const QString sql = QStringLiteral("IF EXISTS ( ") + QStringLiteral("SELECT RECID FROM vcSysReports") +
                        QStringLiteral(" WHERE Suite = ") + suite + QStringLiteral(" AND RepName = ") + name +
                        QStringLiteral(" ) ") + QStringLiteral("UPDATE vcSysReports SET ") + sets.join(QLatin1Char(',')) +
                        where + QStringLiteral(" ELSE ") + QStringLiteral("INSERT INTO vcSysReports ( ") +
                        insertColumns.join(QLatin1Char(',')) + QStringLiteral(" ) VALUES ( ") +
                        insertValues.join(QLatin1Char(',')) + QStringLiteral(")");
    sg_AddSQL(sql, QStringLiteral("NEW"));
    if (!cData.cmn_ExecSQL()) return false;

    const QVariant blob = rs.value(0, QStringLiteral("ReportTemplate"));
    const QByteArray bytes = blob.typeId() == QMetaType::QByteArray ? blob.toByteArray() : blob.toString().toUtf8();
    try {
        cData.BrantelCommon.Execute(QStringLiteral("UPDATE vcSysReports SET ") + QStringLiteral(" ReportTemplate = :imgBlob") +
                                        where,
                                    {{QStringLiteral("imgBlob"), bytes}});
    } catch (const DbError&) {
        return false;
    }
    return true;
}
