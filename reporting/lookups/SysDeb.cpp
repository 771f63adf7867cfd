/*
 * Answers questions about debtors: the chosen account, the due date under its terms, and its last
 * payment. The reads share deb_AccountWhere for the company, branch and account filter, and
 * deb_OpenOrRaise, which turns a server error into a LookupError. Finding no row is not an error
 * and leaves each result at the default set before the read. The date arithmetic stands apart in
 * deb_PayDueDate, which needs no database.
 */
#include "reporting/lookups/SysDeb.h"
#include "core/ui/ModalRunner.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/lookups/TfrmBRT002.h"

#include <QDate>

QString deb_ReadError(const char* routine, const char* what, const char* object, const QString& message) {
    // The message is appended after arg has run, so percent signs in the server's text stay as
    // they are.
    return QStringLiteral("[%1.%2] SQL Error %3 \"%4\".\r")
               .arg(QLatin1String(kUnitSysLoadData), QLatin1String(routine), QLatin1String(what), QLatin1String(object)) +
           message;
}

void deb_OpenOrRaise(BrtQuery& q, const char* routine, const char* table) {
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        throw LookupError(deb_ReadError(routine, "reading object", table, e.message()));
    }
}

QString deb_AccountWhere(const QString& account) {
    return QStringLiteral(" WHERE [CO] = ") + sg_Quoted(gCO) + QStringLiteral(" AND [Branch] = ") + sg_Quoted(gDebtorBranch) +
           QStringLiteral(" AND [Account] = ") + sg_Quoted(account);
}

void deb_SelectDebtor(const QString& startText, QString& account) {
    sg_ClearReturnVars(QString());
    TfrmBRT002 dlg;
    // Trimming serves only the comparison; a start text other than "?" reaches the dialog with its
    // spaces.
    dlg.xStartSearch = startText.trimmed() == QLatin1String("?") ? QString() : startText;
    sg_RunModal(dlg);
    account = dlg.xAccount;
    gRetText[1] = dlg.xName;
    gRetText[2] = dlg.xDefBranch;
}

void deb_GetPayDueDate(const QString& account, const QString& tranDate, QString& dueDate) {
    // Set before the read, so an account without a row keeps the transaction date as its due date.
    dueDate = tranDate;
    BrtQuery q(QStringLiteral("qryDebTerms"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT [TermFromValue], [TermFromType], [TermFrom], [MonthEnd] FROM DEBMaster WITH (NOLOCK)") +
             deb_AccountWhere(account));
    deb_OpenOrRaise(q, "deb_GetPayDueDate", "DEBMaster");
    if (q.Eof()) return;
    dueDate = deb_PayDueDate(tranDate, q.Fields(0).AsInteger(), q.Fields(1).AsString());
    // deb_PayDueDate returns an empty string for a date it cannot parse, and this is where that
    // becomes an error.
    if (dueDate.isEmpty())
        throw LookupError(deb_ReadError("deb_GetPayDueDate", "reading object", "DEBMaster",
                                    QStringLiteral("'%1' is not a valid date").arg(tranDate)));
}

QString deb_PayDueDate(const QString& tranDate, int termFromValue, const QString& termFromType) {
    const QDate date = QDate::fromString(tranDate, QStringLiteral("yyyy/MM/dd"));
    if (!date.isValid()) return QString();
    // With 30 days, 2024/01/10 under type "S" starts at 2024/01/31 and gives 2024/03/01; under
    // another type it gives 2024/02/09.
    const QDate start = termFromType == QLatin1String("S") ? QDate(date.year(), date.month(), date.daysInMonth()) : date;
    return start.addDays(termFromValue).toString(QStringLiteral("yyyy/MM/dd"));
}

void deb_GetLastPaidDate(const QString& account, QString& tranDate) {
    tranDate.clear();
    sg_ClearReturnVars(QString());
    const QString payments = deb_AccountWhere(account) + QStringLiteral(" AND [TxTp] IN ('DEBPMT', 'DEBPMX')");
    BrtQuery q(QStringLiteral("qryDebLastPaid"), &gData.Brantel);
    // Without the subquery, grouping by amount would give a row for each different amount ever
    // paid; the subquery keeps only those of the latest date. The grouping also means that an
    // account with no payments yields no row at all, which the Eof test below depends on.
    q.SetSQL(QStringLiteral("SELECT MAX(TranDate) AS [TranDate], [Amount] FROM DEBTxan WITH (NOLOCK)") + payments +
             QStringLiteral(" AND [TranDate] = (SELECT MAX(TranDate) FROM DEBTxan WITH (NOLOCK)") + payments +
             QStringLiteral(") GROUP BY [Amount]"));
    deb_OpenOrRaise(q, "deb_GetLastPaidDate", "DEBTxan");
    if (q.Eof()) return;
    tranDate = q.FieldByName(QStringLiteral("TranDate")).AsString();
    gRetText[1] = tranDate;
    gRetValue[1] = q.FieldByName(QStringLiteral("Amount")).AsFloat();
}

