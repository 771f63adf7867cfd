// RCR027 the rebates by goods-received voucher through its form on the demo:
// the voucher lines and the summary per rebate code against sums asked of
// the vouchers' rebate lines directly, for each criterion.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <QCheckBox>
#include <QSet>

namespace {

// Drives the RCR027 form through print() and reads back what it leaves: detail rows in rows, the
// summary in result.data[1], and the criteria and PDF text. The expected figures come from SQL
// built in layers, where kept() supplies the joins and conditions and byVoucher() and the summary
// queries put their own select list before it. Both sides are turned into sorted text lines with
// two decimals, so a plain list comparison decides. The form must be filled before print(), and
// the dates typed must match the range written into kept().
class Rcr027 : public ReportFormTest {
protected:
    // The rebate lines the criteria keep, summed per voucher and code (or
    // per code), returns negative; the item types as the report splits them.
    QString kept(const QString& where) {
        // The text starts at FROM, so a caller puts its select list before it and may add a GROUP
        // BY or one more AND after it. The aliases L, M and H are what callers' expressions and
        // the where argument rely on.
        return QStringLiteral(
                   "FROM STKGRVDREB L INNER JOIN STKMaster M ON M.CO = L.CO AND M.Branch = L.Branch AND M.StockCode = L.StockCode AND "
                   "M.LinkCode = L.LinkCode INNER JOIN STKGRVHead H ON H.CO = L.CO AND H.Branch = L.Branch AND H.GRVNo = L.GRVNo "
                   "WHERE L.CO = '01' AND H.GRVDate >= '2023/03/01' AND H.GRVDate <= '2024/03/15' AND %1")
            .arg(where);
    }
    // A rebate of 12.50 on a STKRTD voucher enters a sum as -12.50. It reads alias H, so it only
    // works in a query that ends with kept().
    static QString sign() { return QStringLiteral("CASE WHEN H.TxTp = 'STKRTD' THEN -1 ELSE 1 END"); }
    QStringList byVoucher(const QString& where) {
        // The second sum takes only lines of items with Food = 'F', so it can be 0 beside a total
        // that is not. Grouping by branch as well keeps equal voucher numbers of two branches
        // apart.
        return lines(QStringLiteral("SELECT H.Branch, H.GRVNo, L.RebateCode, ROUND(SUM(L.RebateTotal * %1), 2), "
                                    "ROUND(SUM(CASE WHEN M.Food = 'F' THEN L.RebateTotal * %1 ELSE 0 END), 2) %2 "
                                    "GROUP BY H.Branch, H.GRVNo, L.RebateCode")
                         .arg(sign(), kept(where)));
    }
    QStringList gotByVoucher() {
        QStringList out;
        // The fields and their two decimals must stay in step with withoutBranch(), as the lists
        // are compared as text. Sorting means the printed order is not tested here.
        for (int r = 0; r < rows.rowCount(); ++r)
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(value(rows, r, "GRVNo"), value(rows, r, "REBCODE"),
                            QString::number(rows.value(r, "REBVALUE").toDouble(), 'f', 2),
                            QString::number(rows.value(r, "FOOD").toDouble(), 'f', 2));
        return sorted(out);
    }
    // Turns "02|G100|VOL|12.5|0" into "G100|VOL|12.50|0.00". The branch has to go first, because
    // the indexes 2 and 3 count from the voucher number. Vouchers that differ only by branch stay
    // as separate entries.
    static QStringList withoutBranch(const QStringList& l) {
        QStringList out;
        for (const QString& s : l) {
            QStringList f = s.split('|');
            f.removeFirst();
            f[2] = QString::number(f[2].toDouble(), 'f', 2);
            f[3] = QString::number(f[3].toDouble(), 'f', 2);
            out << f.join('|');
        }
        return sorted(out);
    }
};

TEST_F(Rcr027, RebateLinesAndCodeTotalsForEachCriteriaCase) {
    // A rebated item of the food type, so that the item type has rows.
    company("UPDATE STKMaster SET Food = 'F' WHERE CO = '01' AND StockCode = (SELECT MIN(StockCode) FROM STKGRVDREB WHERE RebateCode = 'GROW')");
    logIn("HO");
    // Each row pairs the choices on the form with the SQL condition that keeps the same lines.
    // With back false the condition also drops claim method C; with back true it says nothing of
    // claim methods, so 1 = 1 stands where no other choice narrows the lines.
    struct Case {
        const char* branch;
        const char* code;
        const char* type;
        bool back;
        const char* where;  // on the lines L, items M, vouchers H
    } cases[] = {
        {"*ALL*", "*ALL*", "A", false, "L.ClaimMethod <> 'C'"},
        {"*ALL*", "*ALL*", "A", true, "1 = 1"},
        {"*ALL*", "GROW", "A", true, "L.RebateCode = 'GROW'"},
        {"*ALL*", "VOL", "A", true, "L.RebateCode = 'VOL'"},
        {"*ALL*", "*ALL*", "F", true, "M.Food = 'F'"},
        {"02", "*ALL*", "A", false, "L.ClaimMethod <> 'C' AND H.Branch = '02'"},
        {"01", "*ALL*", "A", true, "H.Branch = '01'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1 code %2 type %3 back %4").arg(c.branch, c.code, c.type).arg(c.back).toStdString());
        auto form = open("RCR027");
        choose(*form, "cmbBranch", c.branch);
        form->Edit("edFromDate")->setText("2023/03/01");
        form->Edit("edToDate")->setText("2024/03/15");
        choose(*form, "cmbRebateCodes", c.code);
        choose(*form, "cmbItemType", c.type);
        qobject_cast<QCheckBox*>(form->Control("chkBackRebates"))->setChecked(c.back);
        // A print that fails ends the whole test, not just this case, since rows and result would
        // have nothing to compare.
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        const QStringList want = withoutBranch(byVoucher(c.where));
        // Without this, an empty report would match an empty query and the case would pass
        // untested.
        ASSERT_FALSE(want.isEmpty()) << "the demo has rebate lines for this case";
        EXPECT_EQ(gotByVoucher(), want);
        // The summary: one row per code, the sums over every voucher, the
        // total of the vouchers that earned a kept rebate.
        const auto summary = result.data[1];
        ASSERT_TRUE(summary);
        // The same lines as above, summed across vouchers and branches, so returns net off: 100.00
        // received and 30.00 returned under one code give 70.00.
        const QStringList codes = lines(QStringLiteral("SELECT L.RebateCode, ROUND(SUM(L.RebateTotal * %1), 2) %2 GROUP BY L.RebateCode")
                                            .arg(sign(), kept(c.where)));
        QStringList gotCodes;
        for (int r = 0; r < summary->rowCount(); ++r)
            gotCodes << value(*summary, r, "REBCODE") + "|" + QString::number(summary->value(r, "REBVALUE").toDouble(), 'f', 2);
        QStringList wantCodes;
        for (const QString& l : codes) wantCodes << l.section('|', 0, 0) + "|" + QString::number(l.section('|', 1).toDouble(), 'f', 2);
        EXPECT_EQ(sorted(gotCodes), sorted(wantCodes));
        // EXISTS counts a voucher once however many rebate lines it has; joining instead would
        // count a voucher of 500 with three lines as 1500. No sign is applied, so a return adds
        // its DocTotalIncl as stored.
        const double vouchers = company(QStringLiteral("SELECT ISNULL(SUM(V.DocTotalIncl), 0) FROM STKGRVHead V WHERE EXISTS (SELECT 1 %1 "
                                                       "AND H.RecID = V.RecID)")
                                            .arg(kept(c.where)))
                                    .value(0, 0)
                                    .toDouble();
        // Every summary row carries this same figure, taken over all the kept codes and not its
        // own code alone, so the rows must not be added up.
        for (int r = 0; r < summary->rowCount(); ++r) EXPECT_NEAR(summary->value(r, "GRVTOTAL").toDouble(), vouchers, 0.005);
        // The order counts, as the lists are compared unsorted. The branch has no line of its own,
        // and the rebates line appears only when the box is ticked.
        QStringList wantLines{"Date Range=2023/03/01 - 2024/03/15", "Rebate Code=" + form->Combo("cmbRebateCodes")->currentText()};
        if (c.back) wantLines << "Rebates=Include BACK Rebates";
        wantLines << "Item Types=" + form->Combo("cmbItemType")->currentText();
        EXPECT_EQ(criteria, wantLines);
    }
}

