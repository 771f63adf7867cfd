// The account edit of the report forms, creditors and debtors: the one
// account look-up criterion, with the rules of AccountRule.
#include "reporting/forms/TfrmReportBase.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncGlobal.h"
#include "core/SysLoadData.h"
#include "reporting/lookups/SysCrd.h"
#include "reporting/lookups/SysDeb.h"

#include <QLineEdit>

namespace {

QString text(const char* s) { return s ? QString::fromUtf8(s) : QString(); }
bool given(const char* s) { return s && *s; }

bool debtors(const AccountRule& rule) { return rule.lookup == AccountLookup::Debtor; }

// The creditor's name, or the look-up's error in the error dialog.
QString creditorName(const QString& account, const QString& code) {
    QString name;
    try {
        crd_GetCreditorName(account, name);
    } catch (const CrdLookupError& e) {
        sg_ShowError(QStringLiteral("999999"), e.message(), code, QStringLiteral("edAccountExit"));
    }
    return name;
}

// The debtor's name, or the look-up's error in the error dialog.
QString debtorName(const QString& account, const QString& code) {
    QString name;
    try {
        deb_GetDebtorName(account, name);
    } catch (const LookupError& e) {
        sg_ShowError(QStringLiteral("200001"), e.message(), code, QStringLiteral("deb_GetDebtorName"));
    }
    return name;
}

}  // namespace

QLineEdit* TfrmReportBase::addAccountEdit(const QString& name, const QString& caption, const AccountRule& rule,
                                          std::function<void()> onExit) {
    const bool beside = !given(rule.nameCaption);
    const QString nameEdit = QString::fromLatin1(rule.nameEdit);
    QLineEdit* account = addLookup(
        name, caption, beside ? nameEdit : QString(), [this, name] { accountButton(Edit(name)); },
        [this, name] { accountExit(Edit(name)); }, QString(), &rule);
    if (given(rule.hint)) account->setPlaceholderText(QString::fromUtf8(rule.hint));
    AccountCriterion* a = criterion<AccountCriterion>(account);
    a->name = beside ? Edit(nameEdit) : addTextEdit(nameEdit, text(rule.nameCaption), true);
    a->ownExit = std::move(onExit);
    return account;
}

QLineEdit* TfrmReportBase::AccountName(const QLineEdit* account) const {
    const AccountCriterion* a = criterion<AccountCriterion>(account);
    return a ? a->name : nullptr;
}

QString TfrmReportBase::accountLine(const QLineEdit* account) const {
    const QLineEdit* name = AccountName(account);
    return account->text().trimmed() + QStringLiteral(" - ") + (name ? name->text().trimmed() : QString());
}

bool TfrmReportBase::accountPick(QLineEdit* account, const QString& startText) {
    const AccountCriterion* a = criterion<AccountCriterion>(account);
    if (!a) return false;
    QLineEdit* name = a->name;
    if (debtors(a->rule)) {
        QString chosen;
        deb_SelectDebtor(startText, chosen);
        if (chosen.isEmpty()) return false;
        account->setText(chosen);
        name->setText(gRetText[1]);
        return true;
    }
    crd_SelectCreditor(startText);
    if (gRetText[1].trimmed().isEmpty()) return false;
    account->setText(gRetText[1]);
    name->setText(gRetText[2]);
    return true;
}

QString TfrmReportBase::accountLookUp(QLineEdit* account) {
    const AccountCriterion* a = criterion<AccountCriterion>(account);
    if (!a) return QString();
    const QString typed = account->text().trimmed();
    const QString found = debtors(a->rule) ? debtorName(typed, ReportCode()) : creditorName(typed, ReportCode());
    a->name->setText(found);
    return found;
}

void TfrmReportBase::accountNotFound(QLineEdit* account) {
    ShowStatus(QStringLiteral("Error"), QLatin1String(kAccountNotFound));
    account->setFocus();
}

