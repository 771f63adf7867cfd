// Debtor document summaries on the demo: RDR007 (work table, three report
// types), RDR008 (by sales rep) and RDR016 (by customer group), each
// criteria case against the documents picked out and signed here.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

// Checks three document summaries against documents read directly from DOCHeader. docs() loads
// sales and returns with their amounts as stored, and the tests then pick out what a case should
// show, using dated() for the range and isReturn() to find the POSCSR and POSART documents, whose
// amounts count as negative. The expected list is compared with the rows of the print just made,
// followed by order, criteria or totals. NoToTheQuestion replaces the user's answers where a
// report finds nothing.
bool isReturn(const QString& t) { return t == "POSCSR" || t == "POSART"; }

class DocumentSummary : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        // Both rights are on by default so that profit columns hold values; a test that needs less
        // changes them before it opens its form.
        gAllowViewCost = gAllowViewProfit = "Y";
    }
    // docs() fills this by position, so a member added or moved here needs the same change there.
    // branch is the document's own branch and source the one the tests filter on. Amounts carry no
    // sign for returns; the tests apply it.
    struct Doc {
        QString branch, source, txTp, docNo, date, account, rep, vat, group, area;
        double excl, incl, profit, reb;
    };
    std::vector<Doc> docs() {
        // The left join keeps documents whose account has no DEBMaster record, so they still count
        // in the reports that do not filter on group or area. The rows come in no set order, which
        // is why the tests sort before comparing.
        const auto rs = company("SELECT H.Branch, H.SourceBranch, H.TxTp, H.DocNo, H.TranDate, H.Account, H.SalesRep, H.VATIndicator, "
                                "H.TotalExcl, H.TotalIncl, H.Profit, H.TotalRebAmnt, A.GroupCode, A.Area FROM DOCHeader H LEFT JOIN "
                                "DEBMaster A ON A.CO = H.CO AND A.Branch = H.Branch AND A.Account = H.Account WHERE H.CO = '01' AND "
                                "H.TxTp IN ('POSCSH','POSASL','POSCSR','POSART')");
        std::vector<Doc> out;
        for (int r = 0; r < rs.rowCount(); ++r)
            out.push_back({value(rs, r, "Branch"), value(rs, r, "SourceBranch"), value(rs, r, "TxTp"), value(rs, r, "DocNo"),
                           value(rs, r, "TranDate"), value(rs, r, "Account"), value(rs, r, "SalesRep"), value(rs, r, "VATIndicator"),
                           value(rs, r, "GroupCode"), value(rs, r, "Area"), rs.value(r, "TotalExcl").toDouble(),
                           rs.value(r, "TotalIncl").toDouble(), rs.value(r, "Profit").toDouble(), rs.value(r, "TotalRebAmnt").toDouble()});
        return out;
    }
    // Both ends count, and an empty end leaves that side open. The dates are compared as text,
    // which gives date order because they are written year, month, day with leading zeros.
    static bool dated(const Doc& d, const QString& from, const QString& to) {
        return (from.isEmpty() || d.date >= from) && (to.isEmpty() || d.date <= to);
    }
};

// Answers the print question yes and every other question no.
class NoToTheQuestion : public DialogHost {
public:
    // Collects errors, yes/no questions and error boxes, but not information, messages or
    // warnings. A size of 1 therefore shows that the question was the sole entry and no error came
    // with it.
    QStringList asked;
    void showError(const ErrorDialogData& d) override { asked << "Error|" + d.xMessage; }
    void showInfo(const QString&, int) override {}
    void showMessage(const QString&, int) override {}
    void showWarning(const QString&, int) override {}
    // The question is recorded before it is refused, so a test can check its wording.
    bool askYesNo(const QString&, const QString& m) override {
        asked << m;
        return false;
    }
    // Printing is confirmed here, so a run that stops was not stopped by this prompt.
    bool confirmPrint(const QString&) override { return true; }
    void showAccessDenied(const QString&, const QString&, const QString&, int) override {}
    bool showVersionMismatch(const QString&, const QString&) override { return true; }
    void showErrorBox(const QString& t) override { asked << t; }
};

