// RCR014 the creditors without transactions since a date, through its form
// on the demo with planted creditors: each balance option against the last
// transactions and balances asked directly, the four-decimal boundaries,
// creditors of two branches kept apart, and a failed read.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SysFuncText.h"

namespace {

constexpr const char* kDate = "2020/06/30";

class Rcr014 : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        // ZZA001's newest entry is the older of its two dates' later one;
        // ZZB001 moved after the date; ZZC001 is a creditor in two branches.
        company("INSERT INTO CRDTxans (CO, Branch, SourceBranch, Account, TxTp, TxNo, DocNo, TranDate, AP, DrCr, Amount) VALUES "
                "('01', 'HO', '01', 'ZZA001', 'CRDINV', 9900001, 'ZA2', '2020/02/10', 90, 'C', 200), "
                "('01', 'HO', '01', 'ZZA001', 'CRDPMT', 9900002, 'ZA1', '2020/01/10', 89, 'D', 75.5), "
                "('01', 'HO', '01', 'ZZB001', 'CRDINV', 9900003, 'ZB1', '2020/01/05', 89, 'C', 10), "
                "('01', 'HO', '01', 'ZZB001', 'CRDINV', 9900004, 'ZB2', '2030/01/01', 200, 'C', 11), "
                "('01', 'HO', '02', 'ZZC001', 'CRDINV', 9900005, 'ZC1', '2020/03/01', 91, 'C', 300), "
                "('01', 'XX', '02', 'ZZC001', 'CRDINV', 9900006, 'ZC2', '2020/04/01', 92, 'C', 400)");
        company("INSERT INTO CRDMaster (CO, Branch, Account, Name) VALUES ('01', 'HO', 'ZZA001', 'Alpha Idle'), ('01', 'HO', 'ZZB001', "
                "'Beta Busy'), ('01', 'HO', 'ZZC001', 'Gamma Head Office'), ('01', 'XX', 'ZZC001', 'Gamma Other')");
        // ZZA001 owes 0.00004 (zero to four places), ZZC001 at head office
        // 0.00006 in its 30-day bucket (0.0001, owed); ZZC001 elsewhere has
        // no balance row.
        company("INSERT INTO CRDBalances (CO, Branch, Account, AP, DCurr, D030) VALUES ('01', 'HO', 'ZZA001', 113, 0.00004, 0), "
                "('01', 'HO', 'ZZC001', 113, 0, 0.00006)");
    }
    // The newest transaction of every creditor dated on or before the date,
    // with its balance buckets to four places.
    QStringList expected(const QString& condition, const QString& branch = QString()) {
        const QString source = branch.isEmpty() ? QString() : " AND X.SourceBranch = '" + branch + "'";
        return lines(
            "SELECT T.Account, T.TranDate, T.Amount, ISNULL(B.Tot, 0) FROM CRDTxans T LEFT JOIN (SELECT Branch, Account, ROUND(C, 4) AS C, "
            "ROUND(S30, 4) AS S30, ROUND(S60, 4) AS S60, ROUND(S90, 4) AS S90, ROUND(S120, 4) + ROUND(S150, 4) + ROUND(S180, 4) + "
            "ROUND(SOver, 4) AS S120, C + S30 + S60 + S90 + S120 + S150 + S180 + SOver AS Tot FROM (SELECT Branch, Account, "
            "ISNULL(DCurr, 0) AS C, ISNULL(D030, 0) AS S30, ISNULL(D060, 0) AS S60, ISNULL(D090, 0) AS S90, ISNULL(D120, 0) AS S120, "
            "ISNULL(D150, 0) AS S150, ISNULL(D180, 0) AS S180, ISNULL(DOver, 0) AS SOver FROM CRDBalances WHERE CO = '01' AND AP = 113) Z) B ON B.Branch = T.Branch AND B.Account = T.Account WHERE T.CO = '01' AND T.TranDate <= '" + QString(kDate) +
            "'" + QString(source).replace("X.", "T.") +
            " AND NOT EXISTS (SELECT 1 FROM CRDTxans X WHERE X.CO = T.CO AND X.Branch = T.Branch AND X.Account = T.Account" + source +
            " AND (X.TranDate > T.TranDate OR (X.TranDate = T.TranDate AND X.RecID > T.RecID))) AND " + condition +
            " ORDER BY T.Branch, T.Account");
    }
    QStringList got() const {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << value(rows, r, "Account") + "|" + value(rows, r, "LastTxanDate") + "|" +
                       sg_SqlNumber(rows.value(r, "LastTxTpAmount").toDouble(), 2) + "|" + sg_SqlNumber(rows.value(r, "Balance").toDouble(), 4);
        return out;
    }
    static QStringList normalised(const QStringList& l) {
        QStringList out;
        for (const QString& s : l) {
            const QStringList f = s.split('|');
            out << f[0] + "|" + f[1] + "|" + sg_SqlNumber(f[2].toDouble(), 2) + "|" + sg_SqlNumber(f[3].toDouble(), 4);
        }
        return out;
    }
};

