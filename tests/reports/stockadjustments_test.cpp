// RST052 and RST053 stock adjustments, driven through their forms on the
// demo: the adjustments of each criteria case against the stock movements
// read on their own, a credit's quantity and value reversed.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <map>
#include <set>
#include <tuple>

namespace {

class StockAdjustments : public ReportFormTest {
protected:
    struct Adj {
        QString branch, code, link, date, user;
        double qty, total;
    };
    // The adjustments of a case, each identical line once.
    std::vector<Adj> adjustments(const QString& branch, const QString& from, const QString& to, const QString& drCr, bool stockTake) {
        QString q = QStringLiteral(
                        "SELECT DISTINCT X.Branch, X.StockCode, X.LinkCode, X.TranDate, X.DTOUser, X.TxTp, X.WH, X.Qty, X.Amount "
                        "FROM STKTxan X WHERE X.CO = '01' AND X.TranDate >= %1 AND X.TranDate <= %2")
                        .arg(sg_Quoted(from), sg_Quoted(to));
        if (branch != "*ALL*") q += " AND X.Branch = " + sg_Quoted(branch);
        q += drCr == "C" ? " AND X.TxTp = 'STKADC'" : drCr == "D" ? " AND X.TxTp = 'STKADD'" : " AND X.TxTp IN ('STKADD','STKADC')";
        if (stockTake) q += " AND UPPER(X.RefNo) LIKE 'STOCK%'";
        const auto rs = company(q);
        std::vector<Adj> out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            const double sign = value(rs, r, "TxTp") == "STKADC" ? -1 : 1;
            out.push_back({value(rs, r, "Branch"), value(rs, r, "StockCode"), value(rs, r, "LinkCode"), value(rs, r, "TranDate"),
                           value(rs, r, "DTOUser"), sign * rs.value(r, "Qty").toDouble(), sign * rs.value(r, "Amount").toDouble()});
        }
        return out;
    }
    static QString key(const QString& branch, const QString& code, const QString& date, double qty, double total) {
        return QStringLiteral("%1|%2|%3|%4|%5").arg(branch, code, date).arg(qty, 0, 'f', 2).arg(total, 0, 'f', 2);
    }
    QStringList reportedLines() const {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << key(value(rows, r, "Branch"), value(rows, r, "StockCode"), value(rows, r, "TranDate"),
                       rows.value(r, "Quantity").toDouble(), rows.value(r, "Total").toDouble());
        return sorted(out);
    }
    std::unique_ptr<TfrmReportBase> rst052(const QString& branch, const QString& from, const QString& to, const QString& drCr,
                                           const QString& details, const QString& stockTake) {
        auto f = open("RST052");
        choose(*f, "cmbBranch", branch);
        f->Edit("edFromDate")->setText(from);
        f->Edit("edToDate")->setText(to);
        choose(*f, "cmbDrCr", drCr);
        choose(*f, "cmbDetails", details);
        choose(*f, "cmbStockTake", stockTake);
        return f;
    }
};

