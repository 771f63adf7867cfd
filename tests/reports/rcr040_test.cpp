// RCR040 the VAT control report through its form on the demo: the S1 row of
// 28 totals and the S2 lines by category and type, each for branches and
// date ranges, against the source rows read plainly and summed here; the
// worked examples on rows of a day of their own; the rate that is refused,
// the run that stops at a failed source, the signs that are kept and the
// cash book's output VAT apart from its input VAT.
#include "support/ReportFormFixture.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/RecordClasses.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <QSet>
#include <cmath>
#include <map>

namespace {

// Where this is applied matters to the cent: the S1 creditor figures are rounded after adding up,
// the S2 ones row by row before adding. Moving a call changes the expected totals.
double r2(double v) { return sg_RoundTo(2, v); }
// The creditor types whose amount is divided into a taxable and an exempt part by working back
// from the VAT.
const QSet<QString> kPurchase = {"CRDINV", "CRDDBN"};
// Creditor types kept out of the other transactions. The two purchase types are listed as well,
// because they have figures of their own. A type found in neither set, such as CRDDIS, counts as
// other.
const QSet<QString> kNotOther = {"CRDPMT", "CRDPMC", "CRDPRC", "CRDPRV", "CRDTKO", "CRDINV", "CRDDBN"};
// Debtor types that are no claims. POSCSR is among them, yet expectedS1() lets it back in for the
// VAT debit and credit totals and leaves it out of the claim amounts.
const QSet<QString> kNotClaims = {"DEBPMR", "POSCSH", "POSART", "DEBPMX", "POSPCR", "DEBPMT", "POSASL", "POSPMC", "POSCSR", "DEBTKO"};

// Both dates belong to the range. They are text in year/month/day form, the form in which within()
// compares them.
struct Range {
    QString branch;  // "*ALL*" for every branch
    QString from, to;
};
// The full list of S1 columns. expectedS1() starts them all at zero, so a column without source
// rows is still compared, and a misspelt name used there would add a key and break the count of 28
// in expectS1().
const char* const kS1Columns[] = {
    "TotalSalesEx", "TotalSalesExempt", "TotalSalesVAT", "Export", "VATCr", "VATDr", "TotalExclVAT", "TotalExclNoVAT", "PayAmount",
    "PayVATAmount", "ClaimAmount", "ClaimVATAmount", "TaxableAmountExcl", "TaxableAmountIncl", "TaxableExemptAmount",
    "TaxableVATAmount", "OtherAmountExcl", "OtherAmountIncl", "OtherExemptAmount", "OtherVATAmount", "CashBookInput",
    "CashBookOutPut", "GLGJnlInput", "GLGJnlVATInput", "GLGJnlOutput", "GLGJnlVATOutput", "CRDDiscReceived", "CRDDiscReceivedVAT"};

// The expected figures are worked out in C++ from plainly read rows, not by grouping SQL, so that
// the report's own queries are not simply repeated. A test runs the report, computes the same
// range from the sources and compares the two.
class Rcr040 : public ReportFormTest {
protected:
    // The expectations depend on these values: company parameter 1 is the VAT rate, repeated below
    // as 15 and 0.15, and accounts 9500 and 9510 are the cash book's input and output VAT. Change
    // one here and the arithmetic and the worked rows must change too. The base class goes first,
    // since the parameters need its set-up.
    void SetUp() override {
        ReportFormTest::SetUp();
        setParameter("CO", 1, "15");
        setParameter("GLG", 1, "9500");
        setParameter("GLG", 2, "9510");
    }
    // Opens a new form on each call, so no choice carries over from an earlier run and a changed
    // parameter is met by a fresh form. The outcome is read afterwards from the fixture's rows,
    // criteria and result, which hold the latest run.
    bool run(const char* type, const Range& range, bool pdf = false) {
        auto form = open("RCR040");
        choose(*form, "cmbRepType", type);
        choose(*form, "cmbBranch", range.branch);
        form->Edit("edFromDate")->setText(range.from);
        form->Edit("edToDate")->setText(range.to);
        return print(*form, pdf);
    }
    // Rows of a source, read plainly, kept when they are of the company,
    // the branch (in branchColumn) and the dates (in dateColumn).
    brt::db::ResultSet source(const QString& sql) { return company(sql); }
    // Compares dates as text, which keeps their order because the year comes first and the parts
    // have fixed widths. Both ends are included, so a range from a day to the same day takes that
    // day. The columns are passed in because the payout tables use Branch and PayDate where the
    // others use SourceBranch and TranDate.
    static bool within(const brt::db::ResultSet& rs, int r, const Range& range, const char* branchColumn, const char* dateColumn) {
        const QString d = value(rs, r, dateColumn);
        return (range.branch == "*ALL*" || value(rs, r, branchColumn) == range.branch) && d >= range.from && d <= range.to;
    }
    static double num(const brt::db::ResultSet& rs, int r, const char* column) { return rs.value(r, column).toDouble(); }
    // Anything but a D is turned negative: a credit of 1150 becomes -1150. The creditor purchases
    // are therefore negative here until the caller turns the group round.
    static double debitPositive(const brt::db::ResultSet& rs, int r, const char* column) {
        return value(rs, r, "DrCr") == "D" ? num(rs, r, column) : -num(rs, r, column);
    }