void TfrmReportBase::accountButton(QLineEdit* account) {
    AccountCriterion* found = criterion<AccountCriterion>(account);
    if (!found || running_ || found->busy) return;
    AccountCriterion& a = *found;
    QLineEdit* name = a.name;
    a.busy = true;
    switch (a.rule.lookup) {
    case AccountLookup::NameOnly: {
        QString pickedAccount, pickedName;
        crd_PickCreditor(QString(), pickedAccount, pickedName);
        account->setText(pickedAccount);
        name->setText(pickedName);
        break;
    }
    case AccountLookup::Debtor: {
        QString chosen;
        deb_SelectDebtor(QString(), chosen);
        account->setText(chosen);
        name->setText(chosen.isEmpty() ? QString() : gRetText[1]);
        account->setFocus();
        break;
    }
    case AccountLookup::Frame:
        accountPick(account, QString());
        break;
    case AccountLookup::Pattern:
        if (crd_SelectCreditor(QString())) {
            account->setText(gRetText[1]);
            name->setText(gRetText[2]);
        }
        break;
    }
    a.busy = false;
}

void TfrmReportBase::accountExit(QLineEdit* account) {
    AccountCriterion* found = criterion<AccountCriterion>(account);
    // The pick list takes the focus while an exit runs; leaving the edit
    // again then is not a second exit.
    if (!found || running_ || found->busy) return;
    AccountCriterion& a = *found;
    a.busy = true;
    if (a.ownExit) {
        sg_ClearReturnVars(QString());
        a.ownExit();
    } else {
        accountRule(account, a);
    }
    a.busy = false;
}

void TfrmReportBase::accountRule(QLineEdit* account, AccountCriterion& a) {
    QLineEdit* name = a.name;
    const AccountRule& rule = a.rule;
    const QString typed = account->text().trimmed();
    switch (rule.lookup) {
    case AccountLookup::NameOnly:
        if (!typed.isEmpty()) name->setText(creditorName(typed, ReportCode()));
        return;
    case AccountLookup::Frame:
        sg_ClearReturnVars(QString());
        if (typed.isEmpty()) {
            name->clear();
            if (rule.keepFocusWhenBlank) account->setFocus();
            return;
        }
        // "?" asks the pick list; cancelling it looks "?" up as an account.
        if (typed == QLatin1String("?") && accountPick(account, QString())) return;
        if (!accountLookUp(account).trimmed().isEmpty()) return;
        if (accountPick(account, typed)) return;
        accountNotFound(account);
        return;
    case AccountLookup::Debtor: {
        if (typed.isEmpty()) {
            name->clear();
            return;
        }
        if (rule.clearPanel) ClearStatus();
        if (rule.questionMark && typed == QLatin1String("?")) {
            QString chosen;
            deb_SelectDebtor(QString(), chosen);
            account->setText(chosen);
            if (chosen.isEmpty()) {
                name->clear();
                return;
            }
        }
        const QString debtor = debtorName(account->text().trimmed(), ReportCode());
        name->setText(debtor);
        if (!debtor.isEmpty()) return;
        if (!rule.clearPanel) ClearStatus();
        ShowStatus(QStringLiteral("Error"), QLatin1String(kInvalidDebtorAccount));
        if (rule.refocus) account->setFocus();
        return;
    }
    case AccountLookup::Pattern:
        break;
    }
    sg_ClearReturnVars(QString());
    if (typed == QLatin1String("?")) {
        if (crd_SelectCreditor(QString()) && !gRetText[1].trimmed().isEmpty()) {
            account->setText(gRetText[1]);
            name->setText(gRetText[2]);
        }
        return;
    }
    if (typed.isEmpty()) {
        name->clear();
        if (rule.keepFocusWhenBlank) account->setFocus();
        return;
    }
    const QString found = creditorName(typed, ReportCode());
    if (!found.trimmed().isEmpty()) {
        name->setText(found);
        return;
    }
    if (crd_SelectCreditor(typed) && !gRetText[1].trimmed().isEmpty()) {
        account->setText(gRetText[1]);
        name->setText(gRetText[2]);
        return;
    }
    name->clear();
    ClearStatus();
    accountNotFound(account);
}

QString TfrmReportBase::accountCriterion(QLineEdit* account) {
    const AccountCriterion* a = criterion<AccountCriterion>(account);
    if (a && a->rule.lookup == AccountLookup::NameOnly && a->name->text().trimmed().isEmpty()) account->clear();
    return account->text().trimmed();
}
