// The rebate reports through their forms on the demo, each checked against
// the rebate tables asked directly: the master list (RCR025) in active and
// date-range mode and its messages, the rebate transactions (RCR026) with
// returns negative and the distribution base apart, the accrued rebate values
// (RCR028) by report type with the vouchers' order numbers, and the swell
// allowances (RCR029) per percentage and share branch.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/StatusMessages.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// Adds two helpers to ReportFormTest. The tests below open a form, set its fields and call print,
// then read what that run left behind, such as rows, criteria and result. The next print replaces
// these, so anything needed later has to be copied first.
class Rebates : public ReportFormTest {
protected:
    // The first and last day of the agreements' year, as the demo made them.
    QString agreementYear(int which) {
        // The index follows the select list, so 0 gives FromDate and 1 gives ToDate; reordering
        // the columns would swap the two without any error. Agreement R1 of BOL001 sets the dates
        // for several tests here, so changing it in the demo moves their ranges too.
        return company("SELECT FromDate, ToDate FROM CRDRebateMst WHERE CO = '01' AND Account = 'BOL001' AND RebateNo = 'R1'")
            .value(0, which)
            .toString();
    }
    // Turns each row into one text, the text columns first and then the amounts at two decimals,
    // joined by a bar, as in "BOL001|1.50|1000.00". Report and expected rows both pass through it,
    // so differences beyond the second decimal do not count. Columns are found by name, so an
    // expected query has to alias its columns to the report's names. Row order is kept; callers
    // sort where order does not matter.
    static QStringList money(const brt::db::ResultSet& rs, const QStringList& text, const QStringList& amounts) {
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            QStringList f;
            for (const QString& c : text) f << value(rs, r, c);
            for (const QString& c : amounts) f << sg_SqlNumber(rs.value(r, c).toDouble(), 2);
            out << f.join('|');
        }
        return out;
    }
};

TEST_F(Rebates, TheMasterListRunsAtOnceOnTheActiveAgreements) {
    auto form = open("RCR025");
    auto* active = qobject_cast<QCheckBox*>(form->Control("chkActiveRebates"));
    ASSERT_TRUE(active);
    EXPECT_TRUE(active->isChecked());
    EXPECT_TRUE(form->Edit("edFromDate")->isEnabled() && form->Edit("edFromDate")->text().isEmpty());
    ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
    // The status is the whole condition: with the box ticked and the dates empty, no date clause
    // is added.
    EXPECT_EQ(request.where[0], " AND T0.Status = 'A'");
    // The date line is printed even with both dates empty, which leaves just the dash between two
    // blanks.
    EXPECT_EQ(criteria, QStringList({"Rebate Valid Dates=All Active Rebate", "Rebate From/To Dates= - "}));
    // Neither side is sorted, so this checks the report's order as well as its content. The left
    // join keeps an agreement without detail lines, as a row with an empty code and 0.00.
    EXPECT_EQ(money(rows, {"Account", "RebateNo", "RebateCode"}, {"RebatePerc"}),
              money(company("SELECT M.Account, M.RebateNo, ISNULL(D.RebateCode, '') AS RebateCode, ISNULL(D.RebatePerc, 0) AS RebatePerc "
                            "FROM CRDRebateMst M LEFT JOIN CRDRebateDet D ON D.CO = M.CO AND D.Account = M.Account AND D.RebateNo = "
                            "M.RebateNo WHERE M.CO = '01' AND M.Status = 'A' ORDER BY M.Account, M.RebateNo, D.RecID"),
                    {"Account", "RebateNo", "RebateCode"}, {"RebatePerc"}));
    EXPECT_FALSE(column(rows, "RebateNo").contains("R2")) << "BOL001's closed agreement is not active";
    // An agreement printed as active has not ended: it runs into the
    // current period at least.
    const QString current = lines("SELECT FromDate FROM SysAP WHERE CO = '01' AND AP = " + QString::number(gAP)).value(0);
    // The dates are compared as texts, which gives date order only while the year comes first, as
    // in 2099/12/31.
    for (int r = 0; r < rows.rowCount(); ++r)
        EXPECT_GE(lines("SELECT ToDate FROM CRDRebateMst WHERE CO = '01' AND Account = " + sg_Quoted(value(rows, r, "Account")) +
                        " AND RebateNo = " + sg_Quoted(value(rows, r, "RebateNo")))
                      .value(0),
                  current)
            << value(rows, r, "Account").toStdString() << "/" << value(rows, r, "RebateNo").toStdString();
    EXPECT_EQ(sg_StatusMessage(1).text, "Report Printed");
}