TEST_F(StockAdjustments, Rst052ListsEachAdjustmentOnceWithACreditsSignsReversed) {
    logIn("HO");
    const struct {
        const char *branch, *from, *to, *drCr, *stockTake;
    } cases[] = {
        {"*ALL*", "2024/03/01", "2024/03/15", "A", "N"}, {"01", "2023/03/01", "2024/03/15", "C", "N"},
        {"02", "2023/06/01", "2023/12/31", "D", "N"},    {"*ALL*", "2023/03/01", "2024/03/15", "A", "Y"},
        {"03", "2024/03/15", "2024/03/15", "A", "N"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, %2 to %3, %4, stock-take %5").arg(c.branch, c.from, c.to, c.drCr, c.stockTake).toStdString());
        auto f = rst052(c.branch, c.from, c.to, c.drCr, "D", c.stockTake);
        ASSERT_TRUE(print(*f)) << sg_StatusMessage(1).text.toStdString();
        const auto want = adjustments(c.branch, c.from, c.to, c.drCr, QString(c.stockTake) == "Y");
        ASSERT_FALSE(want.empty());
        QStringList expected;
        for (const Adj& a : want) expected << key(a.branch, a.code, a.date, a.qty, a.total);
        EXPECT_EQ(reportedLines(), sorted(expected));
        QStringList lines{"Branch=" + f->Combo("cmbBranch")->currentText(), QStringLiteral("Adjustment Dates=%1 - %2").arg(c.from, c.to),
                          "Debits/Credits=" + f->Combo("cmbDrCr")->currentText(), "Summary/Details=D - Detail"};
        if (QString(c.stockTake) == "Y") lines << "St/Take Adjustment Only=Y-Yes";
        EXPECT_EQ(criteria, lines);
    }
}

TEST_F(StockAdjustments, Rst052KeepsEachTotalsOwnSign) {
    auto f = rst052("01", "2024/03/15", "2024/03/15", "A", "D", "N");
    ASSERT_TRUE(print(*f));
    int debitsOff = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const double qty = rows.value(r, "Quantity").toDouble(), total = rows.value(r, "Total").toDouble();
        if (qty < 0) ++debitsOff;
        EXPECT_TRUE((qty < 0) == (total < 0) || total == 0) << value(rows, r, "StockCode").toStdString() << " " << qty << " " << total;
    }
    EXPECT_GT(debitsOff, 0) << "the demo has an adjustment of today that lowers the stock";
}

TEST_F(StockAdjustments, Rst052ACreditAdjustmentPrintsNegativeAndADebitPositive) {
    // Stored positive on the type's side; only an adjustment taken back is
    // negative, on its own side.
    EXPECT_EQ(company("SELECT COUNT(*) FROM STKTxan WHERE TxTp IN ('STKADD', 'STKADC') AND (Amount * Qty < 0 OR "
                      "DrCr <> CASE TxTp WHEN 'STKADD' THEN 'D' ELSE 'C' END)").value(0, 0).toInt(), 0);
    const char* const from = "2023/03/01";
    const QString to = sg_FormatDate(QDate::currentDate());
    for (const char* drCr : {"C", "D"}) {
        SCOPED_TRACE(drCr);
        const QString type = QString(drCr) == "C" ? "STKADC" : "STKADD";
        const auto count = [&](const char* sign) {
            return company("SELECT COUNT(*) FROM (SELECT DISTINCT StockCode, LinkCode, WH, TranDate, Qty, Amount, DTOUser FROM "
                           "STKTxan WHERE CO = '01' AND Branch = '01' AND TxTp = '" + type + "' AND Qty " + sign + " 0 AND "
                           "TranDate >= '" + from + "' AND TranDate <= '" + to + "') X").value(0, 0).toInt();
        };
        const int stored = count(">"), takenBack = count("<");
        ASSERT_GT(stored, takenBack);
        auto f = rst052("01", from, to, drCr, "D", "N");
        ASSERT_TRUE(print(*f));
        int negative = 0, positive = 0;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const double qty = rows.value(r, "Quantity").toDouble(), total = rows.value(r, "Total").toDouble();
            (qty < 0 ? negative : positive) += 1;
            EXPECT_TRUE((qty < 0) == (total < 0) || total == 0) << value(rows, r, "StockCode").toStdString();
        }
        // A credit prints negative, a debit positive; what was taken back the other way.
        EXPECT_EQ(QString(drCr) == "C" ? negative : positive, stored);
        EXPECT_EQ(QString(drCr) == "C" ? positive : negative, takenBack);
    }
}

