// The debtor balance audits (RDR027 on the aged balances, RDR028 on the
// balance procedure) on the demo: each account's opening balance, debits,
// credits, stored balance and variance against the aged balances and
// transactions summed here, the "no difference" boundary at 1.00 on
// accounts made for it, a failed read that stops the audit, and the PDFs.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <QCheckBox>
#include <cmath>
#include <map>

namespace {

// Rounds to cents and adds 0.0 to turn a negative zero into a plain one: -0.001 rounds to -0.0,
// which would otherwise print as "-0.00" and differ from "0.00".
QString money(double v) { return QString::number(std::round(v * 100) / 100 + 0.0, 'f', 2); }

// The wanted functions work out each audit's rows from the tables and the got functions read the
// report's rows in the same text form. The made accounts, all beginning with "ZZ", give results
// that can be checked by hand, so fixtures() has to run before a form prints.
class BalanceAudits : public ReportFormTest {
protected:
    // An account of branch 01 with aged totals (current bucket) for periods
    // 112 and 113 and transactions of period 113 (side, amount, open balance).
    void account(const QString& acc, const char* status, const char* saleType, double aged112, double aged113,
                 std::vector<std::tuple<const char*, double, double>> txns) {
        company(QString("INSERT INTO DEBMaster (CO, Branch, Account, Name, Status, SaleType, CreditLimit) VALUES ('01', '01', %1, %2, %3, %4, 500)")
                    .arg(sg_Quoted(acc), sg_Quoted("Audit " + acc), sg_Quoted(status), sg_Quoted(saleType)));
        // Only the current bucket is given, so the aged total of each period is meant to be just
        // this value. Both periods are needed because RDR027 opens a period with the aged total of
        // the one before.
        for (const auto& [ap, v] : {std::pair{112, aged112}, std::pair{113, aged113}})
            company(QString("INSERT INTO DEBBalance (CO, Branch, Account, AP, DCurr) VALUES ('01', '01', %1, %2, %3)")
                        .arg(sg_Quoted(acc)).arg(ap).arg(v, 0, 'f', 4));
        // The running number keeps document numbers apart within an account: the first of ZZV100
        // is "ZZV1001".
        int n = 0;
        for (const auto& [side, amount, open] : txns)
            company(QString("INSERT INTO DEBTxan (CO, Branch, Account, AP, TxTp, DocNo, TranDate, DrCr, Amount, Balance) VALUES "
                            "('01', '01', %1, 113, 'DEBJDR', %2, '2024/03/05', %3, %4, %5)")
                        .arg(sg_Quoted(acc), sg_Quoted(acc + QString::number(++n)), sg_Quoted(side))
                        .arg(amount, 0, 'f', 2)
                        .arg(open, 0, 'f', 2));
    }
    // For period 113, ZZV100 works out at 100 + 50 = 150 against an aged 151.00, a variance of
    // -1.00, which counts as a difference. ZZV099 has 150 against 150.99, and -0.99 does not
    // count. ZZ060 holds 0.60, below the limit for a zero balance, and ZZM100 holds -1.00, just on
    // it.
    void fixtures() {
        account("ZZ060", "O", "A", 0, 0.60, {});
        account("ZZM100", "O", "A", 0, -1.00, {{"C", 1.00, 1.00}});
        account("ZZV100", "H", "A", 100, 151.00, {{"D", 50, 50}});
        account("ZZV099", "H", "B", 100, 150.99, {{"D", 50, 50}});
        // A side that is neither "D" nor "C": the procedure counts it as a
        // credit, the audit's credits do not.
        account("ZZX500", "O", "B", 0, 0, {{"X", 5, 0}});
        // A cash account agrees in every figure; it is here to show that sale type "C" stays out
        // of the transaction audit's "L" selection.
        account("ZZCASH", "O", "C", 0, 10, {{"D", 10, 10}});
    }
    // An account's balance is the sum of its ageing buckets, so a bucket added to the table must
    // be added here too.
    static double agedTotal(const brt::db::ResultSet& rs, int r) {
        double s = 0;
        for (const char* c : {"DCURR", "D030", "D060", "D090", "D120", "D150", "D180", "DOVER"}) s += rs.value(r, c).toDouble();
        return s;
    }
    // Compares in ten-thousandths after rounding, so floating point noise can't move a value
    // across the limit. 0.99 gives 9900 and counts as no difference; 1.00 gives 10000 and counts
    // as one, with either sign.
    static bool noDifference(double v) { return std::fabs(std::round(v * 10000)) < 10000; }

