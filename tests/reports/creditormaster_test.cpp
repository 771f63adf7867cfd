// The creditor master listings (RCR001 master file, RCR002 extended terms,
// RCR006 item count) and the master amendment audit (RCR004) through their
// forms on the demo, each case against the creditor master asked directly.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SysFuncText.h"

#include <map>

namespace {

// A case's text with its dates put in for %1 and %2.
QString filled(const QString& text, const QString& d1, const QString& d2 = QString()) {
    // The markers are replaced one after the other, %1 first and then %2 in the result, so text
    // without markers comes back unchanged and a %2 with no second date becomes empty.
    // QString::arg would instead warn about a missing marker, and many of the table texts have
    // none.
    return QString(text).replace("%1", d1).replace("%2", d2);
}

// Adds one direct query to the form fixture. The tests log in, open a form, set its controls and
// print, then compare the rows and criteria left by that print with what the database says for the
// same choices.
class CreditorMaster : public ReportFormTest {
protected:
    // The creditors of company 01 that a condition on CRDMaster C keeps, in
    // the order asked.
    QStringList accounts(const QString& where, const QString& order = "C.Account") {
        // The condition is pasted after AND without brackets, so a condition with a bare OR at its
        // top level would reach past company 01. Callers join their parts with AND only. The order
        // is kept in the returned list, so comparing it with a report column checks the sorting as
        // well as the selection.
        return column(company("SELECT C.Account FROM CRDMaster C WHERE C.CO = '01' AND " + where + " ORDER BY " + order),
                      "Account");
    }
};

// Every table row pairs the choices made on the form with the SQL condition and sort column that
// should give the same creditors. The first row logs in as branch 01, leaves the branch alone and
// still expects the head office creditors.
TEST_F(CreditorMaster, MasterListForEachCriteriaCase) {
    // The date is read from a demo creditor rather than written here, so the stock day case
    // follows the demo data. It serves three times: as form input, in the SQL condition and in the
    // expected criteria line.
    const QString takeDay = value(company("SELECT StockTakeDate FROM CRDMaster WHERE CO = '01' AND Account = 'ABR001'"), 0,
                                  "StockTakeDate");
    struct Case {
        const char* user;
        const char* branch;  // "" leaves the preselection
        // *ALL* adds no condition and no criteria line, B stands for C.Trade = 'Y' and prints YES,
        // C stands for C.Trade = 'N' and prints NO.
        const char* trade;
        const char* status;
        const char* buyer;
        const char* group;
        const char* category;
        bool stockDay;
        // Must agree with the order field below: A sorts by C.Account, N by C.Name and S by
        // C.SuppAcc. Changing one without the other makes the list comparison fail even when the
        // right creditors are printed.
        const char* seq;
        const char* where;
        const char* order;
        // The criteria lines in the order they are printed. An empty list means that the report
        // must print none.
        QStringList lines;
    } cases[] = {
        {"01", "", "*ALL*", "A", "*ALL*", "*ALL*", "*ALL*", false, "A", "C.Branch = 'HO'", "C.Account", {"Branch=HO - Head Office"}},
        {"HO", "*ALL*", "*ALL*", "A", "*ALL*", "*ALL*", "*ALL*", false, "N", "1 = 1", "C.Name", {}},
        {"HO", "01", "*ALL*", "A", "*ALL*", "*ALL*", "*ALL*", false, "A", "C.Branch = '01'", "C.Account", {"Branch=01 - Millbrook"}},
        {"HO", "*ALL*", "B", "A", "*ALL*", "*ALL*", "*ALL*", false, "S", "C.Trade = 'Y'", "C.SuppAcc", {"Trade Accounts=YES"}},
        {"HO", "*ALL*", "C", "A", "*ALL*", "*ALL*", "*ALL*", false, "A", "C.Trade = 'N'", "C.Account", {"Trade Accounts=NO"}},
        {"HO", "*ALL*", "*ALL*", "H", "*ALL*", "*ALL*", "*ALL*", false, "A", "C.Status = 'H'", "C.Account", {"Account Status=H - On Hold"}},
        {"HO", "*ALL*", "*ALL*", "I", "*ALL*", "*ALL*", "*ALL*", false, "A", "C.Status = 'I'", "C.Account", {"Account Status=I  - In-Active"}},
        {"HO", "*ALL*", "*ALL*", "A", "B01", "*ALL*", "*ALL*", false, "A", "C.Buyer = 'B01'", "C.Account", {"Buyer=B01 - Nadia Brooks"}},
        {"HO", "*ALL*", "B", "A", "*ALL*", "TIMBER", "*ALL*", false, "A", "C.Trade = 'Y' AND C.GroupCode = 'TIMBER'", "C.Account",
         {"Trade Accounts=YES", "Group=TIMBER - Timber and board"}},
        {"HO", "*ALL*", "*ALL*", "A", "*ALL*", "*ALL*", "IMPORT", false, "N", "C.Category = 'IMPORT'", "C.Name", {"Category=IMPORT - Importers"}},
        {"HO", "*ALL*", "*ALL*", "O", "*ALL*", "*ALL*", "*ALL*", true, "A", "C.Status = 'O' AND C.StockTakeDate = '%1'", "C.Account",
         {"Account Status=O - Open", "Stock Take Day=%1"}},
    };
    // A new form is opened for each case, so a choice made for one case cannot carry over into the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("user ") + c.user + " branch '" + c.branch + "' trade " + c.trade + " status " + c.status +
                     " buyer " + c.buyer + " group " + c.group + " category " + c.category + " seq " + c.seq);
        logIn(c.user);
        auto form = open("RCR001");
        // Tests the first character, which is the terminator for an empty string. In that case the
        // combo is left alone and the form's own branch is what gets tested.
        if (*c.branch) choose(*form, "cmbBranch", c.branch);
        choose(*form, "cmbTrade", c.trade);
        choose(*form, "cmbStatus", c.status);
        choose(*form, "cmbBuyer", c.buyer);
        choose(*form, "cmbGroup", c.group);
        choose(*form, "cmbCategory", c.category);
        choose(*form, "cmbSortSeq", c.seq);
        if (c.stockDay) form->Edit("cxSTKDay")->setText(takeDay);
        // A failed print ends the whole test here, since the rows and criteria read below would
        // not belong to this case. The recorded dialogs go into the message because they may say
        // why the form refused.
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        // With the stock day case the %1 in the condition becomes takeDay, giving C.Status = 'O'
        // AND C.StockTakeDate equal to that date. The other conditions have no marker and pass
        // through as written.
        const QStringList want = accounts(filled(c.where, takeDay), c.order);
        EXPECT_EQ(column(rows, "Account"), want);
        QStringList lines;
        for (const QString& l : c.lines) lines << filled(l, takeDay);
        EXPECT_EQ(criteria, lines);
    }
}

