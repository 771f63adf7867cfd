// Customer orders and quotations on the demo: the summary (RDR023), the
// lines with what is still to invoice (RDR030) and the open lines with the
// stock on hand (RDR032), each criteria case against the order tables read
// here.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"

#include <map>

namespace {

// Each test opens a report form, fills its criteria, prints it and compares the rows and criteria
// lines of that run with a list worked out in C++. The expected lists start from an unfiltered
// read of company 01 and apply the type, status, branch and date rules row by row, so the test
// states the selection rules a second time, apart from the form's own query. The form must be
// opened before its fields are set, and rows, criteria and runs are read after print because they
// describe the latest run. Lists are joined into text with bars so that one comparison covers
// several columns.
class OrderReports : public ReportFormTest {
protected:
    // The two flags are set after the base set-up, so each test here starts with both at Y
    // whatever the base class did before.
    void SetUp() override {
        ReportFormTest::SetUp();
        gAllowViewCost = gAllowViewProfit = "Y";
    }
    // One order line together with the header fields the filters need. The date stays text: year,
    // month and day are zero-padded, so comparing strings compares dates. Both invoiced and
    // balance are kept because RDR030 is expected to show quantity less invoiced, while RDR032 is
    // expected to show the stored balance.
    struct OrderLine {
        QString source, txTp, docNo, date, account, status, rep, code, link, wh;
        double qty, invoiced, balance;
    };
    // The inner join drops headers without lines and repeats the header fields on each line.
    // Nothing but the company is filtered here; the callers apply branch, dates, type and status
    // themselves.
    std::vector<OrderLine> lines() {
        const auto rs = company("SELECT H.SourceBranch, H.TxTp, H.DocNo, H.TranDate, H.Account, H.Status, H.SalesRep, L.StockCode, "
                                "L.LinkCode, L.WH, L.Quantity, L.QtyInvoice, L.QtyBalance FROM ORDHeader H JOIN ORDDetails L ON "
                                "L.CO = H.CO AND L.Branch = H.Branch AND L.TxTp = H.TxTp AND L.DocNo = H.DocNo WHERE H.CO = '01'");
        std::vector<OrderLine> out;
        // The braces fill OrderLine by position, so the values must follow the order of its
        // members. Two text columns swapped here would still compile and would only show as wrong
        // expectations.
        for (int r = 0; r < rs.rowCount(); ++r)
            out.push_back({value(rs, r, "SourceBranch"), value(rs, r, "TxTp"), value(rs, r, "DocNo"), value(rs, r, "TranDate"),
                           value(rs, r, "Account"), value(rs, r, "Status"), value(rs, r, "SalesRep"), value(rs, r, "StockCode"),
                           value(rs, r, "LinkCode"), value(rs, r, "WH"), rs.value(r, "Quantity").toDouble(),
                           rs.value(r, "QtyInvoice").toDouble(), rs.value(r, "QtyBalance").toDouble()});
        return out;
    }
    // Reps are kept per branch, so the same code can be known in one branch and unknown in
    // another. Callers must pass the source branch of the line.
    bool repKnown(const QString& branch, const QString& rep) {
        return company("SELECT COUNT(*) FROM SysSalesReps WHERE CO = '01' AND Branch = '" + branch + "' AND RepCode = '" + rep + "'")
                   .value(0, 0)
                   .toInt() > 0;
    }
    void dates(TfrmReportBase& form, const QString& from, const QString& to) {
        form.Edit("edFromDate")->setText(from);
        form.Edit("edToDate")->setText(to);
    }
};

TEST_F(OrderReports, SummaryByBranchTypeAndStatus) {
    // The branch is picked in cmbBranch by each case here, unlike the RDR030 test, where the login
    // decides it.
    logIn("HO");
    const struct {
        const char* branch;
        const char* type;
        const char* status;
        const char* from;
    } cases[] = {{"*ALL*", "*All*", "*All*", "2024/01/01"}, {"01", "O", "6", "2024/01/01"}, {"01", "Q", "*All*", "2024/03/01"},
                 {"*ALL*", "O", "9", "2024/01/01"},       {"02", "*All*", "0", "2024/01/01"}, {"01", "*All*", "5", "2024/01/01"}};
    // The left join keeps a header whose debtor is not on file, so it still belongs to the
    // expected list. The debtor is matched on the header's Branch, whereas the branch criterion
    // below is tested against SourceBranch.
    const auto heads = company("SELECT H.SourceBranch, H.TxTp, H.DocNo, H.TranDate, H.Status, H.Account, A.Name FROM ORDHeader H LEFT JOIN "
                               "DEBMaster A ON A.CO = H.CO AND A.Branch = H.Branch AND A.Account = H.Account WHERE H.CO = '01'");
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.branch, c.type, c.status).toStdString());
        auto form = open("RDR023");
        choose(*form, "cmbBranch", c.branch);
        choose(*form, "cmbDocType", c.type);
        choose(*form, "cmbDocStatus", c.status);
        dates(*form, c.from, "2024/03/15");
        ASSERT_TRUE(print(*form));
        QStringList want;
        for (int r = 0; r < heads.rowCount(); ++r) {
            const QString t = value(heads, r, "TxTp"), s = value(heads, r, "Status"), type = c.type, status = c.status;
            // With *All* neither half of the condition applies, so types other than orders and
            // quotations pass too.
            if ((type == "O" && t != "DEBSOR") || (type == "Q" && t != "DEBQOT")) continue;
            // Choice 6 takes in two statuses, 0 and 5; the other choices must equal the header's
            // status. A header with status 5 is therefore expected under 6, 5 and *All*, but not
            // under 9 or 0.
            if ((status == "6" && s != "0" && s != "5") || (status != "6" && status != "*All*" && s != status)) continue;
            // Both ends of the date range are included, so a document dated 2024/03/15 is still
            // expected.
            if ((QString(c.branch) != "*ALL*" && value(heads, r, "SourceBranch") != c.branch) || value(heads, r, "TranDate") < c.from ||
                value(heads, r, "TranDate") > "2024/03/15")
                continue;
            // The date comes first in the joined text, so sorting these strings puts them in date
            // order and then in document order.
            want << value(heads, r, "TranDate") + "|" + value(heads, r, "DocNo") + "|" + value(heads, r, "Name");
        }
        // Without this check a case that selects nothing would pass by comparing two empty lists.
        ASSERT_FALSE(want.isEmpty());
        // Only the expected list is sorted at the comparison, so the sequence of the reported rows
        // is checked along with their content.
        const QStringList got = reported({"TranDate", "DocNo", "Name"});
        EXPECT_EQ(got, sorted(want)) << "by date and document";
        // The criteria lines carry the text the combos display, not the codes passed to choose,
        // and their sequence counts.
        EXPECT_EQ(criteria, (QStringList{"Source Branch=" + form->Combo("cmbBranch")->currentText(), QString("From Date=") + c.from,
                                         "To Date=2024/03/15", "Document Type=" + form->Combo("cmbDocType")->currentText(),
                                         "Document Status=" + form->Combo("cmbDocStatus")->currentText()}));
    }
    // Every type under "*All*": the pro-forma of the print demo as well.
    auto form = open("RDR023");
    choose(*form, "cmbBranch", "*ALL*");
    // The same day at both ends makes a range of one day, which works because both limits are
    // included.
    dates(*form, "2024/03/15", "2024/03/15");
    ASSERT_TRUE(print(*form));
    EXPECT_TRUE(column(rows, "TxTp").contains("DEBPRO"));
}

