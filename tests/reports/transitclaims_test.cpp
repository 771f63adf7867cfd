// RST075 items in transit, RST076 IBT claims and RST077 spiff promotions,
// driven through their forms on the demo: the balances, claim lines and till
// lines of each criteria case against the tables read on their own.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

namespace {

// Three reports are run through their forms and compared with SQL written in each test. The class
// adds nothing to its fixture: lines() turns a query into comparable texts and reported() does the
// same for the named columns of the printed rows, so the SELECT and the column list must keep the
// same order. logIn() comes before open() wherever the branch matters, since the form takes its
// branch from the user. Each case must expect at least one row, so an empty report cannot pass.
class TransitClaims : public ReportFormTest {};

TEST_F(TransitClaims, ItemsInTransitAreTheStockBranchsBalanceRowsOnTheWay) {
    for (const char* branch : {"01", "02", "03"}) {
        SCOPED_TRACE(branch);
        logIn(branch);
        auto f = open("RST075");
        // The branch box is locked, so what is listed depends on the login alone and the loop
        // changes user instead of choosing a branch.
        EXPECT_FALSE(f->Combo("cmbBranch")->isEnabled());
        ASSERT_TRUE(print(*f));
        // Only balances above 0 count, and only for stock types 'P' and 'N'. An item with nothing
        // on its way is not expected.
        const QStringList want = lines(QStringLiteral(
            "SELECT B.StockCode, B.InTransit FROM STKBalance B INNER JOIN STKMaster M ON M.CO = B.CO AND M.Branch = B.Branch AND "
            "M.StockCode = B.StockCode WHERE B.CO = '01' AND B.Branch = %1 AND B.InTransit > 0 AND M.StockType IN ('P','N')")
                                           .arg(sg_Quoted(branch)));
        ASSERT_FALSE(want.isEmpty()) << "the demo has stock on its way to " << branch;
        EXPECT_EQ(sorted(reported({"StockCode", "InTransit"})), sorted(want));
        EXPECT_EQ(criteria, QStringList({"Sourcebranch=" + f->Combo("cmbBranch")->currentText(),
                                         "Current Date=" + f->Edit("edCurrentDate")->text()}));
    }
}

TEST_F(TransitClaims, ClaimLinesOfEachStatusAndTypeWithTheirWords) {
    logIn("02");
    // The first case filters by date only, the second adds the status, the third adds the type,
    // and the fourth has a type with a later start date.
    const struct {
        const char *status, *type, *from, *to;
    } cases[] = {{"*ALL*", "*ALL*", "2023/12/01", "2024/03/15"}, {"1", "*ALL*", "2023/12/01", "2024/03/15"},
                 {"1", "O", "2023/12/01", "2024/03/15"},         {"*ALL*", "S", "2024/02/01", "2024/03/15"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("status %1, type %2, %3 to %4").arg(c.status, c.type, c.from, c.to).toStdString());
        auto f = open("RST076");
        EXPECT_EQ(f->sSourceBranch, "02");
        choose(*f, "cmbDocStatus", c.status);
        choose(*f, "cmbClaimType", c.type);
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edToDate")->setText(c.to);
        ASSERT_TRUE(print(*f)) << sg_StatusMessage(1).text.toStdString();
        // The CASE branches end in ELSE: any type other than 'N' or 'O' reads as short-delivered,
        // and any status other than '1' as pending. Both dates are included.
        QString q = QStringLiteral(
                        "SELECT H.DocNo, L.StockCode, CASE WHEN L.IBTType = 'N' THEN 'Normal' WHEN L.IBTType = 'O' THEN "
                        "'Over-Delivered' ELSE 'Short-Delivered' END, CASE WHEN H.Status = '1' THEN 'Claim Raised' ELSE 'Pending "
                        "Claim' END, L.Quantity, H.SourceIBT FROM STKDocHdr H INNER JOIN STKDocDet L ON L.CO = H.CO AND L.Branch = "
                        "H.Branch AND L.TxTp = H.TxTp AND L.DocNo = H.DocNo WHERE H.CO = '01' AND H.Branch = '02' AND H.TxTp = "
                        "'STKIBC' AND H.TranDate >= %1 AND H.TranDate <= %2")
                        .arg(sg_Quoted(c.from), sg_Quoted(c.to));
        // The filters use the stored codes, while the compared columns hold the words, so both the
        // choice and its translation are tested.
        if (QString(c.status) != "*ALL*") q += QStringLiteral(" AND H.Status = ") + sg_Quoted(c.status);
        if (QString(c.type) != "*ALL*") q += QStringLiteral(" AND L.IBTType = ") + sg_Quoted(c.type);
        const QStringList want = lines(q);
        ASSERT_FALSE(want.isEmpty()) << "the demo has no claims for this case";
        EXPECT_EQ(sorted(reported({"DocNo", "StockCode", "IBTType", "Status", "ClaimQty", "SourceIBT"})), sorted(want));
        QStringList docs;
        // Dates are fetched by document number in the order of the printed rows, so comparing them
        // with a sorted copy tests the report's order. Lines of one claim share a date and may
        // stand in any order.
        for (const QString& d : column(rows, "DocNo")) docs << value(company("SELECT TranDate FROM STKDocHdr WHERE DocNo = " + sg_Quoted(d)), 0, "TranDate");
        QStringList inOrder = docs;
        inOrder.sort();
        EXPECT_EQ(docs, inOrder) << "ordered by the claim's date";
        // Only the last three criteria lines are compared here. What stands before them is left
        // open.
        EXPECT_EQ(criteria.mid(criteria.size() - 3),
                  QStringList({"Sourcebranch=02 - Riverside", QStringLiteral("From Date=") + c.from, QStringLiteral("To Date=") + c.to}));
    }
}

TEST_F(TransitClaims, PromotionDatesMustBeGivenAndInOrder) {
    for (const char* code : {"RST076", "RST077"}) {
        auto f = open(code);
        // One form serves all three refusals, so each case sets both dates and leaves nothing over
        // from the one before. The first two leave one date empty and the third puts the start, 9
        // March, after the end, 1 March.
        const struct {
            const char *from, *to, *message, *focus;
        } refused[] = {{"", "2024/03/15", "Please Enter The Fromdate", "edFromDate"},
                       {"2024/03/01", "", "Please Enter The Todate", "edToDate"},
                       {"2024/03/09", "2024/03/01", "Fromdate Cannot Exceed The Todate", "edToDate"}};
        for (const auto& c : refused) {
            f->Edit("edFromDate")->setText(c.from);
            f->Edit("edToDate")->setText(c.to);
            EXPECT_FALSE(print(*f)) << code;
            EXPECT_EQ(sg_StatusMessage(1).text, c.message) << code;
        }
    }
    // Checked once at the end, so it covers all six refused attempts on both forms.
    EXPECT_EQ(runs, 0);
}

TEST_F(TransitClaims, SpiffSalesAndReturnsByRepresentative) {
    // Branch users see their own branch. Only the two head office cases can ask for all branches
    // or for one picked from the list.
    const struct {
        const char *user, *branch, *from, *to;
    } cases[] = {{"01", "01", "2024/02/01", "2024/03/15"}, {"02", "02", "2024/03/01", "2024/03/15"},
                 {"HO", "*ALL*", "2024/02/01", "2024/03/15"}, {"HO", "03", "2024/02/15", "2024/03/10"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("user of %1, branch %2, %3 to %4").arg(c.user, c.branch, c.from, c.to).toStdString());
        logIn(c.user);
        auto f = open("RST077");
        EXPECT_EQ(f->Combo("cmbBranch")->isEnabled(), QString(c.user) == "HO") << "only head office chooses the branch";
        // The box is locked for branch users, so the branch is chosen only for head office. The
        // next check then covers both ways of arriving at it.
        if (QString(c.user) == "HO") choose(*f, "cmbBranch", c.branch);
        EXPECT_EQ(f->sSourceBranch, c.branch);
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edToDate")->setText(c.to);
        ASSERT_TRUE(print(*f));
        // Returns turn both figures negative: a returned quantity of 2 with an amount of 50 is
        // expected as -2 and -50. The amount is not multiplied by the quantity. The promotion is
        // found through the number held in Text1, within the branch that made the sale.
        QString q = QStringLiteral(
                        "SELECT D.TxTp, D.StockCode, CASE WHEN D.TxTp IN ('POSCSH','POSASL') THEN D.Quantity ELSE -D.Quantity END, "
                        "CASE WHEN D.TxTp IN ('POSCSH','POSASL') THEN P.SpifAmount ELSE -P.SpifAmount END FROM DOCDetails D "
                        "INNER JOIN STKCPRDet P ON P.CO = D.CO AND P.Branch = D.SourceBranch AND P.CPRNo = D.Text1 AND "
                        "P.StockCode = D.StockCode AND P.LinkCode = D.LinkCode WHERE D.CO = '01' AND D.PromotionType = 'C' AND "
                        "P.SpifPromo = 'Y' AND D.TranDate >= %1 AND D.TranDate <= %2")
                        .arg(sg_Quoted(c.from), sg_Quoted(c.to));
        if (QString(c.branch) != "*ALL*") q += QStringLiteral(" AND D.SourceBranch = ") + sg_Quoted(c.branch);
        const QStringList want = lines(q);
        ASSERT_FALSE(want.isEmpty()) << "the demo has no spiff sales for this case";
        EXPECT_EQ(sorted(reported({"TxTp", "StockCode", "Quantity", "SpifAmount"})), sorted(want));
        // Returns count down; a line without a representative has no name and comes first.
        bool aReturn = false;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const bool back = value(rows, r, "TxTp") == "POSCSR" || value(rows, r, "TxTp") == "POSART";
            aReturn |= back;
            // Comparing the two truths works both ways: a return must be negative, and a sale must
            // not be.
            EXPECT_EQ(rows.value(r, "Quantity").toDouble() < 0, back);
            EXPECT_EQ(rows.value(r, "SpifAmount").toDouble() < 0, back);
        }
        // Without a return in the case, the sign checks above would only ever have seen sales.
        EXPECT_TRUE(aReturn) << "every case holds a return";
        const QStringList names = column(rows, "RepName");
        QStringList inOrder = names;
        // Sorted without regard to case, to match the order expected of the report. An empty name
        // sorts before any other.
        inOrder.sort(Qt::CaseInsensitive);
        EXPECT_EQ(names, inOrder);
    }
    // The loop ends logged in as head office, so branch 01 logs in again for the one check that
    // needs its sale without a representative.
    logIn("01");
    auto f = open("RST077");
    f->Edit("edFromDate")->setText("2024/02/01");
    f->Edit("edToDate")->setText("2024/03/15");
    ASSERT_TRUE(print(*f));
    EXPECT_TRUE(column(rows, "RepName").first().isEmpty()) << "the sale without a representative sorts first";
}