    // RDR027's rows, as "account|open|plus|minus|balance|openItem|variance".
    QStringList wanted027(int ap, bool zero, bool variancesOnly, bool byBalance, const QString& status) {
        std::map<QString, double> prev, plus, minus, openItem;
        // The opening balance comes from the aged totals of the previous period, not from
        // transactions. An account without a row there opens at 0.
        const auto p = company("SELECT * FROM DEBBalance WHERE CO = '01' AND Branch = '01' AND AP = " + QString::number(ap - 1));
        for (int r = 0; r < p.rowCount(); ++r) prev[value(p, r, "Account")] += agedTotal(p, r);
        // Transactions up to and including the period are read, because the open items build up
        // over all of them while debits and credits belong to the period alone.
        const auto t = company("SELECT Account, AP, DrCr, Amount, Balance FROM DEBTxan WHERE CO = '01' AND Branch = '01' AND AP <= " +
                               QString::number(ap));
        for (int r = 0; r < t.rowCount(); ++r) {
            const QString a = value(t, r, "Account"), side = value(t, r, "DrCr");
            if (t.value(r, "AP").toInt() == ap) {
                if (side == "D") plus[a] += t.value(r, "Amount").toDouble();
                if (side == "C") minus[a] += t.value(r, "Amount").toDouble();
            }
            // Any side other than "D" lowers the open items, whereas the credits above take "C"
            // only. ZZX500 has an open balance of 0, so it shows no effect here.
            openItem[a] += (side == "D" ? 1 : -1) * t.value(r, "Balance").toDouble();
        }
        // The inner join lists only accounts with an aged balance in the audited period, which is
        // why the made accounts, aged in 112 and 113, are missing in period 101.
        const auto m = company("SELECT M.Account, M.Status, B.* FROM DEBMaster M INNER JOIN DEBBalance B ON B.CO = M.CO AND B.Branch = "
                               "M.Branch AND B.Account = M.Account WHERE M.CO = '01' AND M.Branch = '01' AND B.AP = " + QString::number(ap));
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r) {
            const QString a = value(m, r, "Account");
            if (status != "*ALL*" && value(m, r, "Status") != status) continue;
            const double bal = agedTotal(m, r);
            // "Zero" covers every balance under 1.00 either way, so with the option off ZZ060 at
            // 0.60 goes while ZZM100 at -1.00 stays.
            if (!zero && noDifference(bal)) continue;
            // The calculated balance is set against the aged total or the open items. ZZV099 works
            // out at 150: against its aged 150.99 that is -0.99, against its open items of 50 it
            // is 100, so it is a variance by the second method only.
            const double calc = prev[a] + plus[a] - minus[a], variance = calc - (byBalance ? bal : openItem[a]);
            if (variancesOnly && noDifference(variance)) continue;
            out << QStringList{a, money(prev[a]), money(plus[a]), money(minus[a]), money(bal), money(openItem[a]), money(variance)}.join('|');
        }
        return sorted(out);
    }
    // Also checks the report's own CalcBal against its other columns, within half a cent, since
    // the expected rows don't carry that figure.
    QStringList got027() {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) {
            QStringList l{value(rows, r, "ACCOUNT")};
            for (const char* c : {"OpenBal", "Plus", "Minus", "BALANCE", "OpenItem", "Variance"}) l << money(rows.value(r, c).toDouble());
            out << l.join('|');
            EXPECT_NEAR(rows.value(r, "CalcBal").toDouble(),
                        rows.value(r, "OpenBal").toDouble() + rows.value(r, "Plus").toDouble() - rows.value(r, "Minus").toDouble(), 0.005);
        }
        return sorted(out);
    }

    // RDR028's rows, as "account|open|debits|credits|current|diff".
    QStringList wanted028(int ap, const QString& saleType, bool differencesOnly) {
        // Everything here comes from transactions; the aged balances play no part, so the 0.60 of
        // ZZ060 shows as 0 in this audit.
        std::map<QString, double> open, debits, credits, current;
        const auto t = company("SELECT Account, AP, DrCr, Amount FROM DEBTxan WHERE CO = '01' AND Branch = '01' AND AP <= " + QString::number(ap));
        for (int r = 0; r < t.rowCount(); ++r) {
            const QString a = value(t, r, "Account"), side = value(t, r, "DrCr");
            // Every side but "D" counts as negative in the current and opening balance, while the
            // credits below need a "C". That split is what makes ZZX500 differ: 0 + 0 - 0 - (-5) =
            // 5.
            const double amount = t.value(r, "Amount").toDouble(), signedAmount = side == "D" ? amount : -amount;
            current[a] += signedAmount;
            if (t.value(r, "AP").toInt() < ap) open[a] += signedAmount;
            if (t.value(r, "AP").toInt() == ap && side == "D") debits[a] += amount;
            if (t.value(r, "AP").toInt() == ap && side == "C") credits[a] += amount;
        }
        // The list starts from the masters, so an account without transactions is still expected,
        // with zeros throughout.
        const auto m = company("SELECT Account, SaleType FROM DEBMaster WHERE CO = '01' AND Branch = '01'");
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r) {
            const QString a = value(m, r, "Account"), type = value(m, r, "SaleType");
            // "L" takes sale types A and B together; any other choice must match the master's type
            // exactly.
            if (saleType == "L" ? (type != "A" && type != "B") : type != saleType) continue;
            // Opening and current balance are rounded to cents before the difference is taken, so
            // the difference is that of the rounded figures.
            const double o = std::round(open[a] * 100) / 100, c = std::round(current[a] * 100) / 100;
            const double diff = o + debits[a] - credits[a] - c;
            if (differencesOnly && noDifference(diff)) continue;
            out << QStringList{a, money(o), money(debits[a]), money(credits[a]), money(c), money(diff)}.join('|');
        }
        return sorted(out);
    }
    void failedReadStops(const char* code) {
        // The table goes before the form opens, so the print meets a real read error and not an
        // empty result.
        company("DROP TABLE DEBTxan");
        auto form = open(code);
        form->Edit("edAP")->setText("113");
        form->periodExitFor("edAP");
        // Cleared right before the print, so that a dialog raised while opening the form or
        // leaving the period can't be taken for the print's error.
        sg_RecordedDialogs().clear();
        runs = 0;
        EXPECT_FALSE(print(*form));
        EXPECT_EQ(runs, 0) << "no report";
        EXPECT_TRUE(sg_RecordedDialogs().join('\n').contains("DEBTXAN")) << sg_RecordedDialogs().join('\n').toStdString();
    }
    QStringList got028() {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) {
            QStringList l{value(rows, r, "Account")};
            for (const char* c : {"OpenBal", "Debits", "Credits", "CurrentBal", "Diff"}) l << money(rows.value(r, c).toDouble());
            out << l.join('|');
        }
        return sorted(out);
    }
};

