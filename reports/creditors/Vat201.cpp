/*
 * Writes the SQL of the VAT201 return and its drill-downs, and turns the rows read into return
 * lines, a summary page and row colours. The rows of vat201_MainExtract pass through vat201_Rows
 * into vat201_LineAmounts, whose map gives vat201_ReturnLines its amounts. The list builders
 * repeat the conditions and signs of the extraction, so a change to one side needs the same change
 * on the other. The range travels between windows in the global return area: vat201_PutRange fills
 * the slots that vat201_TakeRange reads. The SQL builders only return text, and vat201_Open runs
 * it and reports a database error.
 */
#include "reports/creditors/Vat201.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "core/ui/BrtGrid.h"
#include "core/SysLoadData.h"
#include "reporting/lookups/SysGLG.h"
#include "reports/creditors/VatReports.h"

#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

QString q(const QString& v) { return sg_Quoted(v); }

// Debit-positive (side "D") or credit-positive (side "C") sums.
QString signedSum(char side, const QString& value) {
    // The opposite side is the one negated, so a row with any other DrCr value counts as positive.
    // The parentheses matter for compound values: for side D, a credit with value 100-20 gives
    // -(100-20) = -80, where a bare minus would give -120.
    const QString other = side == 'D' ? QStringLiteral("C") : QStringLiteral("D");
    return QStringLiteral("SUM(CASE WHEN T1.DrCr='%1' THEN -(%2) ELSE %2 END)").arg(other, value);
}

// Builds one SELECT of the union in vat201_MainExtract. The field is written as a text constant,
// and conditions must start with its own WHERE because it is appended straight after the table.
// When vatCode is a column it must also stand in groupBy.
QString block(const char* field, const QString& vatCode, const QString& from, const QString& conditions, const QString& groupBy,
              const QString& excl, const QString& vat, const QString& incl) {
    // One call of arg with all eight values fills the placeholders in a single pass, so a percent
    // sign inside an inserted condition is not taken for a placeholder.
    return QStringLiteral("SELECT '%1' AS Field, %2 AS VATCode, T1.TxTp AS TxTp, %3 AS Excl, %4 AS VAT, %5 AS Incl FROM %6%7 GROUP BY %8")
        .arg(QLatin1String(field), vatCode, excl, vat, incl, from, conditions, groupBy);
}

}  // namespace

QString vat201_Where(const Vat201Range& r, const QString& alias) {
    return vat_Where(VatRange{r.branch, r.from, r.to}, r.co, alias + QStringLiteral("SourceBranch"), alias + QStringLiteral("TranDate"));
}

// The alias carries its own dot ("T1."), or is empty when the query reads a single table, as in
// vat201_DocumentList. Callers append further conditions that begin with AND.
QString vat201_Periods(const Vat201Range& r, const QString& alias, bool quoted) {
    const auto ap = [&](int v) { return quoted ? q(QString::number(v)) : QString::number(v); };
    return QStringLiteral(" WHERE %1CO = %2 AND %1AP BETWEEN %3 AND %4").arg(alias, q(r.co), ap(r.apFrom), ap(r.apTo));
}

// The subquery brings its own parentheses, so it can follow IN or NOT IN directly. That one test
// separates field 11 from field 13.
QString vat201_IncomeAccounts(const QString& co) {
    return QStringLiteral("(SELECT GLAccNo FROM GLGAccMaster WHERE CO = ") + q(co) + QStringLiteral(" AND AccType IN ('I','O'))");
}

