/*
 * Switches the running session to another company and branch. FormShow displays the current pair
 * and fills both lists, and choosing a company reloads the branch list for it. The Select handler
 * puts the chosen codes in sCO and sBranch for SwopBranch, which loads the new company over the
 * session state and restores the saved state if a step is refused. The dialog closes as accepted
 * only after a completed switch.
 */
#include "app/TfrmCMN997.h"

#include "app/ShellWidgets.h"
#include "app/TfrmCMN997A.h"
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncText.h"
#include "core/SysLoadCombo.h"
#include "core/SysLoadData.h"
#include "core/SysLogIn.h"
#include "core/SysParams.h"
#include "core/db/DbError.h"
#include "core/ui/MessageStatusBar.h"
#include "core/ui/ModalRunner.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Lets sld_LoadCombo fill a QComboBox through the ComboSink interface. The combo is borrowed, not
// owned, and must outlive the sink.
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

// Compares codes trimmed on both sides, so padded codes still match. The first match wins; -1
// means none, and passing that to setCurrentIndex clears the selection.
int findByCode(QComboBox* c, const QString& code) {
    for (int i = 0; i < c->count(); ++i)
        if (sg_GetCode(c->itemText(i)).trimmed() == code.trimmed()) return i;
    return -1;
}

}  // namespace

TfrmCMN997::TfrmCMN997(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Change Default Branch"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("<b>Switch to another Company/Branch</b>"), this));
    auto* current = new QGroupBox(QStringLiteral("[ Current Company / Branch ]"), this);
    auto* cl = new QGridLayout(current);
    edCompany = shell::readOnly(current);
    edBranch = shell::readOnly(current);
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
    StatusBar1 = shell::formStatusBar(this, QStringLiteral("CMN997"), QStringLiteral("Switch Between Company / Branch"));
    lay->addWidget(StatusBar1);
    resize(460, 300);
    connect(shared, &QPushButton::clicked, this, &TfrmCMN997::btnSHBranchClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(select, &QPushButton::clicked, this, &TfrmCMN997::btnSelectClick);
    // activated fires only on a user's choice, not on setCurrentIndex, so code that sets the
    // company must reload the branches itself, as FormShow and choose do.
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
    // Uses sCO, so it runs after that is set and before a branch can be selected. If the current
    // branch is not a trading branch, the next line leaves none selected.
    LoadBranchCombo();
    cmbBranch->setCurrentIndex(findByCode(cmbBranch, sBranch));
    cmbCompany->setFocus();
}

void TfrmCMN997::cmbCompanyChange() {
    sCO = sg_GetCode(cmbCompany->currentText()).trimmed();
    LoadBranchCombo();
}

// Lists only the branches of sCO with TradingBranch 'Y'. The combo is cleared first, so a failed
// query leaves it empty. Qt selects the first item added to an empty combo, so after a company
// change the first branch in code order is current until another is picked.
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

// Sets the pair from code in the order a user would: company, reload, then branch, since the
// reload clears any earlier branch selection.
void TfrmCMN997::choose(const QString& co, const QString& branch) {
    cmbCompany->setCurrentIndex(findByCode(cmbCompany, co));
    cmbCompanyChange();
    cmbBranch->setCurrentIndex(findByCode(cmbBranch, branch));
}

void TfrmCMN997::btnSelectClick() {
    sCO = sg_GetCode(cmbCompany->currentText()).trimmed();
    sBranch = sg_GetCode(cmbBranch->currentText()).trimmed();
    // Picking the current pair again is treated as a cancel, so nothing is reloaded.
    if (sCO == gCO.trimmed() && sBranch == gBranch.trimmed()) {
        reject();
        return;
    }
    // A refused switch leaves the dialog open for another choice.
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
    // Common exit for the failed steps: it shows the error if asked, puts the saved state back and
    // returns false, so a step can simply return its result.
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
        // The two sli_ steps take no arguments, so the target is set in these globals first. The
        // user is verified before the company data is loaded, and the access check comes last,
        // with the new data in place. A denied access is rolled back without an error dialog from
        // refuse.
        LogInCO = sCO;
        LogInBranch = sBranch;
        if (!sli_VerifyUserCompany()) return refuse(QStringLiteral("900001"), gLastError, true);
        if (!sli_LoadCompanyData()) return refuse(QStringLiteral("900002"), gLastError, true);
        if (!sfbrt_CheckUserAccess(gModCode, 1, QStringLiteral("Y")))
            return refuse(QString(), QStringLiteral("Access Denied"), false);
    } catch (const brt::db::DbError& e) {
        // A database exception can come after some globals have been replaced, so it takes the
        // same way back as a refusal.
        return refuse(QStringLiteral("900002"), e.message(), true);
    }
    return true;
}