TEST_F(BalanceAudits, BalanceAuditForEachCriteriaCase) {
    fixtures();
    // The made accounts of each case are listed by hand beside the computed rows, so a mistake
    // shared by wanted027() and the report would still show. Variance "1" compares with the aged
    // balance, "2" with the open items.
    const struct {
        int ap;
        bool zero, variancesOnly;
        const char* variance;
        const char* status;
        QStringList zz;  // the made accounts listed
    } cases[] = {
        {113, true, false, "1", "*ALL*", {"ZZ060", "ZZCASH", "ZZM100", "ZZV099", "ZZV100", "ZZX500"}},
        {113, false, false, "1", "*ALL*", {"ZZCASH", "ZZM100", "ZZV099", "ZZV100"}},
        {113, true, true, "1", "*ALL*", {"ZZV100"}},
        {113, true, true, "2", "*ALL*", {"ZZV099", "ZZV100"}},
        {113, true, false, "2", "H", {"ZZV099", "ZZV100"}},
        {112, true, false, "1", "O", {"ZZ060", "ZZCASH", "ZZM100", "ZZX500"}},
        {101, true, false, "1", "*ALL*", {}},
    };
    // Collects the expected rows of each case. If two cases gave the same rows, a form that
    // ignored the criterion between them would pass, so the sizes must match at the end.
    QSet<QString> distinct;
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("AP %1 zero %2 variances %3 calc %4 status %5").arg(c.ap).arg(c.zero).arg(c.variancesOnly).arg(c.variance, c.status).toStdString());
        auto form = open("RDR027");
        form->Edit("edAP")->setText(QString::number(c.ap));
        form->periodExitFor("edAP");
        form->findChild<QCheckBox*>("chkZeroBals")->setChecked(c.zero);
        form->findChild<QCheckBox*>("chkVariances")->setChecked(c.variancesOnly);
        choose(*form, "cmbVariance", c.variance);
        choose(*form, "cmbStatus", c.status);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join('\n').toStdString();
        const QStringList want = wanted027(c.ap, c.zero, c.variancesOnly, QString(c.variance) == "1", c.status);
        EXPECT_FALSE(want.isEmpty());
        EXPECT_EQ(got027(), want);
        QStringList zz;
        for (const QString& a : column(rows, "ACCOUNT"))
            if (a.startsWith("ZZ")) zz << a;
        EXPECT_EQ(sorted(zz), sorted(c.zz));
        distinct.insert(want.join(','));
        // Checked on the rows as printed, because got027() sorts its lines and would hide a wrong
        // order.
        QStringList order = column(rows, "ACCOUNT"), s = order;
        std::sort(s.begin(), s.end());
        EXPECT_EQ(order, s) << "in account order";
        if (c.ap == 101) {
            for (int r = 0; r < rows.rowCount(); ++r) EXPECT_EQ(rows.value(r, "OpenBal").toDouble(), 0) << "the first period opens at 0";
        }
        // The dates are read from the form, so the test holds whatever days the period covers in
        // the demo.
        EXPECT_TRUE(criteria.contains("Period=" + QString::number(c.ap) + " [" + form->Edit("edAPDates")->text() + "]")) << criteria.join('\n').toStdString();
        EXPECT_TRUE(criteria.contains(QString("Variance Calculation=") + (QString(c.variance) == "1" ? "Balance" : "Open Item")));
        // The hold line must be there for status "H" and absent for the other cases.
        EXPECT_EQ(criteria.contains("Status=H - Hold"), QString(c.status) == "H");
    }
    EXPECT_EQ(distinct.size(), std::size(cases));
}

