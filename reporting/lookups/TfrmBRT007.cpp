#include "reporting/lookups/TfrmBRT007.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/lookups/PickLayout.h"

#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Grid columns: caption and field; the hidden ones after the visible.
const char* const kColumns[][2] = {{"Account No.", "GLAccNo"}, {"Description", "Description"}, {"Type", "AccType"},
                                   {"Allow Jnls", "AllowJnls"}, {"Category", "GLCategory"}, {"GroupDescription", "GroupDescription"},
                                   {"AllowVAT", "AllowVAT"},     {"VATCode", "VATCode"},       {"ControlAcc", "ControlAcc"}};
constexpr int kVisibleColumns = 6, kType = 2, kAllowJnls = 3;

}  // namespace

QString TfrmBRT007::TypeText(const QString& accType) {
    if (accType == QLatin1String("A")) return QStringLiteral("Asset");
    if (accType == QLatin1String("L")) return QStringLiteral("Liability");
    if (accType == QLatin1String("I")) return QStringLiteral("Income");
    if (accType == QLatin1String("E")) return QStringLiteral("Expense");
    return accType;
}

TfrmBRT007::TfrmBRT007(QWidget* parent) : PickDialog<TfrmBRT007>(parent) {
    setObjectName(QStringLiteral("TfrmBRT007"));
    setWindowTitle(QStringLiteral("Select a General Ledger Account"));
    QStringList headers;
    for (const auto& c : kColumns) headers << QLatin1String(c[0]);
    const PickLayout l = pick_Layout(this, QStringLiteral("Search Options"), QStringLiteral("Cancel"), headers, kVisibleColumns);
    searchPanel_ = l.searchPanel;
    searchLabel_ = l.searchLabel;
    searchEdit_ = l.searchEdit;
    grid_ = l.grid;
    l.search->setAutoDefault(false);
    l.hide->setAutoDefault(false);
    connect(l.search, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { dxSelectClick(); });
    pick_Heading(this, l, QStringLiteral("Options"));
    pick_Button(this, l, QStringLiteral("Select"), [this] { dxSelectClick(); });
    pick_Button(this, l, QStringLiteral("Exit"), [this] { acExitClick(); });
    pick_Heading(this, l, QStringLiteral("Search"));
    pick_Button(this, l, QStringLiteral("Account No."), [this] { ShowSearch(QStringLiteral("Account No.")); });
    pick_Button(this, l, QStringLiteral("Acc.Name"), [this] { ShowSearch(QStringLiteral("Account Name")); });
    pick_Button(this, l, QStringLiteral("Restore Grid"), [this] { dxGridRestoreClick(); });
    pick_Finish(this, l);
}

TfrmBRT007::~TfrmBRT007() = default;

bool TfrmBRT007::SearchShown() const { return !searchPanel_->isHidden(); }

void TfrmBRT007::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TfrmBRT007::FormShow() {
    shown_ = true;
    xAccNo = 0;
    xGroupDescription.clear();
    xGLCategory.clear();
    xAllowJnls.clear();
    xAllowVAT.clear();
    xVATCode.clear();
    xControlAcc.clear();
    xGLAccType.clear();
    sMainSQL = QStringLiteral("SELECT * FROM GLGAccMaster WITH (NOLOCK) ") + QStringLiteral(" WHERE [CO] = ") + sg_Quoted(gCO);
    QStringList types;
    for (const QString& t : xAccType.split(QLatin1Char(',')))
        if (!t.trimmed().isEmpty()) types << sg_Quoted(t.trimmed());
    if (types.size() == 1)
        sMainSQL += QStringLiteral(" AND [AccType] = ") + types.first();
    else if (types.size() > 1)
        sMainSQL += QStringLiteral(" AND [AccType] IN (") + types.join(QLatin1Char(',')) + QLatin1Char(')');
    if (!xDescription.trimmed().isEmpty())
        sMainSQL += QStringLiteral(" AND [Description] LIKE ") + sg_QuotedLike(QStringLiteral("%"), xDescription.trimmed(), QStringLiteral("%"));
    load(QString(), "007-001", "ERROR Loading General Ledger Accounts.", "FormShow");
}

