#include "app/SwitchForms.h"

#include "app/ShellServices.h"
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysAccess.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncText.h"
#include "core/SysLoadCombo.h"
#include "core/SysLoadData.h"
#include "core/SysLogIn.h"
#include "core/SysParams.h"
#include "core/db/DbError.h"
#include "core/ui/MessageStatusBar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QChar kCR = QLatin1Char('\r');

MessageStatusBar* statusBar(QWidget* parent, const QString& code, const QString& text) {
    auto* bar = new MessageStatusBar(parent);
    bar->addPanel(code, 70);
    bar->addPanel(text, 220);
    bar->addPanel(QString(), 200, true);
    return bar;
}

QTableWidget* grid(QWidget* parent, const QStringList& headers) {
    auto* g = new QTableWidget(0, int(headers.size()), parent);
    g->setHorizontalHeaderLabels(headers);
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

QLineEdit* readOnly(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    return e;
}

class QComboSink : public ComboSink {
public:
    explicit QComboSink(QComboBox* c) : c_(c) {}
    void clearItems() override { c_->clear(); }
    void addItem(const QString& text) override { c_->addItem(text); }
    int itemCount() const override { return c_->count(); }
    void setDropDownCount(int rows) override { c_->setMaxVisibleItems(rows); }
    int dropDownCount() const override { return c_->maxVisibleItems(); }

private:
    QComboBox* c_;
};

int findByCode(QComboBox* c, const QString& code) {
    for (int i = 0; i < c->count(); ++i)
        if (sg_GetCode(c->itemText(i)).trimmed() == code.trimmed()) return i;
    return -1;
}

}  // namespace

// ---- TfrmCMN994 ----

TfrmCMN994::TfrmCMN994(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Swop to Another Database"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("<b>Swop to another Database</b>"), this));
    grdDatabases = grid(this, {QStringLiteral("Database")});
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
    StatusBar1 = statusBar(this, QStringLiteral("CMN994"), QStringLiteral("Switch Databases"));
    lay->addWidget(StatusBar1);
    resize(420, 360);
    connect(cancel, &QPushButton::clicked, this, &TfrmCMN994::btnCancelClick);
    connect(select, &QPushButton::clicked, this, &TfrmCMN994::btnSelectClick);
    connect(grdDatabases, &QTableWidget::cellDoubleClicked, this, &TfrmCMN994::btnSelectClick);
    connect(edSearch, &QLineEdit::textChanged, this, [this](const QString& t) {
        for (int r = 0; r < grdDatabases->rowCount(); ++r)
            if (grdDatabases->item(r, 0)->text().startsWith(t, Qt::CaseInsensitive)) {
                grdDatabases->selectRow(r);
                break;
            }
    });
    FormShow();
}

void TfrmCMN994::FormShow() {
    xReturn = QStringLiteral("START");
    xDBDisplayName.clear();
    Load_DatabaseCombo();
    grdDatabases->setFocus();
}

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
    if (text.trimmed().isEmpty()) {
        grdDatabases->setFocus();
        return;
    }
    xReturn = QStringLiteral("OK");
    xDBDisplayName = text;
    accept();
}