TEST_F(BalanceAudits, TransactionAuditForEachCriteriaCase) {
    fixtures();
    // In period 112 the transactions of 113 don't count yet, so the made accounts are listed with
    // zeros and even ZZX500 has no difference. With differences only, it is the single made
    // account left in 113.
    const struct {
        int ap;
        const char* saleType;
        const char* differences;
        QStringList zz;
    } cases[] = {
        {113, "L", "N", {"ZZ060", "ZZM100", "ZZV099", "ZZV100", "ZZX500"}},
        {113, "L", "Y", {"ZZX500"}},
        {113, "A", "N", {"ZZ060", "ZZM100", "ZZV100"}},
        {113, "B", "N", {"ZZV099", "ZZX500"}},
        {112, "L", "N", {"ZZ060", "ZZM100", "ZZV099", "ZZV100", "ZZX500"}},
    };
    QSet<QString> distinct;
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("AP %1 sale type %2 differences %3").arg(c.ap).arg(c.saleType, c.differences).toStdString());
        auto form = open("RDR028");
        form->Edit("edAP")->setText(QString::number(c.ap));
        form->periodExitFor("edAP");
        choose(*form, "cmbSaleType", c.saleType);
        // Set by position: index 0 prints differences only, index 1 prints every account.
        form->Combo("cmbDifferences")->setCurrentIndex(QString(c.differences) == "Y" ? 0 : 1);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join('\n').toStdString();
        const QStringList want = wanted028(c.ap, c.saleType, QString(c.differences) == "Y");
        EXPECT_EQ(got028(), want);
        QStringList zz;
        for (const QString& a : column(rows, "Account"))
            if (a.startsWith("ZZ")) zz << a;
        EXPECT_EQ(sorted(zz), sorted(c.zz));
        distinct.insert(want.join(','));
        EXPECT_TRUE(criteria.contains("Accounts=" + form->Combo("cmbSaleType")->currentText())) << criteria.join('\n').toStdString();
        EXPECT_TRUE(criteria.contains("Print Differences Only=" + form->Combo("cmbDifferences")->currentText()));
        // This audit prints the dates alone, where RDR027 puts the period number in front and the
        // dates in brackets.
        EXPECT_TRUE(criteria.contains("Period=" + form->Edit("edAPDates")->text()));
    }
    EXPECT_EQ(distinct.size(), std::size(cases));
}

