/*
 * Fills a one-column grid with the database display names read from the common connection and
 * hands the chosen one back in xDBName. FormShow loads the rows and has to run before a choice is
 * possible; a double click or Enter leads to selectRow, which stores the name and accepts the
 * dialog. Leaving by Esc rejects it with xDBName empty.
 */
#include "app/TfrmCMN999E.h"

#include "app/SysLogInForms.h"
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/db/DbError.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmCMN999E::TfrmCMN999E(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Select Log-in Database "));
    auto* lay = new QVBoxLayout(this);
    grdMain = new QTableWidget(0, 1, this);
    grdMain->setHorizontalHeaderLabels({QStringLiteral("Company")});
    grdMain->horizontalHeader()->setStretchLastSection(true);
    grdMain->verticalHeader()->hide();
    grdMain->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMain->setSelectionBehavior(QAbstractItemView::SelectRows);
    edFind = new QLineEdit(this);
    edFind->setPlaceholderText(QStringLiteral("Find"));
    edFind->hide();
    lay->addWidget(edFind);
    lay->addWidget(grdMain);
    resize(360, 320);
    connect(grdMain, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { selectRow(row); });
    // Rows are hidden, not removed, so row numbers stay valid for selectRow while a filter is on.
    connect(edFind, &QLineEdit::textChanged, this, [this](const QString& t) {
        for (int r = 0; r < grdMain->rowCount(); ++r)
            grdMain->setRowHidden(r, !grdMain->item(r, 0)->text().contains(t, Qt::CaseInsensitive));
    });
}

void TfrmCMN999E::FormShow() {
    xDBName.clear();
    grdMain->setRowCount(0);
    BrtQuery q(QStringLiteral("qrySettings"), &cData.BrantelCommon);
    q.SetSQL(slf_SuiteSettingsSQL(QStringLiteral("[DisplayName]")));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: vcSettings :-") + kCR + e.message(),
                     QStringLiteral("CMN999E"), QStringLiteral("FormShow"));
        // The caller still gets the exception after the dialog, so a failed read is not taken for
        // an empty list.
        throw;
    }
    for (; !q.Eof(); q.Next()) {
        const int r = grdMain->rowCount();
        grdMain->insertRow(r);
        grdMain->setItem(r, 0, new QTableWidgetItem(q.FieldByName(QStringLiteral("DisplayName")).AsString()));
    }
    if (grdMain->rowCount() > 0) {
        edFind->show();
        grdMain->selectRow(0);
    }
}

void TfrmCMN999E::selectRow(int row) {
    // currentRow() is -1 when no row is current, so Enter on an empty grid does nothing.
    if (row < 0 || row >= grdMain->rowCount()) return;
    xDBName = grdMain->item(row, 0)->text();
    accept();
}

void TfrmCMN999E::escape() {
    if (edFind->isVisibleTo(this)) {
        // Clearing fires the textChanged filter with an empty text, which every name contains, so
        // the hidden rows come back.
        edFind->clear();
        edFind->hide();
        grdMain->setFocus();
        return;
    }
    xDBName.clear();
    reject();
}

void TfrmCMN999E::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        escape();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        selectRow(grdMain->currentRow());
        return;
    }
    if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        edFind->show();
        edFind->setFocus();
        // setText fires the filter at once: with "ab" in the box, typing "c" filters on "abc".
        edFind->setText(edFind->text() + event->text());
        return;
    }
    QDialog::keyPressEvent(event);
}
