// RCR032 the creditor transaction balance audit, through its form on the
// demo: each creditor's rebuilt closing balance against one computed here
// from the stored balances and the ledger, the differences planted in the
// demo found exactly (0.50 included), the period honoured with open items,
// and a failed read that stops the run.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <cmath>
#include <map>

namespace {

class Rcr032 : public ReportFormTest {
protected:
    // Every creditor with a balance row for the period: its previous stored
    // balance, debits and credits of the period, stored balance, open
    // items and difference, to the cent.
    QStringList expected(int ap, bool diffsOnly, bool openItems) {
        const QString sum = "(ISNULL(DCurr, 0) + ISNULL(D030, 0) + ISNULL(D060, 0) + ISNULL(D090, 0) + ISNULL(D120, 0) + ISNULL(D150, 0) + "
                            "ISNULL(D180, 0) + ISNULL(DOver, 0))";
        const QString prev = QString::number(ap - 1), p = QString::number(ap);
        const QStringList all = lines(
            "SELECT B.Account, ISNULL((SELECT SUM" + sum + " FROM CRDBalances X WHERE X.CO = B.CO AND X.Branch = B.Branch AND X.Account = "
            "B.Account AND X.AP = " + prev + "), 0), ISNULL((SELECT SUM(Amount) FROM CRDTxans T WHERE T.CO = B.CO AND T.Branch = B.Branch "
            "AND T.Account = B.Account AND T.AP = " + p + " AND T.DrCr = 'D'), 0), ISNULL((SELECT SUM(Amount) FROM CRDTxans T WHERE T.CO = "
            "B.CO AND T.Branch = B.Branch AND T.Account = B.Account AND T.AP = " + p + " AND T.DrCr = 'C'), 0), " + sum + ", ISNULL((SELECT "
            "SUM(CASE WHEN T.DrCr = 'C' THEN T.Balance ELSE -T.Balance END) FROM CRDTxans T WHERE T.CO = B.CO AND T.Branch = B.Branch AND "
            "T.Account = B.Account), 0) FROM CRDBalances B WHERE B.CO = '01' AND B.Branch = 'HO' AND B.AP = " + p + " ORDER BY B.Account");
        QStringList out;
        for (const QString& l : all) {
            const QStringList f = l.split('|');
            const double open = f[1].toDouble(), debit = f[2].toDouble(), credit = f[3].toDouble(), stored = f[4].toDouble();
            const double diff = open + credit - debit - stored;
            if (diffsOnly && (std::llround(diff * 100) == 0 || std::llround(stored * 100) == 0)) continue;
            out << f[0] + "|" + sg_SqlNumber(open, 2) + "|" + sg_SqlNumber(debit, 2) + "|" + sg_SqlNumber(credit, 2) + "|" +
                       sg_SqlNumber(stored, 2) + "|" + sg_SqlNumber(openItems ? f[5].toDouble() : 0, 2) + "|" + sg_SqlNumber(diff, 2);
        }
        return out;
    }
    QStringList got() const {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) {
            QStringList f{value(rows, r, "ACCOUNT")};
            for (const char* c : {"OPENBAL", "DEBITS", "CREDITS", "CURRENTBAL", "OPENITEMBAL", "DIFF"})
                f << sg_SqlNumber(rows.value(r, c).toDouble(), 2);
            EXPECT_NEAR(rows.value(r, "CLOSEBAL").toDouble(),
                        rows.value(r, "OPENBAL").toDouble() + rows.value(r, "CREDITS").toDouble() - rows.value(r, "DEBITS").toDouble(), 0.005);
            out << f.join('|');
        }
        return out;
    }
    std::unique_ptr<TfrmReportBase> audit(const QString& ap, const char* diffs, const char* openItems) {
        auto form = open("RCR032");
        form->Edit("edAP")->setText(ap);
        form->periodExitFor("edAP");
        choose(*form, "cmbDifferences", diffs);
        choose(*form, "cmbOpenItemBalance", openItems);
        return form;
    }
};