TEST_F(Rebates, TheMasterListInADateRangeAndItsMessages) {
    auto form = open("RCR025");
    auto* active = qobject_cast<QCheckBox*>(form->Control("chkActiveRebates"));
    // A click acts as the user would and emits clicked as well as toggled; setChecked would emit
    // only toggled.
    active->click();
    ASSERT_FALSE(active->isChecked());
    EXPECT_TRUE(form->Edit("edFromDate")->isEnabled());
    // Only the From date: the To date is asked for and nothing runs.
    form->Edit("edFromDate")->setText(agreementYear(0));
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(sg_StatusMessage(1).text, "Enter the To Date");
    // Now both dates are empty, and the message names the From date, so that one is asked for
    // before the To date.
    form->Edit("edFromDate")->clear();
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(sg_StatusMessage(1).text, "Enter the From Date");

    // The agreements valid wholly inside the year.
    const QString from = agreementYear(0), to = agreementYear(1);
    form->Edit("edFromDate")->setText(from);
    form->Edit("edToDate")->setText(to);
    ASSERT_TRUE(print(*form));
    EXPECT_EQ(criteria, QStringList({"Rebate From/To Dates=" + from + " - " + to}));
    QStringList agreements;
    // The report can give several rows for one agreement, so its key may repeat here.
    for (int r = 0; r < rows.rowCount(); ++r) agreements << value(rows, r, "Account") + "/" + value(rows, r, "RebateNo");
    // The first of each repeated key stays in place, so the list can still be compared in order
    // with the query below.
    agreements.removeDuplicates();
    // Both ends are inclusive. R1 of BOL001 supplies the two dates itself and so lies exactly on
    // both bounds.
    EXPECT_EQ(agreements, lines("SELECT CONCAT(Account, '/', RebateNo) FROM CRDRebateMst WHERE CO = '01' AND FromDate >= '" + from +
                                "' AND ToDate <= '" + to + "' ORDER BY Account, RebateNo"));
    EXPECT_TRUE(agreements.contains("BOL001/R1") && agreements.contains("SER001/R1")) << agreements.join(", ").toStdString();
    for (const char* outside : {"BOL001/R2", "BOL001/R3", "DUR001/R1", "REB001/RR1"})
        EXPECT_FALSE(agreements.contains(outside)) << outside << " runs past the agreements' years or starts before them";

    // Ticking clears and locks the dates again.
    active->click();
    EXPECT_TRUE(form->Edit("edFromDate")->text().isEmpty() && !form->Edit("edToDate")->isEnabled());
}

TEST_F(Rebates, TheMasterListSaysPrintedOnlyWhenItWas) {
    // Without the detail table the report's query has to fail, which is how this test gets a run
    // that does not succeed.
    company("DROP TABLE CRDRebateDet");
    auto form = open("RCR025");
    sg_RecordedErrors().clear();
    // The return value is left aside; the outcome is read from result and from the status message.
    print(*form);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(sg_StatusMessage(1).text, "Report Printed");
}