void TfrmCMN994::btnCancelClick() {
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
        edSearch->setText(t);
        edSearch->setFocus();
        edSearch->setCursorPosition(1);
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- TfrmCMN997 ----

TfrmCMN997::TfrmCMN997(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Change Default Branch"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("<b>Switch to another Company/Branch</b>"), this));
    auto* current = new QGroupBox(QStringLiteral("[ Current Company / Branch ]"), this);
    auto* cl = new QGridLayout(current);
    edCompany = readOnly(current);
    edBranch = readOnly(current);
    cl->addWidget(new QLabel(QStringLiteral("Company"), current), 0, 0);
    cl->addWidget(edCompany, 0, 1);
    cl->addWidget(new QLabel(QStringLiteral("Branch"), current), 1, 0);
    cl->addWidget(edBranch, 1, 1);
    lay->addWidget(current);
    auto* choice = new QGridLayout;
    cmbCompany = new QComboBox(this);
    cmbBranch = new QComboBox(this);
    choice->addWidget(new QLabel(QStringLiteral("Select Company"), this), 0, 0);
    choice->addWidget(cmbCompany, 0, 1);
    choice->addWidget(new QLabel(QStringLiteral("Select Branch"), this), 1, 0);
    choice->addWidget(cmbBranch, 1, 1);
    lay->addLayout(choice);
    auto* buttons = new QHBoxLayout;
    auto* shared = new QPushButton(QStringLiteral("View Shares Branches"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* select = new QPushButton(QStringLiteral("Select Branch"), this);
    shared->setShortcut(Qt::Key_F2);
    buttons->addWidget(shared);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(select);
    lay->addLayout(buttons);
    StatusBar1 = statusBar(this, QStringLiteral("CMN997"), QStringLiteral("Switch Between Company / Branch"));
    lay->addWidget(StatusBar1);
    resize(460, 300);
    connect(shared, &QPushButton::clicked, this, &TfrmCMN997::btnSHBranchClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(select, &QPushButton::clicked, this, &TfrmCMN997::btnSelectClick);
    connect(cmbCompany, &QComboBox::activated, this, &TfrmCMN997::cmbCompanyChange);
    FormShow();
}

void TfrmCMN997::FormShow() {
    edCompany->setText(gCO + QStringLiteral(" - ") + gCOName);
    edBranch->setText(gBranch + QStringLiteral(" - ") + gBRName);
    sCO = gCO;
    sBranch = gBranch;
    QComboSink sink(cmbCompany);
    try {
        sld_LoadCombo(QStringLiteral("SYSCOMPANY"), sink, QStringLiteral("N"));
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), e.message(), QStringLiteral("CMN997"), QStringLiteral("FormShow"));
    }
    cmbCompany->setCurrentIndex(findByCode(cmbCompany, sCO));
    LoadBranchCombo();
    cmbBranch->setCurrentIndex(findByCode(cmbBranch, sBranch));
    cmbCompany->setFocus();
}

void TfrmCMN997::cmbCompanyChange() {
    sCO = sg_GetCode(cmbCompany->currentText()).trimmed();
    LoadBranchCombo();
}

void TfrmCMN997::LoadBranchCombo() {
    cmbBranch->setEnabled(true);
    cmbBranch->clear();
    BrtQuery q(QStringLiteral("qryBranches"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT [Branch], [ShortName] FROM SYSBranch WITH (NOLOCK)  WHERE [CO] = ") + sg_Quoted(sCO) +
             QStringLiteral(" AND [TradingBranch] = 'Y' ORDER BY [Branch]"));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: SYSBranch :-") + kCR + e.message(),
                     QStringLiteral("CMN997"), QStringLiteral("LoadBranchCombo"));
        return;
    }
    for (; !q.Eof(); q.Next())
        cmbBranch->addItem(q.FieldByName(QStringLiteral("Branch")).AsString() + QStringLiteral(" - ") +
                           q.FieldByName(QStringLiteral("ShortName")).AsString());
}

void TfrmCMN997::choose(const QString& co, const QString& branch) {
    cmbCompany->setCurrentIndex(findByCode(cmbCompany, co));
    cmbCompanyChange();
    cmbBranch->setCurrentIndex(findByCode(cmbBranch, branch));
}

void TfrmCMN997::btnSelectClick() {
    sCO = sg_GetCode(cmbCompany->currentText()).trimmed();
    sBranch = sg_GetCode(cmbBranch->currentText()).trimmed();
    if (sCO == gCO.trimmed() && sBranch == gBranch.trimmed()) {
        reject();
        return;
    }
    if (SwopBranch()) {
        switched = true;
        accept();
    }
}

void TfrmCMN997::btnSHBranchClick() {
    TfrmCMN997A viewer(this);
    if (viewer.FormShow()) sg_RunModal(viewer);
}

bool TfrmCMN997::SwopBranch() {
    // Everything the steps replace, so a refusal part-way puts it all back.
    const SessionSnapshot session = sg_CaptureSession();
    const ParamArraysSnapshot arrays = par_CaptureArrays();
    const QString profitCalcCost = gProfitCalcCost;
    const auto refuse = [&](const QString& errorNo, const QString& reason, bool show) {
        if (show)
            sg_ShowError(errorNo, reason, QStringLiteral("CMN997"), QStringLiteral("SwopBranch"));
        sg_RestoreSession(session);
        par_RestoreArrays(arrays);
        gProfitCalcCost = profitCalcCost;
        gLastError = reason;
        return false;
    };
    try {
        LogInCO = sCO;
        LogInBranch = sBranch;
        if (!sli_VerifyUserCompany()) return refuse(QStringLiteral("900001"), gLastError, true);
        if (!sli_LoadCompanyData()) return refuse(QStringLiteral("900002"), gLastError, true);
        if (!sfbrt_CheckUserAccess(gModCode, 1, QStringLiteral("Y")))
            return refuse(QString(), QStringLiteral("Access Denied"), false);
    } catch (const brt::db::DbError& e) {
        return refuse(QStringLiteral("900002"), e.message(), true);
    }
    return true;
}

// ---- TfrmCMN997A ----

TfrmCMN997A::TfrmCMN997A(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Shard Branches "));
    auto* lay = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    edCompany = readOnly(this);
    edBranch = readOnly(this);
    top->addWidget(new QLabel(QStringLiteral("Company"), this), 0, 0);
    top->addWidget(edCompany, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Branch"), this), 1, 0);
    top->addWidget(edBranch, 1, 1);
    lay->addLayout(top);
    auto* box = new QGroupBox(QStringLiteral("[ Shared Branches ]"), this);
    auto* bl = new QGridLayout(box);
    QLineEdit** fields[] = {&edSHSTK, &edSHCRD, &edSHDEB, &edSHGLG, &edSHPUR, &edSHVIP};
    const char* labels[] = {"Stock Branch", "Creditors Branch", "Debtors Branch", "General Ledger Branch",
                            "Purchasing Branch", "Loyalty Cards Branch"};
    for (int i = 0; i < 6; ++i) {
        *fields[i] = readOnly(box);
        bl->addWidget(new QLabel(QLatin1String(labels[i]), box), i, 0);
        bl->addWidget(*fields[i], i, 1);
    }
    lay->addWidget(box);
    auto* exit = new QPushButton(QStringLiteral("Exit"), this);
    lay->addWidget(exit);
    lay->addWidget(statusBar(this, QStringLiteral("CMN997A"), QStringLiteral("Shared Branches")));
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmCMN997A::FormShow() {
    edCompany->setText(gCO + QStringLiteral(" - ") + gCOName);
    edBranch->setText(gBranch + QStringLiteral(" - ") + gBRName);
    BrtQuery q(QStringLiteral("qryShares"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM SysBRShare WITH (NOLOCK)  WHERE [CO] = ") + sg_Quoted(gCO) +
             QStringLiteral(" AND [Branch] = ") + sg_Quoted(gBranch));
    try {
        q.Open();
        if (q.Eof()) {
            sg_ShowError(QStringLiteral("900001"), QStringLiteral("NO Shared Branches Loaded"), QStringLiteral("CMN997A"),
                         QStringLiteral("FormShow"));
            return false;
        }
        const char* columns[] = {"SHSTK", "SHCRD", "SHDEB", "SHGLG", "SHPUR", "SHVIP"};
        QLineEdit* fields[] = {edSHSTK, edSHCRD, edSHDEB, edSHGLG, edSHPUR, edSHVIP};
        for (int i = 0; i < 6; ++i) {
            QString name;
            sld_GetBranchName(gCO, q.FieldByName(QLatin1String(columns[i])).AsString(), name);
            fields[i]->setText(gRetText[1]);
        }
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("900002"), QStringLiteral("SQL Error on Table: SysBRShare :-") + kCR + e.message(),
                     QStringLiteral("CMN997A"), QStringLiteral("FormShow"));
        return false;
    }
    return true;
}

// ---- TfrmCMN998 ----

TfrmCMN998::TfrmCMN998(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Swop Modules"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("<b>Swop Modules</b>"), this));
    grdModules = grid(this, {QStringLiteral("Module"), QStringLiteral("Module Name"), QStringLiteral("Pgm"),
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