TEST_F(DocumentSummary, RDR007DocumentsByTypeBranchAccountsAndTheirSigns) {
    logIn("HO");
    // The types column spells out what the two choices mean together. Document type B expects the
    // four types even with sale type C. For I, sale type A gives both kinds of sale, C just POSASL
    // and B just POSCSH; C with B gives POSCSR. The last two cases add an account range and the
    // below-cost tick.
    const struct {
        const char* branch;
        const char* docType;
        const char* saleType;
        const char* from;
        const char* to;
        const char* fromAccount;
        const char* toAccount;
        bool belowCost;
        QStringList types;
    } cases[] = {
        {"*ALL*", "B", "C", "2023/01/01", "2024/03/15", "", "", false, {"POSCSH", "POSASL", "POSCSR", "POSART"}},
        {"01", "I", "A", "2023/01/01", "2024/03/15", "", "", false, {"POSCSH", "POSASL"}},
        {"02", "C", "A", "2023/01/01", "2024/03/15", "", "", false, {"POSCSR", "POSART"}},
        {"*ALL*", "I", "C", "2023/06/01", "2023/12/31", "", "", false, {"POSASL"}},
        {"*ALL*", "C", "B", "2023/01/01", "2024/03/15", "", "", false, {"POSCSR"}},
        {"*ALL*", "I", "B", "2023/01/01", "2024/03/15", "", "", false, {"POSCSH"}},
        {"*ALL*", "B", "A", "2023/01/01", "2024/03/15", "BAK001", "KES001", false, {"POSCSH", "POSASL", "POSCSR", "POSART"}},
        {"*ALL*", "B", "A", "2023/01/01", "2024/03/15", "", "", true, {"POSCSH", "POSASL", "POSCSR", "POSART"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3 %4..%5 %6").arg(c.branch, c.docType, c.saleType, c.fromAccount, c.toAccount).arg(c.belowCost).toStdString());
        auto form = open("RDR007");
        choose(*form, "cmbBranch", c.branch);
        choose(*form, "cmbDocType", c.docType);
        choose(*form, "cmbSaleType", c.saleType);
        form->Edit("edFromDate")->setText(c.from);
        form->Edit("edToDate")->setText(c.to);
        form->Edit("edFromAccount")->setText(c.fromAccount);
        form->Edit("edToAccount")->setText(c.toAccount);
        qobject_cast<QCheckBox*>(form->Control("chkBelowCost"))->setChecked(c.belowCost);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join('\n').toStdString();
        EXPECT_EQ(request.repName, "RDR007B");
        QStringList want;
        for (const Doc& d : docs()) {
            if (!c.types.contains(d.txTp) || (QString(c.branch) != "*ALL*" && d.source != c.branch) || !dated(d, c.from, c.to)) continue;
            // The first character is tested, so an empty string sets no limit. Both limits are
            // inclusive: BAK001 and KES001 themselves belong to the result.
            if ((*c.fromAccount && d.account < c.fromAccount) || (*c.toAccount && d.account > c.toAccount)) continue;
            // A profit of exactly zero still counts as below cost. The stored profit is tested
            // before the sign is applied, so a return with a stored profit of 5 is left out even
            // though it would print as -5.
            if (c.belowCost && d.profit > 0) continue;
            const double s = isReturn(d.txTp) ? -1 : 1;
            // The margin is worked out from unsigned amounts, so a return keeps the sign of the
            // sale: profit 25 on 100 gives 25.00 in either case. Zero profit or a zero total gives
            // 0, which also avoids dividing by zero.
            const double gp = d.profit != 0 && d.excl != 0 ? sg_RoundTo(2, d.profit / d.excl * 100) : 0;
            // Net profit is profit plus rebate, signed as a whole: 25 and 5 give 30.00 for a sale
            // and -30.00 for a return. Fixing two decimals keeps small floating point differences
            // out of the text comparison.
            want << QString("%1|%2|%3|%4|%5").arg(d.docNo).arg(s * d.excl, 0, 'f', 2).arg(s * d.profit, 0, 'f', 2).arg(gp, 0, 'f', 2)
                        .arg(s * (d.profit + d.reb), 0, 'f', 2);
        }
        ASSERT_FALSE(want.isEmpty());
        QStringList got;
        for (int r = 0; r < rows.rowCount(); ++r)
            got << QString("%1|%2|%3|%4|%5").arg(value(rows, r, "DocNo")).arg(rows.value(r, "TotalExcl").toDouble(), 0, 'f', 2)
                       .arg(rows.value(r, "Profit").toDouble(), 0, 'f', 2).arg(rows.value(r, "GP").toDouble(), 0, 'f', 2)
                       .arg(rows.value(r, "NetProfit").toDouble(), 0, 'f', 2);
        EXPECT_EQ(sorted(got), sorted(want));
        // Each document in the one sales or returns column of its type.
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString t = value(rows, r, "TxTp");
            const double incl = rows.value(r, "TotalIncl").toDouble();
            // TotalIncl in the rows already carries its sign, so a return's column must equal that
            // negative amount and a column of another type must be 0.
            EXPECT_DOUBLE_EQ(rows.value(r, "CashSales").toDouble(), t == "POSCSH" ? incl : 0);
            EXPECT_DOUBLE_EQ(rows.value(r, "AccountReturns").toDouble(), t == "POSART" ? incl : 0);
            EXPECT_TRUE(isReturn(t) ? incl <= 0 : incl >= 0) << value(rows, r, "DocNo").toStdString();
        }
        QStringList lines{"Selected Branch=" + form->Combo("cmbBranch")->currentText(), QString("Date Range=%1 - %2").arg(c.from, c.to),
                          "Document Type=" + form->Combo("cmbDocType")->currentText(), "Sale Type=" + form->Combo("cmbSaleType")->currentText()};
        // The space before "From Account" is part of the expected text. Account and below-cost
        // lines appear just when those criteria are set, after the four lines expected in each
        // case.
        if (*c.fromAccount) lines << QString(" From Account=") + c.fromAccount + " - " + form->Edit("edFromName")->text();
        if (*c.toAccount) lines << QString("To Account=") + c.toAccount + " - " + form->Edit("edToName")->text();
        if (c.belowCost) lines << "Selected Documents=BELOW COST DOCUMENTS";
        EXPECT_EQ(criteria, lines);
        EXPECT_TRUE(form->Edit("edFromAccount")->text().isEmpty()) << "the account fields are emptied after the run";
    }
}

TEST_F(DocumentSummary, RDR007ExportDocumentsReportTypesAndNoRecords) {
    const auto doc = company("SELECT DocNo FROM DOCHeader WHERE CO = '01' AND TxTp = 'POSASL' AND SourceBranch = '01' ORDER BY DocNo");
    ASSERT_GT(doc.rowCount(), 0);
    // Marks one known account sale as an export document, so the filter has at least one to find.
    // This writes to the company's data, and it must happen before docs() is read below.
    company("UPDATE DOCHeader SET VATIndicator = 'N' WHERE CO = '01' AND TxTp = 'POSASL' AND DocNo = '" + value(doc, 0, "DocNo") + "'");
    // The first and last types share a layout and differ in whether profit is shown, so the layout
    // name alone does not tell them apart.
    const struct {
        int type;  // radio button
        const char* repName;
        bool profit;
    } types[] = {{0, "RDR007B", true}, {1, "RDR007A", true}, {2, "RDR007B", false}};
    for (const auto& t : types) {
        auto form = open("RDR007");
        form->Edit("edFromDate")->setText("2022/01/01");
        form->Edit("edToDate")->setText("2024/03/15");
        qobject_cast<QCheckBox*>(form->Control("chkExportDocs"))->setChecked(true);
        // The type number in the table above is an index into this list, so the two must stay in
        // step.
        const char* buttons[] = {"rbPrtProfit", "rbNetCostReport", "rbPrtNoProfit"};
        qobject_cast<QRadioButton*>(form->Control(buttons[t.type]))->setChecked(true);
        ASSERT_TRUE(print(*form));
        EXPECT_EQ(request.repName, t.repName);
        QStringList want;
        // The test chooses no branch on the form, so the session decides: category H expects
        // documents of any source branch, another category just those of gBranch.
        for (const Doc& d : docs())
            if (d.vat == "N" && dated(d, "2022/01/01", "2024/03/15") && (gBranchCategory == "H" || d.source == gBranch)) want << d.docNo;
        // Confirms that the changed document passes the date and branch conditions; otherwise the
        // comparison might not cover it.
        EXPECT_TRUE(want.contains(value(doc, 0, "DocNo")));
        EXPECT_EQ(sorted(column(rows, "DocNo")), sorted(want));
        EXPECT_TRUE(criteria.contains("Selected Documents=Export Documents Only"));
        ASSERT_GT(rows.rowCount(), 0);
        // Without profit the values are null and PrtProfit is N, while the totals must still be
        // filled.
        EXPECT_EQ(rows.value(0, "Profit").isNull(), !t.profit);
        EXPECT_EQ(value(rows, 0, "PrtProfit"), t.profit ? "Y" : "N");
        EXPECT_FALSE(rows.value(0, "TotalExcl").isNull());
    }
    // Nothing found: the question, and "no" prints nothing.
    NoToTheQuestion host;
    // The host is a local object, so it has to be taken out again before the test ends. That is
    // done before the ASSERT below, which could leave the function early.
    sg_SetDialogHost(&host);
    auto form = open("RDR007");
    form->Edit("edFromDate")->setText("2030/01/01");
    form->Edit("edToDate")->setText("2030/01/31");
    // An account is entered so that the last check can show the field is emptied even when the
    // answer is no.
    form->Edit("edFromAccount")->setText("ABE001");
    // The prints above have already been counted, so the counter starts afresh for this check.
    runs = 0;
    EXPECT_FALSE(print(*form));
    sg_SetDialogHost(nullptr);
    EXPECT_EQ(runs, 0);
    ASSERT_EQ(host.asked.size(), 1);
    EXPECT_TRUE(host.asked[0].contains("No Records Found, Print Report?")) << host.asked[0].toStdString();
    EXPECT_TRUE(form->Edit("edFromAccount")->text().isEmpty());
}

TEST_F(DocumentSummary, RDR008DocumentsByRepTypeAndDatesInDateOrder) {
    // lines holds just the criteria expected in print: an empty date, a choice of "*ALL*" and
    // document type A leave no line. The last case also sets an account range, which narrows the
    // documents but gives no line either.
    const struct {
        const char* login;
        const char* branch;
        const char* docType;
        const char* rep;
        const char* from;
        const char* to;
        const char* fromAccount;
        const char* toAccount;
        QStringList lines;
    } cases[] = {
        {"HO", "*ALL*", "A", "*ALL*", "2023/01/01", "2024/03/15", "", "", {"From Date=2023/01/01", "To Date=2024/03/15"}},
        {"HO", "01", "I", "*ALL*", "", "2024/03/15", "", "", {"Branch=01 - Millbrook", "To Date=2024/03/15", "Doc Type=Invoices"}},
        {"HO", "*ALL*", "C", "*ALL*", "2023/06/01", "", "", "", {"From Date=2023/06/01", "Doc Type=Credit Notes"}},
        {"01", "01", "A", "R01", "", "", "ABE001", "HIL001", {"Branch=01 - Millbrook", "Sales Rep=R01 - Tom Haddon"}},
    };
    // Read once for the whole test, since docs() selects the same documents whichever branch is
    // logged in.
    const auto docsOf = docs();
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.branch, c.docType, c.rep).toStdString());
        // The login comes before the form is opened, so the form starts under the session of its
        // case.
        logIn(c.login);
        auto form = open("RDR008");
        choose(*form, "cmbBranch", c.branch);
        choose(*form, "cmbDocType", c.docType);
        choose(*form, "cmbSalesreps", c.rep);
        form->Edit("edFromDate")->setText(c.from);
        form->Edit("edToDate")->setText(c.to);
        form->Edit("edFromAccount")->setText(c.fromAccount);
        form->Edit("edToAccount")->setText(c.toAccount);
        ASSERT_TRUE(print(*form));
        QStringList want;
        double excl = 0;
        for (const Doc& d : docsOf) {
            const QString t = QString(c.docType);
            if ((t == "I" && isReturn(d.txTp)) || (t == "C" && !isReturn(d.txTp))) continue;
            if ((QString(c.branch) != "*ALL*" && d.source != c.branch) || !dated(d, c.from, c.to)) continue;
            if ((QString(c.rep) != "*ALL*" && d.rep != c.rep) || (*c.fromAccount && d.account < c.fromAccount) ||
                (*c.toAccount && d.account > c.toAccount))
                continue;
            want << d.date + "|" + d.docNo;
            // Returns are subtracted: an invoice of 100 and a credit of 30 make 70. The sum of the
            // report's TOTALEXCL is compared with this, so those values must already be signed.
            excl += isReturn(d.txTp) ? -d.excl : d.excl;
        }
        ASSERT_FALSE(want.isEmpty());
        QStringList got = reported({"TRANDATE", "DOCNO"});
        EXPECT_EQ(sorted(got), sorted(want));
        // Date comes first in the joined text and the document number second, so comparing with
        // the sorted copy proves the order.
        EXPECT_EQ(got, sorted(got)) << "by date and document number";
        double gotExcl = 0;
        int invoices = 0, credits = 0;
        for (int r = 0; r < rows.rowCount(); ++r) {
            gotExcl += rows.value(r, "TOTALEXCL").toDouble();
            invoices += rows.value(r, "CNTINV").toInt();
            credits += rows.value(r, "CNTCRED").toInt();
        }
        // Adding many doubles leaves small differences, hence a tolerance of one cent rather than
        // equality.
        EXPECT_NEAR(gotExcl, excl, 0.01);
        // Across the report the two counters must add up to the number of rows, so a document
        // missed by both or counted in both would upset the total.
        EXPECT_EQ(invoices + credits, rows.rowCount());
        EXPECT_EQ(criteria, c.lines);
    }
}

