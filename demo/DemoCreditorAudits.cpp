#include "demo/DemoCreditorAudits.h"

#include "demo/DemoSession.h"
#include "demo/DemoSql.h"

#include <algorithm>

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

namespace {

// Row text of a date of a period (back from the current one) and a day.
QString dayOf(int back, int day) {
    return QStringLiteral("(SELECT CONCAT(LEFT(FromDate, 8), '%1') FROM SysAP WHERE CO = '01' AND AP = %2)")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(kDemoCurrentPeriod - back);
}

}  // namespace

void generateRebateRecon(const GenContext& ctx, const StatementSink& sink) {
    if (ctx.database == QLatin1String("wholesale")) return;
    const QString coq = sqlText(QStringLiteral("01"));
    sink(QStringLiteral("INSERT INTO CRDMaster (CO, Branch, Account, Name, Contact, Buyer) VALUES "
                        "(%1, N'HO', N'REB001', N'Recon Rebate Supplies', N'Accounts', N'B02')")
             .arg(coq));
    // An invoice with a claim against its reference, its volume rebate, a
    // rebate reversed without a code and a debit note with its rebate
    // returned, in the period before the current one; an invoice with its
    // volume and settlement rebates in the current one. All still open.
    const struct {
        const char *txTp, *docNo, *reference;
        char drCr;
        int back, day;
        const char *amount, *vat, *rebateCode;
    } txans[] = {
        {"CRDINV", "R-INV1", "PO-R1", 'C', 1, 3, "1150.00", "150.00", ""},
        {"CRDCLM", "R-CLM1", "PO-R1", 'D', 1, 4, "50.00", "6.52", ""},
        {"CRDDBN", "R-DBN1", "RET-R1", 'D', 1, 10, "230.00", "30.00", ""},
        {"CRDREB", "R-INV1", "Volume rebate", 'D', 1, 20, "25.00", "0", "VOL"},
        {"CRDRRV", "R-INV1", "Rebate adjusted", 'C', 1, 21, "5.00", "0", ""},
        {"CRDRRV", "R-DBN1", "Volume rebate returned", 'C', 1, 22, "5.75", "0", "VOL"},
        {"CRDINV", "R-INV2", "PO-R2", 'C', 0, 3, "575.00", "75.00", ""},
        {"CRDREB", "R-INV2", "Volume rebate", 'D', 0, 5, "17.25", "0", "VOL"},
        {"CRDREB", "R-INV2", "Settlement discount", 'D', 0, 5, "5.00", "0", "SETTL"},
    };
    int txNo = 9710001;
    for (const auto& t : txans)
        sink(QStringLiteral("INSERT INTO CRDTxans (CO, Branch, SourceBranch, Account, TxTp, TxNo, DocNo, TranDate, AP, Reference, Details, "
                            "DrCr, Amount, VATAmount, Balance, RebateCode, ClaimCode, DTOUser) VALUES (%1, N'HO', N'01', N'REB001', %2, %3, %4, "
                            "%5, %6, %7, %7, %8, %9, %10, %9, %11, %12, N'SYSTEM')")
                 .arg(coq, sqlText(QLatin1String(t.txTp)), sqlInt(txNo++), sqlText(QLatin1String(t.docNo)), dayOf(t.back, t.day))
                 .arg(kDemoCurrentPeriod - t.back)
                 .arg(sqlText(QLatin1String(t.reference)), sqlText(QString(QLatin1Char(t.drCr))), QLatin1String(t.amount),
                      QLatin1String(t.vat), sqlText(QLatin1String(t.rebateCode)),
                      sqlText(QString::fromLatin1(QLatin1String(t.txTp) == QLatin1String("CRDCLM") ? "SHORT" : ""))));
    // Its open items by age: the current period's and the one before.
    sink(QStringLiteral("INSERT INTO CRDBalances (CO, Branch, Account, AP, DCurr, D030, D060, D090, D120, D150, D180, DOver, BCurr, B030, "
                        "B060, B090, B120, B150, B180, BOver) VALUES (%1, N'HO', N'REB001', %2, 552.75, 855.75, 0, 0, 0, 0, 0, 0, 552.75, "
                        "855.75, 0, 0, 0, 0, 0, 0)")
             .arg(coq)
             .arg(kDemoCurrentPeriod));
    // Agreements: a standing one still running (with a percentage of no code
    // of its own), one for the current period, and a closed one over the
    // period before and this one. Each ends with the current period: an
    // active agreement has not ended.
    const struct {
        const char* no;
        int back;
        char status;
    } agreements[] = {{"RR1", 1, 'A'}, {"RR2", 0, 'A'}, {"RR0", -1, 'C'}};
    for (const auto& a : agreements) {
        const QString from = a.back == 1 ? sqlText(QStringLiteral("2020/01/01"))
                                         : QStringLiteral("(SELECT FromDate FROM SysAP WHERE CO = '01' AND AP = %1)")
                                               .arg(kDemoCurrentPeriod - (a.back < 0 ? 1 : a.back));
        const QString to = QStringLiteral("(SELECT ToDate FROM SysAP WHERE CO = '01' AND AP = %1)").arg(kDemoCurrentPeriod);
        sink(QStringLiteral("INSERT INTO CRDRebateMst (CO, Account, RebateNo, Description, FromDate, ToDate, Status) VALUES (%1, N'REB001', "
                            "%2, N'Recon agreement', %3, %4, %5)")
                 .arg(coq, sqlText(QLatin1String(a.no)), from, to, sqlText(QString(QLatin1Char(a.status)))));
    }
    sink(QStringLiteral("INSERT INTO CRDRebateDet (CO, Account, RebateNo, SeqNo, RebateCode, RebatePerc, ClaimFreq, ClaimMethod, RebateType) "
                        "VALUES (%1, N'REB001', N'RR1', 1, N'VOL', 2.5, N'M', N'C', N'P'), (%1, N'REB001', N'RR1', 2, N'GROW', 1.5, N'Y', "
                        "N'C', N'P'), (%1, N'REB001', N'RR1', 3, N'', 1.0, N'M', N'C', N'P'), (%1, N'REB001', N'RR2', 1, N'VOL', 3.0, N'M', "
                        "N'C', N'P'), (%1, N'REB001', N'RR2', 2, N'SETTL', 1.0, N'M', N'I', N'P'), (%1, N'REB001', N'RR0', 1, N'VOL', 9.0, "
                        "N'M', N'C', N'P')")
             .arg(coq));
    // A trade-agreement claim of the current period.
    sink(QStringLiteral("INSERT INTO CRDClaimHdr (CO, Branch, SourceBranch, Account, ClaimNo, ClaimDate, ClaimDueDate, ClaimCode, SuppDocNo, "
                        "Reference, TotalExcl, TotalIncl, VATAmount, Status, DTOUser) VALUES (%1, N'HO', N'01', N'REB001', N'TA-R1', %2, %2, "
                        "N'005', N'SD-R1', N'Trade agreement', 86.96, 100.00, 13.04, N'O', N'BUYER1')")
             .arg(coq, dayOf(0, 8)));
}

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoCreditorAudits) {
    registerGenerator({"creditor_audits", &generateCreditorAudits, {"company"}, {"CRDBalances", "CRDMaster", "CRDTxans"}, {"SysAP"}});
    registerGenerator({"rebate_recon", &generateRebateRecon, {"company"},
        {"CRDBalances", "CRDClaimHdr", "CRDMaster", "CRDRebateDet", "CRDRebateMst", "CRDTxans"}, {"SysAP"}});
}
