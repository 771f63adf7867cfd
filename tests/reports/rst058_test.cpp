// RST058 sales statistics by month, driven through its form on the demo:
// every item's quantity in each of the six periods against the daily
// statistics of that period's month, each heading over its own column.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <QRadioButton>

namespace {

class Rst058 : public ReportFormTest {
protected:
    double sold(const QString& branch, const QString& code, const QString& link, const QString& ap) {
        const QString month = value(company("SELECT FromDate FROM SysAP WHERE CO = '01' AND AP = " + ap), 0, "FromDate").remove('/').left(6);
        QString q = "SELECT ISNULL(SUM(LinkQty), 0) FROM STKDailyStats WHERE CO = '01' AND StockCode = " + sg_Quoted(code) +
                    " AND LinkCode = " + sg_Quoted(link) + " AND Period = " + (month.isEmpty() ? QStringLiteral("0") : month);
        if (branch != "*ALL*") q += " AND Branch = " + sg_Quoted(branch);
        return company(q).value(0, 0).toDouble();
    }
};

TEST_F(Rst058, EachPeriodColumnHoldsThatMonthsSalesUnderItsOwnHeading) {
    struct Case {
        const char* user;
        const char* branch;
        const char* endAp;
        const char* seq;
    } cases[] = {{"01", "01", "113", "C"}, {"02", "02", "110", "S"}, {"HO", "*ALL*", "112", "T"}, {"01", "01", "106", "D"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1 end %2 sequence %3").arg(c.branch, c.endAp, c.seq).toStdString());
        logIn(c.user);
        auto form = open("RST058");
        choose(*form, "cmbBranch", c.branch);
        choose(*form, "cmbSortSeq", c.seq);
        form->Edit("edAPTo")->setText(c.endAp);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString() << sg_StatusMessage(1).text.toStdString();
        const int end = QString(c.endAp).toInt();
        const QString master = QString(c.branch) == "*ALL*"
                                   ? "SELECT COUNT(*) FROM GSMMaster WHERE StockType <> 'P'"
                                   : "SELECT COUNT(*) FROM STKMaster WHERE CO = '01' AND StockType <> 'P' AND Branch = " + sg_Quoted(c.branch);
        EXPECT_EQ(rows.rowCount(), company(master).value(0, 0).toInt()) << "every item of the master, also those without sales";
        ASSERT_GT(rows.rowCount(), 0);
        for (int i = 1; i <= 6; ++i)
            EXPECT_EQ(value(rows, 0, QStringLiteral("HM%1").arg(i)), QString::number(end - 6 + i)) << "heading " << i;
        double any = 0;
        for (int r = 0; r < rows.rowCount(); ++r)
            for (int i = 1; i <= 6; ++i) {
                const double want = sold(c.branch, value(rows, r, "StockCode"), value(rows, r, "LinkCode"), value(rows, r, QStringLiteral("HM%1").arg(i)));
                EXPECT_NEAR(rows.value(r, QStringLiteral("M%1").arg(i)).toDouble(), want, 1e-6)
                    << value(rows, r, "StockCode").toStdString() << " under heading " << value(rows, r, QStringLiteral("HM%1").arg(i)).toStdString();
                any += std::abs(want);
            }
        EXPECT_GT(any, 0) << "the case's items sold in its periods";
        QStringList units = column(rows, "Units"), order = units;
        std::stable_sort(order.begin(), order.end(), [](const QString& a, const QString& b) { return a.toDouble() > b.toDouble(); });
        EXPECT_EQ(units, order) << "items with more units per pack first";
        EXPECT_TRUE(criteria.contains(QStringLiteral("From Period=%1").arg(end - 5))) << criteria.join(", ").toStdString();
    }
}

TEST_F(Rst058, TheChosenCodePrintsUnderItsHeadingAndTheStartFollowsTheEndPeriod) {
    auto form = open("RST058");
    EXPECT_EQ(form->Edit("edAPFrom")->text(), "108") << "the fifth period before the current one";
    form->Edit("edAPTo")->setText("104");
    emit form->Edit("edAPTo")->editingFinished();
    EXPECT_EQ(form->Edit("edAPFrom")->text(), "0") << "fewer than five periods before it";
    form->Edit("edAPTo")->setText("113");
    form->findChild<QRadioButton*>("rbBarcode")->setChecked(true);
    ASSERT_TRUE(print(*form, true));
    ASSERT_GT(rows.rowCount(), 0);
    const auto item = company("SELECT Barcode FROM STKMaster WHERE CO = '01' AND Branch = '01' AND StockCode = " +
                              sg_Quoted(value(rows, 0, "StockCode")) + " AND LinkCode = " + sg_Quoted(value(rows, 0, "LinkCode")));
    EXPECT_EQ(value(rows, 0, "PrintCode"), value(item, 0, "Barcode"));
    EXPECT_EQ(value(rows, 0, "HC1"), "Barcode");
    EXPECT_TRUE(pdfText.contains("Sales Analysis : 6 Months")) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains("To Period")) << "criteria block";
    EXPECT_TRUE(pdfText.contains(value(rows, 0, "Description1").left(20))) << "a row";
    EXPECT_TRUE(pdfText.contains("Grand Total") || pdfText.contains("Items: ")) << "a total";
}

}  // namespace