// No branch is chosen, so the expected accounts carry the HO branch that the form starts with as
// well as the status from the additional criteria.
TEST_F(CreditorMaster, MasterListHeadBuyerDetailsAndAdditionalCriteria) {
    logIn("HO");
    // The answer has to be registered before the criteria button is clicked. Its SQL starts with
    // AND because it extends an existing condition, and it uses T0, which is why the alias offered
    // by the form is checked first. The Status and O pair comes back as the printed line Status=O.
    answerCriteria([](const CriteriaSpec& spec) {
        EXPECT_EQ(QString(spec.alias), "T0");
        return CriteriaChoice{true, " AND T0.STATUS = 'O'", "", {{"Status", "O"}}};
    });
    auto form = open("RCR001");
    // Choosing N here is what the Details column of each row is checked against below.
    choose(*form, "cmbDetails", "N");
    form->dxSTKCriteriaClick();
    ASSERT_TRUE(print(*form));
    EXPECT_EQ(column(rows, "Account"), accounts("C.Branch = 'HO' AND C.Status = 'O'"));
    EXPECT_EQ(criteria, QStringList({"Branch=HO - Head Office", "Status=O"}));
    for (int r = 0; r < rows.rowCount(); ++r) {
        EXPECT_EQ(value(rows, r, "Details"), "N");
        // The head buyer is the creditor's buyer when that buyer is a head buyer.
        const auto b = company("SELECT B.BuyerName FROM CRDMaster C INNER JOIN CRDBUYERS B ON B.CO = C.CO AND B.BuyerCode = "
                               "C.Buyer AND B.BuyerType = 'H' WHERE C.CO = '01' AND C.Branch = 'HO' AND C.Account = " +
                               sg_Quoted(value(rows, r, "Account")));
        // The inner join gives no row when the creditor has no buyer record or the buyer is of
        // another type. The report must then show an empty head buyer, not the name of an ordinary
        // buyer.
        EXPECT_EQ(value(rows, r, "HEADBUYER"), b.rowCount() ? value(b, 0, "BuyerName") : QString()) << value(rows, r, "Account").toStdString();
    }
    // The lambda runs at once, so the list can be const and the second form is gone before the
    // comparison. A new form is used to read the combo as it is first filled.
    const QStringList buyers = [&] {
        auto f = open("RCR001");
        QStringList items;
        for (int i = 0; i < f->Combo("cmbBuyer")->count(); ++i) items << f->Combo("cmbBuyer")->itemText(i);
        return items;
    }();
    EXPECT_EQ(buyers, QStringList({"*ALL* - Y", "B01 - Nadia Brooks"})) << "head buyers only";
}