// Fields 10, 12 and 13 are debit positive, 11 and 15 credit positive. Fields 10 and 12 have no VAT
// code of their own and return an empty one, which vat201_StandardCode later accepts as standard.
QString vat201_MainExtract(const Vat201Range& r) {
    const QString where = vat201_Periods(r, QStringLiteral("T1."));
    const QString docs = QStringLiteral("DOCHeader T1 WITH (NOLOCK)"), ledger = QStringLiteral("GLGAccTxans T1 WITH (NOLOCK)");
    const QString income = vat201_IncomeAccounts(r.co);
    // The types in kVat201SalesDocs and kVat201CreditorDocs are all in kVat201NotLedger too. This
    // keeps a document read from DOCHeader or CRDTxans from being counted again through its ledger
    // postings, so a type added to either list belongs in this one as well.
    const QString notLedger = QStringLiteral(" AND T1.TxTp NOT IN ") + QLatin1String(kVat201NotLedger);
    // A sales document is split over two fields: with TotalExcl 100 and TotalExempt 20, field 10
    // gets 80 and field 12 gets 20.
    const QString taxable = QStringLiteral("T1.TotalExcl-T1.TotalExempt");
    const QStringList blocks{
        block("10", QStringLiteral("''"), docs, where + QStringLiteral(" AND T1.TxTp IN ") + QLatin1String(kVat201SalesDocs),
              QStringLiteral("T1.TxTp"), signedSum('D', taxable), signedSum('D', QStringLiteral("T1.TotalVAT")),
              signedSum('D', QStringLiteral("T1.TotalTaxable"))),
        block("11", QStringLiteral("T1.VATCode"), ledger,
              where + notLedger + QStringLiteral(" AND T1.GLAccNo IN ") + income +
                  QStringLiteral(" AND T1.VATCode NOT IN ('C','Z') AND T1.VATAmount <> 0"),
              QStringLiteral("T1.VATCode, T1.TxTp"), signedSum('C', QStringLiteral("T1.Amount")), signedSum('C', QStringLiteral("T1.VATAmount")),
              signedSum('C', QStringLiteral("T1.Amount+T1.VATAmount"))),
        block("13", QStringLiteral("T1.VATCode"), ledger,
              where + notLedger + QStringLiteral(" AND T1.GLAccNo NOT IN ") + income +
                  QStringLiteral(" AND T1.VATCode <> 'Z' AND T1.VATAmount <> 0"),
              QStringLiteral("T1.VATCode, T1.TxTp"), signedSum('D', QStringLiteral("T1.Amount")), signedSum('D', QStringLiteral("T1.VATAmount")),
              signedSum('D', QStringLiteral("T1.Amount+T1.VATAmount"))),
        block("12", QStringLiteral("''"), docs, where + QStringLiteral(" AND T1.TxTp IN ") + QLatin1String(kVat201SalesDocs),
              QStringLiteral("T1.TxTp"), signedSum('D', QStringLiteral("T1.TotalExempt")), QStringLiteral("0"),
              signedSum('D', QStringLiteral("T1.TotalExempt"))),
        block("15", QStringLiteral("T1.VATCode"), QStringLiteral("CRDTxans T1 WITH (NOLOCK)"),
              vat201_Where(r, QStringLiteral("T1.")) + QStringLiteral(" AND T1.TxTp IN ") + QLatin1String(kVat201CreditorDocs), QStringLiteral("T1.VATCode, T1.TxTp"),
              signedSum('C', QStringLiteral("T1.Amount-T1.VATAmount")), signedSum('C', QStringLiteral("T1.VATAmount")),
              signedSum('C', QStringLiteral("T1.Amount"))),
    };
    // UNION ALL keeps rows that happen to be equal, where a plain UNION would merge them and lose
    // amounts. The ORDER BY applies to the whole union, so it uses the result's column names
    // without T1.
    return blocks.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY Field, VATCode, TXTP ");
}

// With no GROUP BY the query returns one row even when nothing matches, and its sums are then
// null. Excl and Incl are the same sum because VAT is fixed at 0. The AccType test on T2 also
// drops postings without an account master, despite the LEFT JOIN.
QString vat201_ZeroRatedJournals(const Vat201Range& r) {
    return QStringLiteral("SELECT SUM(CASE WHEN T1.DRCR='C' THEN T1.Amount ELSE -(T1.Amount) END) AS Excl, "
                          "SUM(CASE WHEN T1.DRCR='C' THEN T1.Amount ELSE -(T1.Amount) END) AS Incl, 0 AS VAT "
                          "FROM GLGAccTxans T1 WITH (NOLOCK) LEFT JOIN GLGAccMaster T2 ON T1.CO = T2.CO AND T1.GLAccNo = T2.GLAccNo") +
           vat201_Periods(r, QStringLiteral("T1."), false) +
           QStringLiteral(" AND T1.TxTp = 'GLGJNL' AND T2.AccType IN ('I','O') AND T1.VATCode IN ('O8','Z')");
}

