#include "reports/debtors/DebtorReports.h"

#include "core/SessionState.h"
#include "core/SysFuncText.h"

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
