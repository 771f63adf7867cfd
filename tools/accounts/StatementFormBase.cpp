#include "tools/accounts/StatementFormBase.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/ui/BrtComboBox.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/GridLayouts.h"
#include "core/ui/MessageStatusBar.h"
#include "core/ui/ModalRunner.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/accounts/TfrmBRT034.h"
#include "tools/accounts/ToolFormParts.h"
#include "core/ui/SysFuncUi.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QMdiSubWindow>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

StatementFormBase::StatementFormBase(const StatementTexts& texts, std::vector<WorkColumn> columns, QWidget* parent)
    : QWidget(parent), texts_(texts), table_(QLatin1String(texts.code), std::move(columns)) {}

void StatementFormBase::bindWidgets(const StatementWidgets& w) {
    edAccount = w.account;
    edName = w.name;
    edAPFrom = w.apFrom;
    edAPTo = w.apTo;
    lblAPFrom = w.apFromDates;
    lblAPTo = w.apToDates;
    edBalance = w.balance;
    lblBalance = w.balanceCaption;
    cmbTxTp = w.txTp;
    chkUnAllocated = w.unallocated;
    grid_ = w.grid;
    nav_ = w.navigation;
    status_ = w.status;
    setWindowTitle(QString::fromUtf8(texts_.caption));
    // A shown value reads from its start, however narrow the edit.
    for (QLineEdit* e : {edName, edBalance}) connect(e, &QLineEdit::textChanged, e, [e] { e->setCursorPosition(0); });
    // The header keeps its shape when a filter hides the periods and the
    // label says "Balance".
    lblBalance->setMinimumWidth(lblBalance->sizeHint().width());
    for (QWidget* p : {static_cast<QWidget*>(edAPFrom), static_cast<QWidget*>(edAPTo), static_cast<QWidget*>(lblAPFrom),
                       static_cast<QWidget*>(lblAPTo)}) {
        QSizePolicy keep = p->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        p->setSizePolicy(keep);
    }
    grid_->setScreenId(QLatin1String(texts_.code));
    grid_->setPrintTitle(QString::fromUtf8(texts_.printTitle));
    grid_->setGroupBoxVisible(false);
    grid_->setFooterSums({QStringLiteral("Debit"), QStringLiteral("Credit"), QStringLiteral("DocBalance")});
    grid_->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(grid_->view(), &QTableView::doubleClicked, this, [this] { RowActivated(); });
    acc_SetUpToolWindow(this, status_, QLatin1String(texts_.code));
}

StatementFormBase::~StatementFormBase() { sg_DropChildConnections(this); }

void StatementFormBase::ShowPrintAuditEnquiry() {
    TfrmBRT034 enquiry(this);
    enquiry.xStartTxTp = QString::fromUtf8(texts_.printAuditTxTp);
    sg_RunModal(enquiry);
}

void StatementFormBase::addSystemMenuItem() {
    sg_AddWindowMenuItem(this, QStringLiteral("View Print Audit Enquiry"), [this] { ShowPrintAuditEnquiry(); });
}

void StatementFormBase::setStatus(const QString& kind, const QString& text, int panel) {
    sg_SetStatusPanel(kind, text, status_, panel);
}

void StatementFormBase::clearStatus(int panel) { sg_ClearStatusPanel(status_, panel); }

QString StatementFormBase::StatusText(int panel) const { return acc_StatusText(status_, panel); }

bool StatementFormBase::ValidateAP(const QString& which) {
    const QString text = (which == QLatin1String("F") ? edAPFrom : edAPTo)->text().trimmed();
    bool ok = false;
    try {
        const brt::db::ResultSet rs = gData.Brantel.OpenDataSet(QStringLiteral("SELECT * FROM SYSAP WITH (NOLOCK) WHERE CO = ") +
                                                                sg_Quoted(gCO) + QStringLiteral(" AND AP = ") + sg_Quoted(text));
        if (rs.rowCount() > 0) {
            sAP = rs.value(0, QStringLiteral("AP")).toString();
            sAPFrom = rs.value(0, QStringLiteral("FROMDATE")).toString();
            sAPTo = rs.value(0, QStringLiteral("TODATE")).toString();
            ok = true;
        }
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QLatin1String(texts_.apErrorNo), QStringLiteral("Error Reading SYSAP") + kCR + e.message(),
                     QLatin1String(texts_.code), QStringLiteral("ValidateAP"));
        return false;
    }
    if (!ok) return false;
    if (which == QLatin1String("F"))
        sFAP = sAP, sFAPFrom = sAPFrom, sFAPTo = sAPTo;
    else
        sTAP = sAP, sTAPFrom = sAPFrom, sTAPTo = sAPTo;
    return true;
}

