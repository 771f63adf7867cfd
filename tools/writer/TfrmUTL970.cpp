#include "tools/writer/TfrmUTL970.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncGlobal.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/GridLayouts.h"
#include "core/ui/ModalRunner.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/writer/SysRepWriter.h"
#include "tools/writer/TfrmUTL971.h"

#include <QTableView>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmUTL970::TfrmUTL970(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TfrmUTL970"));
    setWindowTitle(QStringLiteral("Query Builder : Report Writer"));
    grid_ = new BrtGrid(this);
    grid_->setScreenId(QStringLiteral("UTL970"));
    grid_->setPrintTitle(QStringLiteral("UTL970 - Query Builder : Report Writer"));
    notes_ = new QPlainTextEdit(this);
    notes_->setReadOnly(true);
    notes_->setMaximumHeight(48);
    auto* allowed = new QPushButton(QStringLiteral("Allowed Access Levels"), this);
    allowed->setFlat(true);
    connect(allowed, &QPushButton::clicked, this, [this] { BuildGrid(QStringLiteral("970-002"), QStringLiteral("acGridRestoreExecute")); });

    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    auto* ol = new QVBoxLayout(options);
    btnAdd_ = new QPushButton(QStringLiteral("Add"), options);
    btnUpdate_ = new QPushButton(QStringLiteral("Update"), options);
    btnDelete_ = new QPushButton(QStringLiteral("Delete"), options);
    auto* btnExit = new QPushButton(QStringLiteral("Exit"), options);
    for (QPushButton* b : {btnAdd_, btnUpdate_, btnDelete_, btnExit}) ol->addWidget(b);
    auto* utilities = new QGroupBox(QStringLiteral("Utilities"), this);
    utilities->setObjectName(QStringLiteral("grpUtilities"));
    auto* ul = new QVBoxLayout(utilities);
    btnExecute_ = new QPushButton(QStringLiteral("Execute"), utilities);
    ul->addWidget(btnExecute_);
    connect(btnAdd_, &QPushButton::clicked, this, [this] { ShowDetailForm(1); });
    connect(btnUpdate_, &QPushButton::clicked, this, [this] { ShowDetailForm(2); });
    connect(btnDelete_, &QPushButton::clicked, this, [this] { ShowDetailForm(3); });
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);
    connect(btnExecute_, &QPushButton::clicked, this, [this] { ExecuteQuery(); });
    connect(grid_->view(), &QAbstractItemView::doubleClicked, this, [this] { ShowDetailForm(2); });

    auto* nav = new QVBoxLayout;
    nav->addWidget(options);
    nav->addWidget(utilities);
    nav->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(grid_, 1);
    right->addWidget(allowed, 0, Qt::AlignLeft);
    right->addWidget(notes_);
    auto* main = new QHBoxLayout(this);
    main->addLayout(nav);
    main->addLayout(right, 1);
    resize(900, 520);
}

void TfrmUTL970::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void TfrmUTL970::FormShow() {
    maintain_ = sfbrt_GetAccessValue(QStringLiteral("SYS"), 51) == QLatin1String("Y");
    run_ = sfbrt_GetAccessValue(QStringLiteral("SYS"), 52) == QLatin1String("Y");
    for (QPushButton* b : {btnAdd_, btnUpdate_, btnDelete_}) b->setVisible(maintain_);
    if (auto* u = findChild<QGroupBox*>(QStringLiteral("grpUtilities"))) u->setVisible(run_);
    if (!BuildGrid()) close();
}

