// Price changes (RDR024), GP exceptions (RDR025) and the debtor amendment
// audit (RDR026) on the demo, against the lines and audit rows picked out
// here; cost and profit stay hidden from a user who may not view them.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/StatusMessages.h"
#include "core/SessionState.h"

#include <QLineEdit>

#include <cmath>

namespace {

// Each test works out the expected lines from the company tables, prints the report through its
// form and compares the two as lists of text keys. rows, criteria and pdfText describe the latest
// print, so anything needed from an earlier one has to be copied first.
class DebtorPrices : public ReportFormTest {
protected:
    void SetUp() override {
        // The base set-up runs first so that nothing it does can undo the rights given here. Tests
        // therefore start with cost and profit visible, and the one that hides them switches the
        // flags itself.
        ReportFormTest::SetUp();
        gAllowViewCost = gAllowViewProfit = QStringLiteral("Y");
    }
    // The sales lines of branch 01's ledger documents as "DocNo/StockCode".
    QStringList lines(const QString& headers, const QString& details, const QStringList& types,
                      const std::function<bool(const brt::db::ResultSet&, int)>& keep) {
        // The query limits only the company; types and keep decide document type, branch, dates
        // and prices. TxTp and DocNo are selected from H and again through D.*, which is harmless
        // because the join makes both copies equal.
        const auto rs = company("SELECT H.DocNo, H.TxTp, H.TranDate, H.SalesRep, H.SourceBranch, D.* FROM " + details + " D INNER JOIN " +
                                headers + " H ON H.CO = D.CO AND H.Branch = D.Branch AND H.TxTp = D.TxTp AND H.DocNo = D.DocNo "
                                "WHERE D.CO = '01'");
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r)
            if (types.contains(value(rs, r, "TxTp")) && keep(rs, r)) out << value(rs, r, "DocNo") + "/" + value(rs, r, "StockCode");
        // Sorting takes the report's own row order out of the comparison. Repeats stay, so a stock
        // code sold twice on one document must also be listed twice.
        out.sort();
        return out;
    }
    // Builds the same sorted DocNo/StockCode keys as lines(), but from the rows of the latest
    // print.
    QStringList listed() {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) out << value(rows, r, "DOCNO") + "/" + value(rows, r, "STOCKCODE");
        out.sort();
        return out;
    }
    void dates(TfrmReportBase& form, const QString& from, const QString& to) {
        form.Edit("edFromDate")->setText(from);
        form.Edit("edToDate")->setText(to);
    }
};

TEST_F(DebtorPrices, PriceChangesByDocumentTypeBranchAndRep) {
    // An old price of 0 counts as no old price: 100 to 90 is a change, 0 to 50 is not.
    const auto changed = [](const brt::db::ResultSet& rs, int r) {
        return rs.value(r, "Price").toDouble() != rs.value(r, "OldPrice").toDouble() && rs.value(r, "OldPrice").toDouble() != 0;
    };
    // type is the code chosen on the form, types the stored document types it should select, and
    // line the criteria text it should print. The last case repeats the first with one rep, which
    // isolates the rep filter.
    const struct {
        const char* type;
        const char* rep;
        QStringList types;
        const char* line;
    } cases[] = {{"I", "*ALL*", {"POSCSH", "POSASL"}, "Type=Cash And Account Sales"},
                 {"C", "*ALL*", {"POSCSR", "POSART"}, "Type=Cash And Account Returns"},
                 {"O", "*ALL*", {"DEBQOT"}, "Type=Sales Orders"},
                 {"I", "R01", {"POSCSH", "POSASL"}, "Type=Cash And Account Sales"}};
    for (const auto& c : cases) {
        auto form = open("RDR024");
        choose(*form, "cmbBranch", "01");
        choose(*form, "cmbDocType", c.type);
        choose(*form, "cmbSalesRep", c.rep);
        // The expected lines carry no date condition, so this range has to span every changed
        // price of branch 01 in the demo.
        dates(*form, "2023/01/01", "2024/12/31");
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join('\n').toStdString();
        // Sales orders are kept in their own header and detail tables; the other cases read the
        // DOC pair.
        const bool order = QString(c.type) == "O";
        const QStringList want = lines(order ? "ORDHeader" : "DOCHeader", order ? "ORDDetails" : "DOCDetails", c.types,
                                       [&](auto& rs, int r) {
                                           return value(rs, r, "Branch") == "01" && changed(rs, r) &&
                                                  (QString(c.rep) == "*ALL*" || value(rs, r, "SalesRep") == c.rep);
                                       });
        // An empty expectation would match an empty report and prove nothing. Returns are let off,
        // as the demo may hold none with a changed price; the report must then list none either.
        if (QString(c.type) != "C") { EXPECT_FALSE(want.isEmpty()) << c.type; }
        EXPECT_EQ(listed(), want) << c.type << " " << c.rep;
        EXPECT_TRUE(criteria.contains(c.line)) << criteria.join(", ").toStdString();
        EXPECT_TRUE(criteria.contains("Branch=01 - Millbrook"));
    }
    // The two flags change their columns only.
    auto form = open("RDR024");
    choose(*form, "cmbBranch", "01");
    dates(*form, "2023/01/01", "2024/12/31");
    ASSERT_TRUE(print(*form, true));
    // Kept before the second print replaces rows. The same form is printed again, so the two flags
    // are the only difference between the runs.
    const QStringList summary = listed();
    EXPECT_EQ(value(rows, 0, "Details"), "N");
    EXPECT_TRUE(pdfText.contains("Debtors Price Changes") && pdfText.contains("Old Price") && pdfText.contains("Cash And Account Sales"));
    choose(*form, "cmbSumDetail", "D");
    choose(*form, "cmbDocDetails", "Y");
    ASSERT_TRUE(print(*form));
    EXPECT_EQ(listed(), summary);
    EXPECT_EQ(value(rows, 0, "Details"), "Y");
    EXPECT_EQ(value(rows, 0, "DocDetails"), "Y");
}

