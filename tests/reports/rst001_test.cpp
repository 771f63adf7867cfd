// RST001 stock master list through its form on the demo.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <QSet>

#include <map>

namespace {

class Rst001 : public ReportFormTest {
protected:
    // Expected rows per item of branch 01: one per price row of the company
    // (any branch), at least one.
    std::map<QString, int> expected(const QString& types, const QString& image) {
        QString q = QStringLiteral(
            "SELECT M.StockCode, M.LinkCode, (SELECT COUNT(*) FROM STKPrice P WHERE P.CO = M.CO AND P.StockCode = M.StockCode "
            "AND P.LinkCode = M.LinkCode) AS Prices, (SELECT MAX(DATALENGTH(I.Imagedata)) FROM STKMstImages I WHERE "
            "I.CO = M.CO AND I.StockCode = M.StockCode) AS Img FROM STKMaster M WHERE M.CO = '01' AND M.Branch = '01'");
        if (!types.isEmpty()) q += QStringLiteral(" AND M.StockType IN (") + types + QLatin1Char(')');
        const auto rs = company(q);
        std::map<QString, int> out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            const QVariant img = rs.value(r, "Img");
            if (image == "Y" && !(img.toInt() > 1)) continue;
            if (image == "N" && !(img.isNull() || img.toInt() <= 0)) continue;
            out[value(rs, r, "StockCode") + "/" + value(rs, r, "LinkCode")] = std::max(1, rs.value(r, "Prices").toInt());
        }
        return out;
    }
};

TEST_F(Rst001, ItemsOncePerPriceRowForEachStockTypeAndImageChoice) {
    struct Case {
        const char* type;
        const char* image;
        const char* types;  // the stock types that must come
    } cases[] = {{"*ALL*", "*ALL*", ""},       {"N", "*ALL*", "'N'"},     {"C", "*ALL*", "'P','C'"},
                 {"B", "*ALL*", "'P','N'"},    {"K", "*ALL*", "'K'"},     {"X", "*ALL*", "'X'"},
                 {"*ALL*", "Y", ""},           {"*ALL*", "N", ""},        {"N", "N", "'N'"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("stock type ") + c.type + ", images " + c.image);
        auto form = open("RST001");
        choose(*form, "cmbStockType", c.type);
        choose(*form, "cmbImage", c.image);
        ASSERT_TRUE(print(*form));
        const auto want = expected(c.types, c.image);
        std::map<QString, int> got;
        for (int r = 0; r < rows.rowCount(); ++r) ++got[value(rows, r, "StockCode") + "/" + value(rows, r, "LinkCode")];
        EXPECT_EQ(got, want) << "items (stock code/link code) with their number of rows";
        EXPECT_TRUE(criteria.contains("Branch=01 - Millbrook")) << criteria.join(", ").toStdString();
        EXPECT_TRUE(criteria.contains(QStringLiteral("Item Type=") + form->Combo("cmbStockType")->currentText()));
        const char* imageLine = QString(c.image) == "Y" ? "Images=Items with Images Only"
                                : QString(c.image) == "N" ? "Images=Items Without Images" : "Images=ALL Items";
        EXPECT_TRUE(criteria.contains(imageLine)) << criteria.join(", ").toStdString();
    }
}

TEST_F(Rst001, SequenceByPositionAndTheBranchIsAlwaysTheStockBranch) {
    auto form = open("RST001");
    EXPECT_FALSE(form->Combo("cmbBranch")->isEnabled()) << "the branch of RST001 is never chosen";
    EXPECT_EQ(form->sSourceBranch, "01");
    form->Combo("cmbSortSeq")->setCurrentIndex(1);  // Description
    ASSERT_TRUE(print(*form));
    const QStringList d = column(rows, "Description1");
    QStringList sorted = d;
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(d, sorted);
    EXPECT_TRUE(sql.endsWith("ORDER BY T0.Description1")) << sql.toStdString();
}

TEST_F(Rst001, AHeadOfficeThatHoldsTheStockReportsItsOwnItems) {
    useWholesaler();
    logIn("HO");
    auto form = open("RST001");
    EXPECT_EQ(form->Combo("cmbBranch")->currentText(), "HO - Head Office") << "the stock-sharing branch, never blank";
    EXPECT_FALSE(form->Combo("cmbBranch")->isEnabled());
    ASSERT_TRUE(print(*form, true)) << sg_RecordedDialogs().join("\n").toStdString();
    const int items = company("SELECT COUNT(*) FROM STKMaster WHERE CO = '02' AND Branch = 'HO'").value(0, 0).toInt();
    QSet<QString> codes;
    for (const QString& c : column(rows, "StockCode")) codes.insert(c);
    EXPECT_EQ(codes.size(), items) << "every item of the head office";
    EXPECT_TRUE(request.data[0].sql.contains("T0.Branch = 'HO'")) << request.data[0].sql.toStdString();
    EXPECT_TRUE(criteria.contains("Branch=HO - Head Office")) << criteria.join(", ").toStdString();
}

TEST_F(Rst001, ABlankStockBranchRefusesToRun) {
    gStockBranch = "ZZ";
    auto form = open("RST001");
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(sg_StatusMessage(1).text, "Select the Source Branch");
}

TEST_F(Rst001, RendersToPdf) {
    auto form = open("RST001");
    ASSERT_TRUE(print(*form, true));
    for (const char* s : {"Stock Master List", "Item Type", "BLD1001", "RETL", "Price Br."})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST001 PDF lacks \"" << s << "\"";
}

}  // namespace
