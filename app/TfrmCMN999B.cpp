#include "app/TfrmCMN999B.h"

#include "app/ShellWidgets.h"
#include "core/SysServerDate.h"
#include "app/SysLogInForms.h"
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysAudit.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "core/ui/MessageStatusBar.h"
#include "core/ui/SysFuncUi.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrmCMN999B::~TfrmCMN999B() { sg_DropChildConnections(this); }

TfrmCMN999B::TfrmCMN999B(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Password Change"));
    setStyleSheet(shell::kFieldEditing);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Password Change"), this));
    auto* grid = new QGridLayout;
    edUser = new QLineEdit(this);
    edUser->setReadOnly(true);
    edCurrPswd = shell::passwordField(this);
    edPswd1 = shell::passwordField(this);
    edPswd2 = shell::passwordField(this);
    for (QLineEdit* e : {edCurrPswd, edPswd1, edPswd2}) shell::upperCase(e);
    const QString labels[] = {QStringLiteral("User"), QStringLiteral("Current Password"), QStringLiteral("New Password"),
                              QStringLiteral("Confirm Password")};
    QLineEdit* fields[] = {edUser, edCurrPswd, edPswd1, edPswd2};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(labels[i], this), i, 0);
        grid->addWidget(fields[i], i, 1);
    }
    auto* show = new QToolButton(this);
    show->setText(QStringLiteral("Show"));
    grid->addWidget(show, 2, 2);
    lay->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    lay->addLayout(buttons);
    StatusBar1 = shell::formStatusBar(this, QStringLiteral("CMN999B"), QStringLiteral("Password Change"));
    lay->addWidget(StatusBar1);
    connect(show, &QToolButton::pressed, this, [this] {
        edPswd1->setEchoMode(QLineEdit::Normal);
        edPswd2->setEchoMode(QLineEdit::Normal);
    });
    connect(show, &QToolButton::released, this, [this] {
        edPswd1->setEchoMode(QLineEdit::Password);
        edPswd2->setEchoMode(QLineEdit::Password);
    });
    connect(edCurrPswd, &QLineEdit::returnPressed, edPswd1, qOverload<>(&QWidget::setFocus));
    connect(edPswd1, &QLineEdit::returnPressed, edPswd2, qOverload<>(&QWidget::setFocus));
    connect(edPswd2, &QLineEdit::returnPressed, ok, qOverload<>(&QWidget::setFocus));
    connect(edCurrPswd, &QLineEdit::editingFinished, this, [this] {
        if (!edCurrPswd->text().trimmed().isEmpty() && edCurrPswd->text() != sCurrPswd) {
            sg_SetStatusPanel(QStringLiteral("Error"), QStringLiteral("Current Password is INVALID"), StatusBar1, 1);
            edCurrPswd->setFocus();
        }
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        const QString m = btnOKClick();
        if (!m.isEmpty()) sg_SetStatusPanel(QStringLiteral("Error"), m, StatusBar1, 1);
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmCMN999B::Get_User() {
    BrtQuery q(QStringLiteral("qryUser"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM SysUser WITH (NOLOCK)  WHERE UserCode = ") + sg_Quoted(xUserCode));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: SysUser :-") + kCR + e.message(),
                     QStringLiteral("CMN999B"), QStringLiteral("Get_User"));
        return false;
    }
    if (q.Eof()) return false;
    sUserCode = q.FieldByName(QStringLiteral("UserCode")).AsString();
    sUserName = q.FieldByName(QStringLiteral("UserName")).AsString();
    sCurrPswd = q.FieldByName(QStringLiteral("UserPswd")).AsString();
    edUser->setText(sUserCode + QStringLiteral(" - ") + sUserName);
    return true;
}

bool TfrmCMN999B::FormShow() {
    sg_ClearStatusPanel(StatusBar1, 1);
    if (xUserCode.trimmed().isEmpty() || !Get_User()) return false;
    edCurrPswd->setFocus();
    return true;
}

QString TfrmCMN999B::btnOKClick() {
    sg_ClearStatusPanel(StatusBar1, 1);
    if (edCurrPswd->text().trimmed().isEmpty()) {
        edCurrPswd->setFocus();
        return QStringLiteral("Enter the Current Password");
    }
    if (edCurrPswd->text() != sCurrPswd) {
        edCurrPswd->setFocus();
        return QStringLiteral("Current Password is INVALID");
    }
    const QString complaint = slf_CheckNewPassword(edPswd1->text(), edPswd2->text(), true);
    if (!complaint.isEmpty()) {
        edPswd1->setFocus();
        return complaint;
    }
    const QString pswd = edPswd1->text().trimmed();
    audit_Clear();
    gAuditBranch = gBranch;
    gAuditFormCode = QStringLiteral("UTL912");
    gAuditAccount = sUserCode;
    gAuditFieldName = QStringLiteral("USERPSWD");
    gAuditFieldDesc = QStringLiteral("User - Update User Password");
    gAuditOldText = QStringLiteral("User - Update User Password");
    gAuditDescription1 = QStringLiteral("User Requested Password Change");
    sg_AddSQL(QStringLiteral("UPDATE SysUser SET  UserPswd = ") + sg_Quoted(pswd) + QStringLiteral(", PswdDate = ") +
                  sg_Quoted(sg_GetDate(0)) + QStringLiteral(" WHERE UserCode = ") + sg_Quoted(sUserCode),
              QStringLiteral("NEW"));
    sg_MarkSQLSecret(1, pswd);
    if (audit_Write()) sg_AddSQL(gAuditSQL);
    saved = gData.brt_ExecSQL(1);
    accept();
    return {};
}