// Unlike the master list, this report prints a status line in every case below, including the
// default status. The second half of the test then checks the buyer and term columns row by row.
TEST_F(CreditorMaster, ExtendedTermsAlwaysFilterTheStatusAndShowBothBuyers) {
    struct Case {
        const char* user;
        const char* trade;
        const char* status;
        // Joined to the company condition by accounts(). The first case uses 1 = 0, which keeps no
        // creditor, so the print must succeed with an empty list while both criteria lines still
        // appear.
        const char* where;
        QStringList lines;
    } cases[] = {
        // A branch user reports the creditors of its stock branch: none.
        {"01", "A", "O", "1 = 0", {"Branch=01 - Millbrook", "Account Status=O - Open"}},
        {"HO", "A", "O", "C.Branch = 'HO' AND C.Status = 'O'", {"Branch=HO - Head Office", "Account Status=O - Open"}},
        {"HO", "B", "C", "C.Branch = 'HO' AND C.Status = 'C' AND C.Trade = 'Y'",
         {"Branch=HO - Head Office", "Trade Accounts=YES", "Account Status=C - Closed"}},
        {"HO", "C", "O", "C.Branch = 'HO' AND C.Status = 'O' AND C.Trade = 'N'",
         {"Branch=HO - Head Office", "Trade Accounts=NO", "Account Status=O - Open"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("user ") + c.user + " trade " + c.trade + " status " + c.status);
        logIn(c.user);
        auto form = open("RCR002");
        // Checked before the test makes its own choice, which would hide a wrong default.
        EXPECT_EQ(form->Combo("cmbStatus")->currentText(), "O - Open") << "the first status is the default";
        choose(*form, "cmbTrade", c.trade);
        choose(*form, "cmbStatus", c.status);
        ASSERT_TRUE(print(*form));
        EXPECT_EQ(column(rows, "ACCOUNT"), accounts(c.where));
        EXPECT_EQ(criteria, c.lines);
    }
    // The head buyer of the account's own branch record and its own buyer
    // when that is not a head buyer; the terms as stored.
    logIn("HO");
    // Nothing is chosen on this form, so it prints the head office creditors with status O. The
    // three queries in the loop name branch HO for that reason.
    auto form = open("RCR002");
    ASSERT_TRUE(print(*form));
    // With no rows the loop below would check nothing, so the test stops here instead.
    ASSERT_GT(rows.rowCount(), 0);
    bool headBuyer = false, ownBuyer = false;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString a = sg_Quoted(value(rows, r, "ACCOUNT"));
        // The head buyer is looked up through the branch record I, not through the creditor master
        // as in the master list test. The two tables can name different buyers for one account, so
        // the queries are not interchangeable.
        const auto head = company("SELECT B.BuyerName FROM CRDBranchInfo I INNER JOIN CRDBUYERS B ON B.CO = I.CO AND B.BuyerCode = "
                                  "I.Buyer AND B.BuyerType = 'H' WHERE I.CO = '01' AND I.Branch = 'HO' AND I.Account = " + a);
        // Here the buyer comes from the creditor master and must not be of type H. When it is a
        // head buyer this query gives no row, and the BUYER column is expected to be empty.
        const auto own = company("SELECT B.BuyerName FROM CRDMaster C INNER JOIN CRDBUYERS B ON B.CO = C.CO AND B.BuyerCode = "
                                 "C.Buyer AND B.BuyerType <> 'H' WHERE C.CO = '01' AND C.Branch = 'HO' AND C.Account = " + a);
        const auto terms = company("SELECT TermFrom, TermFromValue, ExTerm12 FROM CRDMaster WHERE CO = '01' AND Branch = 'HO' AND Account = " + a);
        EXPECT_EQ(value(rows, r, "HEADBUYER"), head.rowCount() ? value(head, 0, "BuyerName") : QString());
        EXPECT_EQ(value(rows, r, "BUYER"), own.rowCount() ? value(own, 0, "BuyerName") : QString());
        EXPECT_EQ(value(rows, r, "FRM"), value(terms, 0, "TermFrom"));
        // Compared as whole numbers rather than text, so a difference in formatting between the
        // report and the table does not matter.
        EXPECT_EQ(rows.value(r, "CURR").toInt(), terms.value(0, "TermFromValue").toInt());
        EXPECT_EQ(rows.value(r, "ExTerm12").toInt(), terms.value(0, "ExTerm12").toInt());
        EXPECT_EQ(value(rows, r, "Details"), "Y");
        // The flags record whether at least one row had a buyer of each kind. Without them the
        // test would also pass on data where both columns are empty throughout.
        headBuyer = headBuyer || head.rowCount();
        ownBuyer = ownBuyer || own.rowCount();
    }
    EXPECT_TRUE(headBuyer && ownBuyer) << "the demo shows both kinds of buyer";
}

