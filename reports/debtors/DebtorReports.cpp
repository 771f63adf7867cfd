#include "reports/debtors/DebtorReports.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/ReportPrintFlow.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/lookups/SysDeb.h"

#include <QLineEdit>

std::function<void()> deb_AccountButton(TfrmReportBase* form, const QString& account, const QString& name) {
    return [form, account, name] {
        QString chosen;
        deb_SelectDebtor(QString(), chosen);
        form->Edit(account)->setText(chosen);
        if (QLineEdit* shown = form->Edit(name)) shown->setText(chosen.isEmpty() ? QString() : gRetText[1]);
        form->Edit(account)->setFocus();
    };
}

std::function<void()> deb_AccountExit(TfrmReportBase* form, const QString& account, const QString& name, DebtorAccountExit rule) {
    return [form, account, name, rule] {
        QLineEdit* edit = form->Edit(account);
        QLineEdit* shown = form->Edit(name);
        if (edit->text().trimmed().isEmpty()) {
            if (shown) shown->clear();
            return;
        }
        if (rule.clearPanel) form->ClearStatus();
        if (rule.questionMark && edit->text().trimmed() == QLatin1String("?")) {
            QString chosen;
            deb_SelectDebtor(QString(), chosen);
            edit->setText(chosen);
            if (chosen.isEmpty()) {
                if (shown) shown->clear();
                return;
            }
        }
        QString debtor;
        try {
            deb_GetDebtorName(edit->text().trimmed(), debtor);
        } catch (const LookupError& e) {
            sg_ShowError(QStringLiteral("200001"), e.message(), form->ReportCode(), QStringLiteral("deb_GetDebtorName"));
        }
        if (shown) shown->setText(debtor);
        if (!debtor.isEmpty()) return;
        if (!rule.clearPanel) form->ClearStatus();
        form->ShowStatus(QStringLiteral("Error"), QLatin1String(kInvalidDebtorAccount));
        if (rule.refocus) edit->setFocus();
    };
}

QStringList deb_StatusItems() {
    return {QStringLiteral("O - Open"), QStringLiteral("C - Closed"), QStringLiteral("H - On Hold"), QStringLiteral("I  - In-Active")};
}

QString deb_PDCSelect(const QString& account) {
    QString sql = QStringLiteral("SELECT T0.*, T1.NAME  FROM DEBPDC T0 LEFT OUTER JOIN DEBMASTER T1 ON T1.CO = T0.CO "
                                 "AND T1.BRANCH = T0.BRANCH AND T1.ACCOUNT = T0.ACCOUNT WHERE T0.CO = ") +
                  sg_Quoted(gCO) + QStringLiteral(" AND T0.BRANCH = ") + sg_Quoted(gDebtorBranch);
    if (!account.isEmpty()) sql += QStringLiteral(" AND T0.ACCOUNT = ") + sg_Quoted(account);
    return sql;
}

namespace {
QString guarded(const QString& right, const QString& expression, const QString& name) {
    return (right.trimmed() == QLatin1String("Y") ? expression : QStringLiteral("NULL")) + QStringLiteral(" AS ") + name;
}
}  // namespace

QString deb_CostColumn(const QString& expression, const QString& name) { return guarded(gAllowViewCost, expression, name); }
QString deb_ProfitColumn(const QString& expression, const QString& name) { return guarded(gAllowViewProfit, expression, name); }

namespace {
QString bound(const QString& column, const char* comparison, const QLineEdit* edit) {
    const QString v = edit->text().trimmed();
    return v.isEmpty() ? QString() : QStringLiteral(" AND ") + column + QLatin1String(comparison) + sg_Quoted(v);
}
}  // namespace

QString deb_DateRange(ReportPrintFlow& flow, const QString& column, const QLineEdit* from, const QLineEdit* to, const QString& fromLabel,
                      const QString& toLabel) {
    if (!from->text().trimmed().isEmpty()) flow.Line(fromLabel, from->text().trimmed());
    if (!to->text().trimmed().isEmpty()) flow.Line(toLabel, to->text().trimmed());
    return bound(column, " >= ", from) + bound(column, " <= ", to);
}

QString deb_AccountRange(const QString& column, const QLineEdit* from, const QLineEdit* to) {
    return bound(column, " >= ", from) + bound(column, " <= ", to);
}

void deb_Today(std::initializer_list<QLineEdit*> edits) {
    const QString today = sg_GetDate(0);
    for (QLineEdit* e : edits) e->setText(today);
}