TEST_F(OrderReports, SummaryDatesAndTheDocumentsRep) {
    auto form = open("RDR023");
    form->Edit("edFromDate")->clear();
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(sg_StatusMessage(1).text, "The FROM Date is invalid");
    // The additional criteria's rep is the order's own.
    CriteriaSpec seen;
    // The callback answers in place of the criteria dialog and must be installed before the click.
    // It builds its condition from the alias the form supplies, giving AND T0.SalesRep = 'R02', so
    // a wrong alias would reach the report's query. It also copies the spec into seen, which has
    // to outlive the click.
    answerCriteria([&seen](const CriteriaSpec& spec) {
        seen = spec;
        CriteriaChoice choice;
        choice.selected = true;
        choice.sql = QString(" AND %1.SalesRep = 'R02'").arg(spec.salesRepAlias);
        choice.lines = {{"Salesrep", "R02"}};
        return choice;
    });
    // The choice is made before the dates and branch are filled in, so the form has to keep it
    // until print.
    form->dxSTKCriteriaClick();
    EXPECT_EQ(QString(seen.alias), "T1");
    EXPECT_EQ(QString(seen.salesRepAlias), "T0");
    dates(*form, "2024/01/01", "2024/03/15");
    choose(*form, "cmbBranch", "01");
    ASSERT_TRUE(print(*form));
    // The loop below passes on an empty result, so at least one row is required first.
    ASSERT_GT(rows.rowCount(), 0);
    for (int r = 0; r < rows.rowCount(); ++r) EXPECT_EQ(value(rows, r, "SalesRep"), "R02");
    EXPECT_TRUE(criteria.contains("Salesrep=R02"));
}

