#include "reporting/balances/SysDEBCalcBalance.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/SysLoadData.h"
#include "core/db/DbError.h"

#include <array>
#include <vector>

QString gScdcBranch;
QString gScdcAccount;
int gScdcFromAP = 0;
QString gScdcLastError;

namespace {

using Buckets = std::array<double, 8>;  // DCurr, D030 .. D180, DOver

const char* const kColumns[] = {"DCurr", "D030", "D060", "D090", "D120", "D150", "D180", "DOver"};

QString keyOf(const QString& branch, const QString& account, int ap) {
    return QStringLiteral(" WHERE [CO] = ") + sg_Quoted(gCO) + QStringLiteral(" AND [Branch] = ") + sg_Quoted(branch) +
           QStringLiteral(" AND [Account] = ") + sg_Quoted(account) + QStringLiteral(" AND [AP] = ") + sg_SqlNumber(ap);
}

// The period is valid and the debtor exists in the branch; the period
// before it into prevAP.
bool checkAccount(int& prevAP) {
    gScdcLastError.clear();
    if (gScdcBranch.trimmed().isEmpty()) gScdcBranch = gDebtorBranch;
    if (gScdcFromAP == 0) return false;
    if (!sld_GetAP(gScdcFromAP)) {
        gScdcLastError = QStringLiteral("Invalid Period Entered");
        return false;
    }
    BrtQuery q(QStringLiteral("qryScdcDebtor"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT Account, Name FROM DEBMaster WHERE [CO] = ") + sg_Quoted(gCO) + QStringLiteral(" AND [Branch] = ") +
             sg_Quoted(gScdcBranch) + QStringLiteral(" AND [Account] = ") + sg_Quoted(gScdcAccount));
    try {
        prevAP = sld_GetPrevAP(gScdcFromAP, 1);
        q.Open();
    } catch (const LookupError& e) {
        gScdcLastError = e.message();
        return false;
    } catch (const brt::db::DbError& e) {
        gScdcLastError = QStringLiteral("SQL Error on Table: DEBMaster :-\r") + e.message();
        return false;
    }
    if (q.Eof()) {
        gScdcLastError = QStringLiteral("No Debtor Found");
        return false;
    }
    return true;
}

// The previous period's buckets (0 without a row), aged by one period.
bool previousBalance(int prevAP, Buckets& b) {
    b.fill(0);
    BrtQuery q(QStringLiteral("qryScdcPrevious"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT DCURR, D030, D060, D090, D120, D150, D180, DOVER FROM DEBBalance WITH (NOLOCK)") +
             keyOf(gScdcBranch, gScdcAccount, prevAP));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("786005"), QStringLiteral("SQL Error on Table: DEBBalance :-\r") + e.message(),
                     QStringLiteral("SysDEBCalcBalance"), QStringLiteral("GetPrevAPBalance"));
        return false;
    }
    if (!q.Eof())
        for (int i = 0; i < 8; ++i) b[size_t(i)] = q.Fields(i).AsFloat();
    return true;
}

void ageByOnePeriod(Buckets& b) {
    b[7] += b[6];
    for (int i = 6; i >= 1; --i) b[size_t(i)] = b[size_t(i - 1)];
    b[0] = 0;
}

// DCurr becomes the period's own movement.
bool periodMovement(Buckets& b) {
    BrtQuery q(QStringLiteral("qryScdcMovement"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT ROUND(SUM(CASE WHEN DrCr = 'D' THEN Amount ELSE (Amount *-1) END),2) AS Amount FROM DEBTxan "
                            "WITH (NOLOCK) WHERE [CO] = ") +
             sg_Quoted(gCO) + QStringLiteral(" AND [Branch] = ") + sg_Quoted(gScdcBranch) + QStringLiteral(" AND [Account] = ") +
             sg_Quoted(gScdcAccount) + QStringLiteral(" AND [AP] = ") + sg_SqlNumber(gScdcFromAP));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        gScdcLastError = QStringLiteral("SQL Error on Table: DEBTXAN :-\r") + e.message();
        return false;
    }
    b[0] = q.Eof() ? 0.0 : q.Fields(0).AsFloat();
    return true;
}

QString writeStatement(const Buckets& b) {
    const QString key = keyOf(gScdcBranch, gScdcAccount, gScdcFromAP);
    const QString date = sg_Quoted(sg_GetDate(0)), time = sg_Quoted(sg_GetTime());
    QStringList set, values;
    for (int i = 0; i < 8; ++i) {
        values << sg_SqlNumber(b[size_t(i)]);
        set << QStringLiteral("[%1] = %2").arg(QLatin1String(kColumns[i]), values.last());
    }
    set << QStringLiteral("[PDC] = 0") << QStringLiteral("[DTODate] = ") + date << QStringLiteral("[DTOTime] = ") + time
        << QStringLiteral("[DTOUser] = ") + sg_Quoted(gUserCode) << QStringLiteral("[DTOMacID] = ") + sg_Quoted(gMacID);
    const QStringList insert = {sg_Quoted(gCO), sg_Quoted(gScdcBranch), QStringLiteral("'D'"), sg_Quoted(gScdcAccount),
                                sg_SqlNumber(gScdcFromAP), values.join(QStringLiteral(", ")), QStringLiteral("0"), date, time,
                                sg_Quoted(gUserCode), sg_Quoted(gMacID)};
    return QStringLiteral("IF EXISTS ( SELECT RECID FROM DEBBalance") + key + QStringLiteral(" ) UPDATE DEBBalance SET [Account] = ") +
           sg_Quoted(gScdcAccount) + QStringLiteral(", [AP] = ") + sg_SqlNumber(gScdcFromAP) + QStringLiteral(", ") +
           set.join(QStringLiteral(", ")) + key +
           QStringLiteral(" ELSE INSERT INTO DEBBalance ([CO], [Branch], [DebtorType], [Account], [AP], [DCurr], [D030], [D060], [D090], "
                          "[D120], [D150], [D180], [DOver], [PDC], [DTODate], [DTOTime], [DTOUser], [DTOMacID]) VALUES (") +
           insert.join(QStringLiteral(", ")) + QStringLiteral(")");
}

