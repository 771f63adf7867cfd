// RST030 deal sheet check, RST031 buyers' deal sheet check and RST032 deal
// sheet history, driven through their forms on the demo: the deal sheets,
// creditors and goods-received vouchers of each criteria case against the
// tables read on their own.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <map>

namespace {

// Reads whole tables, applies each criteria case to them in plain C++ or a separate query, and
// compares the result with the printed rows. deals() and creditors() supply the expected side,
// while the fixture's print leaves rows, criteria and pdfText for the other. Both sides are
// reduced to "|" separated text and sorted, so order is checked separately where a report promises
// one. Dates and accounts are compared as text throughout, which works for dates because they are
// written "yyyy/mm/dd".
struct Deal {
    QString branch, account, dealNo, from, to;
};

// Has no SetUp of its own, so the tests run in the session that the base fixture prepares.
class DealSheets : public ReportFormTest {
protected:
    // Reads the deals of all branches and dates without a filter, because each test applies its
    // own criteria. The values are placed by position and must follow the field order of Deal.
    std::vector<Deal> deals() {
        const auto rs = company("SELECT Branch, Account, DealNo, FromDate, ToDate FROM STKDEALHDR WHERE Co = '01'");
        std::vector<Deal> out;
        for (int r = 0; r < rs.rowCount(); ++r)
            out.push_back({value(rs, r, "Branch"), value(rs, r, "Account"), value(rs, r, "DealNo"), value(rs, r, "FromDate"),
                           value(rs, r, "ToDate")});
        return out;
    }
    // The creditors of the company as the creditor master keeps them, with
    // the name of a buyer of type "H".
    std::map<QString, std::pair<QString, QString>> creditors(const QString& buyer = QString()) {
        // The buyer type is tested in the join and not in the WHERE, so a creditor whose buyer has
        // no record of type H stays in the list with an empty name. Only the HO rows of the
        // creditor master are taken.
        QString q = "SELECT C.Account, C.Buyer, ISNULL(B.BuyerName, '') AS BuyerName FROM CRDMaster C LEFT OUTER JOIN CRDBUYERS B "
                    "ON B.CO = C.CO AND B.BuyerCode = C.Buyer AND B.BuyerType = 'H' WHERE C.CO = '01' AND C.Branch = 'HO'";
        // Filters on the buyer code held by the creditor, whatever the type of that buyer.
        if (!buyer.isEmpty()) q += " AND C.Buyer = " + sg_Quoted(buyer);
        const auto rs = company(q);
        // Account to buyer code and buyer name. The map holds an account once and runs through the
        // accounts in sorted order.
        std::map<QString, std::pair<QString, QString>> out;
        for (int r = 0; r < rs.rowCount(); ++r) out[value(rs, r, "Account")] = {value(rs, r, "Buyer"), value(rs, r, "BuyerName")};
        return out;
    }
};

TEST_F(DealSheets, CheckListsTheDealsWhollyInsideTheRangeWithTheirBuyers) {
    // Empty strings stand for criteria left open. The cases combine one and all branches with
    // ranges open at either end.
    const struct {
        const char *branch, *from, *to, *fromAccount, *toAccount;
    } cases[] = {
        {"*ALL*", "2024/03/01", "2024/03/15", "", ""},  {"*ALL*", "2024/03/01", "2024/03/31", "", ""},
        {"01", "", "2024/03/31", "", ""},              {"*ALL*", "2024/02/01", "2024/04/30", "CAP001", "ELC001"},
        {"03", "", "", "", ""},                        {"*ALL*", "", "", "", "DUR001"},
    };
    const auto all = deals();
    const auto creditor = creditors();
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, %2 to %3, accounts %4 to %5").arg(c.branch, c.from, c.to, c.fromAccount, c.toAccount).toStdString());
        auto f = open("RST030");
        choose(*f, "cmbBranch", c.branch);
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edToDate")->setText(c.to);
        // Each account is entered before its lookup exit runs, as when a user leaves the field.
        for (const auto& [edit, account] : {std::pair{"edFromAccount", c.fromAccount}, std::pair{"edToAccount", c.toAccount}}) {
            f->Edit(edit)->setText(account);
            f->lookupExitFor(edit);
        }
        ASSERT_TRUE(print(*f)) << sg_StatusMessage(1).text.toStdString();
        QStringList want;
        for (const Deal& d : all) {
            if (QString(c.branch) != "*ALL*" && d.branch != c.branch) continue;
            // A deal must begin and end inside the range; overlapping it is not enough. One from
            // 2024/02/25 to 2024/03/10 is left out of 2024/03/01 to 2024/03/15 because it begins
            // too early.
            if (*c.from && d.from < c.from) continue;
            if (*c.to && d.to > c.to) continue;
            if (*c.fromAccount && d.account < c.fromAccount) continue;
            if (*c.toAccount && d.account > c.toAccount) continue;
            // A deal whose account is no creditor is still expected, with an empty buyer name.
            const auto cr = creditor.find(d.account);
            want << d.dealNo + "|" + (cr == creditor.end() ? QString() : cr->second.second);
        }
        // Two empty lists would compare equal, so a case without deals has to fail here.
        ASSERT_FALSE(want.isEmpty()) << "the demo has no deal sheets for this case";
        QStringList got;
        for (int r = 0; r < rows.rowCount(); ++r) got << value(rows, r, "DEALNO") + "|" + value(rows, r, "BUYERNAME");
        EXPECT_EQ(sorted(got), sorted(want));
        // Read in printed order. Only the account is checked, so deals of one account may come in
        // any order.
        const QStringList accounts = column(rows, "ACCOUNT");
        QStringList inOrder = accounts;
        inOrder.sort();
        EXPECT_EQ(accounts, inOrder) << "the first sequence orders by account";
    }
}

