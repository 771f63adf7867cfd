// The price and link-code data checks RST050 and RST051 on the demo: price
// pairs without a master row against an independent NOT EXISTS, the delete
// confirmed, kept to the company and audited in one transaction, and the
// digits of global codes against stock types counted per prefix.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"

#include <QCheckBox>
#include <set>

namespace {

class PriceDataChecks : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        // Price rows left behind by items taken off file: two price codes of
        // one pair, a link code the item never had, a pair whose master row
        // lives in another branch only (attached), and another company's.
        const char* prices[][5] = {
            {"01", "01", "ZZGONE1", "", "RETL"}, {"01", "01", "ZZGONE1", "", "TRADE"},
            {"01", "02", "BLD1001", "BLD1001/9", "RETL"}, {"01", "03", "TIM2003", "TIM2003/6", "RETL"},
            {"09", "01", "ZZOTHER", "", "RETL"}, {"09", "01", "ZZGONE1", "", "RETL"},
        };
        for (const auto& p : prices)
            company(QStringLiteral("INSERT INTO STKPrice (CO, Branch, StockCode, LinkCode, PriceCode, Excl, Incl) VALUES "
                                   "(%1, %2, %3, %4, %5, 10, 11.5)")
                        .arg(sg_Quoted(p[0]), sg_Quoted(p[1]), sg_Quoted(p[2]), sg_Quoted(p[3]), sg_Quoted(p[4])));
    }
    static const char* orphansOfCompany() {
        return "SELECT DISTINCT P.StockCode, P.LinkCode FROM STKPrice P WHERE P.CO = '01' AND NOT EXISTS (SELECT 1 FROM "
               "STKMaster M WHERE M.CO = P.CO AND M.StockCode = P.StockCode AND M.LinkCode = P.LinkCode)";
    }
    QCheckBox* box(TfrmReportBase& form, const char* name) { return qobject_cast<QCheckBox*>(form.Control(name)); }
    int count(const QString& sql) { return company(sql).value(0, 0).toInt(); }
};

TEST_F(PriceDataChecks, Rst050ListsTheCompanysPricePairsWithoutAMasterRow) {
    auto form = open("RST050");
    ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
    EXPECT_EQ(sorted(reported({"STOCKCODE", "LINKCODE"})), sorted(lines(orphansOfCompany())));
    EXPECT_TRUE(sorted(reported({"STOCKCODE", "LINKCODE"})).contains("BLD1001|BLD1001/9"));
    EXPECT_FALSE(column(rows, "STOCKCODE").contains("ZZOTHER")) << "another company's prices are not this report's";
    EXPECT_EQ(column(rows, "STOCKCODE").count("ZZGONE1"), 1) << "a pair is listed once whatever its price codes";
    EXPECT_FALSE(column(rows, "STOCKCODE").contains("TIM2003") && column(rows, "LINKCODE").contains("TIM2003/6"))
        << "a pair whose master row is in another branch of the company is attached";
    EXPECT_FALSE(box(*form, "chkGSM")->isEnabled() || box(*form, "chkDel")->isEnabled())
        << "the options of the first run hold until the form closes";
    EXPECT_TRUE(sg_RecordedDialogs().contains("Print|Begin Report?")) << sg_RecordedDialogs().join("\n").toStdString();
}

// Yes to the print request; the delete question answered as set, and kept.
class AnsweringHost : public DialogHost {
public:
    bool deleteAnswer = false;
    QStringList questions, errors;
    void showError(const ErrorDialogData& d) override { errors << d.xErrorNo + "|" + d.xMessage; }
    void showInfo(const QString&, int) override {}
    void showMessage(const QString&, int) override {}
    void showWarning(const QString&, int) override {}
    bool askYesNo(const QString& title, const QString& message) override {
        questions << title + "|" + message;
        return deleteAnswer;
    }
    bool confirmPrint(const QString&) override { return true; }
    void showAccessDenied(const QString&, const QString&, const QString&, int) override {}
    bool showVersionMismatch(const QString&, const QString&) override { return true; }
    void showErrorBox(const QString& text) override { errors << text; }
};

