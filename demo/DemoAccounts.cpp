#include "demo/DemoAccounts.h"

#include "demo/DemoSession.h"
#include "demo/DemoSql.h"
#include "demo/DemoVat.h"

namespace brt::demo {

namespace {

QString companyCode(const GenContext& ctx) {
    return ctx.database == QLatin1String("wholesale") ? QStringLiteral("02") : QStringLiteral("01");
}

// The company's periods up to the current one, each with its place in the
// list (Seq 1 the first): ages count the periods listed, not their numbers.
QString periodsWithPlace(const QString& co) {
    return QStringLiteral("(SELECT P.CO, P.AP, P.ToDate, COUNT(*) AS Seq FROM SysAP P INNER JOIN SysAP S ON S.CO = P.CO AND "
                          "S.AP <= P.AP WHERE P.CO = %1 AND P.AP <= %2 GROUP BY P.CO, P.AP, P.ToDate)")
        .arg(co, sqlInt(kDemoCurrentPeriod));
}

// The aged balance row of every debtor (each master of each debtor-share
// branch) and period, from the finished ledger, as the program's full
// rebuild makes it (deb_ReCalc_Aged_Balances from the first period): a row
// for every period from the account's first (every period when it has no
// transaction); the debits of each period in the bucket of its age (the
// period itself 1, the one before 2, the eighth and older Over), the
// credits of all of them netted against the oldest first, what is left over
// staying in the current bucket; the open items of the period and the six
// before it, the older ones in Over. A period's movements are held to the
// cent as the rebuild holds them. The row keeps the post-dated cheques held
// at the period's end (today for the current one) and is stamped then.
void agedBalances(const QString& co, const QString& today, const StatementSink& sink) {
    const QString periods = periodsWithPlace(co);
    const QString end = QStringLiteral("(CASE WHEN P.ToDate > %1 THEN %1 ELSE P.ToDate END)").arg(today);
    QStringList sums;
    for (const char* amount : {"Debits", "OpenItems"})
        for (int age = 1; age <= 8; ++age)
            sums << QStringLiteral("SUM(CASE WHEN P.Seq - X.Seq %1 THEN X.%2 ELSE 0 END) AS %3%4")
                        .arg(age < 8 ? QStringLiteral("= %1").arg(age - 1) : QStringLiteral(">= 7"), QLatin1String(amount),
                             QLatin1String(amount).left(1))
                        .arg(age);
    // The entries of each account, each meeting every period from its own
    // on: its movements and open items per period (with the period's place);
    // for a master without transactions one empty entry before the first
    // period; and its post-dated cheques, which count in every period whose
    // end finds them held. Only an entry that moves (Moves 1) gives a
    // period its row.
    const QString entries = QStringLiteral(
        "SELECT T.CO, T.Branch, T.Account, Q.Seq, ROUND(ROUND(SUM(CASE WHEN T.DrCr = 'D' THEN T.Amount ELSE 0 END), 3), 2) AS Debits, "
        "ROUND(ROUND(SUM(CASE WHEN T.DrCr = 'D' THEN 0 ELSE T.Amount END), 3), 2) AS Credits, ROUND(SUM(CASE WHEN T.DrCr = 'D' THEN "
        "T.Balance ELSE -T.Balance END), 2) AS OpenItems, 0 AS Cheque, '' AS Taken, '' AS Banked, 1 AS Moves FROM DEBTxan T INNER "
        "JOIN %1 Q ON Q.CO = T.CO AND Q.AP = T.AP WHERE T.CO = %2 AND EXISTS (SELECT 1 FROM DEBMaster M WHERE M.CO = T.CO AND "
        "M.Branch = T.Branch AND M.Account = T.Account) GROUP BY T.CO, T.Branch, T.Account, Q.Seq "
        "UNION ALL SELECT M.CO, M.Branch, M.Account, 0, 0, 0, 0, 0, '', '', 1 FROM DEBMaster M WHERE M.CO = %2 AND NOT EXISTS "
        "(SELECT 1 FROM DEBTxan T WHERE T.CO = M.CO AND T.Branch = M.Branch AND T.Account = M.Account) "
        "UNION ALL SELECT C.CO, C.BRANCH, C.ACCOUNT, 0, 0, 0, 0, C.AMOUNT, C.TRANDATE, C.POSTDATE, 0 FROM DEBPDC C WHERE C.CO = %2")
                                .arg(periods, co);
    QString rows = QStringLiteral(
        "SELECT X.CO, X.Branch, X.Account, P.AP, %1 AS EndDate, %2, -SUM(X.Credits) AS C0, ROUND(SUM(CASE WHEN X.Taken <= %1 AND "
        "(X.Banked = '' OR X.Banked > %1) THEN X.Cheque ELSE 0 END), 2) AS Held FROM (%3) X INNER JOIN %4 P ON P.CO = X.CO AND "
        "P.Seq >= X.Seq GROUP BY X.CO, X.Branch, X.Account, P.AP, P.ToDate HAVING SUM(X.Moves) > 0")
                       .arg(end, sums.join(QStringLiteral(", ")), entries, periods);
    // The netting, one bucket a layer, Over first: the carry Cn meets the
    // debits Dk; what is left of them stays as Nk, a credit left goes on as
    // Cn+1, and the last carry stays in the current bucket.
    for (int age = 8, n = 0; age >= 1; --age, ++n) {
        const QString meet = QStringLiteral("(L.C%1 + L.D%2)").arg(n).arg(age);
        rows = QStringLiteral("SELECT L.*, CASE WHEN %1 < 0 THEN 0 ELSE %1 END AS N%2, CASE WHEN %1 < 0 THEN %1 ELSE 0 END AS C%3 FROM (%4) L")
                   .arg(meet)
                   .arg(age)
                   .arg(n + 1)
                   .arg(rows);
    }
    QStringList values{QStringLiteral("ROUND(L.N1 + L.C8, 2)")};
    for (int age = 2; age <= 8; ++age) values << QStringLiteral("ROUND(L.N%1, 2)").arg(age);
    values << QStringLiteral("L.Held");
    for (int age = 1; age <= 8; ++age) values << QStringLiteral("ROUND(L.O%1, 2)").arg(age);
    sink(QStringLiteral("INSERT INTO DEBBalance (CO, Branch, DebtorType, Account, AP, DCurr, D030, D060, D090, D120, D150, D180, DOver, "
                        "PDC, BCurr, B030, B060, B090, B120, B150, B180, BOver, DTODate, DTOTime, DTOUser) SELECT L.CO, L.Branch, 'D', "
                        "L.Account, L.AP, %1, L.EndDate, '23:00:00', 'SYSTEM' FROM (%2) L ORDER BY L.CO, L.Branch, L.Account, L.AP")
             .arg(values.join(QStringLiteral(", ")), rows));
}

}  // namespace

void generateAccounts(const GenContext& ctx, const StatementSink& sink) {
    const QString co = sqlText(companyCode(ctx));
    const bool retail = ctx.database != QLatin1String("wholesale");

    // The debtor transaction row in full: sales carry standard-rate VAT
    // (a row written with its VAT code keeps its own: the debtors' till
    // documents carry their lines' VAT), every transaction its posting's
    // trace number, and the due date follows the transaction date by a
    // month. The debtors' traces have a range of their own past every other
    // generator's at every scale (the creditors' 80000 on, the cash book's
    // and the journals' 900000 on). Its open balance stands in the age
    // bucket of its period as of the current one, unsigned like the balance:
    // the current period, each of the six listed before it, and Over before
    // those, as the aged balance rows' open items.
    const auto periodBack = [&](int back) {
        return QStringLiteral("ISNULL((SELECT S.AP FROM SysAP S WHERE S.CO = %1 AND S.AP <= %2 AND (SELECT COUNT(*) FROM SysAP R "
                              "WHERE R.CO = S.CO AND R.AP > S.AP AND R.AP <= %2) = %3), 0)")
            .arg(co, sqlInt(kDemoCurrentPeriod))
            .arg(back);
    };
    QString aged;
    const char* const buckets[] = {"DCURR", "D030", "D060", "D090", "D120", "D150", "D180"};
    for (int age = 0; age < 7; ++age)
        aged += QStringLiteral("%1 = CASE WHEN AP = %2 THEN Balance ELSE 0 END, ").arg(QLatin1String(buckets[age]), periodBack(age));
    aged += QStringLiteral("DOver = CASE WHEN AP < %1 THEN Balance ELSE 0 END, ").arg(periodBack(6));
    sink(QStringLiteral("UPDATE DEBTxan SET TxNo = RecID, GLTrace = 1000000 + RecID, ") + aged + QStringLiteral(
                        "VATCode = CASE WHEN VATCode <> '' THEN VATCode WHEN TxTp LIKE 'POS%' THEN 'S' ELSE '' END, "
                        "VATRate = CASE WHEN VATCode <> '' THEN VATRate WHEN TxTp LIKE 'POS%' THEN 15 ELSE 0 END, "
                        "VATAmount = CASE WHEN VATCode <> '' THEN VATAmount WHEN TxTp LIKE 'POS%' THEN ROUND(Amount * 15 / 115, 2) ELSE 0 END, "
                        "PaymentMethod = CASE WHEN TxTp = 'DEBPMT' THEN 'CHQ' WHEN TxTp = 'DEBPMX' THEN 'EFT' ELSE '' END, "
                        "PaymentRef = CASE WHEN TxTp LIKE 'DEBPM%' THEN Reference ELSE '' END, "
                        "PaymentDue = TranDate, DTOMacID = 'KESTREL-OFFICE' WHERE CO = %1")
             .arg(co));
    agedBalances(co, sqlText(ctx.today.toString(QStringLiteral("yyyy/MM/dd"))), sink);
    // Allocation lines as the suite writes them: the other document's date,
    // reference and details, stamped when they were made.
    sink(QStringLiteral("UPDATE DEBTxanDetail SET "
                        "DocDate = (SELECT MIN(T.TranDate) FROM DEBTxan T WHERE T.CO = DEBTxanDetail.CO AND T.Branch = DEBTxanDetail.Branch "
                        "AND T.Account = DEBTxanDetail.Account AND T.TxTp = DEBTxanDetail.TxTp AND T.DocNo = DEBTxanDetail.DocNo), "
                        "Reference = (SELECT MIN(T.Reference) FROM DEBTxan T WHERE T.CO = DEBTxanDetail.CO AND T.Branch = DEBTxanDetail.Branch "
                        "AND T.Account = DEBTxanDetail.Account AND T.TxTp = DEBTxanDetail.TxTp AND T.DocNo = DEBTxanDetail.DocNo), "
                        "Details = (SELECT MIN(T.Details) FROM DEBTxan T WHERE T.CO = DEBTxanDetail.CO AND T.Branch = DEBTxanDetail.Branch "
                        "AND T.Account = DEBTxanDetail.Account AND T.TxTp = DEBTxanDetail.TxTp AND T.DocNo = DEBTxanDetail.DocNo), "
                        "TranDate = AllocDate, SourceBranch = Branch, DTODate = AllocDate, DTOTime = '10:20:00', DTOUser = 'DEMO', "
                        "DTOMacID = 'KESTREL-OFFICE' WHERE CO = %1")
             .arg(co));
    // Each posted transaction is one trace: its control account on its own
    // side for the amount, the other account on the other side for the
    // amount less the VAT the transaction carries, and that VAT on the
    // other side to the VAT account of its ledger (a line only where there
    // is VAT: payments carry none). Creditors: 8100 against the bank (8400)
    // for payments, else against purchases (5000), the VAT input VAT.
    // Debtors: 8000 against sales (4000) for the tills' account sales and
    // returns, against sundry adjustments (4900) for journals and against
    // the bank (8400) for payments, refunds and their reversals, the VAT
    // output VAT. The VAT lines carry no VAT of their own: the VAT201 reads
    // these documents' VAT from the documents and the creditor ledger.
    const auto post = [&](const QString& table, const QString& control, const QString& other, const char* vatAccount,
                          const QString& order) {
        const struct {
            QString account, side, amount, only;
        } lines[] = {
            {control, QStringLiteral("DrCr"), QStringLiteral("Amount"), QString()},
            {other, QStringLiteral("CASE WHEN DrCr = 'D' THEN 'C' ELSE 'D' END"), QStringLiteral("ROUND(Amount - VATAmount, 2)"),
             QString()},
            {sqlText(QLatin1String(vatAccount)), QStringLiteral("CASE WHEN DrCr = 'D' THEN 'C' ELSE 'D' END"),
             QStringLiteral("VATAmount"), QStringLiteral(" AND VATAmount <> 0")},
        };
        for (const auto& l : lines)
            sink(QStringLiteral("INSERT INTO GLGAccTxans (CO, Branch, SourceBranch, GLTrace, AP, TranDate, TxTp, DocNo, GLAccNo, "
                                "Details, Debit, Credit, DrCr, Amount, DTODate, DTOTime, DTOUser, DTOMacID) SELECT CO, Branch, SourceBranch, "
                                "GLTrace, AP, TranDate, TxTp, DocNo, %3, Details, CASE WHEN %4 = 'D' THEN %5 ELSE 0 END, CASE WHEN %4 = "
                                "'C' THEN %5 ELSE 0 END, %4, %5, TranDate, '10:30:00', 'DEMO', 'KESTREL-OFFICE' FROM %2 WHERE CO = %1 AND "
                                "GLTrace > 0%6%7")
                     .arg(co, table, l.account, l.side, l.amount, l.only, order));
    };
    post(QStringLiteral("CRDTxans"), QStringLiteral("'8100'"), QStringLiteral("CASE WHEN TxTp LIKE 'CRDPM%' THEN '8400' ELSE '5000' END"),
         kDemoInputVatAccount, QString());
    post(QStringLiteral("DEBTxan"), sqlText(QLatin1String(kDemoDebtorsControl)),
         QStringLiteral("CASE WHEN TxTp LIKE 'POS%' THEN '4000' WHEN TxTp LIKE 'DEBJ%' THEN '4900' ELSE '8400' END"), kDemoOutputVatAccount,
         QStringLiteral(" ORDER BY RecID"));

    // Transaction types the statements, the ledger and the print audit
    // name (the retailer's till and payment types come with its till and
    // document data).
    QStringList types = {"(N'DEB', N'DEBPMX', N'Debtor Payment (EFT)')", "(N'DEB', N'DEBPXR', N'EFT Payment Reversal')",
                         "(N'DEB', N'DEBJDR', N'Debit Journal')", "(N'DEB', N'DEBJCR', N'Credit Journal')",
                         "(N'DEB', N'DEBSTM', N'Debtor Statement')", "(N'CRD', N'CRDSTM', N'Creditor Statement')"};
    if (!retail)
        types << "(N'DEB', N'DEBPMT', N'Debtor Payment')" << "(N'DEB', N'DEBPMR', N'Payment Reversal')"
              << "(N'POS', N'POSASL', N'Account Sale')" << "(N'POS', N'POSART', N'Account Return')"
              << "(N'POS', N'POSCSH', N'Cash Sale')" << "(N'POS', N'POSCSR', N'Cash Refund')"
              << "(N'POS', N'POSSAL', N'Point-of-Sale Sale')";
    for (QString& t : types) t.insert(t.size() - 1, QStringLiteral(", N'N', N'Y'"));
    sink(QStringLiteral("INSERT INTO SysTxTp (ModCode, TxTp, TxTpDesc, TxTpType, AllowGL) VALUES ") + types.join(QStringLiteral(", ")));

    // Print audit: statements printed for debtors and creditors by several
    // users on several days, document re-prints, one row of another branch
    // and one of another company.
    const QDate day = ctx.today;
    const auto dt = [&](int back) { return sqlText(day.addDays(-back).toString(QStringLiteral("yyyy/MM/dd"))); };
    const struct {
        const char *branch, *txTp, *docNo, *prtTxTp, *mod, *comment, *user, *mac;
        int back;
    } prints[] = {
        {"01", "DEBSTM", "ABE001", "", "DEB", "Statement printed", "DEMO", "KESTREL-OFFICE", 40},
        {"01", "DEBSTM", "CAK001", "", "DEB", "Statement e-mailed", "DEMO", "KESTREL-OFFICE", 40},
        {"01", "DEBSTM", "OBR001", "", "DEB", "O'Brien statement re-printed", "SUPER1", "MILLBROOK-OFFICE", 12},
        {"01", "DEBSTM", "ABE001", "", "DEB", "Statement printed", "SUPER1", "MILLBROOK-OFFICE", 9},
        {"01", "POSASL", "S1002", "DEBSTM", "REP", "[SysDocPrintControl] - Re-Print Invoice", "DEMO", "KESTREL-OFFICE", 5},
        {"01", "CRDSTM", "ABC001", "", "CRD", "Creditor statement", "BUYER1", "KESTREL-BUYING", 3},
        {"01", "DEBPMT", "MT1010", "", "DEB", "Receipt re-printed", "SUPER2", "MILLBROOK-TILL3", 1},
        {"02", "DEBSTM", "RIV001", "", "DEB", "Statement printed", "DEMO", "RIVERSIDE-OFFICE", 2},
    };
    for (const auto& p : prints)
        sink(QStringLiteral("INSERT INTO SYSPrintAudit (CO, Branch, TxTp, DocNo, PrtTxTp, PrtDocNo, ModCode, Comment, DTODate, DTOTime, "
                            "DTOUser, DTOMacID) VALUES (%1, %2, %3, %4, %5, N'', %6, %7, %8, N'11:00:00', %9, %10)")
                 .arg(co, sqlText(QLatin1String(p.branch)), sqlText(QLatin1String(p.txTp)), sqlText(QLatin1String(p.docNo)),
                      sqlText(QLatin1String(p.prtTxTp)), sqlText(QLatin1String(p.mod)), sqlText(QString::fromUtf8(p.comment)),
                      dt(p.back), sqlText(QLatin1String(p.user)))
                 .arg(sqlText(QLatin1String(p.mac))));
    sink(QStringLiteral("INSERT INTO SYSPrintAudit (CO, Branch, TxTp, DocNo, ModCode, Comment, DTODate, DTOTime, DTOUser, DTOMacID) "
                        "VALUES (N'09', N'01', N'GLGJNL', N'J100', N'GLG', N'Another company', %1, N'09:00:00', N'DEMO', N'ELSEWHERE')")
             .arg(dt(4)));
    // More statement prints at larger scales.
    for (int k = 1; k < ctx.scale * 10; ++k)
        sink(QStringLiteral("INSERT INTO SYSPrintAudit (CO, Branch, TxTp, DocNo, ModCode, Comment, DTODate, DTOTime, DTOUser, DTOMacID) "
                            "VALUES (%1, N'01', N'DEBSTM', %2, N'DEB', N'Month-end statement run', %3, N'18:00:00', N'SYSTEM', N'KESTREL-OFFICE')")
                 .arg(co, sqlText(QStringLiteral("RUN%1").arg(k, 4, 10, QLatin1Char('0'))), dt(30 + k % 300)));

    // The rights of the correction, allocation and amendment functions:
    // managers and supervisors may, a cashier needs a supervisor for a
    // correction and may do nothing else.
    // DEB 51 correct a transaction's paid amount and balance, 52 allocate,
    // 53 de-allocate, 54 reverse allocations, 90 correct a document's static
    // details; CRD 51 reschedule, 52 amend, 53 allocate, 54 reverse
    // allocations and correct their rows.
    const struct {
        const char* mod;
        int no;
    } rights[] = {{"DEB", 51}, {"DEB", 52}, {"DEB", 53}, {"DEB", 54}, {"DEB", 90}, {"CRD", 51}, {"CRD", 52}, {"CRD", 53}, {"CRD", 54}};
    for (const auto& r : rights) {
        for (const char* group : {"MGR", "SUPER"})
            sink(QStringLiteral("INSERT INTO SYSGrpAccess (CO, UserGroup, ModCode, AccessNo, Options) VALUES (%1, %2, %3, %4, N'Y')")
                     .arg(co, sqlText(QLatin1String(group)), sqlText(QLatin1String(r.mod)), sqlInt(r.no)));
        if (QLatin1String(r.mod) == QLatin1String("DEB") && r.no == 51)
            sink(QStringLiteral("INSERT INTO SYSGrpAccess (CO, UserGroup, ModCode, AccessNo, Options) VALUES (%1, N'CASH', N'DEB', %2, N'S')")
                     .arg(co, sqlInt(r.no)));
    }
}

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoAccounts) {
    registerGenerator({"accounts", &generateAccounts, {"company"},
        {"DEBBalance", "DEBTxan", "DEBTxanDetail", "GLGAccTxans", "SYSGrpAccess", "SYSPrintAudit", "SysTxTp"},
        {"CRDTxans", "DEBMaster", "DEBPDC", "DEBTxan", "DEBTxanDetail", "SysAP"}});
}
