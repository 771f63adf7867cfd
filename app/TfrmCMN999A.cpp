#include "app/TfrmCMN999A.h"

#include "app/ShellWidgets.h"
#include "core/SysServerDate.h"
#include "app/SysLogInForms.h"
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "core/ui/MessageStatusBar.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrmCMN999A::TfrmCMN999A(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Change System Password"));
    setStyleSheet(shell::kFieldEditing);
    auto* lay = new QVBoxLayout(this);
    auto* memo = new QLabel(QStringLiteral("You password must be changed.\nPlease enter and Confirm your New Password"), this);
    lay->addWidget(memo);
    auto* grid = new QGridLayout;
    edUser = new QLineEdit(this);
    edUser->setReadOnly(true);
    edPswd1 = shell::passwordField(this);
    edPswd2 = shell::passwordField(this);
    shell::upperCase(edPswd1);
    shell::upperCase(edPswd2);
    grid->addWidget(new QLabel(QStringLiteral("User"), this), 0, 0);
    grid->addWidget(edUser, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("New Password"), this), 1, 0);
    grid->addWidget(edPswd1, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Confirm Password"), this), 2, 0);
    grid->addWidget(edPswd2, 2, 1);
    auto* show = new QToolButton(this);
    show->setText(QStringLiteral("Show"));
    show->setCheckable(true);
    grid->addWidget(show, 1, 2);
    lay->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    lay->addLayout(buttons);
    StatusBar1 = shell::formStatusBar(this, QStringLiteral("CMN999A"), QStringLiteral("Change System Password"));
    lay->addWidget(StatusBar1);
    connect(show, &QToolButton::toggled, this, [this](bool on) {
        edPswd1->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
        edPswd2->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
    });
    connect(edPswd1, &QLineEdit::returnPressed, edPswd2, qOverload<>(&QWidget::setFocus));
    connect(edPswd2, &QLineEdit::returnPressed, ok, &QPushButton::click);
    connect(ok, &QPushButton::clicked, this, [this] {
        const QString m = btnOKClick();
        if (!m.isEmpty()) {
            sg_SetStatusPanel(QStringLiteral("Error"), m, StatusBar1, 1);
            edPswd1->setFocus();
        }
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        xReturn = QStringLiteral("CANCEL");
        reject();
    });
}

bool TfrmCMN999A::FormShow() {
    xReturn = QStringLiteral("START");
    BrtQuery q(QStringLiteral("qryUser"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM SYSUser WITH (NOLOCK)  WHERE [UserCode] = ") + sg_Quoted(xUserCode));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("900001"), QStringLiteral("SQL Error on Table: SYSUSER :-") + kCR + e.message(),
                     QStringLiteral("CMN999A"), QStringLiteral("GetUser"));
        return false;
    }
    if (q.Eof()) return false;
    sUserName = q.FieldByName(QStringLiteral("UserName")).AsString();
    sRecID = q.FieldByName(QStringLiteral("RecID")).AsString();
    edUser->setText(xUserCode + QStringLiteral(" - ") + sUserName);
    edPswd1->setFocus();
    return true;
}

QString TfrmCMN999A::btnOKClick() {
    sg_ClearStatusPanel(StatusBar1, 1);
    const QString complaint = slf_CheckNewPassword(edPswd1->text(), edPswd2->text(), false);
    if (!complaint.isEmpty()) return complaint;
    const QString pswd = edPswd1->text().trimmed();
    sg_AddSQL(QStringLiteral("UPDATE SYSUSER SET  USERPSWD = ") + sg_Quoted(pswd) + QStringLiteral(", PSWDDATE = ") +
                  sg_Quoted(sg_GetDate(0)) + QStringLiteral(" WHERE RecID = ") + sg_Quoted(sRecID),
              QStringLiteral("NEW"));
    sg_MarkSQLSecret(1, pswd);
    if (!gData.brt_ExecSQL(1)) return QStringLiteral("The New Password was NOT Saved");
    sg_ShowMessage(QStringLiteral("New Password Updated"), 0);
    xReturn = QStringLiteral("OK");
    accept();
    return {};
}