void StatementFormBase::showDates(const QString& which) {
    if (which == QLatin1String("F")) {
        edAPFrom->setText(sFAP);
        lblAPFrom->setText(sFAPFrom + QStringLiteral("  -  ") + sFAPTo);
    } else {
        edAPTo->setText(sTAP);
        lblAPTo->setText(sTAPFrom + QStringLiteral("  -  ") + sTAPTo);
    }
}

void StatementFormBase::readPreviousPeriod() {
    sPrevAP = sld_GetPrevAP(edAPFrom->text().toInt(), 1);
    sPAPFrom = sPrevAP ? gRetText[1] : QString();
    sPAPTo = sPrevAP ? gRetText[2] : QString();
}

void StatementFormBase::PrevPeriod() {
    stepPeriods(sld_GetPrevAP(edAPFrom->text().toInt(), 1), sld_GetPrevAP(edAPTo->text().toInt(), 1), false);
}

void StatementFormBase::NextPeriod() {
    int from = sld_GetNextAP(edAPFrom->text().toInt());
    int to = sld_GetNextAP(edAPTo->text().toInt());
    if (gAP < to || to == 0) from = to = gAP;
    stepPeriods(from, to, true);
}

void StatementFormBase::stepPeriods(int from, int to, bool forward) {
    edAPFrom->setText(QString::number(from));
    if (!ValidateAP(QStringLiteral("F"))) {
        setStatus(QStringLiteral("Error"), QString::fromUtf8(texts_.fromInvalid));
        edAPFrom->setFocus();
        return;
    }
    showDates(QStringLiteral("F"));
    readPreviousPeriod();
    edAPTo->setText(QString::number(to));
    if (!ValidateAP(QStringLiteral("T"))) {
        setStatus(QStringLiteral("Error"), QString::fromUtf8(forward ? texts_.toInvalidNext : texts_.toInvalidBack));
        edAPTo->setFocus();
        return;
    }
    showDates(QStringLiteral("T"));
    BuildGrid();
}

void StatementFormBase::showPeriodControls(bool on) {
    for (QWidget* w : {static_cast<QWidget*>(edAPFrom), static_cast<QWidget*>(edAPTo), static_cast<QWidget*>(lblAPFrom),
                       static_cast<QWidget*>(lblAPTo)})
        w->setVisible(on);
    if (grid_->logicalColumn(QStringLiteral("Balance")) >= 0) grid_->setColumnVisible(QStringLiteral("Balance"), on);
}

void StatementFormBase::loadGrid(const std::vector<std::pair<const char*, const char*>>& captions) {
    brt::db::ResultSet rows;
    try {
        rows = table_.Rows();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: TempTable :-") + kCR + e.message(),
                     QLatin1String(texts_.code), QStringLiteral("BuildGrid"));
        grid_->setResultSet(brt::db::ResultSet());
        return;
    }
    grid_->setResultSet(std::move(rows));
    acc_ShowColumns(*grid_, captions);
    if (RowCount() > 0) grid_->goFirst();
    linesAccount_ = edAccount->text().trimmed();
}

void StatementFormBase::forgetOtherAccountsLines() {
    if (linesAccount_.isEmpty() || edAccount->text().trimmed().compare(linesAccount_, Qt::CaseInsensitive) == 0) return;
    grid_->setResultSet(brt::db::ResultSet());
    linesAccount_.clear();
}

int StatementFormBase::RowCount() const { return grid_->filteredRowCount(); }

QVariant StatementFormBase::Value(int row, const QString& column) const {
    const std::vector<int> shown = grid_->filteredRows();
    if (row < 0 || row >= int(shown.size())) return {};
    return grid_->cellValue(shown[size_t(row)], column);
}

bool StatementFormBase::SelectRow(int row) {
    if (row < 0 || row >= RowCount()) return false;
    QAbstractItemModel* m = grid_->view()->model();
    grid_->view()->setCurrentIndex(m->index(row, 0));
    return true;
}

int StatementFormBase::SelectedRow() const {
    const int data = grid_->currentDataRow();
    const std::vector<int> shown = grid_->filteredRows();
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i] == data) return int(i);
    return -1;
}

QVariant StatementFormBase::SelectedValue(const QString& column) const { return Value(SelectedRow(), column); }

void StatementFormBase::toolbarKeyPress(QObject*, int key) {
    if (key == kKeyPrint) {
        grid_->handleToolbarKey(key);
    } else if (key == kKeyGridExcel) {
        sfbrt_ExportGridToExcel(*grid_, QLatin1String(texts_.code));
    } else {
        grid_->handleToolbarKey(key);
    }
}

bool StatementFormBase::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Activated();
    if (e->type() == QEvent::Show || e->type() == QEvent::ParentChange) addSystemMenuItem();
    return QWidget::event(e);
}

void StatementFormBase::Activated() {
    if (gRefreshEnquiry != 1 || !shown_) return;
    // This window has caught up; the flag is not left up for every later
    // activation to rebuild again.
    gRefreshEnquiry = 0;
    Refresh();
}