TEST_F(OrderReports, DetailLinesOfTheBranchWithAKnownRep) {
    const struct {
        const char* login;
        const char* type;
        const char* status;
        const char* rep;
        const char* account;
    } cases[] = {{"01", "O", "P", "*ALL*", ""}, {"01", "*ALL*", "*ALL*", "*ALL*", ""}, {"01", "Q", "*ALL*", "*ALL*", ""},
                 {"01", "*ALL*", "C", "*ALL*", ""}, {"01", "O", "O", "R01", ""}, {"01", "*ALL*", "*ALL*", "*ALL*", "ABE001"},
                 {"02", "*ALL*", "*ALL*", "*ALL*", ""}};
    // The count runs over all cases, since a single case need not meet an order with an unknown
    // rep.
    int unknownRep = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3 %4 %5").arg(c.login, c.type, c.status, c.rep, c.account).toStdString());
        // The login comes before the form is opened, and the expected lines are those whose source
        // branch equals gBranch. That is how the same criteria give different lists for 01 and 02.
        logIn(c.login);
        auto form = open("RDR030");
        choose(*form, "cmbDocType", c.type);
        choose(*form, "cmbDocStatus", c.status);
        choose(*form, "cmbSalesRep", c.rep);
        form->Edit("edAccount")->setText(c.account);
        // Setting the text from code does not leave the field, so its exit lookup is run by hand.
        // The criteria line checked below takes the debtor's name from edName.
        if (*c.account) form->lookupExitFor("edAccount");
        dates(*form, "2024/01/01", "2024/03/15");
        ASSERT_TRUE(print(*form)) << sg_StatusMessage(1).text.toStdString();
        QStringList want;
        for (const OrderLine& l : lines()) {
            const QString type = c.type, status = c.status;
            if (l.source != gBranch || l.date < "2024/01/01" || l.date > "2024/03/15") continue;
            if ((type == "O" && l.txTp != "DEBSOR") || (type == "Q" && l.txTp != "DEBQOT")) continue;
            // O takes status 0 only, P takes 0 and 5, and C takes 9. A line of a status 5 order is
            // thus expected under P and *ALL*, but not under O or C.
            if ((status == "O" && l.status != "0") || (status == "P" && l.status != "0" && l.status != "5") ||
                (status == "C" && l.status != "9"))
                continue;
            if ((QString(c.rep) != "*ALL*" && l.rep != c.rep) || (*c.account && l.account != c.account)) continue;
            // This test comes last, so the counter holds only lines that met every other criterion
            // and are left out for their rep alone.
            if (!repKnown(l.source, l.rep)) {
                ++unknownRep;
                continue;
            }
            // The reported balance is worked out from quantity and invoiced, not taken from the
            // stored QtyBalance: 10 ordered with 4 invoiced gives 6. The link code replaces the
            // stock code when there is one.
            want << QString("%1|%2|%3").arg(l.docNo, l.link.isEmpty() ? l.code : l.link).arg(l.qty - l.invoiced);
        }
        ASSERT_FALSE(want.isEmpty());
        QStringList got;
        for (int r = 0; r < rows.rowCount(); ++r)
            got << QString("%1|%2|%3").arg(value(rows, r, "DocNo"), value(rows, r, "Stockcode")).arg(rows.value(r, "QtyBalance").toDouble());
        // Both sides are sorted, so this compares content only; the loop that follows checks the
        // sequence.
        EXPECT_EQ(sorted(got), sorted(want));
        // Dates have a fixed width, so date plus account compares by date first and by account
        // within a day. Equal neighbours are allowed, as several lines can share an order.
        for (int r = 1; r < rows.rowCount(); ++r)
            EXPECT_LE(value(rows, r - 1, "Trandate") + value(rows, r - 1, "Account"), value(rows, r, "Trandate") + value(rows, r, "Account"));
        const QString account = *c.account ? QString(c.account) + "  -  " + form->Edit("edName")->text() : "All Accounts";
        EXPECT_EQ(criteria, (QStringList{"Date Range=2024/01/01  -  2024/03/15", "Account=" + account,
                                         "SalesRep=" + form->Combo("cmbSalesRep")->currentText(),
                                         "Document Type=" + form->Combo("cmbDocType")->currentText()}));
    }
    EXPECT_GT(unknownRep, 0) << "the demo holds an order whose rep the branch does not know";
    // A link-coded line shows its link code.
    logIn("01");
    auto form = open("RDR030");
    choose(*form, "cmbDocStatus", "*ALL*");
    dates(*form, "2024/01/01", "2024/03/15");
    ASSERT_TRUE(print(*form));
    EXPECT_TRUE(column(rows, "Stockcode").contains("TIM2003/6"));
}