TEST_F(PriceDataChecks, Rst050DeletesOnlyAfterItsQuestionOnlyInTheCompanyWithAnAuditRowPerPair) {
    const QStringList pairs = sorted(lines(orphansOfCompany()));
    ASSERT_GT(pairs.size(), 1);
    const int others = count("SELECT COUNT(*) FROM STKPrice WHERE CO = '09'");
    const int audits = count("SELECT COUNT(*) FROM SysAudit");
    const int prices = count("SELECT COUNT(*) FROM STKPrice");
    AnsweringHost host;
    sg_SetDialogHost(&host);
    struct Reset {
        ~Reset() { sg_SetDialogHost(nullptr); }
    } reset;

    auto declined = open("RST050");
    box(*declined, "chkDel")->setChecked(true);
    ASSERT_TRUE(print(*declined));
    ASSERT_EQ(host.questions.size(), 1);
    EXPECT_TRUE(host.questions[0].contains(QString::number(pairs.size()) + " stock code(s)")) << host.questions[0].toStdString();
    EXPECT_TRUE(host.questions[0].contains("company 01"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM STKPrice"), prices) << "a declined delete changes nothing";
    EXPECT_TRUE(criteria.contains("Delete Prices=Not confirmed")) << criteria.join(", ").toStdString();

    host.deleteAnswer = true;
    auto confirmed = open("RST050");
    box(*confirmed, "chkDel")->setChecked(true);
    ASSERT_TRUE(print(*confirmed));
    EXPECT_EQ(sorted(reported({"STOCKCODE", "LINKCODE"})), pairs) << "the deleted pairs are still reported, once each";
    EXPECT_TRUE(company(orphansOfCompany()).rowCount() == 0) << "the company's unattached prices are gone";
    EXPECT_EQ(count("SELECT COUNT(*) FROM STKPrice WHERE CO = '09'"), others) << "another company's prices are left alone";
    EXPECT_GT(count("SELECT COUNT(*) FROM STKPrice WHERE CO = '01'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SysAudit"), audits + pairs.size());
    EXPECT_EQ(count("SELECT COUNT(*) FROM SysAudit WHERE FormCode = 'RST050' AND StockCode = 'ZZGONE1' AND NewText = 'Deleted'"), 1);
    EXPECT_TRUE(criteria.contains(QStringLiteral("Delete Prices=%1 deleted").arg(pairs.size()))) << criteria.join(", ").toStdString();
    EXPECT_TRUE(host.errors.isEmpty()) << host.errors.join("\n").toStdString();
}

TEST_F(PriceDataChecks, Rst050FailedDeleteRollsBackEveryPair) {
    AnsweringHost host;
    host.deleteAnswer = true;
    sg_SetDialogHost(&host);
    struct Reset {
        ~Reset() { sg_SetDialogHost(nullptr); }
    } reset;
    const int prices = count("SELECT COUNT(*) FROM STKPrice");
    // An audit table that refuses the rows makes the batch fail half-way.
    company("DROP TABLE SysAudit");
    auto form = open("RST050");
    box(*form, "chkDel")->setChecked(true);
    print(*form);
    EXPECT_EQ(count("SELECT COUNT(*) FROM STKPrice"), prices) << "a failed delete keeps every price row";
    EXPECT_FALSE(host.errors.isEmpty()) << "the failure is shown";
}

TEST_F(PriceDataChecks, Rst050GlobalVariantChecksTheGlobalPricesAgainstTheGlobalMaster) {
    auto form = open("RST050");
    box(*form, "chkGSM")->setChecked(true);
    ASSERT_TRUE(print(*form));
    EXPECT_EQ(sorted(reported({"STOCKCODE", "LINKCODE"})),
              sorted(lines("SELECT DISTINCT P.StockCode, P.LinkCode FROM GSMPrice P WHERE NOT EXISTS (SELECT 1 FROM GSMMaster M "
                           "WHERE M.StockCode = P.StockCode AND M.LinkCode = P.LinkCode)")));
    EXPECT_TRUE(column(rows, "STOCKCODE").contains("ZZGSM01"));
    EXPECT_FALSE(column(rows, "STOCKCODE").contains("BLD1001"));
    EXPECT_TRUE(criteria.contains("Prices=Global"));
}

TEST_F(PriceDataChecks, Rst050WithoutPriceRowsEndsWithoutAReport) {
    company("DELETE FROM STKPrice WHERE CO = '01'");
    auto form = open("RST050");
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(form->StatusBar1() != nullptr, true);
}

TEST_F(PriceDataChecks, Rst051ListsTheDigitsOfGlobalCodesThatBeginExactlyThreeStockTypes) {
    auto form = open("RST051");
    ASSERT_TRUE(print(*form));
    // Independently: per global code not archived, its digits, and the
    // stock types of the items not archived whose codes begin with them.
    const auto global = company("SELECT StockCode FROM GSMMaster WHERE Status <> 'X'");
    QStringList expected;
    for (int r = 0; r < global.rowCount(); ++r) {
        QString digits;
        for (const QChar c : value(global, r, "StockCode"))
            if (c.isDigit()) digits += c;
        const int types = company("SELECT COUNT(DISTINCT StockType) FROM STKMaster WHERE StockCode LIKE " +
                                  sg_Quoted(digits + "%") + " AND Status <> 'X'")
                              .value(0, 0)
                              .toInt();
        if (types == 3) expected << digits;
    }
    EXPECT_EQ(sorted(column(rows, "STOCKCODE")), sorted(expected));
    EXPECT_EQ(column(rows, "STOCKCODE"), (QStringList{"7701", "7701"})) << "two global codes give 7701; 7702 has four types, "
                                                                            "7703 two once its archived item is left out";
}

TEST_F(PriceDataChecks, EachCheckRendersToPdfWithHeadingARowAndTheTotal) {
    for (const char* code : {"RST050", "RST051"}) {
        SCOPED_TRACE(code);
        auto form = open(code);
        ASSERT_TRUE(print(*form, true));
        ASSERT_FALSE(pdfPath.isEmpty()) << result.errorNo.toStdString() << " " << result.errorText.toStdString();
        ASSERT_GT(rows.rowCount(), 0);
        const QString heading = QString(code) == "RST050" ? "Stock : Prices with no records" : "Stock : Link Code Validation";
        const QString total = QString(code) == "RST050" ? "Price pairs with no stock master record" : "Global codes whose digits";
        for (const QString& s : {QString("Kestrel Hardware"), heading, value(rows, 0, "STOCKCODE"), total})
            EXPECT_TRUE(pdfText.contains(s)) << "the " << code << " PDF lacks \"" << s.toStdString() << "\"";
        if (QString(code) == "RST050") { EXPECT_TRUE(pdfText.contains("Prices")) << "the criteria line"; }
    }
}

}  // namespace