bool runBatch(const QStringList& statements) {
    for (int i = 0; i < statements.size(); ++i) sg_AddSQL(statements[i], i == 0 ? QStringLiteral("NEW") : QString());
    return gData.brt_ExecSQL(1);
}

}  // namespace

bool scdc_ReCalc_Account() {
    int prevAP = 0;
    if (!checkAccount(prevAP)) return false;
    Buckets b;
    if (!previousBalance(prevAP, b)) return false;
    ageByOnePeriod(b);
    if (!periodMovement(b)) return false;
    return runBatch({writeStatement(b)});
}

bool scdc_ReCalc_Statement(const QString& branch, const QString& account, int fromAP, QString& statement) {
    gScdcBranch = branch;
    gScdcAccount = account;
    gScdcFromAP = fromAP;
    int prevAP = 0;
    if (!checkAccount(prevAP)) return false;
    Buckets b;
    if (!previousBalance(prevAP, b)) {
        gScdcLastError = QStringLiteral("SQL Error on Table: DEBBalance");
        return false;
    }
    ageByOnePeriod(b);
    if (!periodMovement(b)) return false;
    statement = writeStatement(b);
    return true;
}

bool scdc_ReCalc_BackDated_Balances(const QString& account, int ap) {
    BrtQuery q(QStringLiteral("qryScdcPeriods"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT AP FROM SYSAP WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) + QStringLiteral(" AND AP >= ") +
             sg_SqlNumber(ap) + QStringLiteral(" AND AP <= ") + sg_SqlNumber(gAP) + QStringLiteral(" ORDER BY AP"));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: SYSAP :-\r") + e.message(),
                     QStringLiteral("SysDEBCalcBalances"), QStringLiteral("scdc_ReCalc_BackDated_Balances"));
        return false;
    }
    if (q.Eof()) return false;
    gScdcAccount = account;
    // Each period rolls forward from the row just computed for the one
    // before it, so the whole run is written at once or not at all.
    QStringList statements;
    Buckets b{};
    for (bool first = true; !q.Eof(); q.Next(), first = false) {
        gScdcFromAP = q.Fields(0).AsInteger();
        if (first) {
            int prevAP = 0;
            if (!checkAccount(prevAP) || !previousBalance(prevAP, b)) return false;
        }
        ageByOnePeriod(b);
        if (!periodMovement(b)) return false;
        statements << writeStatement(b);
    }
    return runBatch(statements);
}

bool sdbc_Calc_Alloc_Balance(const QString& account, const QString& txTp, const QString& docNo) {
    const auto read = [](BrtQuery& q, const char* table) {
        try {
            q.Open();
            return true;
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: %1 :-\r").arg(QLatin1String(table)) + e.message(),
                         QStringLiteral("BrtQuery"), QStringLiteral("sdbc_Calc_Alloc_Balance"));
            return false;
        }
    };
    const QString where = QStringLiteral(" WHERE [CO] = ") + sg_Quoted(gCO) + QStringLiteral(" AND [Branch] = ") + sg_Quoted(gDebtorBranch) +
                          QStringLiteral(" AND [Account] = ") + sg_Quoted(account);
    BrtQuery doc(QStringLiteral("qrySdbcDocument"), &gData.Brantel);
    doc.SetSQL(QStringLiteral("SELECT [RecID], [TxTp], [DocNo], [DrCr], [Amount], [PaidAmount], [Balance] FROM DEBTxan") + where +
               QStringLiteral(" AND [TxTp] = ") + sg_Quoted(txTp) + QStringLiteral(" AND [DocNo] = ") + sg_Quoted(docNo));
    if (!read(doc, "DEBTxan") || doc.Eof()) return false;
    BrtQuery lines(QStringLiteral("qrySdbcLines"), &gData.Brantel);
    lines.SetSQL(QStringLiteral("SELECT * FROM DEBTxanDetail WITH (NOLOCK)") + where + QStringLiteral(" AND [SourceTxTp] = ") +
                 sg_Quoted(txTp) + QStringLiteral(" AND [SourceDocNo] = ") + sg_Quoted(docNo));
    if (!read(lines, "DEBTxanDetail")) return false;
    // A line from the other side settles the document; one from its own
    // side takes back.
    const QString side = doc.FieldByName(QStringLiteral("DrCr")).AsString();
    const QString other = side == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D");
    double paid = 0;
    if (side == QLatin1String("D") || side == QLatin1String("C"))
        for (; !lines.Eof(); lines.Next()) {
            const QString drCr = lines.FieldByName(QStringLiteral("DrCr")).AsString();
            const double amount = lines.FieldByName(QStringLiteral("Amount")).AsFloat();
            if (drCr == other) paid += amount;
            else if (drCr == side) paid -= amount;
        }
    const double balance = doc.FieldByName(QStringLiteral("Amount")).AsFloat() - paid;
    return runBatch({QStringLiteral("UPDATE DEBTxan SET PaidAmount = ") + sg_SqlNumber(paid) + QStringLiteral(", Balance = ") +
                     sg_SqlNumber(balance) + QStringLiteral(" WHERE RecID = ") +
                     sg_SqlNumber(qint64(doc.FieldByName(QStringLiteral("RecID")).AsLargeInt()))});
}