TEST_F(CreditorMaster, ItemCountPerCreditorInTheGlobalStockMasterOrABranch) {
    // A creditor of another company with an account of this one: its global
    // items must not count twice.
    company("INSERT INTO CRDMaster (CO, Branch, Account, Name) VALUES ('02', 'HO', 'BOL001', 'Bolton of Marlow')");
    struct Case {
        const char* branch;
        // EXISTS keeps an item once however many creditor rows share its supplier account. A plain
        // join on the account would give three BOL001 items as six after the insert above, one set
        // for each company. The *ALL* case counts GSMMaster, the other two count STKMaster for the
        // chosen branch.
        const char* count;  // items per supplier, asked directly
    } cases[] = {
        {"*ALL*", "SELECT G.Supplier AS Account, COUNT(*) AS N FROM GSMMaster G WHERE EXISTS (SELECT 1 FROM CRDMaster C WHERE "
                  "C.CO = '01' AND C.Account = G.Supplier) GROUP BY G.Supplier"},
        {"01", "SELECT M.Supplier AS Account, COUNT(*) AS N FROM STKMaster M WHERE M.CO = '01' AND M.Branch = '01' AND EXISTS "
               "(SELECT 1 FROM CRDMaster C WHERE C.CO = '01' AND C.Branch = 'HO' AND C.Account = M.Supplier) GROUP BY M.Supplier"},
        {"HO", "SELECT M.Supplier AS Account, COUNT(*) AS N FROM STKMaster M WHERE M.CO = '01' AND M.Branch = 'HO' GROUP BY M.Supplier"},
    };
    logIn("HO");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("branch ") + c.branch);
        auto form = open("RCR006");
        choose(*form, "cmbBranch", c.branch);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        // The count queries end at GROUP BY, so the sort can be appended. ORDER BY 1 means the
        // first selected column, the account.
        const auto want = company(QString(c.count) + " ORDER BY 1");
        // The maps compare the counts by account, but they hide the order and would fold a
        // repeated account into one entry. The column comparison further down covers both.
        std::map<QString, int> expected, got;
        for (int r = 0; r < want.rowCount(); ++r) expected[value(want, r, "Account")] = want.value(r, "N").toInt();
        for (int r = 0; r < rows.rowCount(); ++r) got[value(rows, r, "ACCOUNT")] = rows.value(r, "ITEMCOUNT").toInt();
        EXPECT_EQ(got, expected);
        EXPECT_EQ(column(rows, "ACCOUNT"), column(want, "Account")) << "by account";
        EXPECT_TRUE(criteria.isEmpty()) << "the item count prints no criteria lines";
        // The two other cases must have rows, so that they cannot pass by comparing two empty
        // results. Branch HO is allowed to have none.
        if (QString(c.branch) != "HO") { EXPECT_GT(rows.rowCount(), 0); }
    }
    // The additional criteria narrow the creditors counted.
    answerCriteria([](const CriteriaSpec&) { return CriteriaChoice{true, " AND T0.STATUS = 'H'", "", {{"Status", "H"}}}; });
    // The form is opened after the answer is registered, and its criteria button is clicked before
    // printing, so the extra condition is part of this print.
    auto form = open("RCR006");
    choose(*form, "cmbBranch", "01");
    form->dxSTKCriteriaClick();
    ASSERT_TRUE(print(*form));
    // Exactly one account is expected: the creditor on hold that supplies items of branch 01. The
    // Status line is printed, though the chosen branch still gives no line of its own.
    EXPECT_EQ(column(rows, "ACCOUNT"), QStringList({"DUR001"}));
    EXPECT_EQ(criteria, QStringList({"Status=H"}));
}

