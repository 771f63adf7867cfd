#include "reports/creditors/CreditorReports.h"

#include "core/Dialogs.h"
#include "core/ui/BrtComboBox.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportPrintFlow.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/lookups/SysCrd.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

// ---- the account field ----

CreditorAccountField::CreditorAccountField(TfrmReportBase* form, const Options& options)
    : QObject(form), form_(form), options_(options) {
    row_ = new QWidget(form);
    auto* h = new QHBoxLayout(row_);
    h->setContentsMargins(0, 0, 0, 0);
    account = new QLineEdit(row_);
    account->setObjectName(QLatin1String(options.name));
    account->setMaximumWidth(110);
    account->setPlaceholderText(QString::fromUtf8(options.hint));
    button = new QToolButton(row_);
    button->setText(QStringLiteral("..."));
    button->setFocusPolicy(Qt::NoFocus);
    name = new QLineEdit(row_);
    name->setObjectName(QLatin1String(options.nameEdit));
    name->setReadOnly(true);
    name->setFocusPolicy(Qt::NoFocus);
    h->addWidget(account);
    h->addWidget(button);
    h->addWidget(name, 1);
    // Typed letters become capitals where the cursor is.
    connect(account, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t == t.toUpper()) return;
        const int at = account->cursorPosition();
        account->setText(t.toUpper());
        account->setCursorPosition(at);
    });
    connect(account, &QLineEdit::editingFinished, this, [this] { exit(); });
    connect(button, &QToolButton::clicked, this, [this] { buttonClick(); });
}

QString CreditorAccountField::text() const { return account->text().trimmed(); }

QString CreditorAccountField::lineText() const { return text() + QStringLiteral(" - ") + name->text().trimmed(); }

bool CreditorAccountField::pick(const QString& startText) {
    crd_SelectCreditor(startText);
    if (gRetText[1].trimmed().isEmpty()) return false;
    account->setText(gRetText[1]);
    name->setText(gRetText[2]);
    return true;
}

QString CreditorAccountField::lookUp() {
    QString found;
    try {
        crd_GetCreditorName(text(), found);
    } catch (const CrdLookupError& e) {
        sg_ShowError(QStringLiteral("999999"), e.message(), form_->ReportCode(), QStringLiteral("edAccountExit"));
    }
    name->setText(found);
    return found;
}

void CreditorAccountField::notFound() {
    form_->ShowStatus(QStringLiteral("Error"), QStringLiteral("Account Number Entered was NOT FOUND"));
    account->setFocus();
}

void CreditorAccountField::buttonClick() {
    if (busy_) return;
    busy_ = true;
    pick(QString());
    busy_ = false;
}

void CreditorAccountField::exit() {
    // The pick list takes the focus while this runs; leaving again then is
    // not a second exit.
    if (busy_) return;
    busy_ = true;
    sg_ClearReturnVars();
    if (onExit)
        onExit();
    else
        frameRule();
    busy_ = false;
}

void CreditorAccountField::frameRule() {
    if (text().isEmpty()) {
        name->clear();
        if (options_.keepFocusWhenBlank) account->setFocus();
        return;
    }
    // "?" asks the pick list; cancelling it looks "?" up as an account.
    if (text() == QLatin1String("?") && pick(QString())) return;
    if (!lookUp().trimmed().isEmpty()) return;
    if (pick(text())) return;
    notFound();
}
