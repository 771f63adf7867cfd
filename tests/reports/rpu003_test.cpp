// RPU003 re-order report and the embedded PUR_ReOrder_Report, driven
// through the form on the demo: the items listed for each threshold, sales
// range and selection against the levels, balances, open orders and sales
// computed here; the call's shape; criteria read as values, never run.
#include "support/ReportFormFixture.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"

#include <cmath>
#include <map>

namespace {

struct Item {
    double min = 0, max = 0, onhand = 0, onOrder = 0, sales = 0;
    QString supplier, dept;
};

class Rpu003 : public ReportFormTest {
protected:
    std::map<QString, Item> items(const QString& from, const QString& to) {
        std::map<QString, Item> out;
        const auto m = company("SELECT StockCode, MinQty, MaxQty, Supplier, DeptCode FROM STKMaster WHERE CO = '01' AND Branch = "
                               "'01' AND LinkCode = '' AND Status <> 'X' AND StockType IN ('N','P') AND PurchaseItem = 'Y' AND "
                               "(MinQty > 0 OR MaxQty > 0)");
        for (int r = 0; r < m.rowCount(); ++r) {
            Item& i = out[value(m, r, "StockCode")];
            i.min = m.value(r, "MinQty").toDouble();
            i.max = m.value(r, "MaxQty").toDouble();
            i.supplier = value(m, r, "Supplier");
            i.dept = value(m, r, "DeptCode");
        }
        const auto b = company("SELECT StockCode, Onhand FROM STKBalance WHERE CO = '01' AND Branch = '01'");
        for (int r = 0; r < b.rowCount(); ++r)
            if (out.count(value(b, r, "StockCode"))) out[value(b, r, "StockCode")].onhand += b.value(r, "Onhand").toDouble();
        const auto o = company("SELECT StockCode, OrderQty, ReceivedQty FROM PURORDDet WHERE CO = '01' AND Branch = '01' AND "
                               "LineStatus = 'O'");
        for (int r = 0; r < o.rowCount(); ++r) {
            const double open = o.value(r, "OrderQty").toDouble() - o.value(r, "ReceivedQty").toDouble();
            if (open > 0 && out.count(value(o, r, "StockCode"))) out[value(o, r, "StockCode")].onOrder += open;
        }
        const auto s = company(QStringLiteral("SELECT StockCode, DrCr, Qty FROM STKTxan WHERE CO = '01' AND Branch = '01' AND TxTp "
                                              "IN ('POSSAL','POSCSH','POSASL','POSCSR','POSART') AND TranDate >= %1 AND TranDate "
                                              "<= %2").arg(sg_Quoted(from), sg_Quoted(to)));
        for (int r = 0; r < s.rowCount(); ++r)
            if (out.count(value(s, r, "StockCode")))
                out[value(s, r, "StockCode")].sales +=
                    (value(s, r, "DrCr") == "C" ? 1 : -1) * std::fabs(s.value(r, "Qty").toDouble());
        return out;
    }
    // "code|to order|sold" of the items a threshold lists.
    QStringList expected(const std::map<QString, Item>& all, double threshold, const QString& supplier = QString()) {
        QStringList out;
        for (const auto& [code, i] : all) {
            if (!supplier.isEmpty() && i.supplier != supplier) continue;
            const double available = i.onhand + i.onOrder;
            if (available > i.min * (1 + threshold / 100)) continue;
            out << QStringLiteral("%1|%2|%3").arg(code).arg(std::max(i.max - available, 0.0)).arg(i.sales);
        }
        out.sort();
        return out;
    }
    QStringList reported() {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << QStringLiteral("%1|%2|%3")
                       .arg(value(rows, r, "StockCode"))
                       .arg(rows.value(r, "ReorderQty").toDouble())
                       .arg(rows.value(r, "SalesQty").toDouble());
        out.sort();
        return out;
    }
    std::unique_ptr<TfrmReportBase> form(const QString& threshold, const QString& from, const QString& to) {
        auto f = open("RPU003");
        f->Edit("edMinPerc")->setText(threshold);
        f->Edit("edFromDate")->setText(from);
        f->Edit("edToDate")->setText(to);
        return f;
    }
};

TEST_F(Rpu003, ItemsAtOrBelowTheirRaisedMinimumWithTheirSalesAndOrderQuantity) {
    const struct {
        const char *threshold, *from, *to;
        double value;
    } cases[] = {{"0", "2023/12/16", "2024/03/15", 0},
                 {"60", "2023/12/16", "2024/03/15", 60},
                 {"250", "2023/06/01", "2024/03/15", 250},
                 {"1100", "2024/03/01", "2024/03/15", 1100}};
    QStringList previous;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("threshold %1, sales %2 to %3").arg(c.threshold, c.from, c.to).toStdString());
        auto f = form(c.threshold, c.from, c.to);
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        const QStringList want = expected(items(c.from, c.to), c.value);
        ASSERT_FALSE(want.isEmpty());
        EXPECT_EQ(reported(), want);
        EXPECT_NE(want, previous) << "a higher threshold lists more items";
        previous = want;
        const QStringList suppliers = column(rows, "Supplier");
        QStringList inOrder = suppliers;
        inOrder.sort();
        EXPECT_EQ(suppliers, inOrder) << "by supplier";
    }
}