TEST_F(DebtorPrices, GPExceptionsBelowTheLimitOnTheSourceBranch) {
    // GP as a percentage of the exclusive total: a line of 100 costing 80 gives 20. A total of 0
    // gives 0 instead of a division by zero, so such a line falls under the limit of 20 but not
    // under the limit of 0.
    const auto gp = [](const brt::db::ResultSet& rs, int r) {
        const double total = rs.value(r, "LineTotalExcl").toDouble();
        return total == 0 ? 0.0 : (total - rs.value(r, "TotalCostExcl").toDouble()) / total * 100;
    };
    // With a limit of 0 a normal sale is listed only when it went below cost; 20 also brings in
    // thin margins.
    for (const double limit : {0.0, 20.0}) {
        logIn("HO");
        auto form = open("RDR025");
        choose(*form, "cmbBranch", "01");
        dates(*form, "2023/01/01", "2024/12/31");
        form->Edit("edGP")->setText(QString::number(limit, 'f', 2));
        ASSERT_TRUE(print(*form, limit > 0)) << sg_RecordedDialogs().join('\n').toStdString();
        // Zero-padded year/month/day text sorts like the dates themselves, so a string comparison
        // is enough. Only the start of the range is repeated here; the end relies on the demo
        // having no later exceptions.
        const QStringList want = lines("DOCHeader", "DOCDetails", {"POSCSH", "POSASL"}, [&](auto& rs, int r) {
            return value(rs, r, "SourceBranch") == "01" && value(rs, r, "TranDate") >= "2023/01/01" && gp(rs, r) < limit;
        });
        EXPECT_FALSE(want.isEmpty()) << limit;
        QStringList got = listed();
        // Both sides are reduced to distinct keys, so this compares which document and stock code
        // pairs appear, not how many rows each has.
        got.removeDuplicates();
        QStringList wantUnique = want;
        wantUnique.removeDuplicates();
        EXPECT_EQ(got, wantUnique) << "limit " << limit;
        EXPECT_TRUE(criteria.contains(QString("GP Less Than=%1").arg(limit, 0, 'f', 2))) << criteria.join(", ").toStdString();
        // Checks each row by itself, since a repeated key with a GP over the limit would vanish in
        // the comparison above. The small margin absorbs floating-point rounding.
        for (int r = 0; r < rows.rowCount(); ++r) EXPECT_LT(rows.value(r, "GP").toDouble(), limit + 1e-9);
        if (limit > 0) { EXPECT_TRUE(pdfText.contains("GP Exception Report") && pdfText.contains("GP Less Than") && pdfText.contains("Profit")); }
    }
    // The limit must be a number; it is never spliced as typed.
    auto form = open("RDR025");
    form->Edit("edGP")->setText("1); DROP TABLE DOCDetails; --");
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(sg_StatusMessage(1).text, "The GP Percentage must be a number");
    // Without the rights, no cost or profit figures.
    gAllowViewCost = gAllowViewProfit = QStringLiteral("N");
    // The form was opened while the rights were still on, so the hiding has to take effect when
    // printing, not when opening. It also shows that the form still works after the refusal.
    form->Edit("edGP")->setText("20");
    dates(*form, "2023/01/01", "2024/12/31");
    ASSERT_TRUE(print(*form));
    // The loop below reads row 0, so there must be one.
    ASSERT_GT(rows.rowCount(), 0);
    for (const char* hidden : {"COSTEXCL", "PROFIT", "GP", "TOTALCOSTEXCL", "DOCPROFIT", "DOCGP"})
        EXPECT_TRUE(rows.value(0, hidden).isNull()) << hidden << " shown to a user who may not view cost or profit";
}