TEST_F(OrderReports, DetailChecksAndNothingFound) {
    // The first three cases must stop at the date checks; the last has a valid range and must get
    // as far as finding nothing.
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {{"", "2024/03/15", "The FROM Date is invalid"},
                 {"2024/03/01", "", "The TO Date is invalid"},
                 {"2024/03/15", "2024/03/01", "The FROM Date is after the TO Date"},
                 {"2030/01/01", "2030/01/31", "No Records on OrdHeader "}};
    for (const char* code : {"RDR030", "RDR032"})
        for (const auto& c : cases) {
            SCOPED_TRACE(QString("%1 %2").arg(code, c.message).toStdString());
            auto form = open(code);
            dates(*form, c.from, c.to);
            // The counter is cleared just before print, so the zero checked afterwards speaks for
            // this attempt alone.
            runs = 0;
            EXPECT_FALSE(print(*form));
            EXPECT_EQ(runs, 0);
            // The two forms differ only in the table named when nothing is found. The trailing
            // blank is part of the compared text.
            EXPECT_EQ(sg_StatusMessage(1).text,
                      QString(code) == "RDR032" && QString(c.message).startsWith("No Records") ? "No Records on OrdDetails " : c.message);
        }
    // An account not on file is refused in the form's own words.
    auto form = open("RDR030");
    form->Edit("edAccount")->setText("NOSUCH");
    form->lookupExitFor("edAccount");
    EXPECT_EQ(sg_StatusMessage(1).text, "Account Number Entered is INVALID");
}

