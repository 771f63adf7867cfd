// RST028 promotions, driven through its form on the demo: the headers of
// the four kinds within a range (summary) and the lines of one kind
// (detail) against the promotion tables read on their own.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "reporting/run/ReportRunner.h"

#include <QMap>

namespace {

struct Kind {
    const char *code, *header, *detail, *number, *type, *template_;
};
const Kind kKinds[] = {{"1", "STKCPRHdr", "STKCPRDet", "CPRNo", "CPR", "RST028A"},
                       {"2", "STKVarPromHdr", "STKVarPromDet", "VarPromNo", "VAR", "RST028B"},
                       {"3", "STKComboHdr", "STKComboDet", "ComboNo", "CMB", "RST028C"},
                       {"4", "POSVIPRewardHdr", "POSVIPRewardDet", "VIPRewardCode", "VIP", "RST028D"}};

class Rst028 : public ReportFormTest {
protected:
    std::unique_ptr<TfrmReportBase> form(const QString& branch, const QString& from, const QString& to, const QString& type,
                                         const QString& kind = "1") {
        auto f = open("RST028");
        choose(*f, "cmbBranch", branch);
        f->Edit("edFromDate")->setText(from);
        f->Edit("edToDate")->setText(to);
        choose(*f, "cmbReportType", type);
        choose(*f, "cmbPromoType", kind);
        return f;
    }
    static QString filter(const QString& alias, const QString& branch, const QString& from, const QString& to) {
        QString w = QStringLiteral(" WHERE %1.CO = '01' AND %1.FromDate >= %2 AND %1.ToDate <= %3").arg(alias, sg_Quoted(from), sg_Quoted(to));
        if (branch != "*ALL*") w += QStringLiteral(" AND %1.Branch = %2").arg(alias, sg_Quoted(branch));
        return w;
    }
};

TEST_F(Rst028, SummaryListsThePromotionsOfEveryKindLyingWithinTheRange) {
    const struct {
        const char *branch, *from, *to;
    } cases[] = {
        {"*ALL*", "2024/02/01", "2024/04/30"},  // every branch, not only headers stored as "*ALL*"
        {"01", "2024/03/15", "2024/03/15"},     // only what starts and ends on the day
        {"02", "2024/01/01", "2024/12/31"},
        {"01", "2024/03/10", "2024/03/20"},     // a promotion running past either end is left out
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, %2 to %3").arg(c.branch, c.from, c.to).toStdString());
        auto f = form(c.branch, c.from, c.to, "S");
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        QStringList want;
        for (const Kind& k : kKinds)
            want += lines(QStringLiteral("SELECT T.%1, '%2', T.FromDate, T.ToDate FROM %3 T")
                              .arg(k.number, k.type, k.header) +
                          filter("T", c.branch, c.from, c.to));
        ASSERT_FALSE(want.isEmpty()) << "the demo has no promotion for this case";
        EXPECT_EQ(sorted(reported({"PromoNo", "PromoType", "FromDate", "ToDate"})), sorted(want));
        // Ordered by type code, the newest first within a type.
        for (int r = 1; r < rows.rowCount(); ++r) {
            const QString a = value(rows, r - 1, "PromoType") + value(rows, r - 1, "FromDate");
            const QString b = value(rows, r, "PromoType") + value(rows, r, "FromDate");
            EXPECT_TRUE(value(rows, r - 1, "PromoType") < value(rows, r, "PromoType") ||
                        (value(rows, r - 1, "PromoType") == value(rows, r, "PromoType") &&
                         value(rows, r - 1, "FromDate") >= value(rows, r, "FromDate")))
                << a.toStdString() << " before " << b.toStdString();
        }
        EXPECT_EQ(request.repName, "RST028");
        EXPECT_EQ(criteria, QStringList({"SourceBranch=" + f->Combo("cmbBranch")->currentText(),
                                         "Report Type=S - Summary", "Promo Type=1 - Standard Promotions"}));
    }
}

TEST_F(Rst028, DetailListsTheLinesOfTheKindChosenUnderItsOwnTemplate) {
    for (const Kind& k : kKinds)
        for (const char* branch : {"01", "*ALL*"}) {
            SCOPED_TRACE(QStringLiteral("kind %1, branch %2").arg(k.code, branch).toStdString());
            auto f = form(branch, "2024/01/01", "2024/12/31", "D", k.code);
            EXPECT_TRUE(f->Combo("cmbPromoType")->isEnabled());
            ASSERT_TRUE(print(*f));
            const QStringList want = lines(QStringLiteral("SELECT H.%1, COUNT(*) FROM %2 H INNER JOIN %3 D ON D.CO = H.CO AND "
                                                          "D.Branch = H.Branch AND D.%1 = H.%1")
                                               .arg(k.number, k.header, k.detail) +
                                           filter("H", branch, "2024/01/01", "2024/12/31") +
                                           QStringLiteral(" GROUP BY H.Branch, H.%1").arg(k.number));
            ASSERT_FALSE(want.isEmpty()) << "the demo has no lines of kind " << k.code;
            QMap<QString, int> got;
            for (const QString& p : column(rows, "PromoNo")) ++got[p];
            QMap<QString, int> expected;
            for (const QString& w : want) expected[w.section('|', 0, 0)] += w.section('|', 1, 1).toInt();
            EXPECT_EQ(got, expected);
            EXPECT_EQ(request.repName, k.template_);
        }
}

// The combo detail: the header and the line both have a Description; each
// printed line carries the promotion's as PromoDesc and its own as
// Description.
TEST_F(Rst028, EachComboLinePrintsItsOwnDescription) {
    for (const char* branch : {"01", "*ALL*"}) {
        SCOPED_TRACE(branch);
        auto f = form(branch, "2024/01/01", "2024/12/31", "D", "3");
        ASSERT_TRUE(print(*f));
        const QStringList want = lines(QStringLiteral("SELECT H.ComboNo, H.Description, D.StockCode, D.Description FROM STKComboHdr H "
                                                      "INNER JOIN STKComboDet D ON D.CO = H.CO AND D.Branch = H.Branch AND "
                                                      "D.ComboNo = H.ComboNo") +
                                       filter("H", branch, "2024/01/01", "2024/12/31"));
        ASSERT_FALSE(want.isEmpty()) << "the demo has no combo lines";
        int own = 0;
        for (const QString& w : want)
            if (w.section('|', 1, 1) != w.section('|', 3, 3)) ++own;
        ASSERT_GT(own, 0) << "no combo line whose description differs from its promotion's";
        EXPECT_EQ(sorted(reported({"PromoNo", "PromoDesc", "StockCode", "Description"})), sorted(want));
    }
}

TEST_F(Rst028, AHeaderWithoutLinesIsInTheSummaryOnly) {
    const auto empty = company("SELECT H.VIPRewardCode FROM POSVIPRewardHdr H WHERE H.CO = '01' AND H.Branch = '01' AND NOT "
                               "EXISTS (SELECT 1 FROM POSVIPRewardDet D WHERE D.CO = H.CO AND D.Branch = H.Branch AND "
                               "D.VIPRewardCode = H.VIPRewardCode)");
    ASSERT_GT(empty.rowCount(), 0);
    const QString code = value(empty, 0, "VIPRewardCode");
    auto f = form("01", "2024/01/01", "2024/12/31", "S");
    ASSERT_TRUE(print(*f));
    EXPECT_TRUE(column(rows, "PromoNo").contains(code));
    f = form("01", "2024/01/01", "2024/12/31", "D", "4");
    ASSERT_TRUE(print(*f));
    EXPECT_FALSE(column(rows, "PromoNo").contains(code));
}

TEST_F(Rst028, ThePromotionTypeFollowsTheReportTypeAndBothDatesAreRequired) {
    auto f = open("RST028");
    EXPECT_FALSE(f->Combo("cmbPromoType")->isEnabled());
    choose(*f, "cmbReportType", "D");
    EXPECT_TRUE(f->Combo("cmbPromoType")->isEnabled());
    choose(*f, "cmbReportType", "S");
    EXPECT_FALSE(f->Combo("cmbPromoType")->isEnabled());
    for (const char* which : {"edFromDate", "edToDate"}) {
        auto g = form("01", "2024/03/01", "2024/03/31", "S");
        g->Edit(which)->clear();
        EXPECT_FALSE(print(*g));
        EXPECT_EQ(sg_StatusMessage(1).text, QString(which) == "edFromDate" ? "Please Enter the From Date!" : "Please Enter the To Date!");
    }
    EXPECT_EQ(runs, 0);
}

TEST_F(Rst028, EveryRunMakesItsFiveTablesAndDropsThemAfterwards) {
    const QStringList tables = {"##tmp_RST028_77", "##tmp_RST028A_77", "##tmp_RST028B_77", "##tmp_RST028C_77", "##tmp_RST028D_77"};
    // While the report shows, all five tables stand, whichever was filled.
    const auto shown = sr_ReportServices().run;
    int standing = 0;
    sr_ReportServices().run = [&](const ReportRequest& r) {
        for (const QString& t : tables) {
            try {
                company("SELECT COUNT(*) FROM " + t);
                ++standing;
            } catch (...) {
            }
        }
        return shown(r);
    };
    auto f = form("01", "2024/03/01", "2024/03/31", "D", "3");
    ASSERT_TRUE(print(*f));
    EXPECT_EQ(standing, 5);
    for (const QString& t : tables) EXPECT_ANY_THROW(company("SELECT COUNT(*) FROM " + t)) << t.toStdString() << " was left";
}

TEST_F(Rst028, ThePdfShowsHeadingCriteriaARowAndTheCount) {
    auto f = form("*ALL*", "2024/02/01", "2024/04/30", "S");
    ASSERT_TRUE(print(*f, true));
    ASSERT_GT(rows.rowCount(), 0);
    for (const QString& s : {QString("Promotions Report"), QString("SourceBranch"), value(rows, 0, "PromoNo"), QString("Promotions:")})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST028 PDF lacks \"" << s.toStdString() << "\"";
}

}  // namespace