TEST_F(Rebates, RebateTransactionsPerVoucherAndCodeWithReturnsNegative) {
    auto form = open("RCR026");
    EXPECT_EQ(form->Combo("cmbRebCode")->itemText(0), "*ALL* - ALL Rebate Codes");
    // The expected query has no date condition, so the form must not have one either.
    form->Edit("edFromDate")->clear();
    form->Edit("edToDate")->clear();
    ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
    const QString sign = "(CASE WHEN H.TxTp = 'STKRTD' THEN -1 ELSE 1 END)";
    const QStringList text{"GRVNo", "RebateCode"}, amounts{"RebateTotal", "GRVTOTALEXCL", "GRVTOTALINCL", "REBATETOTAL_1"};
    // Grouping by RebatePerc, though it is not selected, gives one code at two percentages on the
    // same voucher two rows. The distribution base is taken without the sign, unlike the three
    // amounts before it.
    const auto expected = company(
        "SELECT H.GRVNo, R.RebateCode, SUM(R.RebateTotal) * " + sign + " AS RebateTotal, H.GRVTotalExcl * " + sign +
        " AS GRVTOTALEXCL, H.GRVTotalIncl * " + sign + " AS GRVTOTALINCL, CASE WHEN R.RebateCode = 'DISTR' THEN H.GRVTotalExcl ELSE 0 END "
        "AS REBATETOTAL_1 FROM STKGRVDREB R JOIN STKGRVHead H ON H.CO = R.CO AND H.Branch = R.Branch AND H.GRVNo = R.GRVNo WHERE "
        "R.CO = '01' AND H.Branch = '01' GROUP BY H.Branch, H.TxTp, H.GRVNo, H.GRVTotalExcl, H.GRVTotalIncl, R.RebateCode, R.RebatePerc");
    // The expected query has no ORDER BY, so both sides are sorted and only the content is
    // compared.
    EXPECT_EQ(sorted(money(rows, text, amounts)), sorted(money(expected, text, amounts)));
    // Empty dates and the choice of all codes add no criteria lines; the branch is the only one.
    EXPECT_EQ(criteria, QStringList({"Branch=" + form->Combo("cmbBranch")->currentText()}));

    // A return's rebate and totals are negative; a voucher with two codes
    // gives two rows; one without rebate lines none.
    int returns = 0;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.value(r, "GRVTOTALEXCL").toDouble() < 0) {
            ++returns;
            EXPECT_LT(rows.value(r, "RebateTotal").toDouble(), 0);
        }
    // Without a return in the demo the loop above would check nothing and still pass.
    EXPECT_GT(returns, 0);
    QStringList bol;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (value(rows, r, "Account") == "BOL001") bol << value(rows, r, "GRVNo");
    ASSERT_FALSE(bol.isEmpty());
    // Counted before the duplicates go: three vouchers with two codes each give 6 rows and 3
    // numbers, and 6 is 2 * 3.
    const int bolRows = bol.size();
    bol.removeDuplicates();
    EXPECT_EQ(bolRows, 2 * bol.size()) << "each BOL001 voucher earns its volume and its growth rebate";
    // The demo has to hold a voucher without rebate lines, or the count of distinct vouchers below
    // could not show that such vouchers are left out.
    EXPECT_GT(company("SELECT COUNT(*) FROM STKGRVHead H WHERE H.CO = '01' AND H.Branch = '01' AND NOT EXISTS (SELECT 1 FROM STKGRVDREB "
                      "R WHERE R.CO = H.CO AND R.Branch = H.Branch AND R.GRVNo = H.GRVNo)")
                  .value(0, 0)
                  .toInt(),
              0);
    QStringList vouchers = column(rows, "GRVNo");
    vouchers.removeDuplicates();
    EXPECT_EQ(vouchers.size(), company("SELECT COUNT(DISTINCT R.GRVNo) FROM STKGRVDREB R WHERE R.CO = '01' AND R.Branch = '01'").value(0, 0).toInt());
    // The two like-named totals are two columns.
    EXPECT_GE(rows.indexOf("RebateTotal"), 0);
    EXPECT_GE(rows.indexOf("REBATETOTAL_1"), 0);
    EXPECT_NE(rows.indexOf("RebateTotal"), rows.indexOf("REBATETOTAL_1"));
}