TEST_F(Rcr014, EachBalanceOptionAgainstTheLedger) {
    const QString total = "(B.C + B.S30 + B.S60 + B.S90 + B.S120)";
    const struct {
        const char* option;
        QString condition;
        QStringList accounts;  // the planted ones among the rows
    } cases[] = {
        {"0", "1 = 1", {"ZZA001", "ZZC001", "ZZC001"}},
        {"1", total + " > 0", {"ZZC001"}},
        {"2", "B.S30 + B.S60 + B.S90 + B.S120 > 0", {"ZZC001"}},
        {"3", "B.S60 + B.S90 + B.S120 > 0", {}},
        {"4", "B.S90 + B.S120 > 0", {}},
        {"5", "B.S120 > 0", {}},
        {"6", total + " < 0", {}},
        {"7", "(B.Account IS NULL OR " + total + " = 0)", {"ZZA001", "ZZC001"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("option ") + c.option);
        auto form = open("RCR014");
        form->Edit("edDate")->setText(kDate);
        choose(*form, "cmbBalOptions", c.option);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        EXPECT_EQ(got(), normalised(expected(c.condition)));
        QStringList planted;
        for (const QString& l : got())
            if (l.startsWith("ZZ")) planted << l.section('|', 0, 0);
        EXPECT_EQ(planted, c.accounts);
        EXPECT_EQ(criteria, QStringList({"Source Branch=*ALL* - All Branches", "Balance Options=" + form->Combo("cmbBalOptions")->currentText(),
                                         QString("No Sales Since=") + kDate}));
    }
}

TEST_F(Rcr014, TheLastTransactionOfEachCreditorAndItsBranch) {
    auto form = open("RCR014");
    form->Edit("edDate")->setText(kDate);
    choose(*form, "cmbBranch", "02");
    ASSERT_TRUE(print(*form));
    EXPECT_EQ(got(), normalised(expected("1 = 1", "02")));
    // Both ZZC001 creditors, each with its own transaction and balance.
    QStringList gamma;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (value(rows, r, "Account") == "ZZC001") gamma << value(rows, r, "Name") + "|" + value(rows, r, "LastTxanDate");
    EXPECT_EQ(gamma, QStringList({"Gamma Head Office|2020/03/01", "Gamma Other|2020/04/01"}));
    // ZZA001's newest entry is its later date, whatever order it was keyed in.
    form = open("RCR014");
    form->Edit("edDate")->setText(kDate);
    ASSERT_TRUE(print(*form));
    for (int r = 0; r < rows.rowCount(); ++r)
        if (value(rows, r, "Account") == "ZZA001") {
            EXPECT_EQ(value(rows, r, "LastTxanDate"), "2020/02/10");
            EXPECT_EQ(value(rows, r, "LastTxTp").isEmpty(), false);
        }
}

TEST_F(Rcr014, ThePdfRendersAndAFailedReadEndsTheRun) {
    auto form = open("RCR014");
    form->Edit("edDate")->setText(kDate);
    ASSERT_TRUE(print(*form, true));
    EXPECT_TRUE(pdfText.contains("Alpha Idle")) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains("No Sales Since")) << pdfText.toStdString();
    company("DROP TABLE CRDBalances");
    form = open("RCR014");
    form->Edit("edDate")->setText(kDate);
    sg_RecordedErrors().clear();
    EXPECT_FALSE(print(*form) && result.ok());
    ASSERT_EQ(sg_RecordedErrors().size(), 1);
    EXPECT_TRUE(sg_RecordedErrors().front().xMessage.contains("SQL Error on Table: CRDBalances")) << sg_RecordedErrors().front().xMessage.toStdString();
    EXPECT_EQ(runs, 1) << "no report on what a failed read left";
}

}  // namespace
