/*
 * Fills and edits the mailing table, one row per debtor contact, and shows it in a grid where rows
 * are ticked for sending. FormShow takes the table name, period range, method and default message
 * from the global return slots, so it has to run before anything that builds SQL. ExtractAll
 * empties the table and has Extract refill it from the debtor tables. The grid is only a view:
 * ticks and message edits are written to the table by RecID, and BuildGrid re-reads the table to
 * show extractions and ticks. The RecID left in sLineRecID lets that reload return to the row just
 * changed.
 */
#include "tools/mailing/TfrmRDR006A.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/StatusMessages.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/GridFilter.h"
#include "core/ui/GridLayouts.h"
#include "core/ui/MessageStatusBar.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/NavBar.h"
#include "reporting/forms/CriteriaDialogs.h"
#include "reporting/forms/ReportFormRegistry.h"
#include "reporting/run/SysTempTables.h"
#include "tools/accounts/ToolFormParts.h"
#include "tools/mailing/StatementMailing.h"
#include "tools/mailing/TfrmBRT038.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kCode = QStringLiteral("RDR006A");

// Data column first, caption second. RecID has no entry here, yet the methods read it by name from
// the same result set, so the SELECT in BuildGrid must keep returning it.
const std::pair<const char*, const char*> kColumns[] = {
    {"Send", "Send"},          {"Account", "Account"},       {"Name", "Debtors Name"},          {"Balance", "Balance"},
    {"NumOfTxans", "Txans"},   {"ContactName", "Contact Name"}, {"ContactEmail", "Contact eMail"}, {"ContactCell", "Contact Cell No."},
    {"Branch", "Branch"},      {"Message", "eMail Message"},
};

}  // namespace

