// Streaming: pages handed over one by one as they are finished are the pages
// a whole run lays out, "page n of m" included, and they leave the engine
// while the rows are still being laid out.
#include "reporting/engine/ReportEngine.h"
#include "reporting/engine/ReportPainter.h"

#include "reporting/support/ReportFixtures.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brt::report;
using namespace brt::report::test;

namespace {

// 100 x 60 mm, 5 mm margins: four 10 mm rows between the page bands.
QByteArray smallPage(const QByteArray& rest) {
    return tmpl(R"J("name":"S","page":{"paper":"custom","width":100,"height":60,"margins":5},)J" + rest);
}

const char* const kPageBands = R"J(
  {"type":"pageHeader","height":5,"elements":[{"type":"sysvar","var":"pageNofM","w":40,"h":4}]},
  {"type":"pageFooter","height":5,"elements":[{"type":"expression","expr":"'page sum ' & sum(Qty)","w":40,"h":4}]})J";

brt::db::ResultSet rows(int n, const QStringList& depts) {
    std::vector<std::vector<QVariant>> r;
    for (int i = 1; i <= n; ++i)
        r.push_back({QStringLiteral("R%1").arg(i), depts[(i * 7) % depts.size()], i, QStringLiteral("word ").repeated(i % 9)});
    return makeSet({QStringLiteral("Code"), QStringLiteral("Dept"), QStringLiteral("Qty"), QStringLiteral("Note")}, r);
}

struct Kept {
    ReportPage page;
    int index, pageCount;
};

class KeepingSink : public PageSink {
public:
    void page(const ReportDocument&, const ReportPage& page, int index, int pageCount) override {
        pages.push_back({page, index, pageCount});
    }
    std::vector<Kept> pages;
};

void expectSamePages(const ReportDocument& whole, const std::vector<Kept>& streamed, bool printsCount, const char* name) {
    ASSERT_EQ(int(streamed.size()), whole.pageCount()) << name << "\n" << dump(whole).toStdString();
    for (size_t i = 0; i < streamed.size(); ++i) {
        const ReportPage& a = whole.pages[i];
        const ReportPage& b = streamed[i].page;
        EXPECT_EQ(streamed[i].index, int(i)) << name;
        EXPECT_EQ(streamed[i].pageCount, printsCount ? whole.pageCount() : 0) << name;
        ASSERT_EQ(a.prims.size(), b.prims.size()) << name << " page " << i + 1;
        for (size_t k = 0; k < a.prims.size(); ++k) {
            const Prim& p = a.prims[k];
            const Prim& q = b.prims[k];
            EXPECT_TRUE(p.kind == q.kind && p.x == q.x && p.y == q.y && p.w == q.w && p.h == q.h && p.tx == q.tx && p.ty == q.ty &&
                        p.flags == q.flags && p.font == q.font)
                << name << " page " << i + 1 << " primitive " << k;
            if (p.kind == PrimKind::Text) { EXPECT_EQ(a.texts[p.ref], b.texts[q.ref]) << name << " page " << i + 1; }
        }
    }
}

TEST(Streaming, PagesHandedOverOneByOneAreThePagesOfAWholeRun) {
    const auto data = rows(23, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    struct Case {
        const char* name;
        QByteArray text;
        bool printsCount;
    };
    const std::vector<Case> cases = {
        {"groups kept together, page totals, page n of m",
         smallPage(R"J("sort":["Dept","Qty"],"groups":[{"name":"Dept","by":"Dept","keepTogether":true}],"bands":[)J" +
                   QByteArray(kPageBands) + R"J(,
            {"type":"groupHeader","group":"Dept","height":5,"elements":[{"type":"expression","expr":"'Dept ' & Dept","w":30,"h":4}]},
            {"type":"groupFooter","group":"Dept","height":5,"elements":[{"type":"expression","expr":"'sum ' & sum(Qty)","w":30,"h":4}]},
            {"type":"detail","height":10,"elements":[{"type":"field","field":"Code","w":20,"h":4}]},
            {"type":"summary","height":5,"elements":[{"type":"expression","expr":"'total ' & sum(Qty)","w":40,"h":4}]}])J"),
         true},
        {"a group kept together larger than a page",
         smallPage(R"J("groups":[{"name":"All","by":"'x'","keepTogether":true}],"bands":[)J" + QByteArray(kPageBands) + R"J(,
            {"type":"title","height":20,"elements":[{"type":"label","text":"TITLE","w":20,"h":4}]},
            {"type":"detail","height":10,"elements":[{"type":"field","field":"Code","w":20,"h":4}]}])J"),
         true},
        {"wrapped texts that grow their rows",
         smallPage(R"J("bands":[)J" + QByteArray(kPageBands) + R"J(,
            {"type":"detail","height":5,"elements":[{"type":"field","field":"Code","w":10,"h":4},
               {"type":"expression","expr":"Note","x":10,"w":25,"h":4,"wrap":true,"grow":true}]}])J"),
         true},
        {"a band of fixed texts taller than a page",
         smallPage(R"J("bands":[)J" + QByteArray(kPageBands) + R"J(,
            {"type":"detail","height":70,"elements":[{"type":"field","field":"Code","w":10,"h":4},
               {"type":"label","text":"low","y":62,"w":20,"h":4}]}])J"),
         true},
        {"detail rows across the page, no page count",
         smallPage(R"J("detailColumns":{"count":3,"width":30},"bands":[
            {"type":"detail","height":10,"elements":[{"type":"field","field":"Code","w":20,"h":4}]}])J"),
         false},
    };
    for (const Case& c : cases) {
        ReportEngine whole(loadTemplate(c.text));
        whole.setPipeline(0, &data);
        const ReportDocument doc = whole.run();
        ASSERT_GE(doc.pageCount(), 2) << c.name << "\n" << dump(doc).toStdString();
        ReportEngine streaming(loadTemplate(c.text));
        streaming.setPipeline(0, &data);
        KeepingSink sink;
        EXPECT_EQ(streaming.run(sink), doc.pageCount()) << c.name;
        expectSamePages(doc, sink.pages, c.printsCount, c.name);
    }
}

