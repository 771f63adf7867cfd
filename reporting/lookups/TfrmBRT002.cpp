#include "reporting/lookups/TfrmBRT002.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/db/DbError.h"
#include "ui_TfrmBRT002.h"
#include "core/ui/SysFuncUi.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>

namespace {

// The grid's fields in column order (captions in the layout); DefBranch is
// kept with the account's cell.
const char* const kFields[] = {"Status", "Account", "Name", "Telephone", "CellPhone", "CRMAccNo", "Contact", "TradeName", "LegalName"};
constexpr int kAccountColumn = 1, kNameColumn = 2;

}  // namespace

QString TfrmBRT002::SearchLabel(SearchKey key) {
    switch (key) {
        case SearchKey::Account: return QStringLiteral("Account No.");
        case SearchKey::Name: return QStringLiteral("Debtors Name");
        case SearchKey::NameGeneric: return QStringLiteral("*Name Generic*");
        case SearchKey::CRM: return QStringLiteral("CRM Acc.No.");
    }
    return {};
}

QString TfrmBRT002::StatusName(const QString& status) {
    static const char* const names[][2] = {{"O", "Open"}, {"C", "Closed"}, {"I", "Inactive"}, {"H", "On Hold"}, {"T", "Temp.Stop"}};
    for (const auto& n : names)
        if (status == QLatin1String(n[0])) return QLatin1String(n[1]);
    return status;
}

TfrmBRT002::TfrmBRT002(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TfrmBRT002>()) {
    ui_->setupUi(this);
    ui_->pnlSearch->hide();
    ui_->grdDebtors->verticalHeader()->hide();
    ui_->grdDebtors->horizontalHeader()->setStretchLastSection(true);
    connect(ui_->edSearch, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = ui_->edSearch->cursorPosition();
        ui_->edSearch->setText(t.toUpper());
        ui_->edSearch->setCursorPosition(pos);
    });
    // Enter in the edit and leaving it run the search; so does the button.
    ui_->edSearch->installEventFilter(this);
    connect(ui_->edSearch, &QLineEdit::editingFinished, this, [this] { btnSearchClick(); });
    connect(ui_->btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(ui_->btnSearchExit, &QPushButton::clicked, this, [this] {
        ui_->pnlSearch->hide();
        ui_->grdDebtors->setFocus();
    });
    connect(ui_->grdDebtors, &QTableWidget::cellDoubleClicked, this, [this] { dxSelectClick(); });
    connect(ui_->btnSelect, &QPushButton::clicked, this, [this] { dxSelectClick(); });
    connect(ui_->btnExit, &QPushButton::clicked, this, [this] { dxExitClick(); });
    connect(ui_->btnAccount, &QPushButton::clicked, this, [this] { ShowSearch(SearchKey::Account); });
    connect(ui_->btnName, &QPushButton::clicked, this, [this] { ShowSearch(SearchKey::Name); });
    connect(ui_->btnGeneric, &QPushButton::clicked, this, [this] { ShowSearch(SearchKey::NameGeneric); });
    connect(ui_->btnCRM, &QPushButton::clicked, this, [this] { ShowSearch(SearchKey::CRM); });
    connect(ui_->btnShowAll, &QPushButton::clicked, this, [this] { dxShowAllClick(); });
    connect(ui_->btnRestore, &QPushButton::clicked, this, [this] { dxRestoreClick(); });
}

TfrmBRT002::~TfrmBRT002() { sg_DropChildConnections(this); }

QTableWidget* TfrmBRT002::Grid() const { return ui_->grdDebtors; }
QLineEdit* TfrmBRT002::SearchEdit() const { return ui_->edSearch; }
bool TfrmBRT002::SearchShown() const { return !ui_->pnlSearch->isHidden(); }
QString TfrmBRT002::StatusText() const { return ui_->lblPanel2->text(); }

void TfrmBRT002::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TfrmBRT002::FormShow() {
    xAccount.clear();
    xName.clear();
    sSearchStatus.clear();
    const QString t = xStartSearch.trimmed();
    const QString condition =
        t.isEmpty() ? QString() : QStringLiteral(" AND ( [Account] LIKE %1 OR [Name] LIKE %1 )").arg(sg_QuotedLike(QString(), t, QStringLiteral("%")));
    if (!BuildGridShown(condition, "002-001", "ERROR Loading Debtors.", "FormShow")) reject();
}

