// RST057 item movement summary, driven through its form on the demo: the
// received half of each line against the receipts and returns of the branch
// the combo shows, the sold half against the daily statistics, for each
// branch, supplier and sequence case.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <map>

namespace {

struct Halves {
    double grvQty = 0, grvExcl = 0, rebates = 0, saleQty = 0, saleExcl = 0;
};

class Rst057 : public ReportFormTest {
protected:
    std::map<QString, Halves> expected(const QString& branch, const QString& account, const QString& from, const QString& to) {
        std::map<QString, Halves> out;
        QString q = "SELECT D.StockCode, D.LinkCode, SUM(CASE WHEN D.TxTp = 'STKGRV' THEN 1 ELSE -1 END * D.RecvQty) AS Qty, "
                    "SUM(CASE WHEN D.TxTp = 'STKGRV' THEN 1 ELSE -1 END * (D.RecvTotal - D.RecvTax)) AS Excl, "
                    "SUM(CASE WHEN D.TxTp = 'STKGRV' THEN 1 ELSE -1 END * D.RebateCost) AS Reb FROM STKGRVDetl D INNER JOIN "
                    "STKGRVHead H ON H.CO = D.CO AND H.Branch = D.Branch AND H.TxTp = D.TxTp AND H.GRVNo = D.GRVNo WHERE D.CO = '01' "
                    "AND D.TxTp IN ('STKGRV', 'STKRTD') AND H.GRVDate BETWEEN " + sg_Quoted(from) + " AND " + sg_Quoted(to);
        if (branch != "*ALL*") q += " AND D.Branch = " + sg_Quoted(branch);
        if (!account.isEmpty()) q += " AND D.Account = " + sg_Quoted(account);
        auto rs = company(q + " GROUP BY D.StockCode, D.LinkCode");
        for (int r = 0; r < rs.rowCount(); ++r) {
            Halves& h = out[value(rs, r, "StockCode") + "|" + value(rs, r, "LinkCode")];
            h.grvQty += rs.value(r, "Qty").toDouble();
            h.grvExcl += rs.value(r, "Excl").toDouble();
            h.rebates += rs.value(r, "Reb").toDouble();
        }
        q = "SELECT S.StockCode, S.LinkCode, SUM(S.SaleQty) AS Qty, SUM(S.SaleExcl) AS Excl FROM STKDailyStats S LEFT OUTER JOIN STKMaster M "
            "ON M.CO = S.CO AND M.Branch = S.Branch AND M.StockCode = S.StockCode AND M.LinkCode = S.LinkCode WHERE S.CO = '01' AND "
            "S.Period * 100 + S.DayNo BETWEEN " + QString(from).remove('/') + " AND " + QString(to).remove('/');
        if (branch != "*ALL*") q += " AND S.Branch = " + sg_Quoted(branch);
        if (!account.isEmpty()) q += " AND M.Supplier = " + sg_Quoted(account);
        rs = company(q + " GROUP BY S.StockCode, S.LinkCode");
        for (int r = 0; r < rs.rowCount(); ++r) {
            Halves& h = out[value(rs, r, "StockCode") + "|" + value(rs, r, "LinkCode")];
            h.saleQty += rs.value(r, "Qty").toDouble();
            h.saleExcl += rs.value(r, "Excl").toDouble();
        }
        return out;
    }
    QString periodDate(int ap, const char* column) {
        return value(company(QStringLiteral("SELECT %1 FROM SysAP WHERE CO = '01' AND AP = %2").arg(QLatin1String(column)).arg(ap)), 0,
                     QLatin1String(column));
    }
};

TEST_F(Rst057, LinesAreTheBranchsReceiptsLessReturnsBesideItsSalesForEachCase) {
    struct Case {
        const char* user;
        const char* branch;
        const char* account;
        int fromAp;
    } cases[] = {{"01", "01", "", 101}, {"02", "02", "", 105}, {"01", "01", "BOL001", 101}, {"HO", "*ALL*", "", 110},
                 {"HO", "03", "PLM001", 101}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1 account '%2' from period %3").arg(c.branch, c.account).arg(c.fromAp).toStdString());
        logIn(c.user);
        auto form = open("RST057");
        choose(*form, "cmbBranch", c.branch);
        const QString from = periodDate(c.fromAp, "FromDate"), to = periodDate(113, "ToDate");
        form->Edit("edFromDate")->setText(from);
        form->Edit("edToDate")->setText(to);
        form->Edit("edAccount")->setText(c.account);
        form->lookupExitFor("edAccount");
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString() << sg_StatusMessage(1).text.toStdString();
        const auto want = expected(c.branch, c.account, from, to);
        ASSERT_EQ(rows.rowCount(), int(want.size()));
        bool received = false, sold = false;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString key = value(rows, r, "StockCode") + "|" + value(rows, r, "LinkCode");
            const auto f = want.find(key);
            ASSERT_NE(f, want.end()) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "GRVQty").toDouble(), f->second.grvQty, 1e-6) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "GRVExcl").toDouble(), f->second.grvExcl, 0.01) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "Rebates").toDouble(), f->second.rebates, 0.01) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "SaleQty").toDouble(), f->second.saleQty, 1e-6) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "SaleExcl").toDouble(), f->second.saleExcl, 0.01) << key.toStdString();
            received |= f->second.grvQty != 0;
            sold |= f->second.saleQty != 0;
        }
        EXPECT_TRUE(sold) << "the case's items sold";
        if (QString(c.account).isEmpty()) { EXPECT_TRUE(received) << "the case's branch received goods"; }
        EXPECT_TRUE(sql.contains("ORDER BY [StockCode], [LinkCode]"));
        EXPECT_TRUE(criteria.contains("From Date=" + from)) << criteria.join(", ").toStdString();
    }
}

TEST_F(Rst057, TheDescriptionSequenceOrdersTheLines) {
    auto form = open("RST057");
    form->Edit("edFromDate")->setText(periodDate(101, "FromDate"));
    form->Edit("edToDate")->setText(periodDate(113, "ToDate"));
    choose(*form, "cmbRepSeq", "D");
    ASSERT_TRUE(print(*form, true));
    QStringList names = column(rows, "Description1"), order = names;
    std::stable_sort(order.begin(), order.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(names, order) << "\"D - Description\" orders by description";
    EXPECT_TRUE(pdfText.contains("Stock Item Movement Summary") || pdfText.contains("Item Movement")) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains("From Date")) << "criteria block";
    EXPECT_TRUE(pdfText.contains(value(rows, 0, "Description1"))) << "a row";
    EXPECT_TRUE(pdfText.contains("Grand Total") || pdfText.contains("Items: ")) << "a total";
}

}  // namespace