TEST_F(DealSheets, CheckIgnoresAnAccountThatIsNoCreditorOrdersByBuyerAndChecksTheDates) {
    auto f = open("RST030");
    choose(*f, "cmbBranch", "*ALL*");
    // The dates are cleared so that the row count can be compared with all the deals.
    f->Edit("edFromDate")->clear();
    f->Edit("edToDate")->clear();
    f->Edit("edFromAccount")->setText("ZZZ999");
    f->lookupExitFor("edFromAccount");
    // The empty name shows that the lookup found no creditor for the code.
    EXPECT_TRUE(f->Edit("edFromName")->text().isEmpty());
    choose(*f, "cmbSequence", "B");
    ASSERT_TRUE(print(*f));
    EXPECT_EQ(rows.rowCount(), int(deals().size())) << "an account that is no creditor adds no filter";
    EXPECT_FALSE(criteria.join(",").contains("From Account"));
    // By the supplier's buyer code: a supplier that is no creditor has none and comes first.
    const auto creditor = creditors();
    QStringList buyers;
    // Translates each printed account into its buyer code, since the order to be checked is by
    // that code and not by the account.
    for (const QString& a : column(rows, "ACCOUNT")) buyers << (creditor.count(a) ? creditor.at(a).first : QString());
    QStringList inOrder = buyers;
    inOrder.sort();
    EXPECT_EQ(buyers, inOrder);
    // Relies on the demo having at least one deal for an account that is no creditor.
    EXPECT_TRUE(buyers.first().isEmpty());

    // A From Date without a To Date counts the To Date as the earliest.
    f->Edit("edFromDate")->setText("2024/03/01");
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(sg_StatusMessage(1).text, "From Date Cannot be Later the TO Date ");
    // With both dates entered, a To Date before the From Date must be refused as well.
    f->Edit("edToDate")->setText("2024/02/01");
    EXPECT_FALSE(print(*f));
}