TEST_F(Rebates, TheDistributionCodeCarriesTheVouchersExclTotal) {
    // The login comes before the form is opened, so the form is built for this login and the
    // choice of all branches can be made.
    logIn("HO");
    auto form = open("RCR026");
    choose(*form, "cmbBranch", "*ALL*");
    choose(*form, "cmbRebCode", "DISTR");
    form->Edit("edFromDate")->clear();
    ASSERT_TRUE(print(*form));
    // The loop below would pass on an empty report, so rows are required first.
    ASSERT_GT(rows.rowCount(), 0);
    for (int r = 0; r < rows.rowCount(); ++r) {
        EXPECT_EQ(value(rows, r, "RebateCode"), "DISTR");
        EXPECT_EQ(value(rows, r, "Account"), "DUR001");
        // This holds for vouchers that are not returns. In the expected query of the test above
        // the base is unsigned, so a return of 100 would show a total of -100 against a base of
        // 100.
        EXPECT_DOUBLE_EQ(rows.value(r, "REBATETOTAL_1").toDouble(), rows.value(r, "GRVTOTALEXCL").toDouble());
    }
    EXPECT_TRUE(criteria.contains("Rebate Code=" + form->Combo("cmbRebCode")->currentText()));
    // Any other code shows no distribution base.
    choose(*form, "cmbRebCode", "VOL");
    // The same form is printed again; the branch and the emptied From date stay as set, and only
    // the code differs.
    ASSERT_TRUE(print(*form));
    ASSERT_GT(rows.rowCount(), 0);
    for (int r = 0; r < rows.rowCount(); ++r) EXPECT_EQ(rows.value(r, "REBATETOTAL_1").toDouble(), 0);
    ASSERT_TRUE(print(*form, true));
    EXPECT_TRUE(pdfText.contains("Rebate Transactions")) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains("Distribution Base")) << pdfText.toStdString();
}

TEST_F(Rebates, AccruedValuesByReportType) {
    logIn("HO");
    // The CASE has no ELSE, so a transaction not based on a voucher gets a null order number. The
    // voucher is looked up by SourceBranch, not Branch, and by type as well as number.
    const QString voucherOrder =
        "CASE WHEN T.BaseDocType = 'STKGRV' THEN (SELECT H.OrderNo FROM STKGRVHead H WHERE H.CO = T.CO AND "
        "H.Branch = T.SourceBranch AND H.TxTp = 'STKGRV' AND H.GRVNo = T.GRVNo) END";
    // Each case pairs a report type, as chosen in the form, with the SQL condition its rows must
    // meet. The condition is appended to the WHERE clause of the expected query, so 1 = 1 stands
    // for no restriction.
    const struct {
        const char* type;
        QString condition;
    } cases[] = {
        {"*ALL*", "1 = 1"},
        {"C", "T.TxTp IN ('CRDREB', 'CRDRRV')"},
        {"U", "T.TxTp = 'CRDINV' AND T.GRVNo IN (SELECT R.GRVNo FROM STKGRVDREB R WHERE R.CO = T.CO AND R.Branch = T.SourceBranch AND "
              "R.ClaimMethod = 'C')"},
    };
    // The form is opened anew for each type, so no choice carries over from the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto form = open("RCR028");
        choose(*form, "cmbBranch", "*ALL*");
        choose(*form, "cmbRepType", c.type);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        const auto expected = company("SELECT T.DocNo AS DOCNO, T.TxTp AS TXTP, " + voucherOrder + " AS ORDERNUM, T.Amount AS AMOUNT FROM "
                                      "CRDTxans T WHERE T.CO = '01' AND " + c.condition);
        // Each type must match something in the demo, or two empty lists would compare as equal.
        ASSERT_GT(expected.rowCount(), 0);
        EXPECT_EQ(sorted(money(rows, {"DOCNO", "TXTP", "ORDERNUM"}, {"AMOUNT"})),
                  sorted(money(expected, {"DOCNO", "TXTP", "ORDERNUM"}, {"AMOUNT"})));
        // Data set 1 by document, data set 2 the same rows by type.
        ASSERT_TRUE(result.data[1]);
        EXPECT_EQ(result.data[1]->rowCount(), rows.rowCount());
        QStringList types = column(*result.data[1], "TXTP");
        // Comparing the column with its own sorted copy shows that the rows come in type order.
        EXPECT_EQ(types, sorted(types));
        // The type is listed in the criteria exactly when it is not *ALL*. Wrapping c.type in a
        // QString makes this a comparison of text, not of pointers.
        EXPECT_EQ(criteria.contains(QString("Type=") + form->Combo("cmbRepType")->currentText()), QString(c.type) != "*ALL*");
    }
}