// Field, code and type are trimmed here because vat201_LineAmounts compares the field exactly and
// looks up the code as a map key, where padding from the database would prevent a match.
std::vector<Vat201Row> vat201_Rows(const brt::db::ResultSet& rs) {
    std::vector<Vat201Row> out;
    out.reserve(size_t(rs.rowCount()));
    for (int r = 0; r < rs.rowCount(); ++r)
        out.push_back({rs.value(r, QStringLiteral("Field")).toString().trimmed(), rs.value(r, QStringLiteral("VATCode")).toString().trimmed(),
                       rs.value(r, QStringLiteral("TxTp")).toString().trimmed(),
                       {vat_Number(rs, r, QStringLiteral("Excl")), vat_Number(rs, r, QStringLiteral("VAT")),
                        vat_Number(rs, r, QStringLiteral("Incl"))}});
    return out;
}

bool vat201_StandardCode(const QString& vatCode) {
    const QString c = vatCode.trimmed();
    return c.isEmpty() || c.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
}

// Looks at the first letter only, unlike vat201_StandardCode: "OS" is output, "IS" is not. The
// check for an empty string comes first because at(0) needs a character; a blank code gives false
// and so counts as input.
bool vat201_OutputCode(const QString& code) {
    const QChar c = code.trimmed().isEmpty() ? QChar() : code.trimmed().at(0).toUpper();
    return c == QLatin1Char('S') || c == QLatin1Char('Z') || c == QLatin1Char('O');
}

// Works in two passes: first the lines are laid out without amounts, then totals and amounts are
// filled in. A layout without rows gives an empty list, with no headings either.
std::vector<Vat201Line> vat201_ReturnLines(const brt::db::ResultSet& layout, const std::map<QString, Vat201Amounts>& amounts) {
    std::vector<Vat201Line> lines;
    if (layout.rowCount() > 0) {
        lines = {{0, QStringLiteral("A"), QString(), QStringLiteral("OUTPUT VAT"), QString(), {}},
                 {0, QStringLiteral("C"), QString(), QStringLiteral("INPUT VAT"), QString(), {}},
                 {0, QStringLiteral("Z"), QString(), QStringLiteral("PAYABLE VAT"), QString(), {}}};
    }
    for (int r = 0; r < layout.rowCount(); ++r) {
        const QString code = layout.value(r, QStringLiteral("VATCode")).toString().trimmed();
        const QString desc = layout.value(r, QStringLiteral("VATDesc")).toString();
        const QString sars = layout.value(r, QStringLiteral("SARSVATCode")).toString();
        // Used only for codes that start with neither S nor Z; the lines made from those two get
        // fixed numbers.
        const int seq = layout.value(r, QStringLiteral("SeqNo")).toInt();
        // One S row yields two lines, the output line OS and the input line IS, so IS appears only
        // when the layout has such a row. A second S row would repeat both lines and count their
        // amounts twice in the totals.
        if (code.startsWith(QLatin1Char('S'))) {
            lines.push_back({0, QStringLiteral("B"), QStringLiteral("OS"), desc, sars, {}});
            lines.push_back({0, QStringLiteral("D"), QStringLiteral("IS"), QStringLiteral("Other Goods & Services Supplied to you (Not Cap)"),
                             QStringLiteral("15"), {}});
        } else if (code.startsWith(QLatin1Char('Z'))) {
            lines.push_back({29, QStringLiteral("B"), QStringLiteral("OZ"), desc, QStringLiteral("3"), {}});
        } else {
            lines.push_back({seq, code.startsWith(QLatin1Char('O'), Qt::CaseInsensitive) ? QStringLiteral("B") : QStringLiteral("D"), code,
                             desc, sars, {}});
        }
    }
    // Searches the map one entry at a time because its keys are case sensitive and layout codes
    // may differ in case. A code without an entry gets zeros, so OZ stays at 0 unless the caller
    // has added it to the map; vat201_LineAmounts does not.
    const auto amountOf = [&](const QString& code) {
        for (const auto& [c, a] : amounts)
            if (c.compare(code, Qt::CaseInsensitive) == 0) return a;
        return Vat201Amounts{};
    };
    // The totals must be complete before amounts are assigned, because the headings stand first in
    // the list. With output VAT 150 and input VAT 100 the Z heading shows 50; it turns negative
    // when input is the larger.
    Vat201Amounts out, in;
    for (const Vat201Line& l : lines) {
        if (l.type == QLatin1String("A") || l.type == QLatin1String("C") || l.type == QLatin1String("Z")) continue;
        const Vat201Amounts a = amountOf(l.code);
        (vat201_OutputCode(l.code) ? out : in).add(a.excl, a.vat, a.incl);
    }
    for (Vat201Line& l : lines) {
        if (l.type == QLatin1String("A")) l.amounts = out;
        else if (l.type == QLatin1String("C")) l.amounts = in;
        else if (l.type == QLatin1String("Z")) l.amounts = {out.excl - in.excl, out.vat - in.vat, out.incl - in.incl};
        else if (!l.code.isEmpty()) l.amounts = amountOf(l.code);
    }
    return lines;
}