TEST_F(BalanceAudits, RefusalsAndNoData) {
    const struct {
        const char* code;
        const char* period;
        const char* message;
    } cases[] = {
        {"RDR027", "0", "Enter the Period"},
        {"RDR028", "0", "Please select the Run Period"},
    };
    // A period of 0 is refused through the status message, before any dialog is shown or a report
    // is run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto form = open(c.code);
        form->Edit("edAP")->setText(c.period);
        sg_RecordedDialogs().clear();
        runs = 0;
        EXPECT_FALSE(print(*form));
        EXPECT_EQ(sg_StatusMessage(1).text, c.message);
        EXPECT_TRUE(sg_RecordedDialogs().isEmpty()) << "asks nothing";
        EXPECT_EQ(runs, 0);
    }
    // A period without aged balances: nothing to audit.
    company("DELETE FROM DEBBalance WHERE AP = 113");
    // No period is typed, so the form's own starting period is audited; the check relies on that
    // being one without aged balances after the delete. Here the answer comes in a dialog, unlike
    // the refusals above.
    auto form = open("RDR027");
    runs = 0;
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(sg_RecordedDialogs().join('\n').contains("NO Data Found for Selection")) << sg_RecordedDialogs().join('\n').toStdString();
}

// A failed read of the transactions stops either audit with the error; it
// does not print every account's debits and credits as 0.
TEST_F(BalanceAudits, AFailedReadStopsTheBalanceAudit) { failedReadStops("RDR027"); }
TEST_F(BalanceAudits, AFailedReadStopsTheTransactionAudit) { failedReadStops("RDR028"); }

TEST_F(BalanceAudits, Pdfs) {
    fixtures();
    for (const char* code : {"RDR027", "RDR028"}) {
        SCOPED_TRACE(code);
        auto form = open(code);
        form->Edit("edAP")->setText("113");
        form->periodExitFor("edAP");
        // ZZV100 has no difference in the transaction audit (0 + 50 - 0 - 50 = 0), so with
        // differences only it would be missing from the PDF and the check on its name would fail.
        if (QString(code) == "RDR028") form->Combo("cmbDifferences")->setCurrentIndex(1);
        ASSERT_TRUE(print(*form, true)) << sg_RecordedDialogs().join('\n').toStdString();
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
        // Neither title is contained in the other, so the check tells the two reports apart.
        EXPECT_TRUE(pdfText.contains(QString(code) == "RDR027" ? "Debtors Balance Audit" : "Debtors Transaction Balance Audit")) << pdfText.toStdString();
        EXPECT_TRUE(pdfText.contains("Period"));
        EXPECT_TRUE(pdfText.contains("ZZV100"));
        EXPECT_TRUE(pdfText.contains("Grand Total"));
    }
}

}  // namespace