TEST_F(Rebates, AccruedValuesOfABranchAnAccountAndDates) {
    // The branch user reports its own branch's transactions, each invoice of
    // a voucher with the voucher's order number.
    auto form = open("RCR028");
    EXPECT_FALSE(form->Combo("cmbBranch")->isEnabled());
    form->Edit("edAccount")->setText("BOL001");
    // The range is wide enough to take in the demo's transactions, so the date fields are used
    // while the expected query needs no date condition.
    form->Edit("edFromDate")->setText("2000/01/01");
    form->Edit("edToDate")->setText("2099/12/31");
    ASSERT_TRUE(print(*form));
    EXPECT_EQ(sorted(column(rows, "DOCNO")),
              sorted(lines("SELECT DocNo FROM CRDTxans WHERE CO = '01' AND SourceBranch = '01' AND Account = 'BOL001'")));
    int ordered = 0;
    // A null or empty order number converts to 0, so only rows that carry a number are counted.
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.value(r, "ORDERNUM").toInt() != 0) ++ordered;
    EXPECT_GT(ordered, 0) << "the vouchers' invoices carry their order numbers";
    EXPECT_TRUE(criteria.contains("Supplier=BOL001 - " + form->Edit("edName")->text()));
    EXPECT_TRUE(criteria.contains("From Date=2000/01/01"));
    ASSERT_TRUE(print(*form, true));
    EXPECT_TRUE(pdfText.contains("Totals by Transaction Type")) << pdfText.toStdString();
}

TEST_F(Rebates, SwellAllowancesPerSupplierAndPercentage) {
    auto form = open("RCR029");
    // The text before the first blank is the branch code. This branch is preselected without a
    // login in this test.
    EXPECT_EQ(form->Combo("cmbBranch")->currentText().section(' ', 0, 0), "HO");
    // The form opens with a From date filled in, which would narrow the report if it were not
    // cleared below.
    EXPECT_FALSE(form->Edit("edFromDate")->text().isEmpty());
    form->Edit("edFromDate")->clear();
    form->Edit("edToDate")->clear();
    ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
    // Invoices less debit notes of all time, per active swell percentage;
    // SER001 has no buyer and is not listed.
    const auto expected = company(
        "SELECT P.Account AS ACCOUNT, P.Perc AS SWELL, (SELECT ISNULL(SUM(CASE WHEN X.TxTp = 'CRDINV' THEN X.Amount WHEN X.TxTp = "
        "'CRDDBN' THEN -X.Amount ELSE 0 END), 0) FROM CRDTxans X WHERE X.CO = '01' AND X.Branch = 'HO' AND X.Account = P.Account) AS "
        "AMOUNT FROM (SELECT DISTINCT M.Account, D.RebatePerc AS Perc FROM CRDRebateMst M JOIN CRDRebateDet D ON D.CO = M.CO AND "
        "D.Account = M.Account AND D.RebateNo = M.RebateNo WHERE M.CO = '01' AND M.Status = 'A' AND D.RebateCode = 'Swell' AND "
        "D.RebatePerc <> 0) P WHERE EXISTS (SELECT 1 FROM CRDMaster C JOIN SYSBUYER B ON B.CO = C.CO AND B.BuyerCode = C.Buyer WHERE "
        "C.CO = '01' AND C.Branch = 'HO' AND C.Account = P.Account) ORDER BY P.Account, P.Perc");
    EXPECT_EQ(money(rows, {"ACCOUNT"}, {"SWELL", "AMOUNT"}), money(expected, {"ACCOUNT"}, {"SWELL", "AMOUNT"}));
    EXPECT_EQ(column(rows, "ACCOUNT"), QStringList({"BOL001", "BOL001", "DUR001"})) << "two percentages of BOL001's agreements";
    EXPECT_EQ(criteria, QStringList({"Branch=" + form->Combo("cmbBranch")->currentText()}));

    // A second agreement line of a percentage already given counts the
    // transactions once; a date range and an account narrow them.
    company("INSERT INTO CRDRebateDet (CO, Account, RebateNo, RebateCode, RebatePerc) VALUES ('01', 'BOL001', 'R3', 'Swell', 1.5)");
    // The line just inserted repeats the 1.5 percent on another agreement of BOL001; the checks
    // below must still find one row for that percentage.
    const QString from = agreementYear(0);
    form->Edit("edFromDate")->setText(from);
    form->Edit("edToDate")->setText("2099/12/31");
    form->Edit("edAccount")->setText("BOL001");
    ASSERT_TRUE(print(*form));
    // The condition on the two types leaves only debit notes for the ELSE. Invoices of 500 and 100
    // with a debit note of 50 give 550.
    const double bought = company("SELECT SUM(CASE WHEN TxTp = 'CRDINV' THEN Amount ELSE -Amount END) FROM CRDTxans WHERE CO = '01' AND "
                                  "Branch = 'HO' AND Account = 'BOL001' AND TxTp IN ('CRDINV', 'CRDDBN') AND TranDate >= '" + from + "'")
                              .value(0, 0)
                              .toDouble();
    // The amount is not divided between the percentages: each row carries the full sum, and the
    // inserted line adds no third row.
    EXPECT_EQ(money(rows, {"ACCOUNT"}, {"SWELL", "AMOUNT"}),
              QStringList({"BOL001|1.50|" + sg_SqlNumber(bought, 2), "BOL001|2.00|" + sg_SqlNumber(bought, 2)}));
    EXPECT_TRUE(criteria.contains("From Date=" + from));
    ASSERT_TRUE(print(*form, true));
    EXPECT_TRUE(pdfText.contains("Swell Allowances")) << pdfText.toStdString();
}