TEST_F(Rcr027, AReturnGivesItsRebateBackAndNoVoucherIsListedTwice) {
    logIn("HO");
    auto form = open("RCR027");
    choose(*form, "cmbBranch", "*ALL*");
    form->Edit("edFromDate")->setText("2023/03/01");
    form->Edit("edToDate")->setText("2024/03/15");
    ASSERT_TRUE(print(*form));
    int returns = 0;
    QStringList keys;
    for (int r = 0; r < rows.rowCount(); ++r) {
        // The code is part of the key, so a voucher with two rebate codes rightly gives two rows;
        // only the same voucher and code again is a repeat.
        keys << QStringList{value(rows, r, "Account"), value(rows, r, "GRVDate"), value(rows, r, "GRVNo"), value(rows, r, "DocNo"),
                             value(rows, r, "TxTp"), value(rows, r, "REBCODE")}.join("|");
        if (value(rows, r, "TxTp") != "STKRTD") continue;
        ++returns;
        EXPECT_LT(rows.value(r, "REBVALUE").toDouble(), 0);
        EXPECT_GT(rows.value(r, "GRVTotal").toDouble(), 0) << "the voucher's total stays as it is";
    }
    // Keeps the checks in the loop from passing merely because no return was listed.
    EXPECT_GT(returns, 0);
    // The set drops equal keys, so five rows with one repeated leave four and the sizes differ.
    EXPECT_EQ(keys.size(), QSet<QString>(keys.begin(), keys.end()).size()) << "a voucher and code once";
}

