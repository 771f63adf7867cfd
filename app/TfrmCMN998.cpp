#include "app/TfrmCMN998.h"

#include "app/ShellServices.h"
#include "app/ShellWidgets.h"
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"

#include <QAction>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmCMN998::TfrmCMN998(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Swop Modules"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("<b>Swop Modules</b>"), this));
    grdModules = shell::grid(this, {QStringLiteral("Module"), QStringLiteral("Module Name"), QStringLiteral("Pgm"),
                             QStringLiteral("Window Title")});
    lay->addWidget(grdModules);
    connect(grdModules, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        LaunchModule(row);
    });
    auto* enter = new QAction(this);
    enter->setShortcuts({Qt::Key_Return, Qt::Key_Enter});
    connect(enter, &QAction::triggered, this, [this] { LaunchModule(grdModules->currentRow()); });
    addAction(enter);
    FormShow();
}

void TfrmCMN998::FormShow() {
    BuildGrid();
    resize(420, grdModules->rowCount() * 25 + 100);
}

void TfrmCMN998::BuildGrid() {
    grdModules->setRowCount(0);
    BrtQuery q(QStringLiteral("qryModules"), &cData.BrantelCommon);
    q.SetSQL(QStringLiteral("SELECT * FROM vcModules WITH (NOLOCK)  WHERE [Swop] = 'Y' ORDER BY [ModCode]"));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("100032"), QStringLiteral("SQL Error on Table: SysModules :-") + kCR + e.message(),
                     QStringLiteral("CMN998"), QStringLiteral("BuildGrid"));
        return;
    }
    for (; !q.Eof(); q.Next()) {
        const int r = grdModules->rowCount();
        grdModules->insertRow(r);
        const QString code = q.FieldByName(QStringLiteral("ModCode")).AsString();
        const QString cells[] = {code, q.FieldByName(QStringLiteral("ModName")).AsString(),
                                 q.FieldByName(QStringLiteral("EXEName")).AsString(), GetExeDesc(code)};
        for (int c = 0; c < 4; ++c) grdModules->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    grdModules->setColumnHidden(2, true);
    grdModules->setColumnHidden(3, true);
    if (grdModules->rowCount() > 0) grdModules->selectRow(0);
}

QString TfrmCMN998::GetExeDesc(const QString& modCode) {
    BrtQuery q(QStringLiteral("qryMenu"), &cData.BrantelCommon);
    q.SetSQL(QStringLiteral("SELECT * FROM vcMainMenu WITH (NOLOCK)  WHERE [MenuCode] = ") + sg_Quoted(modCode));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("100033"), QStringLiteral("SQL Error on Table: vcMainMenu :-") + kCR + e.message(),
                     QStringLiteral("CMN998"), QStringLiteral("GetExeDesc"));
        return {};
    }
    return q.Eof() ? QString() : q.FieldByName(QStringLiteral("DisplayName")).AsString();
}

void TfrmCMN998::LaunchModule(int row) {
    if (row < 0 || row >= grdModules->rowCount()) return;
    if (grdModules->item(row, 0)->text().trimmed().isEmpty()) return;
    const QString title = grdModules->item(row, 3)->text();
    if (title.trimmed().isEmpty() || !sm_RaiseSuiteProgram(title)) {
        const QString program = grdModules->item(row, 2)->text().trimmed();
        if (!program.isEmpty()) {
            sg_SetCursor(QStringLiteral("BUSY"));
            sg_StartSiblingProgram(program, sg_SessionLogInArguments());
            sg_SetCursor(QStringLiteral("RESET"));
        }
    }
    accept();
}