TEST_F(CreditorMaster, ItemCountOfABranchUserCountsItsOwnStock) {
    // Creditors are kept at head office, the items at the branch: a branch
    // user's count is of its own stock, without choosing anything.
    for (const char* branch : {"01", "02"}) {
        SCOPED_TRACE(branch);
        logIn(branch);
        auto form = open("RCR006");
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        // The two branch conditions differ on purpose. The items are taken from the user's branch,
        // while the supplier must exist as a creditor at HO. Asking for the creditor at the user's
        // branch would look in the wrong place.
        const auto want = company(QStringLiteral("SELECT M.Supplier AS Account, COUNT(*) AS N FROM STKMaster M WHERE M.CO = '01' AND "
                                                 "M.Branch = '%1' AND EXISTS (SELECT 1 FROM CRDMaster C WHERE C.CO = '01' AND "
                                                 "C.Branch = 'HO' AND C.Account = M.Supplier) GROUP BY M.Supplier ORDER BY 1")
                                      .arg(branch));
        // The expected side must have suppliers, otherwise two empty maps would be equal and the
        // test would prove nothing.
        ASSERT_GT(want.rowCount(), 0);
        std::map<QString, int> expected, got;
        for (int r = 0; r < want.rowCount(); ++r) expected[value(want, r, "Account")] = want.value(r, "N").toInt();
        for (int r = 0; r < rows.rowCount(); ++r) got[value(rows, r, "ACCOUNT")] = rows.value(r, "ITEMCOUNT").toInt();
        // Map equality needs the same accounts on both sides as well as the same counts, so a
        // supplier missing from the report or added to it fails here too.
        EXPECT_EQ(got, expected);
    }
}

