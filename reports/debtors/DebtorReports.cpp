#include "reports/debtors/DebtorReports.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/forms/TfrmReportBase.h"

#include <QLineEdit>

#include <cmath>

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

qint64 deb_Fixed4(double amount) { return qint64(std::nearbyint(amount * 10000.0)); }

double deb_Unfixed4(qint64 value) { return double(value) / 10000.0; }

AgedBuckets deb_AgedBuckets(const brt::db::ResultSet& rs, int row, bool openItem) {
    static const char* const d[] = {"DCurr", "D030", "D060", "D090", "D120", "D150", "D180", "DOver"};
    static const char* const b[] = {"BCurr", "B030", "B060", "B090", "B120", "B150", "B180", "BOver"};
    AgedBuckets out{};
    for (size_t i = 0; i < 8; ++i) out[i] = deb_Fixed4(rs.value(row, QLatin1String(openItem ? b[i] : d[i])).toDouble());
    return out;
}

qint64 deb_AgedBalance(const AgedBuckets& b) {
    qint64 sum = 0;
    for (qint64 v : b) sum += v;
    return deb_Fixed4(sg_RoundTo(2, deb_Unfixed4(sum)));
}

QStringList deb_BalanceOptionItems(BalanceOptions kind, bool withZeroOnly) {
    if (kind == BalanceOptions::Monthly)
        return {QStringLiteral("0 - All Accounts"), QStringLiteral("1 - Current Balance > 0"), QStringLiteral("2 - 30 Days Balance > 0"),
                QStringLiteral("3 - 60 Days Balance > 0"), QStringLiteral("4 - 90+ Days Balance > 0"),
                QStringLiteral("5 - All Negative Balances Only")};
    QStringList items{QStringLiteral("0 - All Accounts"),        QStringLiteral("1 - Current Balance > 0"),
                      QStringLiteral("2 - 30 Days Balance > 0"), QStringLiteral("3 - 60 Days Balance > 0"),
                      QStringLiteral("4 - 90 Days Balance > 0"), QStringLiteral("5 - 120+Days Balance > 0"),
                      QStringLiteral("6 - All Negative Balances Only")};
    if (withZeroOnly) items << QStringLiteral("7 - Zero Balances Only");
    return items;
}

bool deb_BalanceOptionPasses(BalanceOptions kind, const QString& code, const AgedBuckets& b, const double* raw120) {
    if (code.trimmed() <= QLatin1String("0")) return true;
    // The sums from a bucket on: current (0), 30 (1), 60 (2), 90 (3), 120 days (4).
    qint64 from[5];
    from[4] = raw120 ? deb_Fixed4(*raw120) : b[4] + b[5] + b[6] + b[7];
    for (int i = 3; i >= 0; --i) from[i] = from[i + 1] + b[size_t(i)];
    struct Test {
        int from;
        int sign;  // 1 above 0, -1 below 0, 0 exactly 0
    };
    static const std::pair<const char*, Test> monthly[] = {{"1", {0, 1}}, {"2", {1, 1}}, {"3", {2, 1}}, {"4", {3, 1}}, {"5", {1, -1}}};
    static const std::pair<const char*, Test> salesrep[] = {{"1", {0, 1}}, {"2", {1, 1}}, {"3", {2, 1}}, {"4", {3, 1}},
                                                            {"5", {4, 1}}, {"6", {0, -1}}, {"7", {0, 0}}};
    const auto check = [&](const auto& table) {
        for (const auto& [c, t] : table)
            if (code.trimmed() == QLatin1String(c)) {
                const qint64 v = from[t.from];
                return t.sign > 0 ? v > 0 : t.sign < 0 ? v < 0 : v == 0;
            }
        return true;
    };
    return kind == BalanceOptions::Monthly ? check(monthly) : check(salesrep);
}

bool deb_IsReturn(const QString& txTp) {
    const QString t = txTp.trimmed().toUpper();
    return t == QLatin1String("POSCSR") || t == QLatin1String("POSART");
}

QString deb_Signed(const QString& expr, const QString& txTpColumn) {
    return QStringLiteral("(CASE WHEN ") + txTpColumn + QStringLiteral(" IN ('POSCSR','POSART') THEN -1 * ") + expr +
           QStringLiteral(" ELSE ") + expr + QStringLiteral(" END)");
}

double deb_GP(double profit, double excl, bool rounded) {
    if (profit == 0 || excl == 0 || !std::isfinite(profit) || !std::isfinite(excl)) return 0;
    const double gp = profit / excl * 100;
    return rounded ? sg_RoundTo(2, gp) : gp;
}

DebPrices deb_Prices(double price, const QString& vatIndicator, double vatRate, bool neither) {
    const QString v = vatIndicator.trimmed().toUpper();
    if (v == QLatin1String("I")) return {sg_RoundTo(2, price / (1 + vatRate / 100)), price};
    if (neither && v != QLatin1String("E")) return {price, price};
    return {price, sg_RoundTo(2, price * (1 + vatRate / 100))};
}

bool deb_Open(TfrmReportBase& form, const QString& sql, const QString& message, const QString& routine, brt::db::ResultSet& rows) {
    try {
        rows = gData.Brantel.OpenDataSet(sql);
        return true;
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), message + QLatin1Char('\r') + e.message(),
                     form.ReportCode(), routine);
        return false;
    }
}

bool deb_Read(const QString& sql, brt::db::ResultSet& rows, const QString& errorNo, const QString& lead, const QString& unit,
              const QString& routine) {
    try {
        rows = gData.Brantel.OpenDataSet(sql);
        return true;
    } catch (const brt::db::DbError& e) {
        sg_SetCursor(QStringLiteral("RESET"));
        sg_ShowError(errorNo, lead + kCR + e.message(), unit, routine);
        return false;
    }
}

bool deb_NoDifference(double amount) {
    const qint64 v = deb_Fixed4(amount);
    return v > -10000 && v < 10000;
}

QStringList deb_Names(const std::vector<WorkColumn>& columns) {
    QStringList out;
    for (const WorkColumn& c : columns) out << QLatin1String(c.name);
    return out;
}

bool deb_CheckOrderDates(TfrmReportBase& form, QLineEdit* from, QLineEdit* to) {
    const auto stop = [&form](QLineEdit* edit, const char* message) {
        form.ClearStatus();
        form.ShowStatus(QStringLiteral("Error"), QLatin1String(message));
        edit->setFocus();
        return false;
    };
    if (from->text().trimmed().isEmpty()) return stop(from, "The FROM Date is invalid");
    if (to->text().trimmed().isEmpty()) return stop(to, "The TO Date is invalid");
    if (from->text().trimmed() > to->text().trimmed()) return stop(from, "The FROM Date is after the TO Date");
    return true;
}

QString deb_OrderTypeCondition(const QString& code) {
    if (code == QLatin1String("*ALL*")) return QString();
    return code == QLatin1String("O") ? QStringLiteral(" AND T0.TxTp = 'DEBSOR'") : QStringLiteral(" AND T0.TxTp = 'DEBQOT'");
}
