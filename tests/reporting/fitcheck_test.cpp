// The fit check: each text that does not print whole, or that touches
// another, is reported with its template, band, element and value.
#include "reporting/engine/ReportEngine.h"

#include "reporting/support/ReportFixtures.h"

#include <gtest/gtest.h>

using namespace brt::report;
using namespace brt::report::test;

namespace {

struct FitCase {
    const char* name;
    const char* elements;  // of a detail band 6 mm high
    std::vector<std::pair<FitIssue::Kind, const char*>> expected;  // kind, message start
};

std::vector<FitIssue> issuesOf(const char* elements) {
    const QByteArray text = tmpl((R"J("name":"FIT","bands":[{"type":"detail","height":6,"elements":[)J" + QByteArray(elements) +
                                  "]}]")
                                     .constData());
    const auto data = makeSet({QStringLiteral("Name"), QStringLiteral("Amount")}, {{QStringLiteral("alpha beta gamma delta"), -1234.5}});
    ReportEngine engine(loadTemplate(text));
    engine.setPipeline(0, &data);
    engine.setFitCheck(FitCheck::Collect);
    engine.run();
    return engine.fitIssues();
}

TEST(FitCheck, EachCutBrokenOrTouchingTextIsReportedWithWhereItIsAndWhatItSays) {
    using K = FitIssue::Kind;
    const std::vector<FitCase> cases = {
        {"whole texts apart", R"J({"type":"expression","expr":"Name","w":60,"h":5},
             {"type":"expression","expr":"Amount","format":"#,##0.00","x":60,"w":30,"h":5,"align":"right"})J",
         {}},
        {"cut across its cell", R"J({"type":"expression","expr":"Name","w":15,"h":5})J",
         {{K::Cut, "template FIT: band 'detail' element 1: expression [Name] 'alpha beta gamma delta' needs "}}},
        {"wrapped below a cell that does not grow", R"J({"type":"expression","expr":"Name","w":15,"h":4,"wrap":true})J",
         {{K::Cut, "template FIT: band 'detail' element 1: expression [Name] 'beta' is below its cell"}}},
        {"a number broken over lines",
         R"J({"type":"expression","expr":"Amount","format":"#,##0.00","w":8,"h":4,"wrap":true,"grow":true})J",
         {{K::Cut, "template FIT: band 'detail' element 1: expression [Amount] '-1 234.50' breaks over lines"}}},
        {"a code broken over lines", R"J({"type":"expression","expr":"'ABCDEFGHIJKLMN'","w":10,"h":4,"wrap":true,"grow":true})J",
         {{K::Broken, "template FIT: band 'detail' element 1: expression ['ABCDEFGHIJKLMN'] 'ABCDEFGHIJKLMN' breaks over lines"}}},
        {"two texts drawn over each other", R"J({"type":"expression","expr":"Name","w":60,"h":5},
             {"type":"expression","expr":"'over'","x":10,"w":20,"h":5})J",
         {{K::Overlap, "template FIT: band 'detail' element 1: expression [Name] 'alpha beta gamma delta' "}}},
        {"two numbers closer than a blank and a half",
         R"J({"type":"expression","expr":"Amount","format":"#,##0.00","w":20,"h":5,"align":"right"},
             {"type":"expression","expr":"Amount","format":"#,##0.00","x":20,"w":20,"h":5})J",
         {{K::Overlap, "template FIT: band 'detail' element 1: expression [Amount] '-1 234.50' is "}}},
        {"off the paper", R"J({"type":"expression","expr":"Name","x":180,"h":5})J",
         {{K::Cut, "template FIT: band 'detail' element 1: expression [Name] 'alpha beta gamma delta' runs off the paper"}}},
        {"a page count measured at its widest", R"J({"type":"sysvar","var":"pageNofM","w":16,"h":5})J",
         {{K::Cut, "template FIT: band 'detail' element 1: sysvar pageNofM"}}},
    };
    for (const FitCase& c : cases) {
        const std::vector<FitIssue> got = issuesOf(c.elements);
        QStringList messages;
        for (const FitIssue& i : got) messages << i.message();
        ASSERT_EQ(got.size(), c.expected.size()) << c.name << ":\n" << messages.join(QLatin1Char('\n')).toStdString();
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].kind, c.expected[k].first) << c.name << ": " << messages[int(k)].toStdString();
            EXPECT_TRUE(messages[int(k)].startsWith(QString::fromUtf8(c.expected[k].second)))
                << c.name << ": " << messages[int(k)].toStdString();
            EXPECT_TRUE(messages[int(k)].endsWith(QStringLiteral("(page 1)"))) << c.name << ": " << messages[int(k)].toStdString();
        }
    }
}

TEST(FitCheck, AFailingCheckStopsTheRunWithTheIssues) {
    const QByteArray text = tmpl(R"J("name":"FIT","bands":[{"type":"detail","height":6,"elements":[
        {"type":"expression","expr":"Name","w":15,"h":5}]}])J");
    const auto data = makeSet({QStringLiteral("Name")}, {{QStringLiteral("alpha beta gamma delta")}});
    ReportEngine engine(loadTemplate(text));
    engine.setPipeline(0, &data);
    engine.setFitCheck(FitCheck::Fail);
    try {
        engine.run();
        ADD_FAILURE() << "the cut text passed";
    } catch (const TemplateError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("element 1: expression [Name] 'alpha beta gamma delta' needs ")))
            << e.message().toStdString();
    }
    ReportEngine off(loadTemplate(text));
    off.setPipeline(0, &data);
    EXPECT_NO_THROW(off.run());
    EXPECT_TRUE(off.fitIssues().empty()) << "an unchecked run measures nothing";
}

}  // namespace