bool TfrmBRT007::load(const QString& filter, const char* errorNo, const char* firstLine, const char* routine) {
    BrtQuery q(QStringLiteral("qryGLAccounts"), &gData.Brantel);
    q.SetSQL(sMainSQL + filter + sMainOrdBy);
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        const QString raised = QStringLiteral("[BRT007.BuildGrid] SQL Error reading object \"GLACMASTER\".\r") + e.message();
        sg_ShowError(QLatin1String(errorNo), QLatin1String(firstLine) + QLatin1Char('\r') + raised, QStringLiteral("BRT007"),
                     QLatin1String(routine));
        reject();
        return false;
    }
    grid_->setRowCount(q.RecordCount());
    for (int r = 0; !q.Eof(); q.Next(), ++r)
        for (int c = 0; c < grid_->columnCount(); ++c) {
            const QString v = q.FieldByName(QLatin1String(kColumns[c][1])).AsString();
            auto* cell = new QTableWidgetItem(c == kType ? TypeText(v) : v);
            cell->setData(Qt::UserRole, v);
            if (c == kAllowJnls) {
                cell->setText(QString());
                cell->setCheckState(v == QLatin1String("Y") ? Qt::Checked : Qt::Unchecked);
            }
            grid_->setItem(r, c, cell);
        }
    // Every heading whole, the group description taking what is left.
    grid_->resizeColumnsToContents();
    grid_->horizontalHeader()->setStretchLastSection(true);
    if (grid_->rowCount() > 0) grid_->setCurrentCell(0, 0);
    grid_->setFocus();
    return true;
}

void TfrmBRT007::ShowSearch(const QString& label) {
    searchLabel_->setText(label);
    searchEdit_->clear();
    searchEdit_->setValidator(label == QLatin1String("Account No.") ? new QIntValidator(0, 999999999, searchEdit_) : nullptr);
    searchPanel_->show();
    searchEdit_->setFocus();
}

void TfrmBRT007::btnSearchClick() {
    const QString t = searchEdit_->text().trimmed();
    if (t.isEmpty()) return;
    searchPanel_->hide();
    const QString filter = searchLabel_->text() == QLatin1String("Account No.")
                               ? QStringLiteral(" AND [GLAccNo] LIKE ") + sg_QuotedLike(QString(), t, QStringLiteral("%"))
                               : QStringLiteral(" AND [Description] LIKE ") + sg_QuotedLike(QStringLiteral("%"), t, QStringLiteral("%"));
    load(filter, "007-003", "ERROR Searching General Ledger Accounts.", "btnSearchClick");
}

void TfrmBRT007::dxGridRestoreClick() {
    load(QString(), "007-002", "ERROR Restoring General Ledger Accounts.", "dxGridRestoreClick");
}

void TfrmBRT007::dxSelectClick() {
    if (SearchShown()) {
        btnSearchClick();
        return;
    }
    const int r = grid_->currentRow();
    if (r < 0 || r >= grid_->rowCount()) return;
    const auto cell = [&](int c) { return grid_->item(r, c) ? grid_->item(r, c)->data(Qt::UserRole).toString() : QString(); };
    xAccNo = cell(0).toInt();
    xDescription = cell(1);
    xGLAccType = cell(2);
    xAllowJnls = cell(3);
    xGLCategory = cell(4);
    xGroupDescription = cell(5);
    xAllowVAT = cell(6);
    xVATCode = cell(7);
    xControlAcc = cell(8);
    accept();
}

void TfrmBRT007::acExitClick() {
    if (SearchShown()) {
        searchPanel_->hide();
        grid_->setFocus();
        return;
    }
    reject();
}

void TfrmBRT007::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_F2: ShowSearch(QStringLiteral("Account No.")); return;
        case Qt::Key_F3: ShowSearch(QStringLiteral("Account Name")); return;
        case Qt::Key_R:
            if (event->modifiers() & Qt::ControlModifier) {
                dxGridRestoreClick();
                return;
            }
            break;
        default: break;
    }
    PickDialog<TfrmBRT007>::keyPressEvent(event);
}