TEST_F(Rcr032, EachCreditorAgainstItsStoredBalancesAndLedger) {
    const struct {
        int back;  // periods before the current one
        const char *diffs, *openItems;
        QStringList planted;  // account|difference of the audit creditors listed
    } cases[] = {
        {1, "Y", "N", {"AUD001|-12.34", "AUD002|-0.50"}},
        {0, "Y", "N", {"AUD001|-12.66", "AUD002|0.50", "AUD003|-0.75"}},
        {0, "Y", "Y", {"AUD001|-12.66", "AUD002|0.50", "AUD003|-0.75"}},
        {2, "Y", "N", {}},
        {1, "N", "N", {"AUD001|-12.34", "AUD002|-0.50"}},
        {2, "N", "Y", {"AUD001|0.00"}},
    };
    for (const auto& c : cases) {
        const int ap = gAP - c.back;
        SCOPED_TRACE(QString("period %1 differences %2 open items %3").arg(ap).arg(c.diffs).arg(c.openItems).toStdString());
        auto form = audit(QString::number(ap), c.diffs, c.openItems);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        const bool diffsOnly = QString(c.diffs) == "Y";
        EXPECT_EQ(got(), expected(ap, diffsOnly, QString(c.openItems) == "Y"));
        QStringList planted;
        for (int r = 0; r < rows.rowCount(); ++r)
            if (value(rows, r, "ACCOUNT").startsWith("AUD"))
                planted << value(rows, r, "ACCOUNT") + "|" + sg_SqlNumber(rows.value(r, "DIFF").toDouble(), 2);
        EXPECT_EQ(planted, c.planted);
        // Only the planted differences differ in the demo.
        if (diffsOnly) { EXPECT_EQ(rows.rowCount(), planted.size()); }
        EXPECT_EQ(criteria, QStringList({"Period=" + form->Edit("edAPDates")->text()}));
    }
}

TEST_F(Rcr032, OpenItemsWithoutAPeriodAuditTheCurrentOneAndThePeriodRefusedOtherwise) {
    auto form = audit("0", "Y", "Y");
    ASSERT_TRUE(print(*form));
    EXPECT_EQ(got(), expected(gAP, true, true));
    EXPECT_EQ(criteria, QStringList({"Period="}));
    form = audit("0", "Y", "N");
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(sg_StatusMessage(1).text, "Please enter period if you are not printing open Item Balances");
}

TEST_F(Rcr032, ThePdfRendersAndAFailedReadEndsTheRun) {
    auto form = audit(QString::number(gAP - 1), "Y", "N");
    ASSERT_TRUE(print(*form, true));
    for (const char* text : {"Creditors Transaction Balance Audit", "Period", "Audit Variance Supplies", "-12.34", "-12.84"})
        EXPECT_TRUE(pdfText.contains(text)) << text << "\n" << pdfText.toStdString();
    company("DROP TABLE CRDTxans");
    form = audit(QString::number(gAP - 1), "Y", "N");
    sg_RecordedErrors().clear();
    const int before = runs;
    EXPECT_FALSE(print(*form) && result.ok());
    ASSERT_EQ(sg_RecordedErrors().size(), 1);
    EXPECT_TRUE(sg_RecordedErrors().front().xMessage.contains("SQL Error Reading CRDTXANS")) << sg_RecordedErrors().front().xMessage.toStdString();
    EXPECT_EQ(runs, before) << "no report on what a failed read left";
}

}  // namespace

namespace {

// The stored balance of the current period is printed by three reports:
// the balance audit, the stock financial ratio and (for the creditors it
// lists) the open item audit, whose transactions balance is the audit's
// open-item balance.
TEST_F(Rcr032, TheStoredBalancesAgreeWithTheRatioAndTheOpenItemAudit) {
    const QString allowed = gAllowViewCost;
    gAllowViewCost = "Y";
    auto form = audit(QString::number(gAP), "N", "Y");
    ASSERT_TRUE(print(*form));
    std::map<QString, std::pair<double, double>> audited;  // account -> stored, open items
    for (int r = 0; r < rows.rowCount(); ++r)
        audited[value(rows, r, "ACCOUNT")] = {rows.value(r, "CURRENTBAL").toDouble(), rows.value(r, "OPENITEMBAL").toDouble()};
    auto ratio = open("RCR030");
    choose(*ratio, "cmbZeroBal", "Y");
    ASSERT_TRUE(print(*ratio));
    int tied = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const auto a = audited.find(value(rows, r, "Account"));
        if (a == audited.end()) continue;
        EXPECT_NEAR(rows.value(r, "CRDBalance").toDouble(), a->second.first, 0.005) << value(rows, r, "Account").toStdString();
        ++tied;
    }
    EXPECT_EQ(tied, int(audited.size()));
    auto items = open("RCR034");
    ASSERT_TRUE(print(*items));
    ASSERT_GT(rows.rowCount(), 0);
    for (int r = 0; r < rows.rowCount(); ++r) {
        const auto& a = audited.at(value(rows, r, "ACCOUNT"));
        EXPECT_NEAR(rows.value(r, "ACCBALANCE").toDouble(), a.first, 0.005);
        EXPECT_NEAR(rows.value(r, "TXANBALANCE").toDouble(), a.second, 0.005);
    }
    gAllowViewCost = allowed;
}

}  // namespace
