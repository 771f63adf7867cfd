// RST055 items not sold since, driven through its form on the demo: the
// items whose last document line is on or before the date, or that no
// document carried, filtered by their on-hand and buyer, in the sequence
// chosen, against an independent reading of the documents and balances.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "demo/DemoMovement.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

namespace {

class Rst055 : public ReportFormTest {
protected:
    struct Item {
        QString last;
        double onhand = 0;
        QString buyer;
    };
    std::map<QString, Item> expected(const QString& branch, const QString& since, const QString& option, const QString& buyer) {
        QString q = "SELECT M.StockCode, ISNULL((SELECT MAX(D.TranDate) FROM DOCDetails D WHERE D.CO = M.CO AND D.SourceBranch = "
                    "M.Branch AND D.StockCode = M.StockCode), '') AS LastDate, ISNULL(C.Buyer, '') AS Buyer FROM STKMaster M LEFT "
                    "OUTER JOIN CRDMaster C ON C.CO = M.CO AND C.Account = M.Supplier WHERE M.CO = '01' AND M.StockType NOT IN "
                    "('C','K','M') AND M.Status NOT IN ('X','D')";
        if (branch != "*ALL*") q += " AND M.Branch = " + sg_Quoted(branch);
        const auto rs = company(q);
        std::map<QString, Item> out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            const QString last = value(rs, r, "LastDate");
            if (!last.isEmpty() && last > since) continue;
            if (buyer != "*ALL*" && value(rs, r, "Buyer") != buyer) continue;
            QString b = "SELECT ISNULL(SUM(Onhand), 0) FROM STKBalance WHERE CO = '01' AND StockCode = " + sg_Quoted(value(rs, r, "StockCode"));
            if (branch != "*ALL*") b += " AND Branch = " + sg_Quoted(branch);
            const double oh = company(b).value(0, 0).toDouble();
            const bool keep = option == "A" || (option == "B" && oh > 0) || (option == "C" && oh < 0) || (option == "D" && oh == 0) ||
                              (option == "E" && oh >= 0) || (option == "F" && oh <= 0) || (option == "G" && oh != 0);
            if (keep) out[value(rs, r, "StockCode")] = {last, oh, value(rs, r, "Buyer")};
        }
        return out;
    }
};

TEST_F(Rst055, ListsTheItemsNotSoldSinceTheDateWithTheirOnhandForEachCase) {
    struct Case {
        const char* branch;
        const char* since;
        const char* option;
        const char* buyer;
    } cases[] = {{"01", "2024/01/31", "B", "*ALL*"}, {"01", "2023/11/30", "A", "*ALL*"}, {"02", "2024/02/15", "D", "*ALL*"},
                 {"03", "2024/03/15", "G", "*ALL*"}, {"01", "2024/02/29", "A", "B01"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1 since %2 option %3 buyer %4").arg(c.branch, c.since, c.option, c.buyer).toStdString());
        logIn(c.branch);
        auto form = open("RST055");
        choose(*form, "cmbOptions", c.option);
        if (QString(c.buyer) != "*ALL*") {
            if (form->Combo("cmbBuyer")->findText(c.buyer, Qt::MatchStartsWith) < 0) continue;  // not a head buyer
            choose(*form, "cmbBuyer", c.buyer);
        }
        form->Edit("edDate")->setText(c.since);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString() << sg_StatusMessage(1).text.toStdString();
        const auto want = expected(c.branch, c.since, c.option, c.buyer);
        EXPECT_EQ(rows.rowCount(), int(want.size()));
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString code = value(rows, r, "StockCode");
            const auto f = want.find(code);
            if (f == want.end()) {
                ADD_FAILURE() << code.toStdString() << " sold after " << c.since << " or fails the option";
                continue;
            }
            EXPECT_EQ(value(rows, r, "TranDate"), f->second.last) << code.toStdString();
            EXPECT_DOUBLE_EQ(rows.value(r, "Onhand").toDouble(), f->second.onhand) << code.toStdString();
            EXPECT_NEAR(rows.value(r, "TotalValue").toDouble(), rows.value(r, "AvgCostExcl").toDouble() * f->second.onhand, 0.001);
        }
        QStringList dates = column(rows, "TranDate"), order = dates;
        std::stable_sort(order.begin(), order.end());
        EXPECT_EQ(dates, order) << "the default sequence runs from the oldest last sale";
        EXPECT_TRUE(criteria.contains(QStringLiteral("Items Not Sold Since=") + c.since)) << criteria.join(", ").toStdString();
    }
}

TEST_F(Rst055, AnItemNeverSoldIsListedAndAnItemSoldOnTheDateToo) {
    auto form = open("RST055");
    form->Edit("edDate")->setText("2024/03/15");
    ASSERT_TRUE(print(*form, true));
    bool never = false;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (value(rows, r, "StockCode") == QLatin1String(brt::demo::kNeverSoldItem)) {
            never = true;
            EXPECT_EQ(value(rows, r, "TranDate"), "") << "never sold: no last sale";
            EXPECT_GT(rows.value(r, "Onhand").toDouble(), 0);
        }
    EXPECT_TRUE(never) << "the item received into branch 01 and never sold is listed";
    EXPECT_TRUE(pdfText.contains("Items Not Sold Since")) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains("Never")) << "a never-sold row";
    EXPECT_TRUE(pdfText.contains("Source Branch")) << "criteria block";
    EXPECT_TRUE(pdfText.contains("Grand Total") || pdfText.contains("Items: ")) << "a total";

    const auto last = company("SELECT D.StockCode, MAX(D.TranDate) AS Last FROM DOCDetails D INNER JOIN STKMaster M ON M.CO = D.CO AND "
                              "M.Branch = D.SourceBranch AND M.StockCode = D.StockCode AND M.LinkCode = '' WHERE D.CO = '01' AND "
                              "D.SourceBranch = '01' AND M.StockType = 'N' AND M.Status = 'A' GROUP BY D.StockCode ORDER BY Last");
    ASSERT_GT(last.rowCount(), 0);
    const QString code = value(last, 0, "StockCode"), on = value(last, 0, "Last");
    choose(*form, "cmbOptions", "A");
    form->Edit("edDate")->setText(on);
    ASSERT_TRUE(print(*form));
    EXPECT_TRUE(column(rows, "StockCode").contains(code)) << code.toStdString() << " last sold on the date itself";
}

}  // namespace
