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
    const struct {
        const char *account, *txTp, *drCr, *docNo, *baseDocNo, *reference, *details, *method, *branch;
        int txNo, day;
        double amount, discount;
    } docs[] = {
        {"CAP001", "CRDINV", "C", "INV90001", "CAP-90001", "Inv CAP-90001", "Timber short-delivered", "", "01", 990001, 1, 1250.00, 0},
        {"CAP001", "CRDDBN", "D", "DBN90001", "", "CN 990", "Supplier's credit for the short delivery", "", "01", 990002, 2, 1250.00, 0},
        {"ELC001", "CRDINV", "C", "INV90002", "ELW-90002", "Inv ELW-90002", "Cable and fittings", "", "01", 990003, 1, 3000.00, 0},
        {"ELC001", "CRDPMT", "D", "PMT90001", "REM90001", "EFT settlement", "Payment - EFT, settlement discount taken", "EFT", "HO", 990004,
         3, 3000.00, 75.00},
    };
    for (const auto& d : docs)
        sink(QStringLiteral("INSERT INTO CRDTxans (CO, Branch, SourceBranch, Account, TxTp, TxNo, DocNo, BaseDocNo, TranDate, AP, Reference, "
                            "Details, DrCr, Amount, VATAmount, VATCode, Discount, PaidAmount, Balance, PaymentDue, PaymentMethod, DTODate, "
                            "DTOTime, DTOUser) VALUES (%1, N'HO', %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, N'1', %15, 0, %13, "
                            "%16, %17, %8, N'08:30:00', N'SYSTEM')")
                 .arg(txt(co), txt(QLatin1String(d.branch)), txt(QLatin1String(d.account)), txt(QLatin1String(d.txTp)),
                      sqlInt(d.txNo), txt(QLatin1String(d.docNo)), txt(QLatin1String(d.baseDocNo)), txt(day(d.day)))
                 .arg(kDemoCurrentPeriod)
                 .arg(txt(QString::fromUtf8(d.reference)), txt(QString::fromUtf8(d.details)), txt(QLatin1String(d.drCr)),
                      sqlNumber(d.amount, 2), sqlNumber(QLatin1String(d.txTp) == QLatin1String("CRDPMT") ? 0 : d.amount * 15 / 115, 2),
                      sqlNumber(d.discount, 2), txt(QLatin1String(d.drCr) == QLatin1String("C") ? day(d.day + 30) : QString()),
                      txt(QLatin1String(d.method))));
}

GeneratorSpec creditorAllocationGenerator() {
    return {"creditor_allocation", &generateCreditorAllocation, {"company"}, {"CRDTxans"}, {}};
}

}  // namespace brt::demo