TEST_F(DocumentSummary, RDR008PrintsProfitOnlyWithDetailsTheTickAndTheRight) {
    // PRNTPROF is Y when details, tick and right are all present, as in the first case. The PROFIT
    // value depends on the right alone: without the tick or without details it is still filled,
    // and it is null just in the last case.
    const struct {
        const char* details;
        bool tick;
        const char* right;
        const char* prntProf;
        bool profitShown;
    } cases[] = {{"Y", true, "Y", "Y", true}, {"Y", false, "Y", "N", true}, {"N", true, "Y", "N", true}, {"Y", true, "N", "N", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.details).arg(c.tick).arg(c.right).toStdString());
        // Set before the form opens, because the state of the profit box checked below depends on
        // it.
        gAllowViewProfit = c.right;
        auto form = open("RDR008");
        form->Edit("edFromDate")->setText("2023/01/01");
        auto* box = qobject_cast<QCheckBox*>(form->Control("chkProfit"));
        box->setChecked(c.tick);
        choose(*form, "cmbDetails", c.details);
        // The box can be used just when details are printed and the user has the right. In the
        // third case it was ticked before details went to N, and PRNTPROF must still be N.
        EXPECT_EQ(box->isEnabled(), QString(c.details) == "Y" && QString(c.right) == "Y");
        ASSERT_TRUE(print(*form));
        ASSERT_GT(rows.rowCount(), 0);
        EXPECT_EQ(value(rows, 0, "PRNTPROF"), c.prntProf);
        EXPECT_EQ(value(rows, 0, "Details"), c.details);
        EXPECT_EQ(rows.value(0, "PROFIT").isNull(), !c.profitShown);
    }
}

