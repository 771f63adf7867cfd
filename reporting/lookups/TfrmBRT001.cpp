#include "reporting/lookups/TfrmBRT001.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/lookups/PickLayout.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {


// Grid columns: caption and the list's field (hidden ones last).
const char* const kColumns[][2] = {{"Account No.", "Account"}, {"Creditor Name", "Name"}, {"Telephone", "Telephone"},
                                   {"Fax No.", "Fax"},         {"Contact Person", "Contact"}, {"Status", "Status"},
                                   {"RecID", "RecID"},         {"CorvanAccNo", "CorvanAccNo"}, {"GRVVATInd", "GRVVATInd"}};
constexpr int kVisibleColumns = 6;

}  // namespace


QString TfrmBRT001::StatusText(const QString& status) {
    if (status == QLatin1String("O")) return QStringLiteral("Open");
    if (status == QLatin1String("H")) return QStringLiteral("On Hold");
    if (status == QLatin1String("I")) return QStringLiteral("InActive");
    if (status == QLatin1String("C")) return QStringLiteral("CLOSED");
    return status;
}

TfrmBRT001::TfrmBRT001(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmBRT001"));
    setWindowTitle(QStringLiteral("Select a Creditor"));
    QStringList headers;
    for (const auto& c : kColumns) headers << QLatin1String(c[0]);
    const PickLayout l = pick_Layout(this, QStringLiteral("Search Creditor Master"), QStringLiteral("Exit"), headers, kVisibleColumns);
    searchPanel_ = l.searchPanel;
    searchLabel_ = l.searchLabel;
    searchEdit_ = l.searchEdit;
    grid_ = l.grid;
    connect(searchEdit_, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = searchEdit_->cursorPosition();
        searchEdit_->setText(t.toUpper());
        searchEdit_->setCursorPosition(pos);
    });
    connect(l.search, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { dxSelectClick(); });
    pick_Heading(this, l, QStringLiteral("Options"));
    pick_Button(this, l, QStringLiteral("Select Creditor"), [this] { dxSelectClick(); });
    pick_Button(this, l, QStringLiteral("Exit"), [this] { dxExitClick(); });
    pick_Heading(this, l, QStringLiteral("Search"));
    pick_Button(this, l, QStringLiteral("Account No."), [this] { ShowSearch(QStringLiteral("Account No.")); });
    pick_Button(this, l, QStringLiteral("Creditor Name"), [this] { ShowSearch(QStringLiteral("Creditor Name")); });
    pick_Button(this, l, QStringLiteral("Restore Grid"), [this] { dxRestoreClick(); });
    pick_Finish(this, l);
}

TfrmBRT001::~TfrmBRT001() = default;

bool TfrmBRT001::SearchShown() const { return !searchPanel_->isHidden(); }

void TfrmBRT001::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TfrmBRT001::FormShow() {
    xAccount.clear();
    xName.clear();
    xRecID = 0;
    xReturn = QStringLiteral("START");
    BuildGrid(QString(), "001-001", "ERROR Loading Creditors.", "FormShow");
}

