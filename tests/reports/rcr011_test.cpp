// RCR011 the supplier purchasing statistics through its form on the demo:
// each invoice's claims, journals and nett against sums asked of the claims
// and the ledger directly.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <QRegularExpression>

namespace {

// Compares the invoices printed by the RCR011 form with claims and journals summed straight from
// CRDClaimHdr and CRDTxans. expected() builds one line of text per invoice from a query, got()
// builds the same line from the printed rows, and both are sorted, so they compare contents only;
// account order is checked by a test of its own. The two must list their columns in the same
// order. Other tests check a voucher with known open claims, the invoices left out, an empty range
// and the PDF.
class Rcr011 : public ReportFormTest {
protected:
    // Per invoice: account, supplier document, voucher, amount, the six
    // claim columns, the other claims, the journals and the nett, to cents.
    QStringList expected(const QString& where) {
        // Builds a subquery that sums an invoice's claims for the code condition put in %1.
        // Without the test for voucher 0, an invoice with no voucher would collect all claims of
        // its account that name none. ISNULL turns no claims into 0.
        const auto claim = [](const QString& codes) {
            return QStringLiteral("ISNULL((SELECT SUM(C.TotalIncl) FROM CRDClaimHdr C WHERE C.CO = I.CO AND C.Account = I.Account AND "
                                  "C.GRVNo = I.GRVNo AND I.GRVNo <> 0 AND C.ClaimCode %1), 0)")
                .arg(codes);
        };
        QStringList claims;
        // This order fixes the positions of the fields read below and must match S001, S007, S017,
        // S016, S003 and S002 in got().
        for (const char* c : {"001", "007", "017", "016", "003", "002"}) claims << claim(QStringLiteral("= '%1'").arg(c));
        // Credit journals add and debit journals subtract: a credit of 50 and a debit of 20 on one
        // voucher give 30.
        const QString journals = QStringLiteral(
            "ISNULL((SELECT SUM(CASE WHEN J.TxTp = 'CRDJCR' THEN J.Amount ELSE -J.Amount END) FROM CRDTxans J WHERE J.CO = I.CO AND "
            "J.Account = I.Account AND J.GRVNo = I.GRVNo AND I.GRVNo <> 0 AND J.TxTp IN ('CRDJDR', 'CRDJCR')), 0)");
        const QStringList rowsWanted = lines(
            QStringLiteral("SELECT I.Account, I.BaseDocNo, I.GRVNo, I.Amount, %1, %2, %3 FROM CRDTxans I WHERE I.CO = '01' AND I.TxTp = "
                           "'CRDINV' AND I.BaseDocNo <> '' AND %4")
                .arg(claims.join(", "), claim("NOT IN ('001', '007', '017', '016', '003', '002')"), journals, where));
        QStringList out;
        for (const QString& l : rowsWanted) {
            // Fields 0 to 2 are account, document and voucher, 3 is the amount, 4 to 9 the six
            // claim columns, 10 the other claims and 11 the journals.
            const QStringList f = l.split('|');
            double claimed = 0;
            QStringList cents;
            for (int i = 3; i < f.size(); ++i) cents << QString::number(f[i].toDouble(), 'f', 2);
            // Stops before field 10, so other claims are listed but don't lower the nett. An
            // amount of 1000 with column claims of 150, other claims of 40 and journals of 30
            // gives 1000 - (30 + 150) = 820.
            for (int i = 4; i < 10; ++i) claimed += f[i].toDouble();
            const double nett = f[3].toDouble() - (f[11].toDouble() + claimed);
            out << f[0] + "|" + f[1] + "|" + f[2] + "|" + cents.join("|") + "|" + QString::number(nett, 'f', 2);
        }
        return sorted(out);
    }
    QStringList got() {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) {
            QStringList f{value(rows, r, "ACCOUNT"), value(rows, r, "INVOICENO"), value(rows, r, "REFNO")};
            for (const char* c : {"INVAMOUNT", "S001", "S007", "S017", "S016", "S003", "S002", "OTHERCLAIMS", "SJNL", "NETT"})
                f << QString::number(rows.value(r, c).toDouble(), 'f', 2);
            out << f.join("|");
        }
        return sorted(out);
    }
};