void TfrmBRT002::BuildGrid(const QString& condition) {
    BrtQuery q(QStringLiteral("qryDebtors"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT ") + (condition.isEmpty() ? QStringLiteral("TOP(%1) ").arg(kFirstListCap) : QString()) +
             QStringLiteral("[Status], [Account], [Name], [TradeName], [LegalName], [Telephone], [CellPhone], [Contact], [DefBranch], "
                            "[CRMAccNo] FROM DEBMaster WITH (NOLOCK) WHERE [CO] = ") +
             sg_Quoted(gCO) + QStringLiteral(" AND [Branch] = ") + sg_Quoted(gDebtorBranch) + QStringLiteral(" AND [Status] <> 'X'") +
             condition + QStringLiteral(" ORDER BY [Name]"));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        throw LookupError(QStringLiteral("[BrtQuery.BuildGrid] SQL Error reading object \"DEBMaster\".\r") + e.message());
    }
    QTableWidget* grid = ui_->grdDebtors;
    grid->setSortingEnabled(false);
    grid->clearContents();
    grid->setRowCount(q.RecordCount());
    for (int r = 0; !q.Eof(); q.Next(), ++r)
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QString v = q.FieldByName(QLatin1String(kFields[c])).AsString();
            auto* cell = new QTableWidgetItem(c == 0 ? StatusName(v) : v);
            if (c == kAccountColumn) cell->setData(Qt::UserRole, q.FieldByName(QStringLiteral("DefBranch")).AsString());
            grid->setItem(r, c, cell);
        }
    grid->setSortingEnabled(true);
    grid->sortItems(kNameColumn);
    if (grid->rowCount() > 0) grid->setCurrentCell(0, kAccountColumn);
    ui_->lblPanel2->setText(sSearchStatus.isEmpty()
                                ? QStringLiteral("Records Displayed : %1").arg(grid->rowCount())
                                : sSearchStatus + QStringLiteral("  - Records = %1").arg(grid->rowCount()));
    grid->setFocus();
}

bool TfrmBRT002::BuildGridShown(const QString& condition, const char* errorNo, const char* firstLine, const char* routine) {
    try {
        BuildGrid(condition);
        return true;
    } catch (const LookupError& e) {
        sg_ShowError(QLatin1String(errorNo), QLatin1String(firstLine) + QLatin1Char('\r') + e.message(), QStringLiteral("BRT002"),
                     QLatin1String(routine));
        return false;
    }
}

void TfrmBRT002::ShowSearch(SearchKey key) {
    key_ = key;
    ui_->lblSearch->setText(SearchLabel(key));
    ui_->pnlSearch->show();
    ui_->edSearch->setFocus();
}

void TfrmBRT002::btnSearchClick() {
    // Leaving the edit for the button runs the search once.
    if (!SearchShown()) return;
    sSearchStatus.clear();
    const QString typed = ui_->edSearch->text().trimmed();
    ui_->pnlSearch->hide();
    if (typed.isEmpty()) return;
    sSearchStatus = SearchLabel(key_) + QStringLiteral("  [") + typed + QLatin1Char(']');
    const QString starts = sg_QuotedLike(QString(), typed, QStringLiteral("%")), contains = sg_QuotedLike(QStringLiteral("%"), typed, QStringLiteral("%"));
    QString condition;
    switch (key_) {
        case SearchKey::Account: condition = QStringLiteral(" AND [Account] LIKE ") + starts; break;
        case SearchKey::Name:
            condition = QStringLiteral(" AND ( [Name] LIKE %1 OR [TradeName] LIKE %1 OR [LegalName] LIKE %1 )").arg(starts);
            break;
        case SearchKey::NameGeneric:
            condition = QStringLiteral(" AND ( [Name] LIKE %1 OR [TradeName] LIKE %1 OR [LegalName] LIKE %1 )").arg(contains);
            break;
        case SearchKey::CRM: condition = QStringLiteral(" AND [CRMAccNo] LIKE ") + contains; break;
    }
    BuildGridOrSay(condition);
}

void TfrmBRT002::dxShowAllClick() { BuildGridOrSay(QStringLiteral(" AND [Account] > ''")); }

void TfrmBRT002::BuildGridOrSay(const QString& condition) {
    // A search or Show All that fails shows the list's message as it is
    // (the error has no number of its own) and the dialog stays open.
    try {
        BuildGrid(condition);
    } catch (const LookupError& e) {
        sg_ShowErrorBox(e.message());
    }
}

void TfrmBRT002::dxSelectClick() {
    QTableWidget* grid = ui_->grdDebtors;
    const int r = grid->currentRow();
    if (r < 0 || r >= grid->rowCount() || !grid->item(r, kAccountColumn)) return;
    xAccount = grid->item(r, kAccountColumn)->text();
    xName = grid->item(r, kNameColumn) ? grid->item(r, kNameColumn)->text() : QString();
    xDefBranch = grid->item(r, kAccountColumn)->data(Qt::UserRole).toString();
    accept();
}

void TfrmBRT002::dxExitClick() {
    if (SearchShown()) {
        ui_->pnlSearch->hide();
        ui_->grdDebtors->setFocus();
        return;
    }
    reject();
}

void TfrmBRT002::dxRestoreClick() {
    if (SearchShown()) {
        ui_->pnlSearch->hide();
        return;
    }
    dxExitClick();
}

bool TfrmBRT002::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->edSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnSearchClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmBRT002::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: dxSelectClick(); return;
        case Qt::Key_Escape: dxExitClick(); return;
        case Qt::Key_F2: ShowSearch(SearchKey::Account); return;
        case Qt::Key_F3: ShowSearch(SearchKey::Name); return;
        case Qt::Key_F4: ShowSearch(SearchKey::NameGeneric); return;
        case Qt::Key_F5: ShowSearch(SearchKey::CRM); return;
        case Qt::Key_F11: dxShowAllClick(); return;
        case Qt::Key_R:
            if (ctrl) {
                dxRestoreClick();
                return;
            }
            break;
        default: break;
    }
    QDialog::keyPressEvent(event);
}