// Only builds and connects the widgets. No SQL may run from here, because sTempTable is still
// empty until FormShow has read the return slots.
TfrmRDR006A::TfrmRDR006A(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TfrmRDR006A"));
    setWindowTitle(QStringLiteral("Debtor Statements : Extracted Debtor Accounts"));
    auto* outer = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);
    auto* nav = new NavBar(this);
    QGroupBox* options = nav->addGroup(QStringLiteral("Options"), QStringLiteral("Options"));
    nav->addItem(options, QStringLiteral("dxSave"), QStringLiteral("Save"), [this] { SaveItem(); });
    nav->addItem(options, QStringLiteral("dxExit"), QStringLiteral("Exit"), [this] { ExitKey(); });
    QGroupBox* extract = nav->addGroup(QStringLiteral("Extract"), QStringLiteral("Extract Utilities"));
    nav->addItem(extract, QStringLiteral("dxExtractAll"), QStringLiteral("Extract ALL Debtors"), [this] { ExtractAll(); });
    nav->addItem(extract, QStringLiteral("dxCriteria"), QStringLiteral("Selection Criteria"), [this] { SelectionCriteria(); });
    nav->addItem(extract, QStringLiteral("dxClearAll"), QStringLiteral("Clear ALL Accounts"), [this] { ClearAll(); });
    QGroupBox* grid = nav->addGroup(QStringLiteral("Grid"), QStringLiteral("Grid Functions"));
    nav->addItem(grid, QStringLiteral("dxSelectAll"), QStringLiteral("Select ALL Lines"), [this] { SelectAll(true); });
    nav->addItem(grid, QStringLiteral("dxDeselectAll"), QStringLiteral("De-Select ALL Lines"), [this] { SelectAll(false); });
    nav->addItem(grid, QStringLiteral("dxMark"), QStringLiteral("Mark Selection"), [this] { MarkSelection(); });
    QGroupBox* enquiries = nav->addGroup(QStringLiteral("Enquiries"), QStringLiteral("Enquiries"));
    nav->addItem(enquiries, QStringLiteral("dxMessage"), QStringLiteral("View/Upd Message"), [this] { ViewMessage(); });
    nav->addItem(enquiries, QStringLiteral("dxStatement"), QStringLiteral("View Statement"), [this] { ViewStatement(); });
    nav->addItem(enquiries, QStringLiteral("dxMissing"), QStringLiteral("Missing E-mail"), [this] { MissingEmail(); });
    body->addWidget(nav);

    auto* right = new QVBoxLayout;
    body->addLayout(right, 1);
    pnlMessage_ = new QWidget(this);
    pnlMessage_->setObjectName(QStringLiteral("pnlMessage"));
    auto* pm = new QVBoxLayout(pnlMessage_);
    pm->addWidget(new QLabel(QStringLiteral("Statement Message"), pnlMessage_));
    memStmtMessage_ = new QTextEdit(pnlMessage_);
    memStmtMessage_->setObjectName(QStringLiteral("memStmtMessage"));
    memStmtMessage_->setAcceptRichText(false);
    pm->addWidget(memStmtMessage_);
    auto* buttons = new QHBoxLayout;
    auto* btnMessage = new QPushButton(QStringLiteral("Select Message"), pnlMessage_);
    auto* btnSave = new QPushButton(QStringLiteral("Save"), pnlMessage_);
    auto* btnCancel = new QPushButton(QStringLiteral("Cancel"), pnlMessage_);
    // Holds the RecID of the row whose message is in the editor, and SaveMessage reads it back
    // from the text. The starting "0000" converts to 0, which SaveMessage takes as no row.
    lblRecID_ = new QLabel(QStringLiteral("0000"), pnlMessage_);
    lblRecID_->setObjectName(QStringLiteral("lblRecID"));
    buttons->addWidget(btnMessage);
    buttons->addStretch(1);
    buttons->addWidget(lblRecID_);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    pm->addLayout(buttons);
    pnlMessage_->setVisible(false);
    right->addWidget(pnlMessage_);
    connect(btnMessage, &QPushButton::clicked, this, [this] { PickMessage(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { SaveMessage(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { CancelMessage(); });

    grid_ = new BrtGrid(this);
    grid_->setScreenId(kCode);
    grid_->setGroupBoxVisible(false);
    // Cells cannot be typed into, as an edit made in the view would not reach the mailing table.
    // Changes go through an UPDATE instead.
    grid_->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    right->addWidget(grid_, 1);
    // The Send column is the one the user changes: a click ticks or unticks.
    connect(grid_->view(), &QTableView::clicked, this, [this](const QModelIndex& index) {
        // Takes the current data row rather than the clicked index: the index counts view rows,
        // while ToggleSend needs the row number in the result set, and the two differ once a
        // filter is on.
        if (grid_->columnName(index.column()).compare(QStringLiteral("Send"), Qt::CaseInsensitive) == 0) ToggleSend(grid_->currentDataRow());
    });

    status_ = new MessageStatusBar(this);
    status_->addPanel(kCode, 70);
    // Panels are addressed by position in the sg_SetStatusPanel calls, 1 for progress texts and 2
    // for the line counts, so adding or moving a panel here means changing those numbers too.
    status_->addPanel(QString(), 30);
    status_->addPanel(QString(), 300, true);
    status_->addPanel(QString(), 320);
    status_->setButtonPanel(true);
    connect(status_->button(), &QToolButton::clicked, this, [this] { GridFilterClick(); });
    outer->addWidget(status_);

    const auto key = [this](const QKeySequence& k, const std::function<void()>& run) { acc_Shortcut(this, k, run); };
    key(Qt::Key_Escape, [this] { ExitKey(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_1), [this] { ExtractAll(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_2), [this] { SelectionCriteria(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_3), [this] { ClearAll(); });
    key(Qt::Key_F5, [this] { SelectAll(false); });
    key(Qt::Key_F11, [this] { MissingEmail(); });
    key(Qt::Key_F12, [this] { BuildGrid(); });
}

TfrmRDR006A::~TfrmRDR006A() = default;

// Qt sends a show event each time the window is shown again, but the return slots are valid only
// the first time. The shown_ flag keeps a later show from overwriting the table name and periods.
void TfrmRDR006A::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!shown_) FormShow();
}

void TfrmRDR006A::closeEvent(QCloseEvent* e) { QWidget::closeEvent(e); }

// The opener must have filled the slots before showing the window: texts 1 to 4 and integers 1 and
// 2.
void TfrmRDR006A::FormShow() {
    shown_ = true;
    sSourceBranch = gRetText[1];
    sStmtMessage = gRetText[2];
    sCommsMthd = gRetText[3];
    sTempTable = gRetText[4];
    sAPFrom = gRetInteger[1];
    sAPTo = gRetInteger[2];
    // Cleared only after everything has been copied, so the values are not picked up by the next
    // window that reads the same global slots.
    sg_ClearReturnVars(QString());
    BuildGrid();
}

// Runs a single statement through batch 1, the same batch in which Extract collects its
// statements. Do not call it between Extract's sg_AddSQL calls and its final run.
bool TfrmRDR006A::exec(const QString& statement) {
    sg_AddSQL(statement, QStringLiteral("NEW"));
    return gData.brt_ExecSQL(1);
}

// Reloads the complete table. If the query fails, the error is shown and the grid receives the
// empty result set, so no outdated rows stay on screen.
void TfrmRDR006A::BuildGrid() {
    sCount = 0;
    sCountSelected = 0;
    brt::db::ResultSet rows;
    try {
        rows = gData.Brantel.OpenDataSet(QStringLiteral("SELECT * FROM ") + sTempTable + QStringLiteral(" ORDER BY Account, ContactName"));
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error: ") + sTempTable + kCR + e.message(), kCode, QStringLiteral("BuildGrid"));
    }
    grid_->setResultSet(std::move(rows));
    acc_ShowColumns(*grid_, {std::begin(kColumns), std::end(kColumns)});
    // The position is looked up by RecID because a reload gives new indexes. The loop counts view
    // rows and maps them to data rows: with filtered rows 4, 7 and 9 and the changed record in
    // data row 7, r is 1 and view row 1 becomes current. A record hidden by the filter is not
    // found and the view is left as it is.
    if (sLineRecID >= 1) {
        // The row last changed, at the top of the view.
        for (int r = 0; r < grid_->filteredRowCount(); ++r)
            if (grid_->cellValue(grid_->filteredRows()[size_t(r)], QStringLiteral("RecID")).toInt() == sLineRecID) {
                const QModelIndex index = grid_->view()->model()->index(r, 0);
                grid_->view()->setCurrentIndex(index);
                grid_->view()->scrollTo(index, QAbstractItemView::PositionAtTop);
                break;
            }
        // Reset whether or not the row was found, so that a later reload with no changed row does
        // not jump back to this one.
        sLineRecID = 0;
    }
    DisplayRecordCount();
}

// The two figures have different scopes: the selected count comes from the whole table, the line
// count from the rows that pass the grid filter. With 50 rows, 20 of them ticked and a filter
// showing 3, the panel reads 3 lines and 20 selected.
void TfrmRDR006A::DisplayRecordCount() {
    try {
        const auto rs = gData.Brantel.OpenDataSet(QStringLiteral("SELECT COUNT(*) AS Selected FROM ") + sTempTable +
                                                  QStringLiteral(" WHERE [Send] = ") + sg_Quoted(QStringLiteral("Y")));
        sCountSelected = rs.rowCount() ? rs.value(0, 0).toInt() : 0;
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: ") + sTempTable + kCR + e.message(), kCode,
                     QStringLiteral("DisplayRecordCount"));
    }
    sCount = grid_->filteredRowCount();
    sg_SetStatusPanel(QStringLiteral("Warn"),
                      QStringLiteral("Total No.of Lines: %1   -   Lines Selected : %2").arg(sCount).arg(sCountSelected), status_, 2);
}

// SelectionCriteria passes false, since choosing criteria already was the user's decision. Ticks
// and edited messages are lost in either case, because the rows are deleted and created anew.
void TfrmRDR006A::ExtractAll(bool ask) {
    if (ask && !sg_AskYesNo(QStringLiteral("Extract ALL Debtors"),
                            QStringLiteral("Extract ALL Debtors contacts that") + kCR + QStringLiteral("are marked to Receive Statements")))
        return;
    exec(QStringLiteral("DELETE FROM ") + sTempTable);
    // This first reload shows the emptied grid while Extract is working; the second one below
    // shows the new rows.
    BuildGrid();
    sg_SetStatusPanel(QStringLiteral("Info"), QStringLiteral("Extracting Debtor Info...."), status_, 1);
    Extract();
    BuildGrid();
    sg_ClearStatusPanel(status_, 1);
}

// A cancelled dialog returns before anything is changed, so the rows already extracted stay.
void TfrmRDR006A::SelectionCriteria() {
    // The alias must match the name Extract gives DEBMaster, T0. The returned SQL is appended
    // directly behind the last WHERE condition, so it has to bring its own leading AND.
    const CriteriaChoice choice = sr_RunCriteriaDialog({.item = "Selection Criteria", .kind = CriteriaKind::Debtor, .alias = "T0"});
    if (!choice.selected) return;
    sCriteria = QStringLiteral("Y");
    sCriteriaSQL = choice.sql;
    sg_SetStatusPanel(QStringLiteral("Info"), QStringLiteral("Additional Criteria Selected"), status_, 1);
    ExtractAll(false);
}

// Reads the debtor contacts in one query, compares each with the rows already in the mailing
// table, and collects an INSERT or UPDATE for each. The statements run together at the end.
void TfrmRDR006A::Extract() {
    sg_SetCursor(QStringLiteral("BUSY"));
    const QString apTo = QString::number(sAPTo);
    // The period conditions belong to the LEFT JOIN, not the WHERE: a debtor without transactions
    // in the range then stays in the result, and COUNT(T1.RecID) gives 0 because it skips nulls.
    // In the WHERE they would drop that debtor. The INNER JOIN on the contacts leaves out debtors
    // that have no contact.
    QString sql = QStringLiteral(" SELECT T0.CO, T0.Branch, T0.Account, T0.Name, T2.Name AS MailName, T2.EMail,  T2.CellPhone, "
                                 " dbo.DEBFunc_GetCurrentBalance(T0.CO, T0.Branch, T0.Account, ") +
                  apTo +
                  QStringLiteral(") AS Balance,  COUNT(T1.RecID) AS TxanLines  FROM DEBMaster T0  LEFT JOIN DEBTxan T1  ON T1.CO = T0.CO "
                                 " AND T1.Branch = T0.Branch  AND T1.Account = T0.Account  AND T1.AP >= ") +
                  sg_Quoted(QString::number(sAPFrom)) + QStringLiteral(" AND T1.AP <= ") + sg_Quoted(apTo) +
                  QStringLiteral(" INNER JOIN DEBContacts T2  ON T2.CO = T0.CO  AND T2.Branch = T0.Branch  AND T2.Account = T0.Account "
                                 " WHERE T0.CO = ") +
                  sg_Quoted(gCO) + QStringLiteral(" AND T0.Branch = ") + sg_Quoted(gDebtorBranch);
    // The method decides which contact flag must be "Y". Any value other than these two adds no
    // condition, so contacts are then taken whatever their flags say.
    if (sCommsMthd == QLatin1String("EMAIL")) sql += QStringLiteral(" AND T2.MailStmt = ") + sg_Quoted(QStringLiteral("Y"));
    if (sCommsMthd == QLatin1String("WHATSAPP")) sql += QStringLiteral(" AND T2.WhatsAppStmt = ") + sg_Quoted(QStringLiteral("Y"));
    // Must be added before the GROUP BY. The HAVING that follows rounds the balance to whole
    // units, so 0.40 counts as 0 and is left out, while 0.60 and a credit of -120.00 are kept.
    sql += sCriteriaSQL;
    // The balance that decides is the one the row shows: of the last period
    // of the run.
    sql += QStringLiteral(" GROUP BY T0.CO, T0.Branch, T0.Account, T0.Name,T2.Name, T2.EMail, T2.CellPhone"
                          " HAVING ROUND(dbo.DEBFunc_GetCurrentBalance(T0.CO, T0.Branch, T0.Account,") +
           apTo + QStringLiteral("),0) <> 0 ORDER BY T0.Account");
    // The criteria serve one extraction only. Cleared before the query runs, they are gone even if
    // it fails, and a following "Extract ALL Debtors" is not narrowed by them.
    sCriteriaSQL.clear();
    brt::db::ResultSet rs, existing;
    try {
        rs = gData.Brantel.OpenDataSet(sql);
        // The rows already present decide between UPDATE and INSERT below. After the DELETE in
        // ExtractAll has succeeded there are none, and updates then arise only from contacts that
        // repeat within the query result.
        existing = gData.Brantel.OpenDataSet(QStringLiteral("SELECT Branch, Account, ContactEmail, ContactCell FROM ") + sTempTable);
    } catch (const brt::db::DbError& e) {
        // The busy cursor has to be taken back on this early return as well, and before the error
        // is shown.
        sg_SetCursor(QStringLiteral("RESET"));
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error: DEBMaster") + kCR + e.message(), kCode, QStringLiteral("BuildGrid"));
        return;
    }
    // A row is the same row when its key columns agree; a contact met twice
    // updates the row it made.
    const QStringList keys = rdr006_KeyColumns(sCommsMthd);
    const std::vector<WorkColumn>& columns = rdr006_MailingColumns();
    const auto width = [&](const QString& name) {
        for (const WorkColumn& c : columns)
            if (name == QLatin1String(c.name)) return c.length;
        // An unknown column gets width 0, and cut then returns an empty text. A column name passed
        // to cut or q must therefore be in the list from rdr006_MailingColumns.
        return 0;
    };
    // Cuts a value to its column's width, for writing and for comparing alike. If a column held 5
    // characters, "ABCDEFG" would be stored as "ABCDE", and only a key cut the same way would find
    // that row again.
    const auto cut = [&](const QString& name, const QString& v) { return v.left(width(name)); };
    const auto keyOf = [&](const QString& branch, const QString& account, const QString& email, const QString& cell) {
        QStringList k{cut(QStringLiteral("Branch"), branch), cut(QStringLiteral("Account"), account)};
        for (const QString& c : keys) k << (c == QLatin1String("ContactEmail") ? cut(c, email) : cut(c, cell));
        // The separator is a control character that ordinary text does not contain. Without it,
        // branch "1" with account "23" and branch "12" with account "3" would give the same key.
        return k.join(QChar(0x1f));
    };
    QSet<QString> present;
    for (int r = 0; r < existing.rowCount(); ++r)
        present.insert(keyOf(existing.value(r, 0).toString(), existing.value(r, 1).toString(), existing.value(r, 2).toString(),
                             existing.value(r, 3).toString()));
    // Starts from an empty buffer, because the loop only appends and the test after it takes any
    // text in the batch as work to run.
    sg_ClearSQL();
    for (int r = 0; r < rs.rowCount(); ++r) {
        const auto f = [&](const char* c) { return rs.value(r, QLatin1String(c)).toString(); };
        const QString branch = f("Branch"), account = f("Account"), email = f("EMail"), cell = f("CellPhone");
        const QString key = keyOf(branch, account, email, cell);
        const QString lines = QString::number(rs.value(r, QStringLiteral("TxanLines")).toInt());
        const QString balance = sg_SqlNumber(rs.value(r, QStringLiteral("Balance")).toDouble());
        const auto q = [&](const QString& column, const QString& v) { return sg_Quoted(cut(column, v)); };
        // The update leaves Send and Name alone, so a tick survives, but puts the default message
        // back. Its WHERE uses the same cut values as the key, so it hits the row that the key
        // stands for.
        if (present.contains(key)) {
            QString where = QStringLiteral(" WHERE [Branch] = ") + q(QStringLiteral("Branch"), branch) + QStringLiteral(" AND [Account] = ") +
                            q(QStringLiteral("Account"), account);
            for (const QString& c : keys)
                where += QStringLiteral(" AND [") + c + QStringLiteral("] = ") + q(c, c == QLatin1String("ContactEmail") ? email : cell);
            sg_AddSQL(QStringLiteral("UPDATE ") + sTempTable + QStringLiteral(" SET [NumOfTxans] = ") + sg_Quoted(lines) +
                      QStringLiteral(" ,[Balance] = ") + sg_Quoted(balance) + QStringLiteral(",[ContactName] = ") +
                      q(QStringLiteral("ContactName"), f("MailName")) + QStringLiteral(",[ContactEmail] = ") +
                      q(QStringLiteral("ContactEmail"), email) + QStringLiteral(",[ContactCell] = ") + q(QStringLiteral("ContactCell"), cell) +
                      QStringLiteral(",[Message] = ") + q(QStringLiteral("Message"), sStmtMessage) + where);
        } else {
            // Recorded at once, so a second contact with the same key in this result becomes an
            // UPDATE. If two contacts of one account share all key columns, the first is inserted
            // and the second replaces its contact name; the order of the batch matters for this.
            present.insert(key);
            // New rows start with Send "N": extracting selects nobody, and the user ticks the rows
            // to be sent.
            sg_AddSQL(QStringLiteral("INSERT INTO ") + sTempTable +
                      QStringLiteral("([Send], [Branch], [Account], [Name], [NumOfTxans], [Balance], [ContactName], [ContactEmail], "
                                     "[ContactCell], [Message]  ) VALUES ( ") +
                      QStringList{sg_Quoted(QStringLiteral("N")), q(QStringLiteral("Branch"), branch), q(QStringLiteral("Account"), account),
                                  q(QStringLiteral("Name"), f("Name")), sg_Quoted(lines), sg_Quoted(balance),
                                  q(QStringLiteral("ContactName"), f("MailName")), q(QStringLiteral("ContactEmail"), email),
                                  q(QStringLiteral("ContactCell"), cell), q(QStringLiteral("Message"), sStmtMessage)}
                          .join(QStringLiteral(" ,")) +
                      QStringLiteral(" )"));
        }
    }
    // With no contacts found the batch is empty and there is nothing to execute.
    if (!sg_SQLBatch(1).isEmpty()) gData.brt_ExecSQL(1);
    sg_SetCursor(QStringLiteral("RESET"));
}

// Clears without asking. The filter is removed too, so that rows extracted afterwards are not
// hidden by one set for the old rows.
void TfrmRDR006A::ClearAll() {
    grid_->setFilter(GridFilter{});
    exec(QStringLiteral("DELETE FROM ") + sTempTable);
    BuildGrid();
}

// Expects a data row, not a view row; a negative one means that no row is current. Any value other
// than exactly "Y", an empty one included, turns into "Y".
void TfrmRDR006A::ToggleSend(int dataRow) {
    if (dataRow < 0) return;
    sLineRecID = grid_->cellValue(dataRow, QStringLiteral("RecID")).toInt();
    const QString value = grid_->cellValue(dataRow, QStringLiteral("Send")).toString() == QLatin1String("Y") ? QStringLiteral("N")
                                                                                                           : QStringLiteral("Y");
    exec(QStringLiteral("UPDATE ") + sTempTable + QStringLiteral(" SET [Send] = ") + sg_Quoted(value) + QStringLiteral(" WHERE RecID = ") +
         sg_Quoted(QString::number(sLineRecID)));
    BuildGrid();
}

// The UPDATE has no WHERE, so it also reaches rows that the grid filter hides. sLineRecID is not
// set, as no single row was changed.
void TfrmRDR006A::SelectAll(bool send) {
    exec(QStringLiteral("UPDATE ") + sTempTable + QStringLiteral(" SET [Send] = ") + sg_Quoted(send ? QStringLiteral("Y") : QStringLiteral("N")));
    BuildGrid();
}

// Sets the selected rows to "Y" and never unticks, so rows already ticked stay ticked.
void TfrmRDR006A::MarkSelection() {
    std::vector<int> recIDs;
    // Selection indexes count view rows and are translated through this list: with filtered rows
    // 4, 7 and 9, view row 2 means data row 9. The RecIDs are collected before any update, and the
    // grid is reloaded once after the last, since a reload would invalidate the selection.
    const std::vector<int> shown = grid_->filteredRows();
    for (const QModelIndex& index : grid_->view()->selectionModel()->selectedRows())
        if (index.row() >= 0 && index.row() < int(shown.size()))
            recIDs.push_back(grid_->cellValue(shown[size_t(index.row())], QStringLiteral("RecID")).toInt());
    if (recIDs.empty()) return;
    for (int id : recIDs)
        exec(QStringLiteral("UPDATE ") + sTempTable + QStringLiteral(" SET [Send] = ") + sg_Quoted(QStringLiteral("Y")) +
             QStringLiteral(" WHERE RecID = ") + sg_Quoted(QString::number(id)));
    // The first one collected, which need not be the topmost, as Qt does not promise selected rows
    // in view order.
    sLineRecID = recIDs.front();
    BuildGrid();
}

// Returns 0 when no row is current, the value SaveMessage treats as nothing to save.
int TfrmRDR006A::currentRecID() const {
    const int row = grid_->currentDataRow();
    return row < 0 ? 0 : grid_->cellValue(row, QStringLiteral("RecID")).toInt();
}

// Asks whether the panel itself is shown within this window. Plain isVisible would also be false
// whenever the window is hidden.
bool TfrmRDR006A::MessagePanelOpen() const { return pnlMessage_->isVisibleTo(this); }

// Works as a switch: with the panel open, a second call closes it and drops the unsaved text.
void TfrmRDR006A::ViewMessage() {
    if (MessagePanelOpen()) {
        pnlMessage_->setVisible(false);
        grid_->view()->setFocus();
        return;
    }
    const int row = grid_->currentDataRow();
    if (row < 0) return;
    memStmtMessage_->setPlainText(grid_->cellValue(row, QStringLiteral("Message")).toString());
    // Fixes the target of a later save. The user may move to another grid row while the panel is
    // open, and the text still goes to the record it was loaded from.
    lblRecID_->setText(QString::number(currentRecID()));
    pnlMessage_->setVisible(true);
    memStmtMessage_->setFocus();
}

// The chosen text only goes into the editor, where it can still be changed; the table is not
// touched before SaveMessage.
void TfrmRDR006A::PickMessage() {
    TfrmBRT038 picker(this);
    picker.xModCode = QStringLiteral("DEB");
    sg_RunModal(picker);
    memStmtMessage_->setPlainText(picker.xReturnMsg);
}

void TfrmRDR006A::SaveMessage() {
    const int recID = lblRecID_->text().toInt();
    if (recID != 0) {
        const int width = 1024;
        // The text is cut before it is quoted, since cutting the finished literal could remove its
        // closing quote. Of 1300 characters typed, the first 1024 are stored.
        exec(QStringLiteral("UPDATE ") + sTempTable + QStringLiteral(" SET[Message] = ") + sg_Quoted(memStmtMessage_->toPlainText().left(width)) +
             QStringLiteral(" WHERE RecID = ") + sg_Quoted(QString::number(recID)));
    }
    pnlMessage_->setVisible(false);
}

void TfrmRDR006A::CancelMessage() { pnlMessage_->setVisible(false); }

// With the panel closed there is nothing left to save, as ticks were written when they were made,
// so Save simply closes the window.
void TfrmRDR006A::SaveItem() {
    if (MessagePanelOpen())
        SaveMessage();
    else
        close();
}

// Leaves in two steps: with the message panel open, the first Esc drops the edit and hides the
// panel, and the next closes the window.
void TfrmRDR006A::ExitKey() {
    if (MessagePanelOpen())
        pnlMessage_->setVisible(false);
    else
        close();
}

// Hands over through the global return slots, the way this window received its own values.
// Clearing comes first, then filling, then opening; in another order the values would be wiped or
// come too late.
void TfrmRDR006A::ViewStatement() {
    const int row = grid_->currentDataRow();
    if (row < 0) return;
    sg_ClearReturnVars(QString());
    const QString account = grid_->cellValue(row, QStringLiteral("Account")).toString();
    gRetText[1] = account;
    gRetText[2] = grid_->cellValue(row, QStringLiteral("Name")).toString();
    gRetText[5] = QStringLiteral("D");
    gRetInteger[1] = sAPFrom;
    gRetInteger[2] = sAPTo;
    gNewFormTitle = QStringLiteral("Debtors Statement Enquiry - Account: ") + account;
    OpenMDIChild(QStringLiteral("TfrmDEB105"));
}

// Passes nothing but the title. The slots are cleared so that values from an earlier hand-over do
// not reach the window being opened.
void TfrmRDR006A::MissingEmail() {
    sg_ClearReturnVars(QString());
    gNewFormTitle = QStringLiteral("Accounts with Balances/No Email");
    OpenMDIChild(QStringLiteral("TfrmRDR006B"));
}

void TfrmRDR006A::GridFilterClick() {
    sfbrt_GridFilters(kCode, windowTitle(), QString(), *grid_);
}

BRT_TOOL_FORM(TfrmRDR006A)