bool TfrmBRT001::BuildGrid(const QString& condition, const char* errorNo, const char* firstLine, const char* routine) {
    QString sql = QStringLiteral("SELECT [RecID], [Account], [Name], [Telephone], [Fax], [Contact], [Status], [CorvanAccNo], "
                                 "[GRVVATInd] FROM CRDMaster WITH (NOLOCK) WHERE [CO] = ") +
                  sg_Quoted(gCO) + QStringLiteral(" AND [Branch] = ") + sg_Quoted(gCreditorBranch) +
                  QStringLiteral(" AND [Status] <> 'X'");
    if (xTrade == QLatin1String("T")) sql += QStringLiteral(" AND [Trade] = 'Y'");
    if (xTrade == QLatin1String("N")) sql += QStringLiteral(" AND [Trade] = 'N'");
    if (!xStart.isEmpty()) {
        sql += QStringLiteral(" AND [Name] LIKE ") + sg_QuotedLike(QStringLiteral("%"), xStart.trimmed(), QStringLiteral("%"));
        xStart.clear();
    } else {
        sql += condition;
    }
    sql += QStringLiteral(" ORDER BY [Name]");
    BrtQuery q(QStringLiteral("qryCreditors"), &gData.Brantel);
    q.SetSQL(sql);
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        const QString raised = QStringLiteral("[BrtQuery.BuildGrid] SQL Error reading object \"CRDMaster\".\r") +
                               QString::fromUtf8(e.what());
        sg_ShowError(QLatin1String(errorNo), QLatin1String(firstLine) + QLatin1Char('\r') + raised,
                     QStringLiteral("BRT001"), QLatin1String(routine));
        reject();
        return false;
    }
    grid_->setRowCount(q.RecordCount());
    for (int r = 0; !q.Eof(); q.Next(), ++r)
        for (int c = 0; c < grid_->columnCount(); ++c) {
            QString v = q.FieldByName(QLatin1String(kColumns[c][1])).AsString();
            if (c == 5) v = StatusText(v);
            auto* cell = new QTableWidgetItem(v);
            if (c == 5) cell->setData(Qt::UserRole, q.FieldByName(QStringLiteral("Status")).AsString());
            grid_->setItem(r, c, cell);
        }
    if (grid_->rowCount() > 0) grid_->setCurrentCell(0, 0);
    grid_->setFocus();
    return true;
}

void TfrmBRT001::ShowSearch(const QString& key) {
    searchLabel_->setText(key);
    searchPanel_->show();
    searchEdit_->setFocus();
}

void TfrmBRT001::btnSearchClick() {
    searchPanel_->hide();
    const QString t = searchEdit_->text().trimmed();
    if (t.isEmpty()) return;
    const QString condition = searchLabel_->text() == QLatin1String("Account No.")
                                  ? QStringLiteral(" AND [Account] LIKE ") + sg_QuotedLike(QString(), t, QStringLiteral("%"))
                                  : QStringLiteral(" AND [Name] LIKE ") + sg_QuotedLike(QStringLiteral("%"), t, QStringLiteral("%"));
    BuildGrid(condition, "001-002", "ERROR Searching Creditors.", "btnSearchClick");
}

void TfrmBRT001::dxRestoreClick() { BuildGrid(QString(), "001-003", "ERROR Restoring Creditors.", "dxRestoreClick"); }

void TfrmBRT001::dxSelectClick() {
    if (SearchShown()) {
        btnSearchClick();
        return;
    }
    const int r = grid_->currentRow();
    if (r < 0 || r >= grid_->rowCount()) return;
    const auto cell = [&](int c) { return grid_->item(r, c) ? grid_->item(r, c)->text() : QString(); };
    xRecID = cell(6).toInt();
    xAccount = cell(0);
    xName = cell(1);
    xCorvanAccNo = cell(7);
    xStatus = grid_->item(r, 5) ? grid_->item(r, 5)->data(Qt::UserRole).toString() : QString();
    xVATInd = cell(8);
    if (xAccount.trimmed().isEmpty()) return;
    xReturn = QStringLiteral("OK");
    accept();
}

void TfrmBRT001::dxExitClick() {
    xAccount.clear();
    xName.clear();
    xReturn = QStringLiteral("CANCEL");
    reject();
}

void TfrmBRT001::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: dxSelectClick(); return;
        case Qt::Key_Escape:
            if (SearchShown())
                searchPanel_->hide();
            else
                dxExitClick();
            return;
        case Qt::Key_F2: ShowSearch(QStringLiteral("Account No.")); return;
        case Qt::Key_F3: ShowSearch(QStringLiteral("Creditor Name")); return;
        case Qt::Key_R:
            if (event->modifiers() & Qt::ControlModifier) {
                dxRestoreClick();
                return;
            }
            break;
        default: break;
    }
    QDialog::keyPressEvent(event);
}
