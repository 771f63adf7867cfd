// RST054 unauthorised adjustments and the yearly adjustment history
// (SysSTKAdjHist), on the demo: the open adjustment and count documents and
// each one's three calendar years of net adjustments against the movements
// summed on their own.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "reports/stock/SysSTKAdjHist.h"

namespace {

class UnauthorisedAdjustments : public ReportFormTest {
protected:
    // The net adjustments of a calendar year in a branch, for the movements
    // of the items the condition on STKMaster M keeps.
    double yearValue(const QString& branch, int year, const QString& itemCondition) {
        const auto rs = company(QStringLiteral(
                                    "SELECT SUM(CASE WHEN X.TxTp = 'STKADD' THEN X.Amount WHEN X.TxTp = 'STKADC' THEN -X.Amount "
                                    "ELSE 0 END) AS V FROM STKTxan X INNER JOIN STKMaster M ON M.CO = X.CO AND M.Branch = X.Branch "
                                    "AND M.StockCode = X.StockCode AND M.LinkCode = X.LinkCode INNER JOIN SysAP P ON P.CO = X.CO AND "
                                    "P.AP = X.AP WHERE X.CO = '01' AND X.Branch = %1 AND P.FromDate LIKE '%2/%' AND %3")
                                    .arg(sg_Quoted(branch))
                                    .arg(year)
                                    .arg(itemCondition));
        return rs.value(0, 0).toDouble();
    }
    std::unique_ptr<TfrmReportBase> form(const QString& branch, const QString& to) {
        auto f = open("RST054");
        choose(*f, "cmbBranch", branch);
        f->Edit("edToDate")->setText(to);
        return f;
    }
};

TEST_F(UnauthorisedAdjustments, TheYearsOfThePeriodComeFromItsDates) {
    EXPECT_EQ(sah_YearOf(113), 2024);
    EXPECT_EQ(sah_YearOf(110), 2023);
    EXPECT_EQ(sah_YearOf(202405), 2024) << "a period not on file is read as yyyymm";
    const AdjHistPeriods y2024 = sah_YearPeriods(2024), y2023 = sah_YearPeriods(2023), y2019 = sah_YearPeriods(2019);
    EXPECT_EQ(std::make_pair(y2024.from, y2024.to), std::make_pair(111, 113));
    EXPECT_EQ(std::make_pair(y2023.from, y2023.to), std::make_pair(101, 110));
    EXPECT_EQ(std::make_pair(y2019.from, y2019.to), std::make_pair(201901, 201912));
}

TEST_F(UnauthorisedAdjustments, AnItemsHistoryIsItsNetAdjustmentsPerYear) {
    for (const char* code : {"BLD1001", "PNT6001", "TLS8006"})
        for (const char* branch : {"01", "02"}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2").arg(code, branch).toStdString());
            logIn(branch);
            gAdjHistStockCode = code;
            ASSERT_TRUE(sah_GetItemHistory());
            EXPECT_EQ(gAdjHistError, "");
            const QString item = "M.StockCode = " + sg_Quoted(code);
            EXPECT_NEAR(gAdjHistTotalYear1, yearValue(gStockBranch, 2024, item), 0.005);
            EXPECT_NEAR(gAdjHistTotalYear2, yearValue(gStockBranch, 2023, item), 0.005);
            EXPECT_EQ(gAdjHistTotalYear3, 0.0) << "the demo's periods start in 2023";
        }
    gAdjHistTotalYear1 = 12.5;
    gAdjHistStockCode = "  ";
    EXPECT_FALSE(sah_GetItemHistory());
    EXPECT_EQ(gAdjHistError, "Stock Code Blank");
    EXPECT_EQ(gAdjHistTotalYear1, 12.5) << "a blank code leaves the totals as they were";
}

TEST_F(UnauthorisedAdjustments, OpenDocumentsUpToTheDateWithTheirSupplierOrItemHistory) {
    const struct {
        const char *login, *branch, *to;
    } cases[] = {{"01", "01", "2024/03/14"}, {"02", "02", "2024/03/15"}, {"HO", "*ALL*", "2024/03/10"}, {"HO", "03", "2024/02/25"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("log-in %1, branch %2, to %3").arg(c.login, c.branch, c.to).toStdString());
        logIn(c.login);
        auto f = form(c.branch, c.to);
        ASSERT_TRUE(print(*f)) << sg_StatusMessage(1).text.toStdString();
        QString q = QStringLiteral(
                        "SELECT H.Branch, H.DocNo, H.BaseDoc FROM STKDocHdr H WHERE H.CO = '01' AND H.TxTp IN ('STKADJ','STKCNT') AND "
                        "H.Status <> 'C' AND H.TranDate <= %1 AND (H.BaseDoc <> '' OR EXISTS (SELECT 1 FROM STKDocDet L WHERE "
                        "L.CO = H.CO AND L.Branch = H.Branch AND L.DocNo = H.DocNo))")
                        .arg(sg_Quoted(c.to));
        if (QString(c.branch) != "*ALL*") q += " AND H.Branch = " + sg_Quoted(c.branch);
        const auto docs = company(q + " ORDER BY H.TranDate DESC, H.DocNo DESC");
        ASSERT_GT(docs.rowCount(), 0);
        ASSERT_EQ(rows.rowCount(), docs.rowCount());
        bool supplierDoc = false, itemDoc = false;
        for (int r = 0; r < docs.rowCount(); ++r) {
            const QString branch = value(docs, r, "Branch"), docNo = value(docs, r, "DocNo"), supplier = value(docs, r, "BaseDoc");
            EXPECT_EQ(value(rows, r, "DOCNO"), docNo) << "newest first";
            EXPECT_NE(value(rows, r, "STATUS"), "C");
            // A supplier's document: all its items; otherwise the items on
            // the document, each line once.
            QString items;
            if (!supplier.isEmpty()) {
                supplierDoc = true;
                items = "M.Supplier = " + sg_Quoted(supplier);
            } else {
                itemDoc = true;
                items = QStringLiteral("1 = 0");
                const auto lines = company("SELECT StockCode FROM STKDocDet WHERE CO = '01' AND Branch = " + sg_Quoted(branch) +
                                           " AND DocNo = " + sg_Quoted(docNo));
                double y1 = 0, y2 = 0;
                for (int l = 0; l < lines.rowCount(); ++l) {
                    const QString code = value(lines, l, "StockCode");
                    if (code.trimmed().isEmpty()) continue;
                    y1 += yearValue(branch, 2024, "M.StockCode = " + sg_Quoted(code));
                    y2 += yearValue(branch, 2023, "M.StockCode = " + sg_Quoted(code));
                }
                EXPECT_NEAR(rows.value(r, "TOTALYEAR1").toDouble(), y1, 0.01) << docNo.toStdString();
                EXPECT_NEAR(rows.value(r, "TOTALYEAR2").toDouble(), y2, 0.01) << docNo.toStdString();
                continue;
            }
            EXPECT_NEAR(rows.value(r, "TOTALYEAR1").toDouble(), yearValue(branch, 2024, items), 0.01) << docNo.toStdString();
            EXPECT_NEAR(rows.value(r, "TOTALYEAR2").toDouble(), yearValue(branch, 2023, items), 0.01) << docNo.toStdString();
            EXPECT_FALSE(value(rows, r, "NAME").isEmpty()) << "the supplier's name of " << docNo.toStdString();
        }
        EXPECT_TRUE(supplierDoc && itemDoc) << "the case has documents of both kinds";
        EXPECT_EQ(QStringList({value(rows, 0, "YEAR1"), value(rows, 0, "YEAR2"), value(rows, 0, "YEAR3")}),
                  QStringList({"2024", "2023", "2022"}));
        EXPECT_TRUE(criteria.isEmpty());
    }
}

TEST_F(UnauthorisedAdjustments, TheToDateStartsAtYesterdayOutsideHeadOfficeAndIsAlwaysRequired) {
    auto f = open("RST054");
    EXPECT_FALSE(f->Edit("edToDate")->text().isEmpty());
    logIn("HO");
    f = open("RST054");
    EXPECT_TRUE(f->Edit("edToDate")->text().isEmpty());
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(sg_StatusMessage(1).text, "Please Enter the To Date");
    EXPECT_EQ(runs, 0);
    f = form("01", "2019/01/01");
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(sg_StatusMessage(1).text, "No records found");
}

TEST_F(UnauthorisedAdjustments, ThePdfShowsHeadingARowAndTotals) {
    auto f = form("01", "2024/03/14");
    ASSERT_TRUE(print(*f, true));
    ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
    ASSERT_GT(rows.rowCount(), 0);
    for (const QString& s : {QString("Un-Authorised Adjustments"), value(rows, 0, "DOCNO"), QString("Documents:"), QString("2023")})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST054 PDF lacks \"" << s.toStdString() << "\"";
}

}  // namespace