TEST_F(TransitClaims, RenderToPdf) {
    // The expected texts include "02 - Riverside", so the login decides whether they can be found.
    logIn("02");
    const struct {
        const char* code;
        std::vector<const char*> texts;
    } reports[] = {{"RST075", {"Items In Transit Report", "Sourcebranch", "02 - Riverside", "Items in transit:"}},
                   {"RST076", {"IBT Claim Report", "From Date", "Short-Delivered", "Claim lines:"}},
                   {"RST077", {"Spif Promo Report", "Sourcebranch", "Sipho Dlamini", "All representatives"}}};
    for (const auto& r : reports) {
        auto f = open(r.code);
        // RST075 shows a current date and takes no range, so the dates are filled in only where
        // the form has the field.
        if (f->Edit("edFromDate")) {
            f->Edit("edFromDate")->setText("2023/12/01");
            f->Edit("edToDate")->setText("2024/03/15");
        }
        ASSERT_TRUE(print(*f, true)) << r.code;
        ASSERT_FALSE(pdfPath.isEmpty()) << r.code << sg_RecordedDialogs().join("\n").toStdString();
        // Each text is checked on its own, so a failure names the exact words and the report they
        // were expected in.
        for (const char* s : r.texts) EXPECT_TRUE(pdfText.contains(s)) << "the " << r.code << " PDF lacks \"" << s << "\"";
    }
}

}  // namespace
