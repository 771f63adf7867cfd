#include "demo/DemoLedgerTraces.h"

#include "demo/DemoSession.h"
#include "demo/DemoSql.h"
#include "demo/DemoVat.h"

#include <QDate>

namespace brt::demo {

void generateLedgerTraces(const GenContext& ctx, const StatementSink& sink) {
    const bool wholesale = ctx.database == QLatin1String("wholesale");
    const QString co = sqlText(wholesale ? QStringLiteral("02") : QStringLiteral("01"));
    // The chart: the control accounts of the creditors and the debtors and
    // the accounts their sub-ledgers post to (purchases, the bank, sundry
    // adjustments), the VAT accounts the sub-ledgers and the cash book post
    // their VAT to, and the accounts of the journals.
    // Types: A asset, L liability, I income, O other income, E expense.
    const struct {
        const char *no, *description, *control, *type;
    } accounts[] = {
        {"1000", "Bank - Current Account", "N", "A"}, {"4900", "Sundry Income", "N", "O"},
        {"5000", "Purchases", "N", "E"},              {"6100", "Repairs and Maintenance", "N", "E"},
        {"6200", "Stationery", "N", "E"},             {"8000", "Debtors Control", "Y", "A"},
        {"8100", "Creditors Control", "Y", "L"},      {"8400", "Bank - First Meridian", "N", "A"},
        {"9500", "VAT Input", "N", "A"},              {"9510", "VAT Output", "N", "L"},
    };
    // Journals post neither to a control account nor to a VAT account (a
    // journal's VAT lines are its own).
    const auto vatAccount = [](const char* no) {
        return qstrcmp(no, kDemoInputVatAccount) == 0 || qstrcmp(no, kDemoOutputVatAccount) == 0;
    };
    for (const auto& a : accounts)
        sink(QStringLiteral("INSERT INTO GLGAccMaster (CO, GLAccNo, Description, AllowJnls, ControlAcc, AccType) VALUES (%1, %2, %3, "
                            "%4, %5, %6)")
                 .arg(co, sqlText(QLatin1String(a.no)), sqlText(QLatin1String(a.description)),
                      sqlText(QLatin1String(*a.control == 'Y' || vatAccount(a.no) ? "N" : "Y")), sqlText(QLatin1String(a.control)),
                      sqlText(QLatin1String(a.type))));
    // The sub-ledger's lines as the ledger keeps them: the amount positive
    // and the side in DrCr.
    sink(QStringLiteral("UPDATE GLGAccTxans SET Amount = Debit + Credit, DrCr = CASE WHEN Debit > 0 THEN 'D' ELSE 'C' END, "
                        "PostingDate = TranDate WHERE CO = %1")
             .arg(co));

    // Journals: expense D, VAT D, bank C; each line of a journal in its own
    // period and branch.
    const QDate first(ctx.today.year(), ctx.today.month(), 1);
    const auto day = [&](int months, int d) {
        const QDate on = first.addMonths(months).addDays(d);
        return (on > ctx.today ? ctx.today : on).toString(QStringLiteral("yyyy/MM/dd"));
    };
    const struct {
        int trace, months, day;
        const char *branch, *docNo, *details, *reversal, *ref3;
        double net;
    } journals[] = {
        {kDemoJournalTraceOpen, 0, 2, "01", "J9501", "Roof gutter repairs - Millbrook", "N", "", 100.00},
        {kDemoJournalTraceClosed, -2, 10, "01", "J9502", "Printer cartridges", "N", "", 240.00},
        {kDemoJournalTraceReversed, -1, 5, "02", "J9503", "Alarm call-out charged twice", "Y", "Reversed To Trace: 950004", 350.00},
        {kDemoJournalTraceReversal, -1, 6, "02", "J9503", "(Reversed) Alarm call-out charged twice", "Y",
         "GLTrace Reversal : 950003", 350.00},
    };
    for (const auto& j : journals) {
        const bool reversal = j.trace == kDemoJournalTraceReversal;
        const QString ap = sqlInt(kDemoCurrentPeriod + j.months);
        const double vat = j.net * 15 / 100;
        const struct {
            const char *acc, *drCr, *vatCode;
            double amount, vatAmount;
        } lines[] = {
            {j.trace == kDemoJournalTraceClosed ? "6200" : "6100", reversal ? "C" : "D", "S", j.net, vat},
            {"9500", reversal ? "C" : "D", "", vat, 0},
            {"1000", reversal ? "D" : "C", "", j.net + vat, 0},
        };
        for (const auto& l : lines) {
            const bool debit = *l.drCr == 'D';
            sink(QStringLiteral("INSERT INTO GLGAccTxans (CO, Branch, SourceBranch, GLTrace, AP, TranDate, TxTp, DocNo, GLAccNo, Details, "
                                "Debit, Credit, Amount, DrCr, Remarks, Account, Ref1, Ref3, VATCode, VATAmount, DocTxTp, Reversal, "
                                "PostingDate, DTODate, DTOTime, DTOUser, DTOMacID) VALUES (%1, N'HO', %2, %3, %4, %5, N'GLGJNL', %6, "
                                "%7, %8, %9, %10, %11, %12, N'Journal', N'', %6, %13, %14, %15, N'GLGJNL', %16, %5, %5, N'09:15:00', "
                                "N'DEMO', N'KESTREL-OFFICE')")
                     .arg(co, sqlText(QLatin1String(j.branch)), sqlInt(j.trace), ap, sqlText(day(j.months, j.day)),
                          sqlText(QLatin1String(j.docNo)), sqlText(QLatin1String(l.acc)), sqlText(QString::fromUtf8(j.details)))
                     .arg(sqlNumber(debit ? l.amount : 0, 2), sqlNumber(debit ? 0 : l.amount, 2), sqlNumber(l.amount, 2),
                          sqlText(QLatin1String(l.drCr)), sqlText(QLatin1String(j.ref3)), sqlText(QLatin1String(l.vatCode)),
                          sqlNumber(l.vatAmount, 2), sqlText(QLatin1String(j.reversal))));
        }
    }
    // Another company's journal under the open journal's number.
    for (const char* side : {"D", "C"})
        sink(QStringLiteral("INSERT INTO GLGAccTxans (CO, Branch, SourceBranch, GLTrace, AP, TranDate, TxTp, DocNo, GLAccNo, Details, "
                            "Debit, Credit, Amount, DrCr, Reversal) VALUES (N'09', N'HO', N'01', %1, %2, %3, N'GLGJNL', N'J9501', %4, "
                            "N'Another company''s journal', %5, %6, 55, %7, N'N')")
                 .arg(sqlInt(kDemoJournalTraceOpen), sqlInt(kDemoCurrentPeriod), sqlText(day(0, 2)),
                      sqlText(*side == 'D' ? QStringLiteral("6100") : QStringLiteral("1000")),
                      sqlNumber(*side == 'D' ? 55 : 0, 2), sqlNumber(*side == 'D' ? 0 : 55, 2), sqlText(QLatin1String(side))));
}

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoLedgerTraces) {
    registerGenerator({"ledger_traces", &generateLedgerTraces, {"company"}, {"GLGAccMaster", "GLGAccTxans"}, {"GLGAccTxans"}});
}