TEST_F(DebtorPrices, AmendmentAuditByUserAndFunction) {
    const auto audit = company("SELECT Branch, Account, FieldName, DTODate, DTOUser FROM SYSAudit WHERE CO = '01' AND ModCode = 'DEB'");
    // An empty user or field means no restriction on it. The query leaves the branch open, so
    // branch 01 is picked here.
    const auto want = [&](const QString& user, const QString& field) {
        QStringList out;
        for (int r = 0; r < audit.rowCount(); ++r)
            if (value(audit, r, "Branch") == "01" && (user.isEmpty() || value(audit, r, "DTOUser") == user) &&
                (field.isEmpty() || value(audit, r, "FieldName") == field))
                out << value(audit, r, "Account") + "/" + value(audit, r, "DTOUser");
        out.sort();
        return out;
    };
    const auto got = [&] {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) out << value(rows, r, "ACCOUNT") + "/" + value(rows, r, "DTOUSER");
        out.sort();
        return out;
    };
    // field is the audited FieldName the function code should narrow to; it is empty for 00, which
    // takes all of them.
    const struct {
        const char* user;
        const char* function;  // code of the function item
        const char* field;
    } cases[] = {{"*ALL*", "00", ""}, {"DEMO", "00", ""}, {"*ALL*", "02", "CreditLimit"}, {"SUPER1", "01", "Name"}};
    for (const auto& c : cases) {
        auto form = open("RDR026");
        dates(*form, "2020/01/01", "2030/12/31");
        choose(*form, "cmbUser", c.user);
        choose(*form, "cmbFunction", c.function);
        ASSERT_TRUE(print(*form, QString(c.function) == "02")) << sg_RecordedDialogs().join('\n').toStdString();
        const QStringList w = want(QString(c.user) == "*ALL*" ? QString() : QString(c.user), c.field);
        // A named user may have no amendments in the demo, in which case both lists must be empty.
        if (QString(c.user) == "*ALL*") { EXPECT_FALSE(w.isEmpty()); }
        EXPECT_EQ(got(), w) << c.user << " " << c.function;
        // Compares two truth values: the Function line must appear when a function is chosen and
        // be absent for 00.
        EXPECT_EQ(criteria.contains(QString("Function=") + form->Combo("cmbFunction")->currentText()), QString(c.function) != "00");
        if (QString(c.function) == "02") {
            // Numbers unchanged as text show as numbers with two decimals.
            ASSERT_GT(rows.rowCount(), 0);
            EXPECT_TRUE(value(rows, 0, "NEWVAL").trimmed().contains('.')) << value(rows, 0, "NEWVAL").toStdString();
            EXPECT_TRUE(pdfText.contains("Debtors Amendment Audit") && pdfText.contains("Credit Limit"));
        }
    }
    auto form = open("RDR026");
    // Reads the item texts without printing. Joining them lets one search cover the whole list.
    QStringList functions;
    for (int i = 0; i < form->Combo("cmbFunction")->count(); ++i) functions << form->Combo("cmbFunction")->itemText(i);
    EXPECT_EQ(functions.first(), "00 - All Amendments");
    EXPECT_FALSE(functions.join(',').contains("Deletions")) << "only the debtor module's functions";
}

}  // namespace
