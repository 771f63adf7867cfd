#include "demo/DemoAccounts.h"

#include "demo/DemoSession.h"
#include "demo/DemoSql.h"

namespace brt::demo {

namespace {

QString companyCode(const GenContext& ctx) {
    return ctx.database == QLatin1String("wholesale") ? QStringLiteral("02") : QStringLiteral("01");
}

}  // namespace

void generateAccounts(const GenContext& ctx, const StatementSink& sink) {
    const QString co = sqlText(companyCode(ctx));
    const bool retail = ctx.database != QLatin1String("wholesale");

    // The debtor transaction row in full: sales carry standard-rate VAT,
    // everything but journals a trace number, and the due date follows the
    // transaction date by a month.
    sink(QStringLiteral("UPDATE DEBTxan SET TxNo = RecID, GLTrace = CASE WHEN TxTp LIKE 'DEBJ%' THEN 0 ELSE 60000 + RecID END, "
                        "VATCode = CASE WHEN TxTp LIKE 'POS%' THEN 'S' ELSE '' END, "
                        "VATRate = CASE WHEN TxTp LIKE 'POS%' THEN 15 ELSE 0 END, "
                        "VATAmount = CASE WHEN TxTp LIKE 'POS%' THEN ROUND(Amount * 15 / 115, 2) ELSE 0 END, "
                        "PaymentMethod = CASE WHEN TxTp = 'DEBPMT' THEN 'CHQ' WHEN TxTp = 'DEBPMX' THEN 'EFT' ELSE '' END, "
                        "PaymentRef = CASE WHEN TxTp LIKE 'DEBPM%' THEN Reference ELSE '' END, "
                        "PaymentDue = TranDate, DTOMacID = 'KESTREL-OFFICE' WHERE CO = %1")
             .arg(co));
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
    // The payment documents name what they settle, line by line, and keep
    // what is still open of them.
    sink(QStringLiteral("INSERT INTO DOCDetails (CO, Branch, TxTp, DocNo, [LineNo], Description1, Quantity, BaseType, BaseRef, Amount, DrCr, "
                        "TranDate, SourceBranch) SELECT A.CO, A.Branch, A.SourceTxTp, A.SourceDocNo, A.RecID, A.Details, 1, A.TxTp, "
                        "A.DocNo, A.Amount, A.DrCr, H.TranDate, H.SourceBranch "
                        "FROM DEBTxanDetail A INNER JOIN DOCHeader H ON H.CO = A.CO AND H.Branch = A.Branch AND H.TxTp = A.SourceTxTp "
                        "AND H.DocNo = A.SourceDocNo WHERE A.CO = %1 AND A.SourceTxTp = 'DEBPMT'")
             .arg(co));
    // One debtor orders through the BEES platform.
    if (retail) sink(QStringLiteral("UPDATE DEBMaster SET BEESInd = 'Y' WHERE CO = %1 AND Account = 'ABE001'").arg(co));

    // Creditor transactions: the original due date, allocation numbers, and
    // trace numbers with the ledger lines they were posted with. Two
    // invoices of the same account share one trace, as a batch posting does.
    sink(QStringLiteral("UPDATE CRDTxans SET OrigPayDate = PaymentDue, GRVDate = CASE WHEN GRVNo > 0 THEN TranDate ELSE '' END, "
                        "AllocNo = CASE WHEN PaidAmount > 0 THEN RecID ELSE 0 END, GLTrace = 80000 + RecID, DTOMacID = 'KESTREL-OFFICE' "
                        "WHERE CO = %1")
             .arg(co));
    sink(QStringLiteral("UPDATE CRDTxans SET GLTrace = (SELECT MIN(T.GLTrace) FROM CRDTxans T WHERE T.CO = CRDTxans.CO "
                        "AND T.Account = CRDTxans.Account AND T.TxTp = 'CRDINV') WHERE CO = %1 AND TxTp = 'CRDINV' AND RecID = "
                        "(SELECT MIN(T2.RecID) FROM CRDTxans T2 WHERE T2.CO = %1 AND T2.TxTp = 'CRDINV' AND T2.RecID > "
                        "(SELECT MIN(T3.RecID) FROM CRDTxans T3 WHERE T3.CO = %1 AND T3.TxTp = 'CRDINV' AND T3.Account = T2.Account))")
             .arg(co));
    // The creditors' aged balances of every earlier period: the period's own
    // movement current, each older period a bucket further, the rest over.
    {
        QStringList buckets;
        for (int back = 0; back < 7; ++back)
            buckets << QStringLiteral("ROUND(SUM(CASE WHEN T.AP = P.AP - %1 THEN CASE WHEN T.DrCr = 'C' THEN T.Amount ELSE -T.Amount END "
                                      "ELSE 0 END), 2)").arg(back);
        buckets << QStringLiteral("ROUND(SUM(CASE WHEN T.AP <= P.AP - 7 THEN CASE WHEN T.DrCr = 'C' THEN T.Amount ELSE -T.Amount END "
                                  "ELSE 0 END), 2)");
        sink(QStringLiteral("INSERT INTO CRDBalances (CO, Branch, Account, AP, DCurr, D030, D060, D090, D120, D150, D180, DOver) "
                            "SELECT T.CO, T.Branch, T.Account, P.AP, %2 FROM CRDTxans T INNER JOIN SysAP P ON P.CO = T.CO AND T.AP <= P.AP "
                            "WHERE T.CO = %1 AND P.AP < (SELECT MAX(AP) FROM SysAP WHERE CO = %1) "
                            "AND NOT EXISTS (SELECT 1 FROM CRDBalances B WHERE B.CO = T.CO AND B.Branch = T.Branch AND B.Account = T.Account "
                            "AND B.AP = P.AP) GROUP BY T.CO, T.Branch, T.Account, P.AP")
                 .arg(co, buckets.join(QStringLiteral(", "))));
    }
    for (const char* side : {"D", "C"})
        sink(QStringLiteral("INSERT INTO GLGAccTxans (CO, Branch, SourceBranch, GLTrace, AP, TranDate, TxTp, DocNo, GLAccNo, Details, "
                            "Debit, Credit, DTODate, DTOTime, DTOUser, DTOMacID) SELECT CO, Branch, SourceBranch, GLTrace, AP, TranDate, "
                            "TxTp, DocNo, %2, Details, %3, %4, TranDate, '10:30:00', 'DEMO', 'KESTREL-OFFICE' FROM CRDTxans "
                            "WHERE CO = %1 AND GLTrace > 0")
                 .arg(co, QLatin1String(side) == QLatin1String("D") ? QStringLiteral("CASE WHEN DrCr = 'C' THEN '5000' ELSE '8100' END")
                                                                     : QStringLiteral("CASE WHEN DrCr = 'C' THEN '8100' ELSE '5000' END"),
                      QLatin1String(side) == QLatin1String("D") ? QStringLiteral("Amount") : QStringLiteral("0"),
                      QLatin1String(side) == QLatin1String("D") ? QStringLiteral("0") : QStringLiteral("Amount")));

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
    // 53 de-allocate, 54 reverse allocations; CRD 51 reschedule, 52 amend.
    const struct {
        const char* mod;
        int no;
    } rights[] = {{"DEB", 51}, {"DEB", 52}, {"DEB", 53}, {"DEB", 54}, {"CRD", 51}, {"CRD", 52}};
    for (const auto& r : rights) {
        for (const char* group : {"MANAGER", "SUPER"})
            sink(QStringLiteral("INSERT INTO SYSGrpAccess (CO, UserGroup, ModCode, AccessNo, Options) VALUES (%1, %2, %3, %4, N'Y')")
                     .arg(co, sqlText(QLatin1String(group)), sqlText(QLatin1String(r.mod)), sqlInt(r.no)));
        if (QLatin1String(r.mod) == QLatin1String("DEB") && r.no == 51)
            sink(QStringLiteral("INSERT INTO SYSGrpAccess (CO, UserGroup, ModCode, AccessNo, Options) VALUES (%1, N'CASHIER', N'DEB', %2, N'S')")
                     .arg(co, sqlInt(r.no)));
    }
}

void generateAccountPayments(const GenContext& ctx, const StatementSink& sink) {
    // After the document prints' data, which name some of these types too.
    // Transaction types the statements and the print audit name.
    const char* types[][3] = {{"DEB", "DEBPMT", "Debtor Payment"},     {"DEB", "DEBPMX", "Debtor Payment (EFT)"},
                              {"DEB", "DEBPMR", "Payment Reversal"},   {"DEB", "DEBPXR", "EFT Payment Reversal"},
                              {"DEB", "DEBJDR", "Debit Journal"},      {"DEB", "DEBJCR", "Credit Journal"},
                              {"DEB", "DEBSTM", "Debtor Statement"},   {"CRD", "CRDSTM", "Creditor Statement"},
                              {"POS", "POSASL", "Account Sale"},       {"POS", "POSART", "Account Return"},
                              {"POS", "POSCSH", "Cash Sale"}};
    for (const auto& t : types)
        sink(QStringLiteral("INSERT INTO SysTxTp (ModCode, TxTp, TxTpDesc, TxTpType, AllowGL) SELECT %1, %2, %3, N'N', N'Y' "
                            "WHERE NOT EXISTS (SELECT 1 FROM SysTxTp WHERE TxTp = %2)")
                 .arg(sqlText(QLatin1String(t[0])), sqlText(QLatin1String(t[1])), sqlText(QLatin1String(t[2]))));

    // What is still to be settled of each payment document (the column
    // comes with the document prints' schema).
    sink(QStringLiteral("UPDATE DOCHeader SET Balance = (SELECT MIN(T.Balance) FROM DEBTxan T WHERE T.CO = DOCHeader.CO "
                        "AND T.Branch = DOCHeader.Branch AND T.TxTp = DOCHeader.TxTp AND T.DocNo = DOCHeader.DocNo) "
                        "WHERE CO = %1 AND TxTp = 'DEBPMT'")
             .arg(sqlText(companyCode(ctx))));
}

}  // namespace brt::demo