TEST_F(Rcr011, InvoicesWithTheirClaimsAndJournalsForEachCriteriaCase) {
    // The account is a lower bound, not an exact match: CAP001 also brings in the accounts after
    // it. An empty end date leaves the range open and drops its criteria line.
    struct Case {
        const char* from;
        const char* to;
        const char* account;
        const char* where;  // on the invoices I
        QStringList lines;
    } cases[] = {
        {"2023/03/01", "2024/03/15", "", "I.TranDate >= '2023/03/01' AND I.TranDate <= '2024/03/15'",
         {"From Date=2023/03/01", "To Date=2024/03/15"}},
        {"2023/03/01", "2024/03/15", "CAP001", "I.TranDate >= '2023/03/01' AND I.TranDate <= '2024/03/15' AND I.Account >= 'CAP001'",
         {"From Date=2023/03/01", "To Date=2024/03/15", "From Supplier=CAP001 - Capeview Timber"}},
        {"2024/01/01", "", "", "I.TranDate >= '2024/01/01'", {"From Date=2024/01/01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ".." + c.to + " from " + c.account);
        auto form = open("RCR011");
        form->Edit("edFromDate")->setText(c.from);
        form->Edit("edToDate")->setText(c.to);
        form->Edit("edAccount")->setText(c.account);
        if (*c.account) form->lookupExitFor("edAccount");
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        const QStringList want = expected(c.where);
        ASSERT_FALSE(want.isEmpty());
        EXPECT_EQ(got(), want);
        QStringList wantLines = c.lines;
        // The supplier's name is read from the master and replaces the one in the table above, so
        // the check follows the name on file.
        if (*c.account) wantLines.last() = QStringLiteral("From Supplier=CAP001 - ") + value(company("SELECT Name FROM CRDMaster WHERE CO = '01' AND Branch = 'HO' AND Account = 'CAP001'"), 0, "Name");
        EXPECT_EQ(criteria, wantLines);
    }
}

TEST_F(Rcr011, EveryClaimCountsAndTheServiceInvoiceWithoutDocumentIsLeftOut) {
    auto form = open("RCR011");
    form->Edit("edFromDate")->setText("2023/03/01");
    form->Edit("edToDate")->setText("2024/03/15");
    ASSERT_TRUE(print(*form));
    // The voucher with open claims: two of 001 add, both of 007 count, and
    // both claims of a reason without a column are other claims.
    const auto voucher = company("SELECT GRVNo FROM CRDClaimHdr WHERE ClaimNo = 'OPN1'");
    // The voucher number is looked up through claim OPN1, so that claim must exist exactly once.
    ASSERT_EQ(voucher.rowCount(), 1);
    const QString grv = value(voucher, 0, "GRVNo");
    // Sums the voucher's claims with Status 'C' for one code. The open claims are the fixed
    // amounts in the checks below, so S001 must be 155.50 plus this sum.
    const auto posted = [&](const char* code) {
        return company(QStringLiteral("SELECT ISNULL(SUM(TotalIncl), 0) FROM CRDClaimHdr WHERE Account = 'BOL001' AND GRVNo = %1 AND "
                                      "Status = 'C' AND ClaimCode = '%2'").arg(grv, code))
            .value(0, 0)
            .toDouble();
    };
    bool seen = false;
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (value(rows, r, "ACCOUNT") != "BOL001" || value(rows, r, "REFNO") != grv) continue;
        // Records that the voucher was found; otherwise the amounts in this loop could go
        // unchecked and the test still pass.
        seen = true;
        EXPECT_DOUBLE_EQ(rows.value(r, "S001").toDouble(), 155.50 + posted("001"));
        EXPECT_DOUBLE_EQ(rows.value(r, "S007").toDouble(), 100.00 + posted("007"));
        EXPECT_DOUBLE_EQ(rows.value(r, "OTHERCLAIMS").toDouble(), 40.00);
    }
    EXPECT_TRUE(seen) << "BOL001's voucher " << grv.toStdString() << " is listed";
    // A voucher with journals: credit journals less debit journals.
    EXPECT_FALSE(column(rows, "SJNL").filter(QRegularExpression("^-?[1-9]")).isEmpty()) << "a voucher with journals is listed";
    // Services invoiced without the supplier's document number.
    const int services = company("SELECT COUNT(*) FROM CRDTxans WHERE CO = '01' AND TxTp = 'CRDINV' AND BaseDocNo = ''").value(0, 0).toInt();
    // Shows that invoices with an empty document number exist, so finding none in the rows means
    // they were left out.
    EXPECT_GT(services, 0);
    for (int r = 0; r < rows.rowCount(); ++r) EXPECT_FALSE(value(rows, r, "INVOICENO").isEmpty());
    // Invoices without a voucher carry none of the journals that name no voucher.
    const int unlinked = company("SELECT COUNT(*) FROM CRDTxans WHERE CO = '01' AND TxTp IN ('CRDJDR', 'CRDJCR') AND GRVNo = 0").value(0, 0).toInt();
    // Such journals must exist for the next check to mean anything: matched on voucher 0, they
    // would land on the invoices without a voucher.
    EXPECT_GT(unlinked, 0);
    for (int r = 0; r < rows.rowCount(); ++r)
        if (value(rows, r, "REFNO") == "0") { EXPECT_EQ(rows.value(r, "SJNL").toDouble(), 0) << value(rows, r, "INVOICENO").toStdString(); }
    // In account order for the report's groups.
    const QStringList accounts = column(rows, "ACCOUNT");
    // A copy is sorted without regard to case and compared with the printed order, which must
    // already be the same.
    QStringList ordered = accounts;
    ordered.sort(Qt::CaseInsensitive);
    EXPECT_EQ(accounts, ordered);
}

TEST_F(Rcr011, NoInvoicesInTheRange) {
    auto form = open("RCR011");
    form->Edit("edFromDate")->setText("2020/01/01");
    form->Edit("edToDate")->setText("2020/01/31");
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(sg_StatusMessage(1).text, "No Data Found to Display");
}

TEST_F(Rcr011, RendersToPdf) {
    auto form = open("RCR011");
    form->Edit("edFromDate")->setText("2024/01/01");
    form->Edit("edToDate")->setText("2024/03/15");
    ASSERT_TRUE(print(*form, true));
    ASSERT_FALSE(pdfPath.isEmpty()) << result.errorText.toStdString();
    // The nett of all printed rows, formatted to two decimals, must appear somewhere in the PDF
    // text, which ties the printed total to the rows.
    double nett = 0;
    for (int r = 0; r < rows.rowCount(); ++r) nett += rows.value(r, "NETT").toDouble();
    for (const QString& s : {QStringLiteral("Kestrel Hardware"), QStringLiteral("Supplier Purchasing Stats"), QStringLiteral("From Date"),
                             QStringLiteral("ABR001"), QStringLiteral("Claims 001"), sg_FormatNumber(nett, 2)})
        EXPECT_TRUE(pdfText.contains(s)) << "the RCR011 PDF lacks \"" << s.toStdString() << "\"";
}

}  // namespace