TEST_F(DealSheets, BuyersCheckListsEveryCreditorOnceWithoutDealsInTheRange) {
    const struct {
        const char *branch, *from, *to, *buyer;
    } cases[] = {
        {"*ALL*", "2024/03/01", "2024/03/15", ""}, {"*ALL*", "", "", ""},        {"01", "2024/03/01", "2024/03/31", ""},
        {"*ALL*", "2024/03/01", "2024/03/15", "B02"},       {"03", "", "", ""},            {"*ALL*", "2024/04/01", "2024/04/30", "B02"},
    };
    const auto all = deals();
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, %2 to %3, buyer %4").arg(c.branch, c.from, c.to, c.buyer).toStdString());
        auto f = open("RST031");
        choose(*f, "cmbBranch", c.branch);
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edToDate")->setText(c.to);
        if (*c.buyer) choose(*f, "cmbBuyer", c.buyer);
        ASSERT_TRUE(print(*f));
        QStringList want;
        // An empty buyer adds no filter in creditors(), so the loop then covers all the creditors.
        // It starts from the creditors and not from the deals, so a deal of an account that is no
        // creditor is not expected here.
        for (const auto& [account, buyer] : creditors(c.buyer)) {
            // Counts the deals of this creditor that meet the criteria: two deals give two rows,
            // and none gives the single placeholder row below.
            int found = 0;
            for (const Deal& d : all) {
                if (d.account != account || (QString(c.branch) != "*ALL*" && d.branch != c.branch)) continue;
                if ((*c.from && d.from < c.from) || (*c.to && d.to > c.to)) continue;
                want << account + "|" + d.dealNo + "|" + d.from + "|" + buyer.second;
                ++found;
            }
            // The placeholder has deal number 0 and a blank date that keeps its slashes. The
            // spaces are part of the compared text, so they must match the report exactly.
            if (!found) want << account + "|0|    /  /  |" + buyer.second;
        }
        QStringList got;
        for (int r = 0; r < rows.rowCount(); ++r) {
            got << value(rows, r, "ACCOUNT") + "|" + value(rows, r, "DEALNO") + "|" + value(rows, r, "FROMDATE") + "|" +
                       value(rows, r, "BUYERNAME");
            // The description is checked apart from the compared text, and only on placeholder
            // rows.
            if (value(rows, r, "DEALNO") == "0") { EXPECT_EQ(value(rows, r, "DESCRIPTION"), "NO DEALS PRESENT"); }
        }
        EXPECT_EQ(sorted(got), sorted(want));
        // Makes sure that the placeholder rule is really exercised in each case.
        EXPECT_TRUE(got.join(",").contains("|0|")) << "every case has creditors without deals";
    }
}

TEST_F(DealSheets, BuyerListIsOfTypeBAndNamesComeFromTypeH) {
    auto f = open("RST031");
    QStringList items;
    // The entries are compared as a whole list, so their order and the leading "*ALL*" entry count
    // too. The names of type H are covered by the tests that compare BUYERNAME with creditors().
    for (int i = 0; i < f->Combo("cmbBuyer")->count(); ++i) items << f->Combo("cmbBuyer")->itemText(i);
    EXPECT_EQ(items, QStringList({"*ALL* - Buyers", "B02 - Piet Oberholzer", "B04 - Carl Whitfield"}));
}