TEST_F(OrderReports, ProductsOnOrderAreTheOpenLinesWithTheirStock) {
    const struct {
        const char* type;
        const char* stock;
    } cases[] = {{"O", ""}, {"*ALL*", ""}, {"Q", ""}, {"*ALL*", "BLD1001"}};
    // Stock on hand is keyed by branch, warehouse, stock code and link code, joined with bars. The
    // key built for an order line further down must use the same parts in the same sequence.
    std::map<QString, double> onHand;
    const auto bal = company("SELECT Branch, WH, StockCode, LinkCode, OnHand FROM STKBalance WHERE CO = '01'");
    for (int r = 0; r < bal.rowCount(); ++r)
        onHand[value(bal, r, "Branch") + "|" + value(bal, r, "WH") + "|" + value(bal, r, "StockCode") + "|" + value(bal, r, "LinkCode")] =
            bal.value(r, "OnHand").toDouble();
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.type, c.stock).toStdString());
        auto form = open("RDR032");
        choose(*form, "cmbDocType", c.type);
        form->Edit("edStockCode")->setText(c.stock);
        dates(*form, "2024/01/01", "2024/03/15");
        ASSERT_TRUE(print(*form));
        QStringList want;
        int noBalance = 0;
        for (const OrderLine& l : lines()) {
            const QString type = c.type;
            // No status is chosen on this form: lines of status 0 and 5 are expected in every
            // case.
            if (l.source != gBranch || l.date < "2024/01/01" || l.date > "2024/03/15" || (l.status != "0" && l.status != "5")) continue;
            if ((type == "O" && l.txTp != "DEBSOR") || (type == "Q" && l.txTp != "DEBQOT") || (*c.stock && l.code != c.stock)) continue;
            const auto b = onHand.find(l.source + "|" + l.wh + "|" + l.code + "|" + l.link);
            // A line without a balance row is left out altogether rather than listed with zero
            // stock.
            if (b == onHand.end()) {
                ++noBalance;
                continue;
            }
            // The stored balance is expected here, not quantity less invoiced as in RDR030.
            want << QString("%1|%2|%3|%4").arg(l.docNo, l.code).arg(l.balance).arg(b->second);
        }
        ASSERT_FALSE(want.isEmpty());
        // Only the widest case must meet such a line; a type or stock code criterion may filter
        // all of them out beforehand.
        if (QString(c.type) == "*ALL*" && !*c.stock) { EXPECT_GT(noBalance, 0) << "a line of a warehouse without the item's balance row"; }
        QStringList got;
        for (int r = 0; r < rows.rowCount(); ++r)
            got << QString("%1|%2|%3|%4").arg(value(rows, r, "DocNo"), value(rows, r, "StockCode")).arg(rows.value(r, "Balance").toDouble())
                       .arg(rows.value(r, "Onhand").toDouble());
        EXPECT_EQ(sorted(got), sorted(want));
        // From here to the end of the loop body this list hides the method of the same name, so
        // order lines must be read above this point.
        QStringList lines{"Date Range=2024/01/01  -  2024/03/15"};
        if (*c.stock) lines << QString("StockCode=") + c.stock + "  -  " + form->Edit("edDescription1")->text();
        lines << "Document Type=" + form->Combo("cmbDocType")->currentText();
        EXPECT_EQ(criteria, lines);
    }
}

TEST_F(OrderReports, ThePDFsShowHeadingCriteriaRowsAndTotals) {
    const struct {
        const char* code;
        const char* heading;
        const char* row;
    } cases[] = {{"RDR023", "Quotation / Order Summary", "ABE001"}, {"RDR030", "Orders / Quotes Detail", "TIM2003/6"},
                 {"RDR032", "Products on Order / Quotes", "BLD1001"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto form = open(c.code);
        // The combo is looked up first so that one loop can also serve a form that has no status
        // choice.
        if (form->Combo("cmbDocStatus")) form->Combo("cmbDocStatus")->setCurrentIndex(0);
        dates(*form, "2024/01/01", "2024/03/15");
        ASSERT_TRUE(print(*form, true));
        // The row text of each case is a value expected among that report's own lines, so a PDF
        // with headings and totals but no data fails.
        EXPECT_TRUE(pdfText.contains(c.heading) && pdfText.contains(c.row) && pdfText.contains("Grand Total") &&
                    pdfText.contains("2024/01/01"))
            << pdfText.left(800).toStdString();
    }
}

}  // namespace