TEST_F(CreditorMaster, AmendmentAuditForEachCriteriaCase) {
    // Both dates come from amendments in the demo. In the table %1 stands for this date and %2 for
    // the one below, so the range case running from %2 to %1 needs the second date to be no later
    // than the first.
    const QString d20 = value(company("SELECT DTODate FROM SYSAudit WHERE ModCode = 'CRD' AND FieldName = 'Download'"), 0, "DTODate");
    const QString d90 = value(company("SELECT DTODate FROM SYSAudit WHERE ModCode = 'CRD' AND FieldName = 'TermFromValue'"), 0, "DTODate");
    struct Case {
        const char* user;
        const char* branch;
        // An empty from or to date sets no bound and prints no line. When both are given they are
        // inclusive, as the case with the same day at both ends shows.
        const char* from;
        const char* to;
        const char* who;
        // The choice is not matched against a single column: Status is expected through
        // A.FieldDesc, while Banking Details is expected through A.FormCode = 'BANK'.
        const char* function;
        const char* where;
        QStringList lines;
    } cases[] = {
        {"01", "", "", "", "*ALL*", "*ALL*", "A.Branch = 'HO'", {"Branch=HO - Head Office"}},
        {"HO", "*ALL*", "", "", "*ALL*", "*ALL*", "1 = 1", {}},
        {"HO", "02", "", "", "*ALL*", "*ALL*", "A.Branch = '02'", {"Branch=02 - Riverside"}},
        {"HO", "*ALL*", "%1", "%1", "*ALL*", "*ALL*", "A.DTODate = '%1'", {"From Date=%1", "To Date=%1"}},
        {"HO", "*ALL*", "%2", "%1", "*ALL*", "*ALL*", "A.DTODate >= '%2' AND A.DTODate <= '%1'", {"From Date=%2", "To Date=%1"}},
        {"HO", "*ALL*", "", "", "BUYER1", "*ALL*", "A.DTOUser = 'BUYER1'", {"User=BUYER1 - Nadia Brooks"}},
        {"HO", "*ALL*", "", "", "*ALL*", "Status", "A.FieldDesc = 'Status'", {"Function=Status"}},
        {"HO", "*ALL*", "", "", "*ALL*", "Banking Details", "A.FormCode = 'BANK'", {"Function=Banking Details"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("user ") + c.user + " branch '" + c.branch + "' dates " + c.from + ".." + c.to + " user " +
                     c.who + " function " + c.function);
        logIn(c.user);
        auto form = open("RCR004");
        if (*c.branch) choose(*form, "cmbBranch", c.branch);
        // The edits are set even when the case has no dates, because filled() returns an empty
        // text unchanged and the field is then simply blank.
        form->Edit("edFromDate")->setText(filled(c.from, d20, d90));
        form->Edit("edToDate")->setText(filled(c.to, d20, d90));
        choose(*form, "cmbUser", c.who);
        choose(*form, "cmbFunction", c.function);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        // The left join keeps an amendment whose creditor is not in the master, with an empty
        // name. It matches on company and account but not on branch, so an amendment made at 02
        // still finds a creditor kept at another branch.
        const auto want = company("SELECT A.Account, A.FieldName, A.FieldDesc, A.OldText, A.NewText, A.OldValue, A.NewValue, "
                                  "A.DTODate, A.DTOTime, A.DTOUser, C.Name FROM SYSAudit A LEFT JOIN CRDMaster C ON C.CO = A.CO "
                                  "AND C.Account = A.Account WHERE A.CO = '01' AND A.ModCode = 'CRD' AND " +
                                  filled(c.where, d20, d90) + " ORDER BY A.Account, A.DTODate, A.DTOTime, A.FieldName");
        // The counts are compared first, so a lost or repeated amendment shows as a plain number
        // before the long text lists are built.
        ASSERT_EQ(rows.rowCount(), want.rowCount());
        ASSERT_GT(rows.rowCount(), 0);
        // Each row becomes one text with its fields separated by a bar. Both lists are sorted
        // later, so the check covers the content and the number of equal rows, not the printed
        // order.
        QStringList got, expected;
        // The old and new values are trimmed because the expected texts are built without padding.
        for (int r = 0; r < rows.rowCount(); ++r)
            got << value(rows, r, "ACCOUNT") + "|" + value(rows, r, "DTODATE") + "|" + value(rows, r, "DTOTIME") + "|" +
                       value(rows, r, "FIELDDESC") + "|" + value(rows, r, "OLDVAL").trimmed() + "|" +
                       value(rows, r, "NEWVAL").trimmed() + "|" + value(rows, r, "NAME");
        for (int r = 0; r < want.rowCount(); ++r) {
            // Old and new text where they differ, else the numbers; a bank
            // account number by its last four characters.
            const auto shown = [&](const char* text, const char* number) {
                QString t = value(want, r, text);
                // All but the last four characters become stars: ten characters ending in 7718
                // give six stars and 7718. A number of four characters or fewer is starred
                // completely, so a short one is not shown in full.
                if (value(want, r, "FieldName") == "BankAccNo")
                    t = t.size() > 4 ? QString(t.size() - 4, '*') + t.right(4) : QString(t.size(), '*');
                // Compares the stored texts, not the masked one in t. Two bank account numbers
                // with the same last four characters therefore still count as a text change,
                // although both sides then look alike in print.
                if (value(want, r, "OldText") != value(want, r, "NewText")) return t;
                // Reached when the texts are equal, which includes both being empty. The number is
                // written with two decimals, so 30 becomes 30.00.
                return QString::number(want.value(r, number).toDouble(), 'f', 2);
            };
            expected << value(want, r, "Account") + "|" + value(want, r, "DTODate") + "|" + value(want, r, "DTOTime") + "|" +
                            value(want, r, "FieldDesc") + "|" + shown("OldText", "OldValue") + "|" +
                            shown("NewText", "NewValue") + "|" + value(want, r, "Name");
        }
        got.sort();
        expected.sort();
        EXPECT_EQ(got, expected);
        QStringList lines;
        for (const QString& l : c.lines) lines << filled(l, d20, d90);
        EXPECT_EQ(criteria, lines);
    }
}

// The cases above check data, this one checks that the layouts put it on paper. Headings,
// criteria, data and totals are looked for in the text of the PDF, not their position.
TEST_F(CreditorMaster, EachListingRendersToPdf) {
    logIn("HO");
    struct Case {
        const char* code;
        QStringList texts;
    } cases[] = {
        {"RCR001", {"Kestrel Hardware", "Creditors Master List", "Branch", "HO - Head Office", "Bolton Fasteners",
                    "accounts@bol001.example.com", "Creditors listed"}},
        {"RCR002", {"Creditors Extended Terms", "Account Status", "O - Open", "Abraham Brick & Block", "Statement", "Dec",
                    "Creditors listed"}},
        {"RCR004", {"Creditor Master Amendment Audit", "Branch", "Bolton Fasteners", "Account Name", "Bolton Fastners",
                    "******7718", "Grand Total"}},
        {"RCR006", {"Creditors Item Count", "Cape Timber Mills", "Stock Items", "Grand Total"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto form = open(c.code);
        // The item count is the one report here that needs a choice; the others print with the
        // selections they open with.
        if (QString(c.code) == "RCR006") choose(*form, "cmbBranch", "01");
        ASSERT_TRUE(print(*form, true));
        // An empty path means that no PDF was made. Stopping here gives the dialogs and the error
        // text as the cause instead of a list of missing words.
        ASSERT_FALSE(pdfPath.isEmpty()) << sg_RecordedDialogs().join("\n").toStdString() << result.errorText.toStdString();
        // EXPECT lets the loop go on, so one run names every text that is missing from the PDF.
        for (const QString& s : c.texts) EXPECT_TRUE(pdfText.contains(s)) << "the " << c.code << " PDF lacks \"" << s.toStdString() << "\"";
    }
}

}  // namespace