TEST_F(DealSheets, HistoryListsTheVouchersOfTheBranchSupplierDealsAndUnknownItems) {
    const struct {
        // The two choices may be "Y", "N" or a blank. In the expected rows only "Y" filters, so
        // "N" and the blank must give the same result.
        const char *branch, *account, *deals, *notFound;
    } cases[] = {
        {"01", "", "N", "N"},       {"*ALL*", "BOL001", "N", " "}, {"*ALL*", "", "Y", "N"},
        {"02", "", "Y", " "},       {"*ALL*", "", " ", "Y"},       {"01", "BOL001", "N", "Y"},
    };
    const auto all = deals();
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, account %2, deals only '%3', items not found '%4'")
                         .arg(c.branch, c.account, c.deals, c.notFound).toStdString());
        auto f = open("RST032");
        choose(*f, "cmbBranch", c.branch);
        f->Edit("edFromAccount")->setText(c.account);
        f->lookupExitFor("edFromAccount");
        choose(*f, "cmbDealsOnly", c.deals);
        choose(*f, "cmbItemsNotFound", c.notFound);
        ASSERT_TRUE(print(*f));
        QString q = "SELECT G.Branch, G.GRVNo, G.Account, G.GRVDate, C.Name FROM STKGRVHead G LEFT OUTER JOIN CRDMaster C ON "
                    "C.CO = G.CO AND C.Account = G.Account WHERE G.CO = '01'";
        if (QString(c.branch) != "*ALL*") q += QStringLiteral(" AND G.Branch = ") + sg_Quoted(c.branch);
        if (*c.account) q += QStringLiteral(" AND G.Account = ") + sg_Quoted(c.account);
        // EXISTS lists a voucher once, however many of its lines have an unknown item. An item
        // counts as unknown when the voucher's own branch has no stock record for it.
        if (QString(c.notFound) == "Y")
            q += " AND EXISTS (SELECT 1 FROM STKGRVDetl L WHERE L.CO = G.CO AND L.Branch = G.Branch AND L.GRVNo = G.GRVNo AND NOT "
                 "EXISTS (SELECT 1 FROM STKMaster M WHERE M.CO = L.CO AND M.Branch = L.Branch AND M.StockCode = L.StockCode))";
        const auto rs = company(q);
        QStringList want;
        for (int r = 0; r < rs.rowCount(); ++r) {
            // Keeps a voucher if some deal of its creditor was running on its date, both ends
            // included. With a deal from 2024/03/01 to 2024/03/15, a voucher of 2024/03/15 stays
            // and one of 2024/03/16 does not. A deal of branch HO counts for the vouchers of every
            // branch. The flag is only ever switched on, so several matching deals still give one
            // row.
            if (QString(c.deals) == "Y") {
                bool running = false;
                for (const Deal& d : all)
                    running |= d.account == value(rs, r, "Account") && (d.branch == value(rs, r, "Branch") || d.branch == "HO") &&
                               d.from <= value(rs, r, "GRVDate") && d.to >= value(rs, r, "GRVDate");
                if (!running) continue;
            }
            // The voucher number goes with the creditor's name, so a row that shows the wrong
            // creditor fails as well.
            want << value(rs, r, "GRVNo") + "|" + value(rs, r, "Name");
        }
        ASSERT_FALSE(want.isEmpty()) << "the demo has no vouchers for this case";
        QStringList got;
        for (int r = 0; r < rows.rowCount(); ++r) got << value(rows, r, "GRVNo") + "|" + value(rows, r, "NAME");
        EXPECT_EQ(sorted(got), sorted(want));
        for (int r = 0; r < rows.rowCount(); ++r) EXPECT_FALSE(value(rows, r, "NAME").isEmpty()) << "every voucher names its creditor";
        // The expected text is fixed, since BOL001 is the only account among the cases. A case
        // with another account would need its own text.
        if (*c.account) { EXPECT_TRUE(criteria.contains("Creditor=BOL001/Bolton Fasteners")) << criteria.join(", ").toStdString(); }
    }
}

TEST_F(DealSheets, RenderToPdf) {
    const struct {
        const char *code, *branch;
        // Texts that the PDF must contain: the heading, data from the demo and the label of the
        // closing line.
        std::vector<const char*> texts;
    } reports[] = {{"RST030", "*ALL*", {"Deal Sheet Check", "From Date", "Pipe price hold", "Deal sheets:"}},
                   {"RST031", "*ALL*", {"Buyers Deal Sheet Check", "NO DEALS PRESENT", "Swift Courier Services", "Lines:"}},
                   {"RST032", "01", {"Deal Sheet History", "01 - Millbrook", "Bolton Fasteners", "Vouchers:"}}};
    for (const auto& r : reports) {
        auto f = open(r.code);
        choose(*f, "cmbBranch", r.branch);
        // Not each of these forms need have date edits, so the pointer is tested before the range
        // is entered.
        if (f->Edit("edFromDate")) {
            f->Edit("edFromDate")->setText("2024/03/01");
            f->Edit("edToDate")->setText("2024/03/31");
        }
        ASSERT_TRUE(print(*f, true)) << r.code;
        ASSERT_FALSE(pdfPath.isEmpty()) << r.code << sg_RecordedDialogs().join("\n").toStdString();
        // A separate check for each text, so one run reports all that are lacking and not just the
        // first.
        for (const char* s : r.texts) EXPECT_TRUE(pdfText.contains(s)) << "the " << r.code << " PDF lacks \"" << s << "\"";
    }
}

}  // namespace