TEST(Streaming, SubreportsAndTheirRepeatedHeadingsStreamAlike) {
    const auto orders = makeSet({QStringLiteral("DocNo")}, {{QStringLiteral("INV1")}, {QStringLiteral("INV2")}});
    std::vector<std::vector<QVariant>> l;
    for (int i = 1; i <= 12; ++i) l.push_back({i <= 7 ? QStringLiteral("INV1") : QStringLiteral("INV2"), QStringLiteral("item %1").arg(i)});
    const auto lines = makeSet({QStringLiteral("DocNo"), QStringLiteral("Item")}, l);
    const QByteArray text = smallPage(R"J("bands":[
          {"type":"pageHeader","height":5,"elements":[{"type":"sysvar","var":"pageNofM","w":40,"h":4}]},
          {"type":"detail","height":6,"elements":[{"type":"field","field":"DocNo","w":40,"h":4},
                                                   {"type":"subreport","report":"Lines","x":5,"y":5}]}],
        "subreports":[{"name":"Lines","pipeline":"SQL02","masterKeys":["DocNo"],"detailKeys":["DocNo"],"bands":[
            {"type":"columnHeader","height":5,"elements":[{"type":"label","text":"Item","w":20,"h":4}]},
            {"type":"detail","height":6,"elements":[{"type":"field","field":"Item","w":40,"h":4}]}]}])J");
    ReportEngine whole(loadTemplate(text));
    whole.setPipeline(0, &orders);
    whole.setPipeline(1, &lines);
    const ReportDocument doc = whole.run();
    ASSERT_GT(doc.pageCount(), 2);
    ReportEngine streaming(loadTemplate(text));
    streaming.setPipeline(0, &orders);
    streaming.setPipeline(1, &lines);
    KeepingSink sink;
    streaming.run(sink);
    expectSamePages(doc, sink.pages, true, "sub-report");
}

TEST(Streaming, TheEngineHoldsOnlyThePagesNotYetFinished) {
    const auto data = rows(200, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    struct Sink : PageSink {
        size_t mostHeld = 0;
        int pages = 0;
        void page(const ReportDocument& doc, const ReportPage&, int, int) override {
            mostHeld = std::max(mostHeld, doc.pages.size());
            ++pages;
        }
    };
    // Without groups kept together a page leaves when the next begins; with
    // them, when its group is placed (groups of 50 rows: 13 pages or so).
    for (bool keep : {false, true}) {
        ReportEngine engine(loadTemplate(smallPage(R"J("sort":["Dept","Qty"],"groups":[{"name":"Dept","by":"Dept","keepTogether":)J" +
                                                   QByteArray(keep ? "true" : "false") + R"J(}],"bands":[)J" + QByteArray(kPageBands) + R"J(,
            {"type":"detail","height":10,"elements":[{"type":"expression","expr":"Note","w":20,"h":4,"wrap":true,"grow":true}]}])J")));
        engine.setPipeline(0, &data);
        Sink sink;
        EXPECT_GT(engine.run(sink), 50);
        EXPECT_LE(sink.mostHeld, keep ? 16u : 2u) << (keep ? "kept together" : "plain");
    }
}

TEST(Streaming, APdfWrittenPageByPageNumbersItsPagesOfTheTotal) {
    QTemporaryDir dir;
    const auto data = rows(23, {QStringLiteral("A"), QStringLiteral("B")});
    ReportEngine engine(loadTemplate(smallPage(R"J("sort":["Dept","Qty"],"groups":[{"name":"Dept","by":"Dept","keepTogether":true}],"bands":[)J" +
                                               QByteArray(kPageBands) + R"J(,
        {"type":"detail","height":10,"elements":[{"type":"field","field":"Code","w":20,"h":4}]}])J")));
    engine.setPipeline(0, &data);
    const ReportDocument doc = engine.run();
    const QString path = dir.filePath(QStringLiteral("s.pdf"));
    QString error;
    ASSERT_TRUE(writePdf(engine, path, &error)) << error.toStdString();
    const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    const int n = doc.pageCount();
    ASSERT_GT(n, 3);
    for (int p = 1; p <= n; ++p)
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(p).arg(n))) << p << "\n" << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("\f")), n) << "one PDF page a laid-out page";
}

}  // namespace