    // The 28 totals as the sources give them.
    std::map<QString, double> expectedS1(const Range& range) {
        std::map<QString, double> t;
        for (const char* c : kS1Columns) t[c] = 0;
        double taxAmount = 0, taxVat = 0, otherAmount = 0, otherVat = 0;
        const auto crd = source("SELECT T.SourceBranch, T.TranDate, T.TxTp, T.DrCr, T.Amount, T.VATAmount FROM CRDTxans T INNER JOIN "
                                "CRDMaster M ON M.CO = T.CO AND M.Branch = T.Branch AND M.Account = T.Account WHERE T.CO = '01'");
        for (int r = 0; r < crd.rowCount(); ++r) {
            if (!within(crd, r, range, "SourceBranch", "TranDate")) continue;
            const QString tp = value(crd, r, "TxTp");
            // The purchase test has to come first in meaning as well as order: the two types are
            // also in kNotOther, so a purchase can never fall into the other amounts.
            if (kPurchase.contains(tp)) {
                taxAmount += debitPositive(crd, r, "Amount");
                taxVat += debitPositive(crd, r, "VATAmount");
            } else if (!kNotOther.contains(tp)) {
                otherAmount += debitPositive(crd, r, "Amount");
                otherVat += debitPositive(crd, r, "VATAmount");
            }
        }
        // Works back from the VAT to the part that was taxed; what is left is exempt. A credit
        // invoice of 1250 with VAT of 150 gives incl -1250, vat -150, excl -150 / 15 * 100 = -1000
        // and exempt -1250 + 150 + 1000 = -100. Turned round below, that is 1150 including VAT,
        // 150, 1000 and 100.
        const double incl = r2(taxAmount), vat = r2(taxVat), excl = r2(vat / 15 * 100), exempt = r2(incl - vat - excl);
        // Credit positive, the four together.
        t["TaxableAmountIncl"] = -(incl - exempt);
        t["TaxableVATAmount"] = -vat;
        t["TaxableAmountExcl"] = -excl;
        t["TaxableExemptAmount"] = -exempt;
        // The other transactions are not divided by the rate: the exclusive amount is simply the
        // amount less its VAT, so nothing is left over as exempt.
        t["OtherAmountIncl"] = -r2(otherAmount);
        t["OtherVATAmount"] = -r2(otherVat);
        t["OtherAmountExcl"] = -r2(r2(otherAmount) - r2(otherVat));
        t["OtherExemptAmount"] = 0;
        // CRDDIS is not in kNotOther, so a discount is counted in the other amounts as well as
        // here. The signs are opposite: credit is positive there, debit is positive here.
        const auto disc = source("SELECT SourceBranch, TranDate, DrCr, Amount, VATAmount FROM CRDTxans WHERE CO = '01' AND TxTp = 'CRDDIS'");
        for (int r = 0; r < disc.rowCount(); ++r)
            if (within(disc, r, range, "SourceBranch", "TranDate")) {
                t["CRDDiscReceived"] += debitPositive(disc, r, "Amount");
                t["CRDDiscReceivedVAT"] += debitPositive(disc, r, "VATAmount");
            }
        const auto deb = source("SELECT T.SourceBranch, T.TranDate, T.TxTp, T.DrCr, T.Amount, T.VATAmount FROM DEBTxan T INNER JOIN "
                                "DEBMaster M ON M.CO = T.CO AND M.Branch = T.Branch AND M.Account = T.Account WHERE T.CO = '01'");
        for (int r = 0; r < deb.rowCount(); ++r) {
            if (!within(deb, r, range, "SourceBranch", "TranDate")) continue;
            const QString tp = value(deb, r, "TxTp");
            const double a = num(deb, r, "Amount"), v = num(deb, r, "VATAmount");
            // These totals add the figures without a sign; the side only decides between VATDr and
            // VATCr. A credit of 115 with VAT of 15 adds 15 to VATCr and 100 to TotalExclVAT, and
            // a debit of 100 without VAT adds 100 to TotalExclNoVAT. A row with negative VAT
            // enters neither of the two exclusive totals.
            if (tp == "POSCSR" || !kNotClaims.contains(tp)) {
                t[value(deb, r, "DrCr") == "D" ? "VATDr" : "VATCr"] += r2(v);
                if (v > 0) t["TotalExclVAT"] += r2(a) - r2(v);
                if (v == 0) t["TotalExclNoVAT"] += r2(a);
            }
            // The claim figures are signed, unlike the totals above: the same credit of 115 gives
            // a ClaimAmount of -115 and a ClaimVATAmount of -15. Rows without VAT are left out.
            if (!kNotClaims.contains(tp) && v != 0) {
                t["ClaimAmount"] += debitPositive(deb, r, "Amount");
                t["ClaimVATAmount"] += debitPositive(deb, r, "VATAmount");
            }
        }
        const auto docs = source("SELECT SourceBranch, TranDate, TxTp, VATIndicator, TotalExcl, TotalExempt, TotalIncl, TotalVAT FROM "
                                 "DOCHeader WHERE CO = '01' AND TxTp IN ('POSCSH', 'POSASL', 'POSCSR', 'POSART')");
        for (int r = 0; r < docs.rowCount(); ++r) {
            if (!within(docs, r, range, "SourceBranch", "TranDate")) continue;
            // Sales count up and the two remaining types, POSCSR and POSART, count down. The sign
            // is applied to the document totals, which are not signed by a DrCr column as in the
            // ledgers.
            const double s = value(docs, r, "TxTp") == "POSCSH" || value(docs, r, "TxTp") == "POSASL" ? 1 : -1;
            const bool exportDoc = value(docs, r, "VATIndicator") == "N";
            t["TotalSalesEx"] += s * num(docs, r, "TotalExcl");
            t["TotalSalesVAT"] += s * num(docs, r, "TotalVAT");
            // A document with indicator N goes to Export with its whole inclusive total, and its
            // exempt total is then not counted. Its exclusive total is still part of TotalSalesEx,
            // which the S2 arithmetic has to allow for.
            if (exportDoc) t["Export"] += s * num(docs, r, "TotalIncl");
            else t["TotalSalesExempt"] += s * num(docs, r, "TotalExempt");
        }
        // Both payout tables go into the same two figures. Payouts without VAT are included here,
        // while S2 lists just those with VAT, so the two reports agree on the VAT but need not
        // agree on the amount.
        for (const char* table : {"POSCOFPayouts", "POSPayouts"}) {
            const auto pay = source(QString("SELECT Branch, PayDate, Amount, VATAmount FROM %1 WHERE CO = '01'").arg(table));
            for (int r = 0; r < pay.rowCount(); ++r)
                if (within(pay, r, range, "Branch", "PayDate")) {
                    t["PayAmount"] += num(pay, r, "Amount");
                    t["PayVATAmount"] += num(pay, r, "VATAmount");
                }
        }
        const auto gl = source("SELECT G.SourceBranch, G.TranDate, G.TxTp, G.GLAccNo, G.DrCr, G.Amount, G.VATAmount, "
                               "(SELECT COUNT(*) FROM GLGCBTxTp C WHERE C.TxTp = G.TxTp) AS CashBook FROM GLGAccTxans G WHERE G.CO = '01'");
        for (int r = 0; r < gl.rowCount(); ++r) {
            if (!within(gl, r, range, "SourceBranch", "TranDate")) continue;
            // A posting counts as cash book when its type is in GLGCBTxTp, and the account decides
            // between input and output. Output is normally credited, so a credit of 45 on 9510 is
            // expected as -45.
            if (num(gl, r, "CashBook") > 0 && value(gl, r, "GLAccNo") == "9500") t["CashBookInput"] += debitPositive(gl, r, "Amount");
            if (num(gl, r, "CashBook") > 0 && value(gl, r, "GLAccNo") == "9510") t["CashBookOutPut"] += debitPositive(gl, r, "Amount");
            // Journals are taken by type alone, whatever their account, and their VAT all goes to
            // the input column. The other three journal columns are expected to stay at zero.
            if (value(gl, r, "TxTp") == "GLGJNL") t["GLGJnlVATInput"] += debitPositive(gl, r, "VATAmount");
        }
        for (const char* zero : {"GLGJnlInput", "GLGJnlOutput", "GLGJnlVATOutput"}) t[zero] = 0;
        return t;
    }
    // A fatal assertion here leaves this helper but not the test that called it, so the caller
    // goes on with its next range. The tolerance lets a figure be one cent out through rounding.
    void expectS1(const std::map<QString, double>& want) {
        ASSERT_EQ(rows.rowCount(), 1) << "one summary row";
        EXPECT_EQ(want.size(), 28u);
        for (const auto& [column, figure] : want)
            EXPECT_NEAR(rows.value(0, column).toDouble(), figure, 0.011) << "S1 " << column.toStdString();
    }
    // The S2 lines as "Category|TxTp|Indicator|Amount|VAT|Excl", from the sources.
    QStringList expectedS2(const Range& range) {
        std::map<QString, std::array<double, 4>> lines;  // key -> amount, vat, excl, printSeq
        const auto add = [&](const QString& category, const QString& tp, const char* ind, int seq, double a, double v, double x) {
            // The key begins with indicator and print sequence and ends with category and type,
            // and the list is put together from its parts at the end. Calls with the same key add
            // to one line.
            auto& l = lines[QString("%1|%2|%3|%4").arg(ind).arg(seq).arg(category, tp)];
            l[0] += a;
            l[1] += v;
            l[2] += x;
        };
        // Gathered by type before any line is made, because the exempt part is worked out from a
        // type's totals and not from its single rows.
        std::map<QString, std::array<double, 2>> tax, other;
        const auto crd = source("SELECT T.SourceBranch, T.TranDate, T.TxTp, T.DrCr, T.Amount, T.VATAmount FROM CRDTxans T WHERE T.CO = '01'");
        for (int r = 0; r < crd.rowCount(); ++r) {
            if (!within(crd, r, range, "SourceBranch", "TranDate")) continue;
            const QString tp = value(crd, r, "TxTp");
            const double s = value(crd, r, "DrCr") == "C" ? 1 : -1;
            // Leaves out the creditor types that are neither purchases nor other transactions,
            // such as CRDPMT. The purchase check is needed because kNotOther holds the purchases
            // too.
            if (!kPurchase.contains(tp) && kNotOther.contains(tp)) continue;
            auto& into = kPurchase.contains(tp) ? tax[tp] : other[tp];
            into[0] += s * r2(num(crd, r, "Amount"));
            into[1] += s * r2(num(crd, r, "VATAmount"));
        }
        for (const auto& [tp, s] : tax) {
            // The taxable line keeps the full amount, and the exempt part is shown again on a line
            // of its own. For 1250 with VAT of 150 that gives 1250 | 150 | 1000 and an exempt 1250
            // - 150 - 1000 = 100. S1 differs: its TaxableAmountIncl has the exempt part taken off.
            add("Taxable Purchases", tp, "I", 1, s[0], s[1], r2(s[1] / 0.15));
            const double exempt = r2(r2(s[0]) - r2(s[1]) - r2(s[1] / 0.15));
            if (exempt != 0) add("Exempt Purchases", tp, "I", 2, exempt, 0, exempt);
        }
        for (const auto& [tp, s] : other) add("Other Creditor Txans", tp, "I", 3, s[0], s[1], s[0] - s[1]);
        // The number is the print sequence: cash office payouts come before till payouts among the
        // input lines. Payouts are outgoing amounts without a side, so no sign is applied.
        for (const auto& [table, category, seq] : {std::tuple{"POSCOFPayouts", "Payouts", 4}, std::tuple{"POSPayouts", "Till Payouts", 5}}) {
            const auto pay = source(QString("SELECT Branch, PayDate, TxTp, Amount, VATAmount FROM %1 WHERE CO = '01'").arg(table));
            for (int r = 0; r < pay.rowCount(); ++r)
                if (within(pay, r, range, "Branch", "PayDate") && num(pay, r, "VATAmount") != 0)
                    add(category, value(pay, r, "TxTp"), "I", seq, num(pay, r, "Amount"), num(pay, r, "VATAmount"),
                        num(pay, r, "Amount") - num(pay, r, "VATAmount"));
        }
        const auto deb = source("SELECT T.SourceBranch, T.TranDate, T.TxTp, T.DrCr, T.Amount, T.VATAmount FROM DEBTxan T INNER JOIN "
                                "DEBMaster M ON M.CO = T.CO AND M.Branch = T.Branch AND M.Account = T.Account WHERE T.CO = '01'");
        for (int r = 0; r < deb.rowCount(); ++r) {
            // POSCSR is left out here with the rest of kNotClaims, though S1 admits it to its VAT
            // totals; in S2 its VAT comes from the documents instead.
            if (!within(deb, r, range, "SourceBranch", "TranDate") || kNotClaims.contains(value(deb, r, "TxTp"))) continue;
            const double s = value(deb, r, "DrCr") == "D" ? 1 : -1, a = s * r2(num(deb, r, "Amount")), v = s * r2(num(deb, r, "VATAmount"));
            // One type can give two lines, as its rows are divided by whether they carry VAT. Both
            // stand in print sequence 4 of the output side.
            add(num(deb, r, "VATAmount") != 0 ? "Other Claims - Vatable" : "Other Claims - Exempt", value(deb, r, "TxTp"), "O", 4, a, v, a - v);
        }
        std::map<QString, std::array<double, 4>> sales;
        const auto docs = source("SELECT SourceBranch, TranDate, TxTp, VATIndicator, TotalExcl, TotalExempt, TotalIncl, TotalVAT FROM "
                                 "DOCHeader WHERE CO = '01' AND TxTp IN ('POSCSH', 'POSASL', 'POSCSR', 'POSART')");
        for (int r = 0; r < docs.rowCount(); ++r) {
            if (!within(docs, r, range, "SourceBranch", "TranDate")) continue;
            const QString tp = value(docs, r, "TxTp");
            const double s = tp == "POSCSH" || tp == "POSASL" ? 1 : -1;
            // Four running sums for a type: exclusive total, exempt, export and VAT. They are
            // rounded when the lines are made and not before.
            auto& f = sales[tp];
            f[0] += s * num(docs, r, "TotalExcl");
            if (value(docs, r, "VATIndicator") == "N") f[2] += s * num(docs, r, "TotalIncl");
            else f[1] += s * num(docs, r, "TotalExempt");
            f[3] += s * num(docs, r, "TotalVAT");
        }
        for (const auto& [tp, f] : sales) {
            // The exclusive total also contains the exempt and export sales, so these are taken
            // off to leave the taxed part. Two documents with exclusive totals of 900 and 100,
            // exempt sales of 100, an export of 50 and VAT of 127.50 give 1000 - 150 = 850, and
            // 977.50 with the VAT.
            const double excl = f[0] - (f[1] + f[2]);
            add("Taxable Sales", tp, "O", 1, r2(f[3] + excl), r2(f[3]), r2(excl));
            if (f[1] != 0) add("Exempt", tp, "O", 2, r2(f[1]), 0, r2(f[1]));
            if (f[2] != 0) add("Export", tp, "O", 3, r2(f[2]), 0, r2(f[2]));
        }
        const auto gl = source("SELECT G.SourceBranch, G.TranDate, G.TxTp, G.GLAccNo, G.DrCr, G.Amount FROM GLGAccTxans G WHERE G.CO = '01' "
                               "AND G.GLAccNo IN ('9500', '9510') AND EXISTS (SELECT 1 FROM GLGCBTxTp C WHERE C.TxTp = G.TxTp)");
        // Debits and credits are kept apart and not netted, so a type posted on both sides of an
        // account gives two lines.
        std::map<QString, double> cash;  // account|type|side
        for (int r = 0; r < gl.rowCount(); ++r)
            if (within(gl, r, range, "SourceBranch", "TranDate"))
                cash[value(gl, r, "GLAccNo") + "|" + value(gl, r, "TxTp") + "|" + value(gl, r, "DrCr")] += num(gl, r, "Amount");
        // A cash-book line has its figure in the VAT column, with amount and exclusive amount at
        // zero: 30 debited to 9500 reads 0.00 | 30.00 | 0.00, and 45 credited to 9510 has -45.00.
        // Account and side are in the key to keep lines apart and do not reach the text.
        for (const auto& [key, amount] : cash) {
            const QStringList k = key.split('|');
            // One line per account, type and side; the key keeps them apart.
            lines[QString("%1|4|CashBook|%2|%3|%4").arg(k[0] == "9500" ? "I" : "O", k[1], k[0], k[2])] = {
                0, r2(k[2] == "D" ? amount : -amount), 0, 4};
        }
        QStringList out;
        for (const auto& [key, l] : lines) {
            const QStringList k = key.split('|');
            out << QString("%1|%2|%3|%4|%5|%6").arg(k[2], k[3], k[0]).arg(l[0], 0, 'f', 2).arg(l[1], 0, 'f', 2).arg(l[2], 0, 'f', 2);
        }
        // Sorted because the map's order is not the report's. Lines with equal text are kept, so
        // the number of lines is compared as well.
        return sorted(out);
    }
    // Adding 0.0 turns a negative zero into a plain one, which would otherwise print as -0.00 and
    // fail against 0.00. The lines stay in printed order; callers that compare contents sort them.
    QStringList reportedS2() const {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << QString("%1|%2|%3|%4|%5|%6")
                       .arg(value(rows, r, "Category"), value(rows, r, "TxTp"), value(rows, r, "Indicator"))
                       .arg(rows.value(r, "Amount").toDouble() + 0.0, 0, 'f', 2)
                       .arg(rows.value(r, "VATAmount").toDouble() + 0.0, 0, 'f', 2)
                       .arg(rows.value(r, "AmountExcl").toDouble() + 0.0, 0, 'f', 2);
        return out;
    }
    void exec(const QString& sql) { gData.Brantel.Execute(sql); }
    // The demo's year and parts of it, from its periods: every branch and
    // the log-in branch over the year, two branches over half a year each.
    std::vector<Range> ranges() {
        // The ranges are picked by position, so the demo needs at least nine periods. Tests also
        // rely on the order of the list: the first entry is all branches and the second is branch
        // 01, both over the whole year.
        const auto ap = company("SELECT FromDate, ToDate FROM SysAP WHERE CO = '01' ORDER BY AP");
        const int n = ap.rowCount();
        return {{"*ALL*", value(ap, 0, "FromDate"), value(ap, n - 1, "ToDate")},
                {"01", value(ap, 0, "FromDate"), value(ap, n - 1, "ToDate")},
                {"02", value(ap, 3, "FromDate"), value(ap, 8, "ToDate")},
                {"03", value(ap, 6, "FromDate"), value(ap, n - 2, "ToDate")}};
    }
};


TEST_F(Rcr040, S1TotalsAreTheSumsOfTheirSourcesPerBranchAndRange) {
    logIn("HO");
    std::vector<std::map<QString, double>> seen;
    for (const Range& range : ranges()) {
        SCOPED_TRACE(("branch " + range.branch + " " + range.from + " - " + range.to).toStdString());
        ASSERT_TRUE(run("S1", range)) << sg_RecordedDialogs().join("\n").toStdString();
        const auto want = expectedS1(range);
        expectS1(want);
        // Guards against zero agreeing with zero. It is asked of the all-branches range alone,
        // since a single branch or a shorter range may well have no such rows.
        for (const char* some : {"TaxableVATAmount", "OtherVATAmount", "VATDr", "TotalSalesVAT", "PayVATAmount", "CashBookInput",
                                 "CashBookOutPut", "GLGJnlVATInput"})
            if (range.branch == "*ALL*") { EXPECT_NE(want.at(some), 0) << "the demo has " << some; }
        seen.push_back(want);
        ASSERT_EQ(criteria.size(), 3);
        EXPECT_TRUE(criteria[0].startsWith("Source Branch=" + range.branch + " - ")) << criteria[0].toStdString();
        EXPECT_EQ(criteria.mid(1), QStringList({QString("Selected Date Range=%1 - %2").arg(range.from, range.to),
                                                "Report Type=S1- VAT Summary"}));
    }
    // The first two ranges have the same dates and differ in the branch, so equal sales VAT would
    // mean that the branch choice was ignored.
    EXPECT_NE(seen[0].at("TotalSalesVAT"), seen[1].at("TotalSalesVAT")) << "the branch changes the figures";
    EXPECT_GT(seen[0].at("ClaimVATAmount"), 0) << "the demo has debtor claims with VAT";
}

TEST_F(Rcr040, S2LinesAreTheSourcesByCategoryAndTypeOutputFirst) {
    logIn("HO");
    for (const Range& range : ranges()) {
        SCOPED_TRACE(("branch " + range.branch + " " + range.from + " - " + range.to).toStdString());
        ASSERT_TRUE(run("S2", range)) << sg_RecordedDialogs().join("\n").toStdString();
        const QStringList got = reportedS2();
        // Contents first, without regard to order; the order is checked on its own below, so a
        // failure tells a wrong figure from a wrong sequence.
        EXPECT_EQ(sorted(got), expectedS2(range));
        // Output first, then by print sequence and category.
        QStringList keys;
        for (int r = 0; r < rows.rowCount(); ++r)
            keys << QString("%1|%2|%3").arg(value(rows, r, "Indicator") == "O" ? "0" : "1").arg(rows.value(r, "PrintSeq").toInt()).arg(value(rows, r, "Category"));
        // The printed keys must already equal their sorted copy. Output is written as 0 and input
        // as 1 to sort output first, and the sequence can be compared as text while it has a
        // single digit.
        QStringList ordered = keys;
        std::stable_sort(ordered.begin(), ordered.end());
        EXPECT_EQ(keys, ordered);
        for (const char* category : {"Taxable Purchases", "Other Creditor Txans", "Payouts", "Till Payouts", "Taxable Sales", "CashBook"})
            EXPECT_TRUE(got.filter(QString(category) + "|").size() > 0) << "no " << category << " line";
        // The totals row: output and input apart, each the sum of its lines.
        ASSERT_TRUE(result.data[1]);
        const auto& totals = *result.data[1];
        ASSERT_EQ(totals.rowCount(), 1);
        double outVat = 0, inVat = 0;
        // The conditional picks which of the two sums is added to. An indicator other than O
        // counts as input, in the same way as in the order check above.
        for (int r = 0; r < rows.rowCount(); ++r) (value(rows, r, "Indicator") == "O" ? outVat : inVat) += rows.value(r, "VATAmount").toDouble();
        EXPECT_NEAR(totals.value(0, "TotalVATAmount").toDouble(), outVat, 0.011);
        EXPECT_NEAR(totals.value(0, "TotalVATAmountI").toDouble(), inVat, 0.011);
    }
}

// S1 and S2 read the same sources: their VAT agrees, and the till sales'
// VAT is the VAT of the documents' lines.
TEST_F(Rcr040, S1AndS2TieToEachOtherAndToTheDocumentLines) {
    logIn("HO");
    const Range range = ranges()[0];
    ASSERT_TRUE(run("S1", range));
    // Copied into variables before S2 is run, because that run replaces the rows.
    const double salesVat = rows.value(0, "TotalSalesVAT").toDouble(), purchaseVat = rows.value(0, "TaxableVATAmount").toDouble();
    const double payVat = rows.value(0, "PayVATAmount").toDouble();
    // The document lines carry no sign, so the sale types are added and the others subtracted as
    // in expectedS1(). The wider tolerance of 0.05 leaves room for lines that were rounded one by
    // one.
    const auto lines = company("SELECT SUM(CASE WHEN D.TxTp IN ('POSCSH', 'POSASL') THEN D.LineVAT ELSE -D.LineVAT END) FROM DOCDetails D "
                               "INNER JOIN DOCHeader H ON H.CO = D.CO AND H.Branch = D.Branch AND H.TxTp = D.TxTp AND H.DocNo = D.DocNo "
                               "WHERE D.CO = '01' AND D.StockType <> 'H' AND H.TxTp IN ('POSCSH', 'POSASL', 'POSCSR', 'POSART') AND "
                               "H.TranDate BETWEEN " + sg_Quoted(range.from) + " AND " + sg_Quoted(range.to));
    EXPECT_NEAR(salesVat, lines.value(0, 0).toDouble(), 0.05) << "the till sales' VAT is their lines' VAT";
    ASSERT_TRUE(run("S2", range));
    double s2Sales = 0, s2Purchases = 0, s2Pay = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString c = value(rows, r, "Category");
        const double v = rows.value(r, "VATAmount").toDouble();
        if (c == "Taxable Sales") s2Sales += v;
        if (c == "Taxable Purchases") s2Purchases += v;
        if (c == "Payouts" || c == "Till Payouts") s2Pay += v;
    }
    // S2 rounds the VAT of a type before printing it, and there are four sales types, hence four
    // times the usual tolerance. The exempt and export lines need no adding, as their VAT is zero.
    EXPECT_NEAR(s2Sales, salesVat, 0.011 * 4);
    EXPECT_NEAR(s2Purchases, purchaseVat, 0.02);
    EXPECT_NEAR(s2Pay, payVat, 0.011);
}