// Expects the postings sorted so that the rows of an account within a period are adjacent, since a
// total row is written when the account changes. The name lookups overwrite gRetText[1], so a
// caller must not keep a value there across this call.
brt::db::ResultSet vat201_SummaryPage(const brt::db::ResultSet& postings, const QString& inputAccount) {
    using brt::db::ColumnType;
    brt::db::ResultSet page({{QStringLiteral("AP"), ColumnType::Text},      {QStringLiteral("GLAccNo"), ColumnType::Text},
                             {QStringLiteral("AccName"), ColumnType::Text}, {QStringLiteral("TxTp"), ColumnType::Text},
                             {QStringLiteral("TxDesc"), ColumnType::Text},  {QStringLiteral("VAT"), ColumnType::Float},
                             {QStringLiteral("VATCode"), ColumnType::Text}, {QStringLiteral("Look"), ColumnType::Integer}});
    // Neither total is reset when the account changes, so a later total row includes the earlier
    // periods. If the output account posts 100 in one period and 50 in the next, its total rows
    // show 100 and then 150.
    double inTotal = 0, outTotal = 0;
    // Only the posting's account is trimmed, so inputAccount must arrive without padding or no row
    // will match it.
    const auto isInput = [&](const QString& account) { return account.trimmed() == inputAccount; };
    const auto totalRow = [&](const QString& account) {
        const bool in = isInput(account);
        // Rounding applies to the displayed value only; the running total keeps its full precision
        // for the rows that follow.
        page.addRow({QString(), QString(), QString(), QString(), in ? QStringLiteral("Total INPUT VAT") : QStringLiteral("Total OUTPUT VAT"),
                     sg_RoundTo(2, in ? inTotal : outTotal), QString(), 1});
    };
    // Starting with the first row's account prevents a total row from appearing above the first
    // posting.
    QString current = postings.rowCount() > 0 ? postings.value(0, QStringLiteral("GLAccNo")).toString() : QString();
    for (int r = 0; r < postings.rowCount(); ++r) {
        const QString account = postings.value(r, QStringLiteral("GLAccNo")).toString();
        if (account.trimmed() != current.trimmed()) {
            // The total belongs to the group just ended, so it is written before current moves on
            // to the new account.
            totalRow(current);
            current = account;
        }
        const QString txTp = postings.value(r, QStringLiteral("TxTp")).toString();
        QString accName, txDesc;
        // Both glg lookups return their text in gRetText[1], so the account name is copied out
        // before the second one can replace it.
        if (glg_GetAccName(account.trimmed().toInt())) accName = gRetText[1];
        sld_GetTxDesc(txTp, txDesc);
        // The cash-book types are tried only when the ordinary lookup leaves the description
        // blank.
        if (txDesc.trimmed().isEmpty() && glg_GetCBTxTp(txTp)) txDesc = gRetText[1];
        const double vat = vat_Number(postings, r, QStringLiteral("VAT"));
        (isInput(current) ? inTotal : outTotal) += vat;
        page.addRow({postings.value(r, QStringLiteral("AP")).toString(), account, accName, txTp, txDesc, vat,
                     postings.value(r, QStringLiteral("VATCode")).toString(), 0});
    }
    // The last group has no following account change to close it, so its total is written here.
    // Without postings the page has its columns but no rows.
    if (postings.rowCount() > 0) {
        totalRow(current);
        page.addRow({QString(), QString(), QString(), QString(), QString(), QVariant(), QString(), 0});
        // The two totals are added, unlike in vat201_ReturnLines, because input postings are
        // expected with the opposite sign: 150 output and -100 input give 50.
        page.addRow({QString(), QString(), QString(), QString(), QStringLiteral("Total PAYABLE VAT"), sg_RoundTo(2, outTotal + inTotal),
                     QString(), 2});
    }
    return page;
}

