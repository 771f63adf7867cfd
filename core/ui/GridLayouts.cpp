#include "core/ui/GridLayouts.h"

#include "core/PlatformServices.h"
#include "core/ui/ModalRunner.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/TfrmBRT150.h"
#include "core/ui/TfrmCMN005.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QUrl>
#include <stdexcept>

void sg_OpenFile(const QString& path) {
    if (const auto open = sg_Platform().openFile) {
        open(path);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool sg_ShowInFolder(const QString& file) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
                                                           QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        call << QStringList{QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded)} << QString();
        // No file manager on the bus answers at once; one being started
        // is given a few seconds.
        if (bus.call(call, QDBus::Block, 10000).type() == QDBusMessage::ReplyMessage) return true;
    }
    const QString folder = QFileInfo(file).absolutePath();
    if (const auto open = sg_Platform().openFile) {
        open(folder);
        return true;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void sg_RunGridDialog(QDialog& dialog) { sg_RunModal(dialog); }

void sfbrt_LoadGridLayout(BrtGrid& grid, const QString& screenId) {
    BrtQuery& q = gData.vLoadQuery1;
    q.Close();
    q.SetSQL(QStringLiteral("SELECT [GridSettings] FROM SysSaveGrids WITH (NOLOCK)") + QStringLiteral(" WHERE [CO] = ") +
             sg_Quoted(gCO) + QStringLiteral(" AND [UserCode] = ") + sg_Quoted(gUserCode) +
             QStringLiteral(" AND [ScreenID] = ") + sg_Quoted(screenId));
    q.Open();
    if (q.Eof()) {
        q.Close();
        return;
    }
    const QString text = q.FieldByName(QStringLiteral("GridSettings")).AsString();
    q.Close();
    gLayoutMemo = text.split(QRegularExpression(QStringLiteral("\r?\n")));
    grid.restoreLayout(text);
}

void sgrd_SaveGrids(const QString& screenId, const QString& layoutText) {
    // The source row is a SELECT of the three keys: the same MERGE as one
    // built on a VALUES row, in the form both engines run.
    static const QString kMerge = QStringLiteral(
        "MERGE INTO SYSSaveGrids AS [Target]"
        "  USING (SELECT :CO AS [CO], :UserCode AS [UserCode], :ScreenID AS [ScreenID])"
        "     AS [Source]"
        "     ON Target.CO = Source.CO"
        "    AND Target.UserCode = Source.UserCode"
        "    AND Target.ScreenID = Source.ScreenID"
        "   WHEN MATCHED THEN"
        " UPDATE SET [GridSettings] = :GridSettings"
        "   WHEN NOT MATCHED THEN"
        " INSERT ([CO], [UserCode], [ScreenID], [GridSettings])"
        " VALUES (:CO, :UserCode, :ScreenID, :GridSettings);");
    BrtQuery& q = gData.vUpdSQL;
    q.Close();
    q.ClearParams();
    q.SetSQL(kMerge);
    q.SetParam(QStringLiteral("CO"), gCO);
    q.SetParam(QStringLiteral("UserCode"), gUserCode);
    q.SetParam(QStringLiteral("ScreenID"), screenId);
    q.SetParam(QStringLiteral("GridSettings"), layoutText);
    try {
        q.ExecSQL();
    } catch (const std::exception& e) {
        q.ClearParams();
        const auto* db = dynamic_cast<const brt::db::DbError*>(&e);
        throw std::runtime_error(QStringLiteral("%1.sgrd_SaveGrids - Failed to save grid layout for \"%2\". Reason: %3")
                                     .arg(QStringLiteral("SysFuncBrantel"), screenId,
                                          db ? db->message() : QString::fromStdString(e.what()))
                                     .toStdString());
    }
    q.ClearParams();
}

void sfbrt_DeleteGridLayout(const QString& screenId) {
    sg_AddSQL(QStringLiteral("DELETE FROM SysSaveGrids ") + QStringLiteral(" WHERE CO = ") + sg_Quoted(gCO) +
                  QStringLiteral(" AND UserCode = ") + sg_Quoted(gUserCode) + QStringLiteral(" AND ScreenID = ") +
                  sg_Quoted(screenId),
              QStringLiteral("NEW"));
    gData.brt_ExecSQL(1);
}

void sfbrt_CustomiseGrid(BrtGrid& grid, const QString& screenId) {
    TfrmCMN005 form(grid.window());
    form.setColumns(grid.customisableColumns());
    form.xApply = form.xSave = form.xDelete = false;
    sg_RunGridDialog(form);
    if (form.xApply) grid.applyCustomisation(form.columns());
    if (form.xSave) {
        gLayoutMemo.clear();
        const QString text = grid.layoutText();
        gLayoutMemo = text.split(QStringLiteral("\r\n"));
        sgrd_SaveGrids(screenId, text);
    }
    if (form.xDelete) sfbrt_DeleteGridLayout(screenId);
}

bool sfbrt_GridFilters(const QString& formCode, const QString& formName, const QString& subKey, BrtGrid& grid) {
    TfrmBRT150 form(grid.window());
    form.xFormCode = formCode;
    form.xFormName = formName;
    form.xSubKey = subKey;
    form.xDBTableView = &grid;
    form.start();
    sg_RunGridDialog(form);
    return form.xReturn == QLatin1String("OK");
}

void sfbrt_PrintGrid(BrtGrid& grid, const QString& title, const QString& extra) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, grid.window());
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &grid,
                     [&](QPrinter* p) { grid.printTo(*p, title, extra); });
    sg_RunGridDialog(preview);
}

QString sfbrt_ExportGridToExcel(BrtGrid& grid, const QString& name) {
    if (!sfbrt_HasGridExporter()) sfbrt_RegisterGridOutput();
    const QString file = sfbrt_ExportGridToExcel(static_cast<void*>(&grid), name);
    // The workbook opens where the desktop has a program for it; either
    // way the user is told where it is.
    if (file.isEmpty())
        sg_ShowErrorBox(QStringLiteral("The grid could not be exported to Excel in ") +
                        QDir::toNativeSeparators(gRootDir + QLatin1String(kTempFolder)));
    else
        sg_ShowInfo(QStringLiteral("The grid was exported to ") + QDir::toNativeSeparators(file));
    return file;
}

void sfbrt_RegisterGridOutput() {
    sfbrt_SetGridExporter([](void* grid, const QString& file) { return static_cast<BrtGrid*>(grid)->exportToXlsx(file); },
                          [](const QString& file) { sg_OpenFile(file); });
}