TEST_F(Rebates, SwellAllowancesOfTheChosenShareBranchOnly) {
    // BOL001 also kept at a second share branch, with its own invoice.
    company("INSERT INTO CRDMaster (CO, Branch, Account, Name, Buyer) VALUES ('01', 'XX', 'BOL001', 'Boland Elsewhere', 'B01')");
    // The transaction belongs to share branch XX although its source branch is 01. Its 1000 is the
    // figure expected for that branch at the end of the test.
    company("INSERT INTO CRDTxans (CO, Branch, SourceBranch, Account, TxTp, DocNo, TranDate, DrCr, Amount) VALUES ('01', 'XX', '01', "
            "'BOL001', 'CRDINV', 'XX1', '2020/01/01', 'C', 1000)");
    logIn("HO");
    auto form = open("RCR029");
    form->Edit("edFromDate")->clear();
    form->Edit("edToDate")->clear();
    ASSERT_TRUE(print(*form));
    // The branch box has not been touched yet, so this run covers only the branch the form opens
    // with.
    EXPECT_FALSE(column(rows, "NAME").contains("Boland Elsewhere"));
    // Kept as texts now, because the next print replaces rows.
    const QStringList atHome = money(rows, {"ACCOUNT", "NAME"}, {"SWELL", "AMOUNT"});
    choose(*form, "cmbBranch", "*ALL*");
    ASSERT_TRUE(print(*form));
    QStringList elsewhere;
    for (const QString& l : money(rows, {"ACCOUNT", "NAME"}, {"SWELL", "AMOUNT"}))
        if (l.contains("Boland Elsewhere")) elsewhere << l;
    // The agreements carry no share branch in these queries, so both swell percentages of BOL001
    // apply at XX too, and the one invoice of 1000 shows in full under each.
    EXPECT_EQ(elsewhere, QStringList({"BOL001|Boland Elsewhere|1.50|1000.00", "BOL001|Boland Elsewhere|2.00|1000.00"}));
    // The earlier rows must reappear unchanged, amounts included, so the 1000 bought at XX may not
    // be added to them.
    for (const QString& l : atHome) EXPECT_TRUE(money(rows, {"ACCOUNT", "NAME"}, {"SWELL", "AMOUNT"}).contains(l)) << l.toStdString();
}

}  // namespace