// Sorts the extraction's rows into return lines by field and VAT code, adding up the transaction
// types. A row that fits no line is left out without a message.
std::map<QString, Vat201Amounts> vat201_LineAmounts(const std::vector<Vat201Row>& rows) {
    std::map<QString, Vat201Amounts> lines;
    Vat201Amounts os, o2, is;
    std::map<QString, Vat201Amounts> codes;  // the work grid of O1 .. O7
    // Naming a key creates its zero entry. The later find therefore accepts O1 to O7 only, and a
    // ledger code outside that set adds nothing to the lines.
    for (int k = 1; k <= 7; ++k) codes[QStringLiteral("O%1").arg(k)];
    for (const Vat201Row& row : rows) {
        const Vat201Amounts& a = row.amounts;
        if ((row.field == QLatin1String("10") || row.field == QLatin1String("11")) && vat201_StandardCode(row.vatCode))
            os.add(a.excl, a.vat, a.incl);
        // Field 11 arrives credit positive but these lines are kept debit positive, so the sign is
        // turned: a credit of 100 with VAT 15 is stored as -100, -15 and -115. Mode "06" of
        // vat201_LedgerList lists the rows with the same sign.
        if (row.field == QLatin1String("11") && !vat201_StandardCode(row.vatCode)) {
            const auto it = codes.find(row.vatCode.toUpper());
            if (it != codes.end()) it->second.add(-a.excl, -a.vat, -a.incl);
        }
        if (row.field == QLatin1String("12")) o2.add(a.excl, a.vat, a.incl);
        // The extraction already leaves code Z out of field 13, so the test on Z matters for the
        // creditor documents of field 15.
        if ((row.field == QLatin1String("13") || row.field == QLatin1String("15")) &&
            row.vatCode.compare(QLatin1String("Z"), Qt::CaseInsensitive) != 0)
            is.add(a.excl, a.vat, a.incl);
    }
    lines[QStringLiteral("OS")] = os;
    for (const auto& [code, a] : codes)
        if (a.excl != 0) lines[code] = a;
    lines[QStringLiteral("O2")] = o2;  // after the code lines: exempt supplies replace any O2 of the ledger
    lines[QStringLiteral("IS")] = is;
    return lines;
}

// Slots 1, 2 and 4 of gRetText are left alone; TfrmRCR042C takes its mode, type and code from
// them. The integer slots are also used by other calls, so fill the range just before opening the
// window.
void vat201_PutRange(const Vat201Range& r) {
    gRetText[6] = r.from;
    gRetText[7] = r.to;
    gRetText[10] = r.branch;
    gRetInteger[1] = r.apFrom;
    gRetInteger[2] = r.apTo;
}

// The initialiser follows the member order of Vat201Range, so reordering that struct would
// silently mix up its strings. A blank branch becomes "*ALL*".
Vat201Range vat201_TakeRange() {
    Vat201Range r{gCO, gRetText[10].trimmed(), gRetText[6].trimmed(), gRetText[7].trimmed(), gRetInteger[1], gRetInteger[2]};
    if (r.branch.isEmpty()) r.branch = QStringLiteral("*ALL*");
    return r;
}