TEST_F(StockAdjustments, Rst052IdenticalLinesPrintOnceAndTheSummaryAddsUpPerItem) {
    const auto twice = company("SELECT Branch, TranDate FROM STKTxan WHERE CO = '01' AND TxTp = 'STKADD' GROUP BY Branch, StockCode, "
                               "LinkCode, WH, TranDate, Qty, Amount, DTOUser HAVING COUNT(*) > 1");
    ASSERT_GT(twice.rowCount(), 0);
    const QString branch = value(twice, 0, "Branch"), day = value(twice, 0, "TranDate");
    auto f = rst052(branch, day, day, "D", "D", "N");
    ASSERT_TRUE(print(*f));
    const int lines = rows.rowCount();
    EXPECT_EQ(lines, int(adjustments(branch, day, day, "D", false).size()));
    f = rst052(branch, "2023/03/01", "2024/03/15", "A", "S", "N");
    ASSERT_TRUE(print(*f));
    std::map<QString, std::pair<double, double>> perItem;
    for (const Adj& a : adjustments(branch, "2023/03/01", "2024/03/15", "A", false)) {
        perItem[a.code + "|" + a.link].first += a.qty;
        perItem[a.code + "|" + a.link].second += a.total;
    }
    ASSERT_EQ(rows.rowCount(), int(perItem.size()));
    for (int r = 0; r < rows.rowCount(); ++r) {
        const auto& [qty, total] = perItem[value(rows, r, "StockCode") + "|" + value(rows, r, "LinkCode")];
        EXPECT_NEAR(rows.value(r, "Quantity").toDouble(), qty, 0.0001) << value(rows, r, "StockCode").toStdString();
        EXPECT_NEAR(rows.value(r, "Total").toDouble(), total, 0.005);
        EXPECT_EQ(value(rows, r, "TranDate"), "");
    }
}

TEST_F(StockAdjustments, Rst052WithoutAdjustmentsShowsItsMessage) {
    auto f = rst052("01", "2019/01/01", "2019/01/31", "A", "D", "N");
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(sg_StatusMessage(1).text, "No Records Found!");
}

// ---- RST053 ----