TEST_F(Rpu003, CriteriaLinesTheCallAndSwappedDates) {
    auto f = form("12.5", "2024/03/15", "2023/12/16");
    ASSERT_TRUE(print(*f));
    EXPECT_EQ(criteria, QStringList({"From Date=2024/03/15", "To Date=2023/12/16", "Sales Stats Days=90",
                                     "Minimum Threshold=12.5 %"}));
    EXPECT_EQ(sql, "EXEC [dbo].[PUR_ReOrder_Report] '01','01','2024/03/15','2023/12/16','12.5',''");
    EXPECT_EQ(reported(), expected(items("2023/12/16", "2024/03/15"), 12.5)) << "dates in either order give the same items";
    for (int r = 0; r < rows.rowCount(); ++r) EXPECT_EQ(rows.value(r, "SalesDays").toInt(), 90);
}

TEST_F(Rpu003, SelectionCriteriaReachTheProcedureQuotedAndNarrowTheItems) {
    answerCriteria([](const CriteriaSpec& spec) {
        EXPECT_EQ(spec.kind, CriteriaKind::Stock);
        EXPECT_EQ(QString(spec.alias), "T1");
        return CriteriaChoice{true, " AND T1.SUPPLIER = 'CAP001'  AND T1.DESCRIPTION1 LIKE '%O''%' ", "", {{"Supplier", "CAP001/Cape"}}};
    });
    auto f = form("300", "2023/12/16", "2024/03/15");
    f->dxSTKCriteriaClick();
    ASSERT_TRUE(print(*f));
    EXPECT_TRUE(sql.endsWith(",' AND T1.SUPPLIER = ''CAP001''  AND T1.DESCRIPTION1 LIKE ''%O''''%'' '")) << sql.toStdString();
    EXPECT_TRUE(criteria.contains("Supplier=CAP001/Cape"));
    EXPECT_EQ(rows.rowCount(), 0) << "no description holds O'";

    answerCriteria([](const CriteriaSpec&) {
        return CriteriaChoice{true, " AND T1.SUPPLIER = 'CAP001'  AND T1.DEPTCODE IN ('TIM','BLD')", "", {}};
    });
    f->dxSTKCriteriaClick();
    ASSERT_TRUE(print(*f));
    EXPECT_EQ(reported(), expected(items("2023/12/16", "2024/03/15"), 300, "CAP001"));
    EXPECT_GT(rows.rowCount(), 0);
}

TEST_F(Rpu003, TheProcedureRunsNoTextOfItsCriteria) {
    const char* const refused[] = {
        " AND T1.SUPPLIER = 'CAP001' OR 1 = 1",
        " AND T1.SUPPLIER = 'CAP001'; DELETE FROM STKMaster",
        " AND (SELECT COUNT(*) FROM SysUser) > 0",
        " AND T1.NoSuchColumn = 'X'",
        " AND T1.SUPPLIER = CAP001",
    };
    const int before = company("SELECT COUNT(*) FROM STKMaster").value(0, 0).toInt();
    for (const char* criteria : refused) {
        const QString call = "EXEC PUR_ReOrder_Report '01', '01', '2024/01/01', '2024/03/15', '0', " + sg_Quoted(criteria);
        try {
            gData.Brantel.OpenDataSet(call);
            ADD_FAILURE() << "the procedure accepted: " << criteria;
        } catch (const brt::db::DbError& e) {
            EXPECT_TRUE(e.message().contains("selection criteria")) << e.message().toStdString();
        }
    }
    EXPECT_EQ(company("SELECT COUNT(*) FROM STKMaster").value(0, 0).toInt(), before);
    // A value that reads as SQL stays a value.
    const auto rs = gData.Brantel.OpenDataSet(
        "EXEC PUR_ReOrder_Report '01', '01', '2024/01/01', '2024/03/15', '999', ' AND T1.SUPPLIER = ''x'''' OR ''''1''''=''''1'''");
    EXPECT_EQ(rs.rowCount(), 0);
    EXPECT_THROW(gData.Brantel.OpenDataSet("EXEC PUR_ReOrder_Report '01', '01', '2024/13/01', '2024/03/15', '0', ''"),
                 brt::db::DbError);
}

TEST_F(Rpu003, RendersToPdf) {
    auto f = form("100", "2023/12/16", "2024/03/15");
    ASSERT_TRUE(print(*f, true));
    ASSERT_FALSE(pdfPath.isEmpty()) << sg_RecordedDialogs().join("\n").toStdString();
    for (const char* s : {"Re-Order Report : Min/Max Levels", "Sales Stats Days", "Supplier ", "Items to order:"})
        EXPECT_TRUE(pdfText.contains(s)) << "the RPU003 PDF lacks \"" << s << "\"";
}

}  // namespace