// Collects the select part in sql and the conditions in where and joins them at the end, so mode
// "01" can still add its join after the FROM. A mode other than "01", "02", "03" or "06" is
// treated as "04".
QString vat201_LedgerList(const QString& mode, const Vat201Range& r, const QString& txTp, const QString& vatCode) {
    const bool input = vatCode.trimmed().startsWith(QLatin1Char('I'), Qt::CaseInsensitive);
    // Output lines count credits, input lines and the output code lines
    // (the ledger's own amounts) debits.
    const bool debit = mode == QLatin1String("06") || (mode != QLatin1String("01") && input);
    // A credit of 100 is listed as 100 in mode "01" or for code "OS", and as -100 in mode "06" or
    // for code "IS". NetVATAmount takes its sign from DrCr in the same way.
    QString sql = QStringLiteral("SELECT T1.*, ") +
                  (debit ? QStringLiteral("(T1.Debit - T1.Credit) AS NetAmount, CASE WHEN T1.[DrCr] = 'D' THEN T1.VATAmount ELSE "
                                          "-T1.VATAmount END AS NetVATAmount")
                         : QStringLiteral("(T1.Credit - T1.Debit) AS NetAmount, CASE WHEN T1.[DrCr] = 'C' THEN T1.VATAmount ELSE "
                                          "-T1.VATAmount END AS NetVATAmount")) +
                  QStringLiteral(" FROM GLGAccTxans T1 WITH (NOLOCK)");
    // Serves modes "06" and "02", which follow fields 11 and 13 of the extraction. Modes "03" and
    // "04" use their own subquery on AccType 'I' alone.
    const QString income = vat201_IncomeAccounts(r.co);
    const QString types10 = QStringLiteral("('POSASL','POSART','POSCSH','POSCSR','STKRTD','STKGRV','CRDINV','CRDDBN','DEBMIN','DEBMCR')");
    QString where = vat201_Periods(r, QStringLiteral("T1."), mode != QLatin1String("01"));
    // The same conditions as vat201_ZeroRatedJournals, including unquoted periods, so that the
    // rows add up to line OZ. Change both together.
    if (mode == QLatin1String("01")) {
        sql += QStringLiteral(" LEFT JOIN GLGAccMaster T2 ON T1.CO = T2.CO AND T1.GLAccNo = T2.GLAccNo");
        where += QStringLiteral(" AND T1.TxTp = 'GLGJNL' AND T2.AccType IN ('I','O') AND T1.VATCode IN ('O8','Z')");
    } else if (mode == QLatin1String("06")) {
        where += QStringLiteral(" AND T1.TxTp NOT IN ") + QLatin1String(kVat201NotLedger) + QStringLiteral(" AND T1.GLAccNo IN ") + income +
                 QStringLiteral(" AND T1.VATCode = ") + q(vatCode.trimmed()) + QStringLiteral(" AND T1.VATAmount <> 0");
    } else if (mode == QLatin1String("02")) {
        where += QStringLiteral(" AND T1.TxTp = ") + q(txTp.trimmed()) + QStringLiteral(" AND T1.GLAccNo ") +
                 (input ? QStringLiteral("NOT IN ") : QStringLiteral("IN ")) + income +
                 (input ? QStringLiteral(" AND T1.VATCode <> 'Z'") : QStringLiteral(" AND T1.VATCode IN ('S','')")) +
                 QStringLiteral(" AND T1.VATAmount <> 0 ORDER BY T1.TranDate, T1.RecID");
    } else if (mode == QLatin1String("03")) {
        where += QStringLiteral(" AND T1.TxTp NOT IN ('POSASL','POSART','POSCSH','POSCSR','STKRTD','STKGRV','CRDINV','CRDDBN','CRDINN',"
                                "'CRDDBI','DEBMIN','DEBMCR') AND T1.GLAccNo ") +
                 (input ? QStringLiteral("NOT IN ") : QStringLiteral("IN ")) +
                 QStringLiteral("(SELECT GLAccNo FROM GLGAccMaster WHERE CO = ") + q(r.co) +
                 QStringLiteral(" AND AccType = 'I') AND T1.VATCode <> 'Z' AND T1.VATAmount <> 0 AND T1.TxTp IN (SELECT TxTp FROM GLGCBTxTp)"
                                " ORDER BY T1.TranDate, T1.RecID");
    } else {  // "04"
        where += QStringLiteral(" AND T1.TxTp NOT IN ") + types10 +
                 QStringLiteral(" AND T1.GLAccNo NOT IN (SELECT GLAccNo FROM GLGAccMaster WHERE CO = ") + q(r.co) +
                 QStringLiteral(" AND AccType = 'I') AND T1.VATCode <> 'Z' AND T1.VATAmount <> 0 AND T1.TxTp = ") + q(txTp.trimmed()) +
                 QStringLiteral(" ORDER BY T1.TranDate, T1.RecID");
    }
    // The other modes already end with their ORDER BY. RecID gives postings of the same date a
    // fixed order.
    if (mode == QLatin1String("01") || mode == QLatin1String("06")) where += QStringLiteral(" ORDER BY T1.TranDate, T1.RecID");
    return sql + where;
}

