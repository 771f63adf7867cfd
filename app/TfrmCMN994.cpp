/*
 * Offers the company databases of the current suite and returns the choice, without switching
 * anything itself. The constructor builds the grid and calls FormShow, which resets the result and
 * loads the names from vcSettings. The user picks a row directly or types a letter to open the
 * search box, whose text moves the selection. The Select and Cancel handlers record the outcome in
 * xReturn before closing.
 */
#include "app/TfrmCMN994.h"

#include "app/ShellWidgets.h"
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "core/ui/MessageStatusBar.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmCMN994::TfrmCMN994(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Swop to Another Database"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("<b>Swop to another Database</b>"), this));
    grdDatabases = shell::grid(this, {QStringLiteral("Database")});
    edSearch = new QLineEdit(this);
    edSearch->hide();
    lay->addWidget(grdDatabases);
    lay->addWidget(edSearch);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* select = new QPushButton(QStringLiteral("Select Database"), this);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(select);
    lay->addLayout(buttons);
    StatusBar1 = shell::formStatusBar(this, QStringLiteral("CMN994"), QStringLiteral("Switch Databases"));
    lay->addWidget(StatusBar1);
    resize(420, 360);
    connect(cancel, &QPushButton::clicked, this, &TfrmCMN994::btnCancelClick);
    connect(select, &QPushButton::clicked, this, &TfrmCMN994::btnSelectClick);
    connect(grdDatabases, &QTableWidget::cellDoubleClicked, this, &TfrmCMN994::btnSelectClick);
    connect(edSearch, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Stops at the first row that starts with the typed text, ignoring case; with no match the
        // selection stays where it was.
        for (int r = 0; r < grdDatabases->rowCount(); ++r)
            if (grdDatabases->item(r, 0)->text().startsWith(t, Qt::CaseInsensitive)) {
                grdDatabases->selectRow(r);
                break;
            }
    });
    FormShow();
}

void TfrmCMN994::FormShow() {
    // "START" remains if the dialog is closed by other means than the Select or Cancel handlers.
    xReturn = QStringLiteral("START");
    xDBDisplayName.clear();
    Load_DatabaseCombo();
    grdDatabases->setFocus();
}

// Returns false and leaves the grid empty when the query fails or finds no rows. The server
// category narrows the list only when one is set.
bool TfrmCMN994::Load_DatabaseCombo() {
    grdDatabases->setRowCount(0);
    QString sql = QStringLiteral("SELECT [DisplayName] FROM vcSettings WITH (NOLOCK)  WHERE [Suite] = ") + sg_Quoted(gSuite);
    if (!gServerCategory.trimmed().isEmpty()) sql += QStringLiteral(" AND [SvrCatCode] = ") + sg_Quoted(gServerCategory);
    sql += QStringLiteral(" ORDER BY [DisplaySeq]");
    BrtQuery q(QStringLiteral("qryDatabases"), &cData.BrantelCommon);
    q.SetSQL(sql);
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("900001"), QStringLiteral("SQL Error on Table: vcSettings") + kCR + e.message(),
                     QStringLiteral("CMN994"), QStringLiteral("Load_DatabaseCombo"));
        return false;
    }
    if (q.Eof()) {
        sg_ShowError(QStringLiteral("900002"), QStringLiteral("There are NO Company/Branches Loaded on the System"),
                     QStringLiteral("CMN994"), QStringLiteral("Load_DatabaseCombo"));
        return false;
    }
    for (; !q.Eof(); q.Next()) {
        const int r = grdDatabases->rowCount();
        grdDatabases->insertRow(r);
        grdDatabases->setItem(r, 0, new QTableWidgetItem(q.FieldByName(QStringLiteral("DisplayName")).AsString()));
    }
    grdDatabases->selectRow(0);
    return true;
}

void TfrmCMN994::btnSelectClick() {
    const int r = grdDatabases->currentRow();
    const QString text = r >= 0 && grdDatabases->item(r, 0) ? grdDatabases->item(r, 0)->text() : QString();
    // Without a named row the dialog stays open, so "OK" never comes with a blank name.
    if (text.trimmed().isEmpty()) {
        grdDatabases->setFocus();
        return;
    }
    xReturn = QStringLiteral("OK");
    xDBDisplayName = text;
    accept();
}

void TfrmCMN994::btnCancelClick() {
    // An open search is closed first; a second Cancel or Escape leaves the dialog. clear() fires
    // textChanged with empty text, which the first row matches, so the selection goes back to the
    // top.
    if (edSearch->isVisible()) {
        edSearch->clear();
        edSearch->hide();
        grdDatabases->setFocus();
        return;
    }
    xReturn = QStringLiteral("CANCEL");
    reject();
}

void TfrmCMN994::keyPressEvent(QKeyEvent* event) {
    // Escape and Enter are taken before QDialog sees them: its own Escape handling would reject
    // without setting xReturn, and its Enter handling would press the default button.
    if (event->key() == Qt::Key_Escape) {
        btnCancelClick();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        btnSelectClick();
        return;
    }
    const QString t = event->text();
    if (t.size() == 1 && t.at(0).isLetter() && t.at(0).unicode() < 128) {
        edSearch->show();
        // The key went to the dialog, not to the box, so the letter is put in by hand. The cursor
        // is placed after it so that further typing appends.
        edSearch->setText(t);
        edSearch->setFocus();
        edSearch->setCursorPosition(1);
        return;
    }
    QDialog::keyPressEvent(event);
}