// The worked examples, each on rows of a day no other row has.
// A branch's till sales are the documents sold at it (their source
// branch), whichever branch keeps the customer: against the documents of
// the branch's own customers they differ by exactly the account sales one
// branch makes for another's customers, which the demo holds in the period.
TEST_F(Rcr040, S1TillSalesAreTheDocumentsSoldAtTheBranch) {
    const Range march{"01", "2024/03/01", "2024/03/31"};
    ASSERT_TRUE(run("S1", march));
    // Rounded in SQL to whole cents, so the comparisons can be held to half a cent. The column and
    // the condition are pasted in as text, which lets one function give the four sums used below.
    const auto signedSum = [&](const QString& column, const QString& where) {
        return value(company("SELECT ROUND(SUM(CASE WHEN TxTp IN ('POSCSH', 'POSASL') THEN " + column + " ELSE -" + column +
                             " END), 2) AS S FROM DOCHeader WHERE CO = '01' AND TxTp IN ('POSCSH', 'POSASL', 'POSCSR', 'POSART') AND "
                             "TranDate >= '2024/03/01' AND TranDate <= '2024/03/31' AND " + where),
                     0, "S")
            .toDouble();
    };
    for (const char* column : {"TotalExcl", "TotalVAT"}) {
        SCOPED_TRACE(column);
        const double sold = signedSum(column, "SourceBranch = '01'"), customers = signedSum(column, "Branch = '01'");
        const double forOthers = signedSum(column, "SourceBranch = '01' AND Branch <> '01'");
        const double byOthers = signedSum(column, "Branch = '01' AND SourceBranch <> '01'");
        const char* figure = QLatin1String(column) == QLatin1String("TotalExcl") ? "TotalSalesEx" : "TotalSalesVAT";
        EXPECT_NEAR(rows.value(0, figure).toDouble(), sold, 0.005);
        // If either kind of sale were missing, the source branch and the customer's branch might
        // give the same sum, and the test could not tell which one the report uses.
        ASSERT_NE(forOthers, 0) << "the branch sells to another branch's customers in the period";
        ASSERT_NE(byOthers, 0) << "another branch sells to this branch's customers in the period";
        // Sales by the branch to its own customers are in both sums and cancel out. With 70 of
        // those, 30 sold to others' customers and 20 sold by others, sold is 100 and customers 90,
        // and both sides of the comparison are 10.
        EXPECT_NEAR(sold - customers, forOthers - byOthers, 0.005);
    }
}

