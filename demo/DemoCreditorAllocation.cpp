#include "demo/DemoCreditorAllocation.h"

#include "demo/DemoSession.h"
#include "demo/DemoSql.h"

#include <QDate>

namespace brt::demo {

void generateCreditorAllocation(const GenContext& ctx, const StatementSink& sink) {
    const QString co = ctx.database == QLatin1String("wholesale") ? QStringLiteral("02") : QStringLiteral("01");
    // Empty text, never NULL: the ledger's text columns allow no NULL.
    const auto txt = [](const QString& s) { return sqlText(s.isNull() ? QStringLiteral("") : s); };
    // Days of the current period, never after today.
    const QDate first(ctx.today.year(), ctx.today.month(), 1);
    const auto day = [&](int d) {
        const QDate on = first.addDays(d);
        return (on > ctx.today ? ctx.today : on).toString(QStringLiteral("yyyy/MM/dd"));
    };
    // Numbers with the pair's number at the end ("INV9" -> "INV90001").
    const struct {
        const char *account, *txTp, *drCr, *docNo, *baseDocNo, *reference, *details, *method, *branch;
        int day;
        double amount, discount;
    } docs[] = {
        {"CAP001", "CRDINV", "C", "INV9", "CAP-9", "Inv CAP-9", "Timber short-delivered", "", "01", 1, 1250.00, 0},
        {"CAP001", "CRDDBN", "D", "DBN9", "", "CN 9", "Supplier's credit for the short delivery", "", "01", 2, 1250.00, 0},
        {"ELC001", "CRDINV", "C", "INV9", "ELW-9", "Inv ELW-9", "Cable and fittings", "", "01", 1, 3000.00, 0},
        {"ELC001", "CRDPMT", "D", "PMT9", "REM9", "EFT settlement", "Payment - EFT, settlement discount taken", "EFT", "HO", 3, 3000.00,
         75.00},
    };
    // The pairs once per scale step; transaction numbers apart from the
    // ledger's own.
    int txNo = 9000000;
    for (int k = 0; k < ctx.scale; ++k) {
        for (const auto& d : docs) {
            const bool cap = QLatin1String(d.account) == QLatin1String("CAP001");
            const QString n = QStringLiteral("%1").arg(k * 2 + (cap ? 1 : 2), 4, 10, QLatin1Char('0'));
            const auto numbered = [&](const char* base) { return *base ? QLatin1String(base) + n : QString(); };
            const bool credit = QLatin1String(d.drCr) == QLatin1String("C");
            const bool payment = QLatin1String(d.txTp) == QLatin1String("CRDPMT");
            sink(QStringLiteral("INSERT INTO CRDTxans (CO, Branch, SourceBranch, Account, TxTp, TxNo, DocNo, BaseDocNo, TranDate, AP, "
                                "Reference, Details, DrCr, Amount, VATAmount, VATCode, Discount, PaidAmount, Balance, PaymentDue, "
                                "PaymentMethod, DTODate, DTOTime, DTOUser) VALUES (%1, N'HO', %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, "
                                "%12, %13, %14, N'1', %15, 0, %13, %16, %17, %8, N'08:30:00', N'SYSTEM')")
                     .arg(txt(co), txt(QLatin1String(d.branch)), txt(QLatin1String(d.account)), txt(QLatin1String(d.txTp)), sqlInt(++txNo),
                          txt(numbered(d.docNo)), txt(numbered(d.baseDocNo)), txt(day(d.day)))
                     .arg(kDemoCurrentPeriod)
                     .arg(txt(payment ? QString::fromUtf8(d.reference) : numbered(d.reference)), txt(QString::fromUtf8(d.details)),
                          txt(QLatin1String(d.drCr)), sqlNumber(d.amount, 2), sqlNumber(payment ? 0 : d.amount * 15 / 115, 2),
                          sqlNumber(d.discount, 2), txt(credit ? day(d.day + 30) : QString()), txt(QLatin1String(d.method))));
        }
    }
}

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoCreditorAllocation) {
    registerGenerator({"creditor_allocation", &generateCreditorAllocation, {"company"}, {"CRDTxans"}, {}});
}