TEST_F(StockAdjustments, Rst053ListsTheAdjustmentsWithSupplierAndTheBuyerOfTheBuyerList) {
    logIn("HO");
    const struct {
        const char *branch, *buyer, *drCr, *from, *to, *group;
        int seq;
    } cases[] = {
        {"*ALL*", "*ALL*", "*ALL*", "2024/03/01", "2024/03/15", "Y", 0},
        {"01", "B02", "*ALL*", "2023/03/01", "2024/03/15", "Y", 1},
        {"02", "*ALL*", "C", "", "", "N", 0},             // no dates: both ends open
        {"*ALL*", "*ALL*", "D", "2023/09/01", "", "N", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, buyer %2, %3, %4 to %5").arg(c.branch, c.buyer, c.drCr, c.from, c.to).toStdString());
        auto f = open("RST053");
        choose(*f, "cmbBranch", c.branch);
        choose(*f, "cmbBuyer", c.buyer);
        choose(*f, "cmbDrCr", c.drCr);
        choose(*f, "cmbBuyGrp", c.group);
        f->Combo("cmbSortSeq")->setCurrentIndex(c.seq);
        f->Edit("cxDateFrom")->setText(c.from);
        f->Edit("cxDateTo")->setText(c.to);
        ASSERT_TRUE(print(*f));
        QString q = QStringLiteral(
            "SELECT X.DocNo, X.StockCode, CASE WHEN X.TxTp = 'STKADC' THEN -X.Qty ELSE X.Qty END, ISNULL(E.BuyerName, '') FROM "
            "STKTxan X LEFT JOIN STKMaster M ON M.CO = X.CO AND M.Branch = X.Branch AND M.StockCode = X.StockCode AND M.LinkCode = "
            "X.LinkCode LEFT JOIN CRDBranchInfo D ON D.CO = X.CO AND D.Branch = X.Branch AND D.Account = M.Supplier LEFT JOIN "
            "CRDBUYERS E ON E.CO = X.CO AND E.BuyerCode = D.Buyer AND E.BuyerType = 'B' WHERE X.CO = '01'");
        const QString drCr = c.drCr;
        q += drCr == "C" ? " AND X.TxTp = 'STKADC'" : drCr == "D" ? " AND X.TxTp = 'STKADD'" : " AND X.TxTp IN ('STKADD','STKADC')";
        if (QString(c.branch) != "*ALL*") q += " AND X.Branch = " + sg_Quoted(c.branch);
        if (*c.from) q += QStringLiteral(" AND X.TranDate >= ") + sg_Quoted(c.from);
        if (*c.to) q += QStringLiteral(" AND X.TranDate <= ") + sg_Quoted(c.to);
        if (QString(c.buyer) != "*ALL*") q += " AND D.Buyer = " + sg_Quoted(c.buyer);
        const QStringList want = lines(q);
        ASSERT_FALSE(want.isEmpty());
        QStringList got;
        for (int r = 0; r < rows.rowCount(); ++r)
            got << QStringList{value(rows, r, "DocNo"), value(rows, r, "StockCode"), value(rows, r, "Quantity"),
                               value(rows, r, "Buyer")}.join('|');
        EXPECT_EQ(sorted(got), sorted(want));
        // Buyer (when grouped), supplier, branch (for all), then date or document.
        QStringList order, expectedOrder;
        for (int r = 0; r < rows.rowCount(); ++r) {
            QStringList k;
            if (QString(c.group) == "Y") k << value(rows, r, "Buyer").toUpper();
            k << value(rows, r, "Account");
            if (QString(c.branch) == "*ALL*") k << value(rows, r, "Branch");
            k << value(rows, r, c.seq ? "DocNo" : "TranDate");
            order << k.join(QChar(1));
        }
        expectedOrder = order;
        std::stable_sort(expectedOrder.begin(), expectedOrder.end());
        EXPECT_EQ(order, expectedOrder);
        for (int r = 0; r < rows.rowCount(); ++r) {
            EXPECT_EQ(value(rows, r, "PrntBr"), QString(c.branch) == "*ALL*" ? "Y" : "N");
            EXPECT_EQ(value(rows, r, "PrntBuyer"), c.group);
            EXPECT_EQ(value(rows, r, "Details"), "N");
        }
        QStringList lines;
        if (QString(c.branch) != "*ALL*") lines << "Branch=" + f->Combo("cmbBranch")->currentText();
        lines << (drCr == "C" ? "Deb/Cred=Credits/Minus" : drCr == "D" ? "Deb/Cred=Debits/Plus" : "Deb/Cred=All");
        if (*c.from) lines << QStringLiteral("From Date=") + c.from;
        if (*c.to) lines << QStringLiteral("To Date=") + c.to;
        if (QString(c.buyer) != "*ALL*") lines << "Buyer=" + f->Combo("cmbBuyer")->currentText();
        EXPECT_EQ(criteria, lines);
    }
}

TEST_F(StockAdjustments, Rst053BuyersComeFromTheBuyerListTheComboShows) {
    auto f = open("RST053");
    QStringList items;
    for (int i = 0; i < f->Combo("cmbBuyer")->count(); ++i) items << f->Combo("cmbBuyer")->itemText(i);
    EXPECT_EQ(items, QStringList({"*ALL* - Buyers", "B02 - Piet Oberholzer", "B04 - Carl Whitfield"}));
    f->Edit("cxDateFrom")->setText("2023/03/01");
    f->Edit("cxDateTo")->setText("2024/03/15");
    ASSERT_TRUE(print(*f));
    std::set<QString> buyers;
    for (const QString& b : column(rows, "Buyer")) buyers.insert(b);
    EXPECT_TRUE(buyers.count("Piet Oberholzer")) << "lines of a type-B buyer's suppliers name him";
    EXPECT_FALSE(buyers.count("Nadia Brooks")) << "a buyer the list does not show names no line";
}

TEST_F(StockAdjustments, ThePdfsShowHeadingCriteriaARowAndTotals) {
    logIn("HO");
    auto f = rst052("*ALL*", "2023/03/01", "2024/03/15", "A", "D", "N");
    ASSERT_TRUE(print(*f, true));
    ASSERT_GT(rows.rowCount(), 0);
    for (const QString& s : {QString("Stock Adjustment Report"), QString("Adjustment Dates"), value(rows, 0, "StockCode"), QString("Total")})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST052 PDF lacks \"" << s.toStdString() << "\"";
    auto g = open("RST053");
    choose(*g, "cmbDetails", "D");
    g->Edit("cxDateFrom")->setText("2024/03/01");
    g->Edit("cxDateTo")->setText("2024/03/15");
    ASSERT_TRUE(print(*g, true));
    ASSERT_GT(rows.rowCount(), 0);
    for (const QString& s : {QString("Stock Adjustment Report"), QString("From Date"), value(rows, 0, "DocNo"), QString("Total")})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST053 PDF lacks \"" << s.toStdString() << "\"";
}

}  // namespace