TEST_F(Rcr040, WorkedExamples) {
    logIn("HO");
    // The creditor is the first account of branch HO, while the source branch is 01, the branch
    // the cases are run for. The report must therefore pick the row by its source branch. The
    // placeholders are type, document, date, side, amount and VAT.
    const QString crd = "INSERT INTO CRDTxans (CO, Branch, SourceBranch, Account, TxTp, DocNo, TranDate, DrCr, Amount, VATAmount) "
                        "SELECT CO, Branch, '01', Account, '%1', '%2', '%3', '%4', %5, %6 FROM CRDMaster WHERE CO = '01' AND "
                        "Branch = 'HO' AND Account = (SELECT MIN(Account) FROM CRDMaster WHERE CO = '01' AND Branch = 'HO')";
    const QString deb = "INSERT INTO DEBTxan (CO, Branch, SourceBranch, Account, TxTp, DocNo, TranDate, DrCr, Amount, VATAmount) "
                        "VALUES ('01', '01', '01', 'ABE001', '%1', '%2', '%3', '%4', %5, %6)";
    const QString doc = "INSERT INTO DOCHeader (CO, Branch, SourceBranch, TxTp, DocNo, TranDate, VATIndicator, TotalExcl, TotalExempt, "
                        "TotalIncl, TotalVAT) VALUES ('01', '01', '01', '%1', '%2', '%3', '%4', %5, %6, %7, %8)";
    // The type BCHG has to be one of those in GLGCBTxTp, or the postings would not count as cash
    // book and the expected lines would be missing.
    const QString gl = "INSERT INTO GLGAccTxans (CO, Branch, SourceBranch, GLTrace, TranDate, TxTp, GLAccNo, DrCr, Amount) VALUES "
                       "('01', '01', '01', 990001, '%1', 'BCHG', '%2', '%3', %4)";
    // The type decides which expectation is used: s1 for an S1 run, s2 for an S2 run, the other
    // staying empty. The member rows holds the statements to insert and is not the fixture's rows,
    // which holds the report.
    struct Case {
        const char* what;
        const char* type;
        QStringList rows;  // statements, %DAY% the case's day
        // S1: column = figure; S2: "Category|TxTp|Indicator|Amount|VAT|Excl" lines.
        std::vector<std::pair<const char*, double>> s1;
        QStringList s2;
    } cases[] = {
        {"an invoice with an exempt part", "S2", {crd.arg("CRDINV", "W1", "%DAY%", "C", "1250", "150")}, {},
         {"Exempt Purchases|CRDINV|I|100.00|0.00|100.00", "Taxable Purchases|CRDINV|I|1250.00|150.00|1000.00"}},
        {"an invoice without one", "S2", {crd.arg("CRDINV", "W2", "%DAY%", "C", "1150", "150")}, {},
         {"Taxable Purchases|CRDINV|I|1150.00|150.00|1000.00"}},
        {"a sales type with exempt and export sales", "S2",
         {doc.arg("POSCSH", "W3", "%DAY%", "Y", "900", "100", "1027.5", "127.5"), doc.arg("POSCSH", "W4", "%DAY%", "N", "100", "0", "50", "0")},
         {},
         {"Export|POSCSH|O|50.00|0.00|50.00", "Exempt|POSCSH|O|100.00|0.00|100.00", "Taxable Sales|POSCSH|O|977.50|127.50|850.00"}},
        {"cash-book postings to both VAT accounts", "S2", {gl.arg("%DAY%", "9500", "D", "30"), gl.arg("%DAY%", "9510", "C", "45")}, {},
         {"CashBook|BCHG|I|0.00|30.00|0.00", "CashBook|BCHG|O|0.00|-45.00|0.00"}},
        {"purchase invoices posted as credits", "S1", {crd.arg("CRDINV", "W5", "%DAY%", "C", "1150", "150")},
         {{"TaxableVATAmount", 150}, {"TaxableAmountExcl", 1000}, {"TaxableExemptAmount", 0}, {"TaxableAmountIncl", 1150}}, {}},
        {"a debtor credit note with VAT and a debit without", "S1",
         {deb.arg("DEBJCR", "W6", "%DAY%", "C", "115", "15"), deb.arg("DEBJDR", "W7", "%DAY%", "D", "100", "0")},
         {{"VATCr", 15}, {"VATDr", 0}, {"TotalExclNoVAT", 100}, {"TotalExclVAT", 100}, {"ClaimVATAmount", -15}, {"ClaimAmount", -115}}, {}},
        // The signs of a group are turned together: a debit note whose VAT
        // outweighs the invoices' keeps its sign against the amounts.
        {"mixed signs among the purchases", "S1",
         {crd.arg("CRDINV", "W8", "%DAY%", "C", "1150", "150"), crd.arg("CRDDBN", "W9", "%DAY%", "D", "100", "200")},
         {{"TaxableVATAmount", -50}, {"TaxableAmountExcl", -333.33}}, {}},
        // Output VAT of the cash book is not input VAT.
        {"cash book apart by account", "S1", {gl.arg("%DAY%", "9500", "D", "30"), gl.arg("%DAY%", "9510", "C", "45")},
         {{"CashBookInput", 30}, {"CashBookOutPut", -45}}, {}},
        {"nothing on the day", "S1", {}, {{"TotalSalesEx", 0}, {"TaxableVATAmount", 0}, {"VATCr", 0}}, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets the next day of May 2019, the first one 2019/05/01. The inserted rows are
        // not removed between cases, so sharing a day would add one case's amounts to another's.
        const QString d = QString("2019/05/%1").arg(++n, 2, 10, QChar('0'));
        // The statement is taken as a copy because replace() changes it in place and the cases are
        // constant.
        for (QString sql : c.rows) exec(sql.replace("%DAY%", d));
        ASSERT_TRUE(run(c.type, {"01", d, d}) || QString(c.type) == "S2") << sg_RecordedDialogs().join("\n").toStdString();
        if (QString(c.type) == "S1") {
            // Only the columns named by the case are compared, to half a cent. For the mixed signs
            // the VAT is -150 + 200 = 50 and 50 / 15 * 100 = 333.33, which the turned signs make
            // -50 and -333.33.
            for (const auto& [column, figure] : c.s1) EXPECT_NEAR(rows.value(0, column).toDouble(), figure, 0.005) << column;
        } else {
            EXPECT_EQ(sorted(reportedS2()), sorted(c.s2));
        }
    }
}

TEST_F(Rcr040, ARateThatIsNoNumberAboveNothingIsRefused) {
    logIn("HO");
    // Covers a missing rate, text, zero, a negative number and a blank. None can serve as the
    // divisor in the exempt calculation, so the report has to stop before it runs, for S1 and S2
    // alike.
    for (const char* rate : {"", "N", "fifteen", "0", "-15", " "}) {
        SCOPED_TRACE(std::string("rate '") + rate + "'");
        setParameter("CO", 1, rate);
        for (const char* type : {"S1", "S2"}) {
            const int before = runs;
            EXPECT_FALSE(run(type, ranges()[0]));
            EXPECT_EQ(runs, before) << type << " ran";
            EXPECT_EQ(sg_StatusMessage(1).kind, "Error");
            EXPECT_TRUE(sg_StatusMessage(1).text.startsWith("The VAT rate (company parameter 1) must be a number above 0"));
        }
    }
    // The counterpart to the refusals: a rate written with a decimal is a number above zero and
    // must be accepted.
    setParameter("CO", 1, "15.0");
    EXPECT_TRUE(run("S2", ranges()[1]));
}

TEST_F(Rcr040, AFailedSourceEndsTheRunAndLeavesNoWorkTable) {
    logIn("HO");
    exec("DROP TABLE POSCOFPayouts");
    for (const char* type : {"S1", "S2"}) {
        SCOPED_TRACE(type);
        // Cleared for each type, so a message left by the S1 run cannot satisfy the check for S2.
        sg_RecordedDialogs().clear();
        const int before = runs;
        EXPECT_FALSE(run(type, ranges()[0]));
        EXPECT_EQ(runs, before) << "a VAT summary printed without the cash office's payouts";
        EXPECT_FALSE(sg_RecordedDialogs().filter("POSCOFPayouts").isEmpty()) << sg_RecordedDialogs().join("\n").toStdString();
        // Reading a table that does not exist throws, so the exception is the proof that the run
        // removed its work tables although it ended early.
        for (const char* t : {"RCR040A", "RCR040B", "RCR040C", "RCR040CA"})
            EXPECT_ANY_THROW(company("SELECT COUNT(*) FROM " + sg_TempTableName(t))) << t << " was left behind";
    }
}

TEST_F(Rcr040, CriteriaAreCheckedAfterTheQuestion) {
    logIn("01");
    auto form = open("RCR040");
    EXPECT_TRUE(form->Combo("cmbBranch")->currentText().startsWith("01 - ")) << "a branch user starts on the log-in branch";
    EXPECT_TRUE(form->Combo("cmbBranch")->isEnabled());
    struct Case {
        const char *from, *to, *message;
    } cases[] = {{"", "2026/01/31", "Enter a From Date"},
                 {"2026/01/01", "", "Enter a To Date"},
                 {"2024/03/01", "2024/02/29", "From date cannot exceed To date."}};
    // The same form is used throughout, so both dates are set in each case and nothing is left
    // over from the one before. The question must have been recorded once even though the print is
    // then refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        sg_RecordedDialogs().clear();
        form->Edit("edFromDate")->setText(c.from);
        form->Edit("edToDate")->setText(c.to);
        EXPECT_FALSE(print(*form));
        EXPECT_EQ(sg_RecordedDialogs().filter("Print|Print VAT Control VAT Summary Report").size(), 1) << "asked first";
        EXPECT_EQ(sg_StatusMessage(1).text, c.message);
    }
    // The recorded answer is set to no before the exit is tried, and the dialogs are cleared so
    // that the text checked is the exit question alone.
    sg_SetRecordedAnswer(false);
    sg_RecordedDialogs().clear();
    form->dxExitClick();
    const QString asked = sg_RecordedDialogs().join("\n");
    EXPECT_TRUE(asked.startsWith("YesNo|Info|") && asked.endsWith("Exit Screen?")) << asked.toStdString();
}

TEST_F(Rcr040, RendersToPdf) {
    logIn("HO");
    ASSERT_TRUE(run("S1", ranges()[0], true));
    // The path is checked before the text: without a file, every search below would fail and hide
    // the report's own error, which is printed here.
    ASSERT_FALSE(pdfPath.isEmpty()) << result.errorText.toStdString();
    for (const char* s : {"VAT Control Report - VAT Summary", "Selected Date Range", "Taxable purchases", "Input VAT", "Output VAT"})
        EXPECT_TRUE(pdfText.contains(s)) << "the RCR040A PDF lacks \"" << s << "\"";
    ASSERT_TRUE(run("S2", ranges()[0], true));
    ASSERT_FALSE(pdfPath.isEmpty()) << result.errorText.toStdString();
    for (const char* s : {"VAT Control Report - by Transaction Type", "Selected Date Range", "Taxable Purchases", "Total Output VAT",
                          "Total Input VAT"})
        EXPECT_TRUE(pdfText.contains(s)) << "the RCR040C PDF lacks \"" << s << "\"";
}

}  // namespace