TEST_F(Rcr027, RefusesBadDatesAndSaysWhenNoVoucherIsInTheRange) {
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"", "2024/03/15", "Enter the From Date"},
        {"2024/03/01", "", "Enter the To Date"},
        {"2024/03/15", "2024/03/01", "From Date"},
        {"2020/01/01", "2020/01/31", "NO DATA Found for Selected Date Range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto form = open("RCR027");
        form->Edit("edFromDate")->setText(c.from);
        form->Edit("edToDate")->setText(c.to);
        // print() gives false both for refused dates and for a valid range without vouchers; only
        // the status message tells the two apart.
        EXPECT_FALSE(print(*form));
        EXPECT_TRUE(sg_StatusMessage(1).text.contains(c.message)) << sg_StatusMessage(1).text.toStdString();
    }
}

TEST_F(Rcr027, RendersToPdf) {
    logIn("HO");
    auto form = open("RCR027");
    choose(*form, "cmbBranch", "*ALL*");
    form->Edit("edFromDate")->setText("2024/01/01");
    form->Edit("edToDate")->setText("2024/03/15");
    ASSERT_TRUE(print(*form, true));
    ASSERT_FALSE(pdfPath.isEmpty()) << result.errorText.toStdString();
    // Returns are negative in REBVALUE and so reduce the total, which is then formatted with two
    // decimals to be looked for as text in the PDF.
    double total = 0;
    for (int r = 0; r < rows.rowCount(); ++r) total += rows.value(r, "REBVALUE").toDouble();
    for (const QString& s : {QStringLiteral("Kestrel Hardware"), QStringLiteral("Rebates by GRV"), QStringLiteral("Date Range"),
                             QStringLiteral("Volume rebate"), QStringLiteral("Rebates by Code"), sg_FormatNumber(total, 2)})
        EXPECT_TRUE(pdfText.contains(s)) << "the RCR027 PDF lacks \"" << s.toStdString() << "\"";
}

}  // namespace
