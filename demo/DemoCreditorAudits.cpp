#include "demo/DemoCreditorAudits.h"

#include "demo/DemoSession.h"
#include "demo/DemoSql.h"

namespace brt::demo {

void generateCreditorAudits(const GenContext& ctx, const StatementSink& sink) {
    if (ctx.database == QLatin1String("wholesale")) return;
    const QString coq = sqlText(QStringLiteral("01"));
    sink(QStringLiteral("INSERT INTO CRDMaster (CO, Branch, Account, Name, Contact, Buyer) VALUES "
                        "(%1, N'HO', N'AUD001', N'Audit Variance Supplies', N'Accounts', N'B01'), "
                        "(%1, N'HO', N'AUD002', N'Half Rand Traders', N'Accounts', N'B01'), "
                        "(%1, N'HO', N'AUD003', N'Sub-Unit Variance CC', N'Accounts', N'B02')")
             .arg(coq));
    // Each transaction on the first day of its period (back from the
    // current one), open for what it has not settled.
    const struct {
        const char *account, *txTp, *docNo, *details, drCr;
        int back;
        const char *amount, *balance;
    } txans[] = {
        {"AUD001", "CRDINV", "AUD-INV1", "Shelving", 'C', 2, "1000.00", "1000.00"},
        {"AUD001", "CRDPMT", "AUD-PMT1", "Payment on account", 'D', 1, "400.00", "400.00"},
        {"AUD001", "CRDJCR", "AUD-JNL1", "Rounding adjustment", 'C', 0, "0.60", "0.60"},
        {"AUD002", "CRDINV", "AUD-INV3", "Fasteners", 'C', 1, "300.00", "300.00"},
        {"AUD003", "CRDINV", "AUD-INV4", "Sealant", 'C', 0, "80.00", "80.00"},
    };
    int txNo = 9700001;
    for (const auto& t : txans) {
        const int ap = kDemoCurrentPeriod - t.back;
        const QString amount = QLatin1String(t.amount), balance = QLatin1String(t.balance);
        sink(QStringLiteral("INSERT INTO CRDTxans (CO, Branch, SourceBranch, Account, TxTp, TxNo, DocNo, TranDate, AP, Reference, Details, "
                            "DrCr, Amount, PaidAmount, Balance, PaymentDue, DTOUser) SELECT %1, N'HO', N'01', %2, %3, %4, %5, P.FromDate, "
                            "P.AP, %5, %6, %7, %8, %8 - %9, %9, P.ToDate, N'SYSTEM' FROM SysAP P WHERE P.CO = %1 AND P.AP = %10")
                 .arg(coq, sqlText(QLatin1String(t.account)), sqlText(QLatin1String(t.txTp)), sqlInt(txNo++),
                      sqlText(QLatin1String(t.docNo)), sqlText(QLatin1String(t.details)), sqlText(QString(QLatin1Char(t.drCr))), amount,
                      balance)
                 .arg(ap));
    }
    // The stored balances, the planted differences among them; the
    // current period's in the buckets of its open items' ages.
    const struct {
        const char* account;
        int back;
        const char *dcurr, *d030, *d060;
    } balances[] = {
        {"AUD001", 2, "1000.00", "0", "0"},
        {"AUD001", 1, "-387.66", "1000.00", "0"},
        {"AUD001", 0, "25.60", "-400.00", "1000.00"},
        {"AUD002", 1, "300.50", "0", "0"},
        {"AUD002", 0, "0", "300.00", "0"},
        {"AUD003", 0, "80.75", "0", "0"},
    };
    for (const auto& b : balances)
        sink(QStringLiteral("INSERT INTO CRDBalances (CO, Branch, Account, AP, DCurr, D030, D060, D090, D120, D150, D180, DOver, BCurr, "
                            "B030, B060, B090, B120, B150, B180, BOver) VALUES (%1, N'HO', %2, %3, %4, %5, %6, 0, 0, 0, 0, 0, %4, %5, %6, "
                            "0, 0, 0, 0, 0)")
                 .arg(coq, sqlText(QLatin1String(b.account)))
                 .arg(kDemoCurrentPeriod - b.back)
                 .arg(QLatin1String(b.dcurr), QLatin1String(b.d030), QLatin1String(b.d060)));
}

GeneratorSpec creditorAuditsGenerator() {
    return {"creditor_audits", &generateCreditorAudits, {"company"}, {"CRDBalances", "CRDMaster", "CRDTxans"}, {"SysAP"}};
}

}  // namespace brt::demo