// Both forms return the same column names, so one grid layout fits either. Debits are positive, as
// in fields 10 and 12 of the extraction, and documents whose amounts are all zero are left out.
QString vat201_DocumentList(const QString& mode, const Vat201Range& r, const QString& txTp) {
    const auto signedBy = [](const QString& v) { return QStringLiteral("CASE WHEN DrCr='D' THEN %1 ELSE -(%1) END").arg(v); };
    const QString where = vat201_Periods(r, QString()) + QStringLiteral(" AND TxTp = ") + q(txTp.trimmed());
    const QString head = QStringLiteral("SELECT TxTp, TranDate, DocNo, Account, Name, ");
    if (mode == QLatin1String("02"))
        return head + signedBy(QStringLiteral("TotalExempt")) + QStringLiteral(" AS TotalExcl, 0 AS TotalVAT, ") +
               signedBy(QStringLiteral("TotalExempt")) + QStringLiteral(" AS TotalIncl FROM DOCHeader WITH (NOLOCK)") + where +
               QStringLiteral(" AND TotalExempt <> 0 ORDER BY TXTP, TranDate, DocNo");
    // The result reuses the names TotalExcl and TotalVAT, but a WHERE clause does not see select
    // aliases, so the conditions below test the stored columns and not the signed values.
    return head + signedBy(QStringLiteral("(TotalExcl - TotalExempt)")) + QStringLiteral(" AS TotalExcl, ") +
           signedBy(QStringLiteral("TotalVAT")) + QStringLiteral(" AS TotalVAT, ") + signedBy(QStringLiteral("TotalTaxable")) +
           QStringLiteral(" AS TotalIncl FROM DOCHeader WITH (NOLOCK)") + where +
           QStringLiteral(" AND (TotalVAT <> 0 OR TotalExcl - TotalExempt <> 0 OR TotalTaxable <> 0) ORDER BY TranDate, DocNo");
}

// Only DbError is caught here; other exceptions pass to the caller.
bool vat201_Open(brt::db::ResultSet& rows, const QString& sql, const QString& table, const QString& program, const QString& routine) {
    try {
        rows = gData.Brantel.OpenDataSet(sql);
    } catch (const brt::db::DbError& e) {
        // A failed read never reaches the assignment above, so rows would still hold its previous
        // content. Clearing it lets a caller ignore the return value and show an empty list.
        rows = brt::db::ResultSet();
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: ") + table + QStringLiteral(" :-\r") + e.message(), program,
                     routine);
        return false;
    }
    return true;
}

namespace {

// Asks the look function again for each cell it prepares, so that function should be quick and
// must stay valid as long as the view uses the delegate.
class RowLookDelegate : public QStyledItemDelegate {
public:
    RowLookDelegate(BrtGrid& grid, std::function<Vat201Look(int)> look)
        : QStyledItemDelegate(grid.view()), grid_(grid), look_(std::move(look)) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // The base call fills the option from the model and has to come first, or it would
        // overwrite the colours and font set below.
        QStyledItemDelegate::initStyleOption(option, index);
        // The view's row is translated to a data row because grouping can shift the two apart. A
        // negative result has no data row behind it and keeps the standard look.
        const int dataRow = grid_.groupModel()->sourceRow(index.row());
        if (dataRow < 0) return;
        const Vat201Look look = look_(dataRow);
        if (look.background.isValid()) {
            option->backgroundBrush = look.background;
            // Black text stays readable on the light backgrounds even when the theme's own text
            // colour is light.
            option->palette.setColor(QPalette::Text, Qt::black);
        }
        if (look.bold) option->font.setBold(true);
    }

private:
    BrtGrid& grid_;
    std::function<Vat201Look(int)> look_;
};

}  // namespace

void vat201_SetRowLook(BrtGrid& grid, std::function<Vat201Look(int dataRow)> look) {
    // The view does not take ownership of a delegate set on it; the delegate is freed because its
    // constructor makes the view its parent.
    grid.view()->setItemDelegate(new RowLookDelegate(grid, std::move(look)));
}