bool TfrmUTL970::BuildGrid(const QString& errorNo, const QString& routine) {
    sAccessLevel = wrt_AccessLevelList();
    notes_->setPlainText(sAccessLevel);
    try {
        grid_->setResultSet(gData.Brantel.OpenDataSet(wrt_QueryListSQL(sAccessLevel)));
    } catch (const brt::db::DbError& e) {
        sg_ShowError(errorNo, QStringLiteral("ERROR %1 Report Queries.\r").arg(errorNo == QLatin1String("970-002") ? QStringLiteral("Restoring") : QStringLiteral("Loading")) +
                                  QStringLiteral("[TfrmUTL970.BuildGrid] SQL Error reading object \"SysRepWriter\".\r") + e.message(),
                     QStringLiteral("UTL970"), routine);
        return false;
    }
    for (int c = 0; c < grid_->columnCount(); ++c) grid_->setColumnVisible(grid_->columnName(c), false);
    const std::pair<const char*, const char*> shown[] = {{"RepName", "Report Name"}, {"Description", "Report Description"},
                                                         {"AccessLevel", "Access Level"}, {"LevelDesc", "Access Level Description"}};
    int pos = 0;
    for (const auto& [name, caption] : shown) {
        grid_->setColumnVisible(QLatin1String(name), true);
        grid_->setCaption(QLatin1String(name), QLatin1String(caption));
        grid_->moveColumn(QLatin1String(name), pos++);
    }
    grid_->setColumnSortingEnabled(false);
    grid_->setFocus();
    return true;
}

int TfrmUTL970::currentRecID() const {
    const int row = grid_->currentDataRow();
    return row < 0 ? 0 : grid_->cellValue(row, QStringLiteral("RecID")).toInt();
}

void TfrmUTL970::positionOn(int recID) {
    for (int r = 0; r < grid_->dataModel()->rowCount(); ++r)
        if (grid_->cellValue(r, QStringLiteral("RecID")).toInt() == recID) {
            grid_->goFirst();
            while (grid_->currentDataRow() != r && grid_->goNext()) {
            }
            return;
        }
}

void TfrmUTL970::ShowDetailForm(int function) {
    if (!maintain_) return;
    const int recID = function == 1 ? 0 : currentRecID();
    if (function != 1 && recID == 0) return;
    {
        TfrmUTL971 editor(this);
        editor.xFunction = function;
        editor.xRecID = recID;
        sg_RunModal(editor);
    }
    if (BuildGrid(QStringLiteral("970-003"), QStringLiteral("ShowDetailForm")) && recID) positionOn(recID);
}

bool TfrmUTL970::ExecuteQuery() {
    if (!run_) return false;
    const int row = grid_->currentDataRow();
    if (row < 0) return false;
    const QString name = grid_->cellValue(row, QStringLiteral("RepName")).toString();
    if (name.trimmed().isEmpty()) return false;
    sg_ClearReturnVars(QString());
    const QString description = grid_->cellValue(row, QStringLiteral("Description")).toString();
    gNewFormTitle = description;
    gRetText[1] = name;
    gRetText[2] = description;
    OpenMDIChild(QStringLiteral("TfrmUTL990"));
    return true;
}

void TfrmUTL970::toolbarKeyPress(QObject*, int key) {
    switch (key) {
    case kKeyPrint: sfbrt_PrintGrid(*grid_, grid_->printTitle(), QString()); break;
    case kKeyGridCustom: sfbrt_CustomiseGrid(*grid_, QStringLiteral("UTL970")); break;
    case kKeyGridExcel: sfbrt_ExportGridToExcel(*grid_, QStringLiteral("UTL970")); break;
    case kKeyGridRestore: BuildGrid(QStringLiteral("970-002"), QStringLiteral("acGridRestoreExecute")); break;
    default: grid_->handleToolbarKey(key);
    }
}

void TfrmUTL970::keyPressEvent(QKeyEvent* e) {
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_Insert: ShowDetailForm(1); return;
    case Qt::Key_Delete: ShowDetailForm(3); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: ctrl ? ShowDetailForm(2) : void(ExecuteQuery()); return;
    case Qt::Key_Escape:
        if (grid_->findPanelVisible())
            grid_->setFindPanelVisible(false);
        else
            close();
        return;
    default:
        // Typing in the list searches it.
        if (!e->text().trimmed().isEmpty() && !ctrl) {
            grid_->setFindPanelVisible(true);
            grid_->setFindText(grid_->findText() + e->text());
            return;
        }
        QWidget::keyPressEvent(e);
    }
}

void TfrmUTL970::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && !isActiveWindow()) SetMainToolbarButtons(QStringLiteral("NNNNNNNNNN"));
}

void TfrmUTL970::closeEvent(QCloseEvent* e) {
    RemoveOpenForm(sg_FormHint(this));
    QWidget::closeEvent(e);
}

BRT_TOOL_FORM(TfrmUTL970)
