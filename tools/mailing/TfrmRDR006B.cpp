/*
 * Fills a read-only grid with the debtor accounts that have a balance but no contact to mail a
 * statement to. The first show event runs a single SELECT that joins accounts to their mailing
 * contacts, lets the database work out each balance and keeps the accounts where no contact
 * matched. The result is then copied row by row into the table. The window takes the company,
 * branch and period from the session globals, and Exit or Escape closes it.
 */
#include "tools/mailing/TfrmRDR006B.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "core/ui/MessageStatusBar.h"
#include "core/ui/NavBar.h"
#include "reporting/forms/ReportFormRegistry.h"
#include "tools/accounts/ToolFormParts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmRDR006B::TfrmRDR006B(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TfrmRDR006B"));
    setWindowTitle(QStringLiteral("Accounts with Balances/No Email"));
    auto* outer = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);
    auto* nav = new NavBar(this);
    nav->addItem(nav->addGroup(QStringLiteral("Options"), QStringLiteral("Options")), QStringLiteral("dxExit"), QStringLiteral("Exit"),
                 [this] { close(); });
    body->addWidget(nav);
    grdDebtors_ = new QTableWidget(1, 4, this);
    grdDebtors_->setObjectName(QStringLiteral("grdDebtors"));
    grdDebtors_->setHorizontalHeaderLabels({QStringLiteral("Account"), QStringLiteral("Name"), QStringLiteral("E-mail"), QStringLiteral("Balance")});
    grdDebtors_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDebtors_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    body->addWidget(grdDebtors_, 1);
    status_ = acc_StatusBar(this, outer, QStringLiteral("RDR006B"));
    acc_Shortcut(this, Qt::Key_Escape, [this] { close(); });
}

TfrmRDR006B::~TfrmRDR006B() = default;

void TfrmRDR006B::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // FormShow sets the flag before it queries, so showing the window again neither repeats the
    // query nor repeats its error message.
    if (!shown_) FormShow();
}

void TfrmRDR006B::FormShow() {
    shown_ = true;
    sg_ClearStatusPanel(status_, 1);
    // The same period goes into the balance shown and the balance tested, so the two agree. The
    // contact tests sit in the ON clause because in the WHERE they would drop the very accounts
    // without a matching contact; those come back with a COUNT(T2.RecID) of 0. ROUND to 0 decimals
    // leaves small balances out: 0.40 becomes 0 and is skipped, -0.60 becomes -1 and is listed.
    const QString ap = QString::number(gAP);
    // The accounts of the debtor-share branch, as the extraction reads them.
    const QString sql =
        QStringLiteral("SELECT T0.CO, T0.Branch, T0.Account, T0.Name, T2.Email,dbo.DEBFunc_GetCurrentBalance(T0.CO, T0.Branch, T0.Account, ") +
        ap +
        QStringLiteral(") AS Balance, COUNT(T2.RecID) AS TxanLines  FROM DEBMaster T0 LEFT JOIN DEBContacts T2 ON T2.CO = T0.CO AND "
                       "T2.Branch = T0.Branch AND T2.Account = T0.Account AND T2.MailStmt= ") +
        sg_Quoted(QStringLiteral("Y")) + QStringLiteral(" AND T2.EMAIL<> ") + sg_Quoted(QString()) + QStringLiteral(" WHERE T0.CO = ") +
        sg_Quoted(gCO) + QStringLiteral(" AND T0.Branch = ") + sg_Quoted(gDebtorBranch) +
        QStringLiteral(" GROUP BY T0.CO, T0.Branch, T0.Account, T0.Name, T2.Name, T2.EMail, T2.CellPhone HAVING "
                       "ROUND(dbo.DEBFunc_GetCurrentBalance(T0.CO, T0.Branch, T0.Account,") +
        ap + QStringLiteral("),0) <> 0 AND COUNT(T2.RecID)=0 ORDER BY T0.Account");
    brt::db::ResultSet rs;
    try {
        rs = gData.Brantel.OpenDataSet(sql);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error: DEBMaster") + kCR + e.message(), QStringLiteral("RDR006B"),
                     QStringLiteral("BuildGrid"));
        return;
    }
    // An empty result still leaves one blank line in the grid. The loop below counts the result's
    // rows, not the grid's, so it then writes nothing.
    grdDebtors_->setRowCount(std::max(1, rs.rowCount()));
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QStringList cells = {rs.value(r, QStringLiteral("Account")).toString(), rs.value(r, QStringLiteral("Name")).toString(),
                                   rs.value(r, QStringLiteral("Email")).toString(), acc_GridMoney(rs.value(r, QStringLiteral("Balance")).toDouble())};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(c == 3 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
            // The table takes ownership of the item, so nothing here deletes it.
            grdDebtors_->setItem(r, c, item);
        }
    }
}

BRT_TOOL_FORM(TfrmRDR006B)