TEST_F(DocumentSummary, RDR016DocumentsByGroupWithTheAdditionalCriteria) {
    logIn("HO");
    const struct {
        const char* branch;
        const char* group;
        const char* area;  // the additional criteria's area, "" for none
        QStringList lines;
    } cases[] = {
        {"*ALL*", "*ALL*", "", {"From Date=2023/01/01", "To Date=2024/03/15"}},
        {"01", "BUILD", "", {"Branch=01 - Millbrook", "From Date=2023/01/01", "To Date=2024/03/15", "Group=BUILD - Building contractors"}},
        {"*ALL*", "*ALL*", "NTH", {"From Date=2023/01/01", "To Date=2024/03/15", "Area=NTH"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.branch, c.group, c.area).toStdString());
        // Copied into a QString so that the callback below holds its own value and does not refer
        // to the loop's case.
        const QString area = c.area;
        // Stands in for the additional criteria dialog. With no area it returns an empty choice,
        // as if nothing had been selected; otherwise it returns the SQL condition and the line to
        // print.
        answerCriteria([area](const CriteriaSpec& spec) {
            CriteriaChoice choice;
            if (area.isEmpty()) return choice;
            choice.selected = true;
            // The report passes the alias of the table to filter, so the condition fits its query.
            // With alias X and area NTH the piece reads " AND X.Area = 'NTH'"; the leading space
            // and AND let it follow other conditions.
            choice.sql = QString(" AND %1.Area = '%2'").arg(spec.alias, area);
            choice.lines = {{"Area", area}};
            return choice;
        });
        auto form = open("RDR016");
        // The click asks for the additional criteria, so the callback must already be in place,
        // and the click must come before the print that uses the answer.
        form->dxSTKCriteriaClick();
        choose(*form, "cmbBranch", c.branch);
        choose(*form, "cmbCustGroup", c.group);
        form->Edit("edFromDate")->setText("2023/01/01");
        form->Edit("edToDate")->setText("2024/03/15");
        ASSERT_TRUE(print(*form));
        QStringList want;
        for (const Doc& d : docs()) {
            if ((QString(c.branch) != "*ALL*" && d.source != c.branch) || !dated(d, "2023/01/01", "2024/03/15")) continue;
            // The group and area come from the customer's record, not from the document, so
            // documents are sorted out by where their account belongs.
            if ((QString(c.group) != "*ALL*" && d.group != c.group) || (*c.area && d.area != c.area)) continue;
            want << d.group + "|" + d.docNo;
        }
        ASSERT_FALSE(want.isEmpty());
        QStringList got = reported({"GroupCode", "DocNo"});
        EXPECT_EQ(sorted(got), sorted(want));
        // Compares neighbouring rows column by column, so no separator can affect the order.
        // Document numbers need to rise just within a group and may start lower again in the next.
        for (int r = 1; r < rows.rowCount(); ++r) {
            const QString g0 = value(rows, r - 1, "GroupCode"), g1 = value(rows, r, "GroupCode");
            EXPECT_TRUE(g0 < g1 || (g0 == g1 && value(rows, r - 1, "DocNo") <= value(rows, r, "DocNo"))) << "by group and document";
        }
        // Just the leading lines are compared, so further criteria after them do not fail the
        // case; on a mismatch the whole list is shown.
        EXPECT_EQ(criteria.mid(0, c.lines.size()), c.lines) << criteria.join(',').toStdString();
    }
}

TEST_F(DocumentSummary, ThePDFsShowHeadingCriteriaRowsAndTotals) {
    const struct {
        const char* code;
        const char* heading;
        const char* column;
    } cases[] = {{"RDR007", "Document Summary", "Total Excl"}, {"RDR008", "Document Summary by Salesrep", "Invoices"},
                 {"RDR016", "Document Summary by Customer Group", "Total BUILD"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto form = open(c.code);
        form->Edit("edFromDate")->setText("2023/01/01");
        form->Edit("edToDate")->setText("2024/03/15");
        ASSERT_TRUE(print(*form, true));
        // One combined check, so a failure does not say which text was absent; the first 800
        // characters of the PDF are printed to find it. Account ABE001 must have documents in the
        // range for this to pass, and for RDR016 the group BUILD too.
        EXPECT_TRUE(pdfText.contains(c.heading) && pdfText.contains(c.column) && pdfText.contains("Grand Total") &&
                    pdfText.contains("ABE001") && pdfText.contains("2023/01/01"))
            << pdfText.left(800).toStdString();
    }
}

}  // namespace
