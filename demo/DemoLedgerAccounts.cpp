/*
 * Emits SQL that adds further accounts to the ledger chart and ties some other tables to them. The
 * account rows go to either database, under company 02 for wholesale and 01 otherwise. The access
 * rights and the cash-book postings follow for the non-wholesale database alone. Each statement is
 * handed to the sink as soon as it is built, so the accounts are emitted before the updates that
 * refer to them.
 */
#include "demo/DemoLedgerAccounts.h"

#include "demo/DemoSql.h"

namespace brt::demo {

void generateLedgerAccounts(const GenContext& ctx, const StatementSink& sink) {
    const bool wholesale = ctx.database == QLatin1String("wholesale");
    const QString co = sqlText(wholesale ? QStringLiteral("02") : QStringLiteral("01"));
    // None of these numbers is in the list of generateLedgerTraces, which inserts into the same
    // table for the same company; a number in both would give that company the account twice. An
    // account with vat "Y" carries code "S", one with "N" an empty code.
    const struct {
        const char *no, *description, *group, *category, *jnls, *vat, *vatCode, *control, *type;
    } accounts[] = {
        {"1010", "Bank - Savings Account", "Bank Accounts", "BANK", "Y", "N", "", "N", "A"},
        {"1250", "Petty Cash", "Current Assets", "CASH", "Y", "N", "", "N", "A"},
        {"2100", "Loan Account", "Long Term Liabilities", "LOAN", "Y", "N", "", "N", "L"},
        {"4000", "Sales", "Income", "SALES", "Y", "Y", "S", "N", "I"},
        {"4100", "Rental Income", "Other Income", "OTHER", "Y", "Y", "S", "N", "O"},
        {"4950", "Interest Received", "Other Income", "OTHER", "Y", "N", "", "N", "O"},
        {"6500", "Card Terminal and Bank Fees", "Expenses", "EXP", "Y", "Y", "S", "N", "E"},
        {"6600", "Rent Paid", "Expenses", "EXP", "Y", "Y", "S", "N", "E"},
        {"7000", "Bank Charges", "Expenses", "EXP", "Y", "Y", "S", "N", "E"},
    };
    // The first arg() call fills %1 to %9 in one pass and the second fills %10, the marker left
    // over. The second call scans the filled-in text again, so a value holding a percent sign and
    // a digit would be taken for a marker.
    for (const auto& a : accounts)
        sink(QStringLiteral("INSERT INTO GLGAccMaster (CO, GLAccNo, Description, GroupDescription, GLCategory, AllowJnls, AllowVAT, "
                            "VATCode, ControlAcc, AccType) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10)")
                 .arg(co, sqlText(QLatin1String(a.no)), sqlText(QLatin1String(a.description)), sqlText(QLatin1String(a.group)),
                      sqlText(QLatin1String(a.category)), sqlText(QLatin1String(a.jnls)), sqlText(QLatin1String(a.vat)),
                      sqlText(QLatin1String(a.vatCode)), sqlText(QLatin1String(a.control)))
                 .arg(sqlText(QLatin1String(a.type))));
    if (wholesale) return;
    // Managers and supervisors may correct a posting trace (GLG 51).
    for (const char* group : {"MGR", "SUPER"})
        sink(QStringLiteral("INSERT INTO SYSGrpAccess (CO, UserGroup, ModCode, AccessNo, Options) VALUES (%1, %2, N'GLG', 51, N'Y')")
                 .arg(co, sqlText(QLatin1String(group))));
    // The cash-book types of the lists get the account each posts to.
    const struct {
        const char *txTp, *vatInd;
        int glAccNo;
    } types[] = {{"BCHG", "Y", 7000}, {"DEP", "N", 1010}, {"INT", "N", 4100}};
    // An UPDATE adds no row, so a type takes effect only if GLGCBTXTP already has it. BCHG, for
    // one, gets VATInd Y and account 7000 from the list above.
    for (const auto& t : types)
        sink(QStringLiteral("UPDATE GLGCBTXTP SET VATInd = %1, GLAccNo = %2 WHERE TxTp = %3")
                 .arg(sqlText(QLatin1String(t.vatInd)), sqlInt(t.glAccNo), sqlText(QLatin1String(t.txTp))));
}

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoLedgerAccounts) {
    registerGenerator({"ledger_accounts", &generateLedgerAccounts, {"company"}, {"GLGAccMaster", "GLGCBTXTP", "SYSGrpAccess"}, {"GLGCBTXTP"}});
}
