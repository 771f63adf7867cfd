// Layout: page breaks, groups, keep-together, repeated headers, growing
// bands, page n of m, running totals and sub-reports.
#include "reporting/engine/ReportEngine.h"
#include "reporting/engine/ReportFonts.h"

#include <QFontMetricsF>
#include "reporting/support/ReportFixtures.h"

#include <gtest/gtest.h>

using namespace brt::report;
using namespace brt::report::test;

namespace {

// A small page: 100 x 60 mm, 5 mm margins, a 5 mm page header and footer,
// so with 10 mm rows four rows fit between y = 10 and y = 50.
QByteArray smallPage(const QByteArray& rest) {
    return tmpl(R"J("name":"L","page":{"paper":"custom","width":100,"height":60,"margins":5},)J" + rest);
}

const char* const kPageBands = R"J(
  {"type":"pageHeader","height":5,"elements":[{"type":"label","text":"HEAD","w":30,"h":4}]},
  {"type":"pageFooter","height":5,"elements":[
     {"type":"sysvar","var":"pageNofM","w":40,"h":4},
     {"type":"expression","expr":"'page sum ' & sum(Qty)","x":40,"w":40,"h":4}]})J";

brt::db::ResultSet rows(int n, const QStringList& depts = {}) {
    std::vector<std::vector<QVariant>> r;
    for (int i = 1; i <= n; ++i)
        r.push_back({QStringLiteral("R%1").arg(i), depts.isEmpty() ? QStringLiteral("A") : depts[(i - 1) % depts.size()], i});
    return makeSet({QStringLiteral("Code"), QStringLiteral("Dept"), QStringLiteral("Qty")}, r);
}

ReportDocument run(const QByteArray& text, const brt::db::ResultSet* main, const brt::db::ResultSet* sub = nullptr) {
    ReportEngine engine(loadTemplate(text));
    engine.setPipeline(0, main);
    if (sub) engine.setPipeline(1, sub);
    return engine.run();
}

std::vector<int> pagesOfAll(const ReportDocument& doc, std::initializer_list<const char*> texts) {
    std::vector<int> out;
    for (const char* t : texts) out.push_back(pageOf(doc, QString::fromUtf8(t)));
    return out;
}

TEST(Layout, RowsBreakOntoNewPagesWithPageTotalsAndPageNofM) {
    const auto data = rows(10);
    const ReportDocument doc = run(smallPage(R"J("bands":[)J" + QByteArray(kPageBands) + R"J(,
        {"type":"detail","height":10,"elements":[{"type":"field","field":"Code","w":20,"h":4}]},
        {"type":"summary","height":5,"elements":[{"type":"expression","expr":"'total ' & sum(Qty) & ' rows ' & count()","w":60,"h":4}]}])J"),
                                   &data);
    ASSERT_EQ(doc.pageCount(), 3) << dump(doc).toStdString();
    EXPECT_EQ(pagesOfAll(doc, {"R1", "R4", "R5", "R8", "R9", "R10", "total 55 rows 10"}), (std::vector<int>{0, 0, 1, 1, 2, 2, 2}));
    EXPECT_EQ(pagesOf(doc, QStringLiteral("HEAD")), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(pageOf(doc, QStringLiteral("Page 1 of 3")), 0);
    EXPECT_EQ(pageOf(doc, QStringLiteral("Page 3 of 3")), 2);
    // Page totals are running sums of the rows on each page only.
    EXPECT_EQ(pageOf(doc, QStringLiteral("page sum 10")), 0);  // 1+2+3+4
    EXPECT_EQ(pageOf(doc, QStringLiteral("page sum 26")), 1);  // 5+6+7+8
    EXPECT_EQ(pageOf(doc, QStringLiteral("page sum 19")), 2);  // 9+10
}

TEST(Layout, TemplateSortsAndGroupsWithGroupAndReportTotals) {
    const auto data = makeSet({QStringLiteral("Code"), QStringLiteral("Dept"), QStringLiteral("Qty")},
                              {{QStringLiteral("B2"), QStringLiteral("B"), 5},
                               {QStringLiteral("A1"), QStringLiteral("A"), 1},
                               {QStringLiteral("B1"), QStringLiteral("B"), 7},
                               {QStringLiteral("A2"), QStringLiteral("A"), 2}});
    const ReportDocument doc = run(tmpl(R"J("name":"G","sort":[{"by":"Dept"},{"by":"Code","desc":true}],
        "groups":[{"name":"Dept","by":"Dept"}],
        "bands":[
          {"type":"groupHeader","group":"Dept","height":5,"elements":[{"type":"expression","expr":"'Dept ' & Dept & ' so far ' & count()","w":80,"h":4}]},
          {"type":"detail","height":5,"elements":[{"type":"expression","expr":"Code & ' run ' & sum(Qty)","w":50,"h":4}]},
          {"type":"groupFooter","group":"Dept","height":5,"elements":[
             {"type":"expression","expr":"'Total ' & Dept & ' ' & sum(Qty) & ' avg ' & avg(Qty) & ' max ' & max(Qty) & ' of report ' & sum(Qty, 'report')","w":180,"h":4}]},
          {"type":"summary","height":5,"elements":[{"type":"expression","expr":"'Grand ' & sum(Qty) & ' min ' & min(Qty)","w":50,"h":4}]}])J"),
                                   &data);
    EXPECT_EQ(doc.pageTexts(0), (QStringList{QStringLiteral("Dept A so far 0"), QStringLiteral("A2 run 2"), QStringLiteral("A1 run 3"),
                                             QStringLiteral("Total A 3 avg 1.5 max 2 of report 3"), QStringLiteral("Dept B so far 0"),
                                             QStringLiteral("B2 run 8"), QStringLiteral("B1 run 15"),
                                             QStringLiteral("Total B 12 avg 6 max 7 of report 15"), QStringLiteral("Grand 15 min 1")}));
}

TEST(Layout, GroupNewPageStartsEachGroupOnItsOwnPage) {
    const auto data = rows(6, {QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("B"),
                               QStringLiteral("C"), QStringLiteral("C")});
    const QByteArray body = R"J("sort":["Dept","Code"],"groups":[{"name":"Dept","by":"Dept","newPage":true}],"bands":[)J" +
                            QByteArray(kPageBands) + R"J(,
        {"type":"groupHeader","group":"Dept","height":5,"elements":[{"type":"expression","expr":"'Dept ' & Dept","w":30,"h":4}]},
        {"type":"detail","height":5,"elements":[{"type":"field","field":"Code","w":20,"h":4}]}])J";
    const ReportDocument doc = run(smallPage(body), &data);
    ASSERT_EQ(doc.pageCount(), 3) << dump(doc).toStdString();
    EXPECT_EQ(pagesOfAll(doc, {"Dept A", "Dept B", "Dept C", "R1", "R3", "R5", "Page 2 of 3"}),
              (std::vector<int>{0, 1, 2, 0, 1, 2, 1}));
}

TEST(Layout, RepeatedGroupHeaderOnlyWhenAsked) {
    const auto data = rows(6);  // one group of six rows: two pages
    for (bool repeat : {true, false}) {
        const QByteArray body = R"J("groups":[{"name":"Dept","by":"Dept","repeatHeader":)J" + QByteArray(repeat ? "true" : "false") +
                                R"J(}],"bands":[)J" + QByteArray(kPageBands) + R"J(,
            {"type":"columnHeader","height":5,"elements":[{"type":"label","text":"COLS","w":20,"h":4}]},
            {"type":"groupHeader","group":"Dept","height":5,"elements":[{"type":"expression","expr":"'Dept ' & Dept","w":30,"h":4}]},
            {"type":"detail","height":10,"elements":[{"type":"field","field":"Code","w":20,"h":4}]}])J";
        const ReportDocument doc = run(smallPage(body), &data);
        ASSERT_EQ(doc.pageCount(), 2) << dump(doc).toStdString();
        EXPECT_EQ(pagesOf(doc, QStringLiteral("COLS")), (std::vector<int>{0, 1}));
        EXPECT_EQ(pageOf(doc, QStringLiteral("R4")), 1);
        EXPECT_EQ(pagesOf(doc, QStringLiteral("Dept A")), repeat ? (std::vector<int>{0, 1}) : (std::vector<int>{0}))
            << "repeatHeader " << repeat << "\n" << dump(doc).toStdString();
    }
}

TEST(Layout, KeepTogetherMovesAGroupThatWouldSplit) {
    // A: 2 rows, B: 3 rows. Rows are 10 mm, four fit on a page; B would
    // split after its first row and moves to page 2 whole.
    const auto data = rows(5, {QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("B")});
    for (bool keep : {true, false}) {
        const QByteArray body = R"J("sort":["Dept","Code"],"groups":[{"name":"Dept","by":"Dept","keepTogether":)J" +
                                QByteArray(keep ? "true" : "false") + R"J(}],"bands":[)J" + QByteArray(kPageBands) + R"J(,
            {"type":"groupFooter","group":"Dept","height":5,"elements":[{"type":"expression","expr":"'sum ' & Dept & ' ' & sum(Qty)","w":30,"h":4}]},
            {"type":"detail","height":10,"elements":[{"type":"field","field":"Code","w":20,"h":4}]}])J";
        const ReportDocument doc = run(smallPage(body), &data);
        if (keep) {
            EXPECT_EQ(pagesOfAll(doc, {"R2", "sum A 3", "R3", "R5", "sum B 12"}), (std::vector<int>{0, 0, 1, 1, 1})) << dump(doc).toStdString();
            // The page total of page 1 no longer counts the rows that moved.
            EXPECT_EQ(pageOf(doc, QStringLiteral("page sum 3")), 0) << dump(doc).toStdString();
            EXPECT_EQ(pageOf(doc, QStringLiteral("page sum 12")), 1);
            EXPECT_EQ(doc.pageCount(), 2);
            EXPECT_EQ(pageOf(doc, QStringLiteral("Page 2 of 2")), 1);
        } else {
            EXPECT_EQ(pagesOfAll(doc, {"R2", "R3", "R4"}), (std::vector<int>{0, 0, 1})) << dump(doc).toStdString();
        }
    }
}

TEST(Layout, KeepTogetherOfAGroupLargerThanAPageStillEnds) {
    const auto data = rows(12, {QStringLiteral("A")});
    const QByteArray body = R"J("groups":[{"name":"Dept","by":"Dept","keepTogether":true}],"bands":[)J" + QByteArray(kPageBands) + R"J(,
        {"type":"title","height":20,"elements":[{"type":"label","text":"TITLE","w":20,"h":4}]},
        {"type":"detail","height":10,"elements":[{"type":"field","field":"Code","w":20,"h":4}]}])J";
    const ReportDocument doc = run(smallPage(body), &data);
    // Title on page 1; the group starts there, overflows, and so starts again on page 2.
    EXPECT_EQ(pageOf(doc, QStringLiteral("TITLE")), 0);
    EXPECT_EQ(pageOf(doc, QStringLiteral("R1")), 1) << dump(doc).toStdString();
    EXPECT_EQ(pageOf(doc, QStringLiteral("R12")), 3);
    EXPECT_EQ(doc.pageCount(), 4);
}

TEST(Layout, GroupHeaderIsNotLeftAloneAtTheFootOfAPage) {
    // Three rows of A fill 30 mm; B's header (5 mm) would fit, its first row not.
    const auto data = rows(5, {QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("B")});
    const QByteArray body = R"J("sort":["Dept","Code"],"groups":[{"name":"Dept","by":"Dept"}],"bands":[)J" + QByteArray(kPageBands) + R"J(,
        {"type":"groupHeader","group":"Dept","height":5,"elements":[{"type":"expression","expr":"'Dept ' & Dept","w":30,"h":4}]},
        {"type":"detail","height":10,"elements":[{"type":"field","field":"Code","w":20,"h":4}]}])J";
    const ReportDocument doc = run(smallPage(body), &data);
    EXPECT_EQ(pagesOfAll(doc, {"R3", "Dept B", "R4"}), (std::vector<int>{0, 1, 1})) << dump(doc).toStdString();
}

TEST(Layout, MemoGrowsItsBandAndPushesTheNextRowDown) {
    const QString longText = QStringLiteral("one two three four five six seven eight nine ten eleven twelve");
    const auto data = makeSet({QStringLiteral("Code"), QStringLiteral("Note")},
                              {{QStringLiteral("R1"), longText}, {QStringLiteral("R2"), QStringLiteral("short")}});
    const ReportDocument doc = run(tmpl(R"J("bands":[{"type":"detail","height":5,"elements":[
            {"type":"field","field":"Code","w":15,"h":4},
            {"type":"memo","expr":"Note","x":15,"w":25,"h":4}]}])J"),
                                   &data);
    const auto& prims = doc.pages[0].prims;
    double lastLineOfR1 = 0, r2 = 0;
    int memoLines = 0;
    for (const auto& p : prims) {
        if (p.kind != PrimKind::Text) continue;
        const QString t = doc.pages[0].texts[p.ref];
        if (t == QLatin1String("R2")) r2 = p.ty;
        else if (t != QLatin1String("R1") && t != QLatin1String("short")) {
            ++memoLines;
            lastLineOfR1 = qMax(lastLineOfR1, double(p.ty));
            EXPECT_LE(p.tx + 0, p.x + p.w) << t.toStdString();
            EXPECT_FALSE(p.flags & PrimClip) << "a growing memo does not clip: " << t.toStdString();
        }
    }
    EXPECT_GE(memoLines, 3) << dump(doc).toStdString();
    EXPECT_GT(r2, lastLineOfR1) << "row 2 starts below the last memo line of row 1";

    // Without grow the text keeps its box and is clipped to it.
    const ReportDocument fixed = run(tmpl(R"J("bands":[{"type":"detail","height":5,"elements":[
            {"type":"expression","expr":"Note","w":25,"h":4}]}])J"),
                                     &data);
    bool clipped = false;
    for (const auto& p : fixed.pages[0].prims)
        if (fixed.pages[0].texts[p.ref] == longText) clipped = p.flags & PrimClip;
    EXPECT_TRUE(clipped);
}

// The top of the first text primitive that reads text on page 0.
double topOf(const ReportDocument& doc, const QString& text) {
    for (const auto& p : doc.pages[0].prims)
        if (p.kind == PrimKind::Text && doc.pages[0].texts[p.ref] == text) return p.ty;
    ADD_FAILURE() << "no text " << text.toStdString() << "\n" << dump(doc).toStdString();
    return 0;
}

TEST(Layout, AGrownTextMovesDownWhatLiesBelowItAndItsNeighboursOnThatLine) {
    const auto data = makeSet({QStringLiteral("Name"), QStringLiteral("Code")},
                              {{QStringLiteral("alpha beta gamma delta epsilon zeta eta theta"), QStringLiteral("C1")},
                               {QStringLiteral("short"), QStringLiteral("C2")}});
    const ReportDocument doc = run(tmpl(R"J("bands":[{"type":"detail","height":8,"elements":[
            {"type":"expression","expr":"Name","w":25,"h":4,"wrap":true,"grow":true},
            {"type":"expression","expr":"Code","x":30,"w":20,"h":4},
            {"type":"expression","expr":"'under ' & Code","y":4,"w":25,"h":4},
            {"type":"expression","expr":"'beside ' & Code","x":25,"y":4,"w":20,"h":4},
            {"type":"expression","expr":"'apart ' & Code","x":60,"y":4,"w":20,"h":4}]}])J"),
                                   &data);
    double lastNameLine = 0;
    for (const auto& p : doc.pages[0].prims)
        if (p.kind == PrimKind::Text && QStringLiteral("alpha beta gamma delta epsilon zeta eta theta").contains(doc.pages[0].texts[p.ref]) &&
            p.ty < topOf(doc, QStringLiteral("C2")))
            lastNameLine = qMax(lastNameLine, double(p.ty));
    const double code = topOf(doc, QStringLiteral("C1"));
    ASSERT_GT(lastNameLine, code + 4) << "the name wraps over three lines or more\n" << dump(doc).toStdString();
    EXPECT_GT(topOf(doc, QStringLiteral("under C1")), lastNameLine) << dump(doc).toStdString();
    EXPECT_DOUBLE_EQ(topOf(doc, QStringLiteral("beside C1")), topOf(doc, QStringLiteral("under C1")));
    EXPECT_NEAR(topOf(doc, QStringLiteral("apart C1")), code + 4, 0.01) << "a text apart on the line stays";
    EXPECT_GT(topOf(doc, QStringLiteral("C2")), topOf(doc, QStringLiteral("under C1"))) << "the band grew by the shift";
    // A row that did not grow keeps its layout.
    EXPECT_NEAR(topOf(doc, QStringLiteral("under C2")) - topOf(doc, QStringLiteral("C2")), 4, 0.01);
}

TEST(Layout, PrintWhenOnBandsAndElements) {
    const auto data = rows(4);
    const ReportDocument doc = run(tmpl(R"J("bands":[
        {"type":"detail","height":5,"printWhen":"Qty <> 3","elements":[
            {"type":"field","field":"Code","w":20,"h":4},
            {"type":"label","text":"EVEN","x":20,"w":20,"h":4,"printWhen":"Qty mod 2 = 0"}]}])J"),
                                   &data);
    EXPECT_EQ(doc.pageTexts(0), (QStringList{QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("EVEN"), QStringLiteral("R4"),
                                             QStringLiteral("EVEN")}));
}

TEST(Layout, TitleOnceAndPageHeaderFromPageTwo) {
    const auto data = rows(6);
    const ReportDocument doc = run(smallPage(R"J("bands":[
        {"type":"pageHeader","height":5,"printOnFirstPage":false,"elements":[{"type":"sysvar","var":"page","w":30,"h":4}]},
        {"type":"title","height":5,"elements":[{"type":"label","text":"TITLE","w":30,"h":4}]},
        {"type":"detail","height":10,"elements":[{"type":"field","field":"Code","w":20,"h":4}]}])J"),
                                   &data);
    ASSERT_EQ(doc.pageCount(), 2) << dump(doc).toStdString();
    EXPECT_EQ(pagesOf(doc, QStringLiteral("TITLE")), (std::vector<int>{0}));
    EXPECT_EQ(doc.pageTexts(1).first(), QStringLiteral("2"));
    EXPECT_NE(doc.pageTexts(0).first(), QStringLiteral("1"));
}

TEST(Layout, SubreportPrintsTheMatchingRowsUnderEachMasterRow) {
    const auto orders = makeSet({QStringLiteral("DocNo"), QStringLiteral("Account")},
                                {{QStringLiteral("INV1"), QStringLiteral("ACME")}, {QStringLiteral("INV2"), QStringLiteral("BOLT")},
                                 {QStringLiteral("INV3"), QStringLiteral("CASH")}});
    const auto lines = makeSet({QStringLiteral("DocNo"), QStringLiteral("Item"), QStringLiteral("Qty")},
                               {{QStringLiteral("INV2"), QStringLiteral("nails"), 100},
                                {QStringLiteral("INV1"), QStringLiteral("hammer"), 1},
                                {QStringLiteral("INV2"), QStringLiteral("screws"), 50},
                                {QStringLiteral("INV1"), QStringLiteral("saw"), 2}});
    const ReportDocument doc = run(tmpl(R"J("bands":[
          {"type":"detail","height":12,"elements":[
             {"type":"expression","expr":"DocNo & ' ' & Account","w":40,"h":4},
             {"type":"subreport","report":"Lines","x":10,"y":5}]},
          {"type":"summary","height":5,"elements":[{"type":"expression","expr":"'orders ' & count()","w":40,"h":4}]}],
        "subreports":[{"name":"Lines","pipeline":"SQL02","masterKeys":["DocNo"],"detailKeys":["DocNo"],"sort":["Item"],
          "bands":[
            {"type":"columnHeader","height":4,"elements":[{"type":"label","text":"Item","w":20,"h":4}]},
            {"type":"detail","height":4,"elements":[{"type":"expression","expr":"Item & ' x' & Qty","w":40,"h":4}]},
            {"type":"summary","height":4,"elements":[{"type":"expression","expr":"'lines ' & count() & ' qty ' & sum(Qty)","w":40,"h":4}]}]}])J"),
                                   &orders, &lines);
    EXPECT_EQ(doc.pageTexts(0),
              (QStringList{QStringLiteral("INV1 ACME"), QStringLiteral("Item"), QStringLiteral("hammer x1"), QStringLiteral("saw x2"),
                           QStringLiteral("lines 2 qty 3"), QStringLiteral("INV2 BOLT"), QStringLiteral("Item"),
                           QStringLiteral("nails x100"), QStringLiteral("screws x50"), QStringLiteral("lines 2 qty 150"),
                           QStringLiteral("INV3 CASH"), QStringLiteral("orders 3")}));
    // The sub-report sits 10 mm in and below its master line.
    float masterY = 0, lineX = 0, lineY = 0;
    for (const auto& p : doc.pages[0].prims) {
        if (doc.pages[0].texts[p.ref] == QLatin1String("INV2 BOLT")) masterY = p.ty;
        if (doc.pages[0].texts[p.ref] == QLatin1String("nails x100")) {
            lineX = p.x;
            lineY = p.ty;
        }
    }
    EXPECT_NEAR(lineX, 10 + 10 + 0.5, 0.01);  // margin + element x + text padding
    EXPECT_GT(lineY, masterY);
}

TEST(Layout, SubreportColumnHeaderRepeatsOnANewPage) {
    const auto orders = makeSet({QStringLiteral("DocNo")}, {{QStringLiteral("INV1")}});
    std::vector<std::vector<QVariant>> l;
    for (int i = 1; i <= 8; ++i) l.push_back({QStringLiteral("INV1"), QStringLiteral("item%1").arg(i)});
    const auto lines = makeSet({QStringLiteral("DocNo"), QStringLiteral("Item")}, l);
    const ReportDocument doc = run(smallPage(R"J("bands":[
          {"type":"detail","height":5,"elements":[{"type":"field","field":"DocNo","w":40,"h":4},{"type":"subreport","report":"L","y":5}]}],
        "subreports":[{"name":"L","pipeline":"SQL02","masterKeys":["DocNo"],"detailKeys":["DocNo"],"bands":[
            {"type":"columnHeader","height":5,"elements":[{"type":"label","text":"ITEMS","w":20,"h":4}]},
            {"type":"detail","height":10,"elements":[{"type":"field","field":"Item","w":40,"h":4}]}]}])J"),
                                   &orders, &lines);
    ASSERT_GE(doc.pageCount(), 2) << dump(doc).toStdString();
    EXPECT_EQ(pagesOf(doc, QStringLiteral("ITEMS")).size(), size_t(doc.pageCount()));
    EXPECT_EQ(pageOf(doc, QStringLiteral("item8")), doc.pageCount() - 1);
}

TEST(Layout, EmptyMainPipelineStillPrintsTitleAndSummary) {
    const auto empty = makeSet({QStringLiteral("Code"), QStringLiteral("Qty")}, {});
    const ReportDocument doc = run(tmpl(R"J("bands":[
        {"type":"title","height":5,"elements":[{"type":"label","text":"Nothing to report","w":50,"h":4}]},
        {"type":"detail","height":5,"elements":[{"type":"field","field":"Code","w":20,"h":4}]},
        {"type":"summary","height":5,"elements":[{"type":"expression","expr":"'rows ' & count() & ' sum ' & sum(Qty)","w":50,"h":4}]}])J"),
                                   &empty);
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pageTexts(0), (QStringList{QStringLiteral("Nothing to report"), QStringLiteral("rows 0 sum 0")}));
}

TEST(Layout, EachPageHoldsItsOwnTextsAndAFixedTextIsSharedNotCopied) {
    const auto data = rows(200, {QStringLiteral("A"), QStringLiteral("B")});
    const ReportDocument doc = run(tmpl(R"J("bands":[{"type":"detail","height":4,"elements":[
        {"type":"field","field":"Dept","w":20,"h":4},{"type":"label","text":"same","x":20,"w":20,"h":4}]}])J"),
                                   &data);
    ASSERT_GE(doc.pageCount(), 2);
    EXPECT_EQ(doc.primitiveCount(), 400u);
    const QChar* label = nullptr;
    for (const ReportPage& page : doc.pages) {
        EXPECT_EQ(page.texts.size(), page.prims.size()) << "one text per text primitive of the page";
        for (const Prim& q : page.prims) {
            const QString& s = page.texts[q.ref];
            if (s != QLatin1String("same")) continue;
            if (!label) label = s.constData();
            EXPECT_EQ(s.constData(), label) << "the label's text is one string for every row and page";
        }
    }
}

}  // namespace

namespace {

// Widths come from cached glyph advances; they must agree with Qt's own
// measurement of the whole text, or right-aligned columns would drift.
TEST(Layout, CachedWidthsAgreeWithQtMeasurement) {
    FontBook book;
    QImage device(1, 1, QImage::Format_ARGB32);
    device.setDotsPerMeterX(28346);
    device.setDotsPerMeterY(28346);
    for (bool bold : {false, true}) {
        FontSpec spec;
        spec.size = 8;
        spec.bold = bold;
        const uint16_t id = book.fontId(spec);
        const QFont font(makeReportFont(spec), &device);
        const QFontMetricsF m(font, &device);
        for (const char* s : {"Stock item number 1234 of the demo range", "1 234 567.89", "WAVY Type: ÀÉÎ õü", "ffi fl AV To"}) {
            const QString text = QString::fromUtf8(s);
            const double qt = m.horizontalAdvance(text) * 25.4 / 720.0;
            EXPECT_NEAR(book.width(id, text), qt, qt * 0.005 + 0.01) << s << (bold ? " bold" : "");
        }
    }
}

}  // namespace

namespace {

// The viewer regenerates a report on a filtered data set with the same engine.
TEST(Layout, TheSameEngineRunsAgainOnOtherData) {
    const auto all = rows(10);
    const auto some = rows(3);
    ReportEngine engine(loadTemplate(smallPage(R"J("bands":[)J" + QByteArray(kPageBands) + R"J(,
        {"type":"detail","height":10,"elements":[{"type":"field","field":"Code","w":20,"h":4}]},
        {"type":"summary","height":5,"elements":[{"type":"expression","expr":"'total ' & sum(Qty)","w":60,"h":4}]}])J")));
    engine.setPipeline(0, &all);
    const ReportDocument first = engine.run();
    engine.setPipeline(0, &some);
    const ReportDocument second = engine.run();
    EXPECT_EQ(first.pageCount(), 3);
    EXPECT_EQ(pageOf(first, QStringLiteral("total 55")), 2);
    EXPECT_EQ(second.pageCount(), 1);
    EXPECT_EQ(pageOf(second, QStringLiteral("total 6")), 0) << dump(second).toStdString();
    EXPECT_EQ(pageOf(second, QStringLiteral("Page 1 of 1")), 0);
}

}  // namespace

namespace {

// A memo longer than a page goes on over the following pages; nothing is lost.
TEST(Layout, BandTallerThanAPageContinuesOnTheNextPages) {
    QStringList lines;
    for (int i = 1; i <= 40; ++i) lines << QStringLiteral("line %1").arg(i);
    const auto data = makeSet({QStringLiteral("Code"), QStringLiteral("Note"), QStringLiteral("Qty")},
                              {{QStringLiteral("R1"), lines.join(QLatin1Char('\n')), 1}, {QStringLiteral("R2"), QStringLiteral("after"), 2}});
    const ReportDocument doc = run(smallPage(R"J("bands":[)J" + QByteArray(kPageBands) + R"J(,
        {"type":"detail","height":5,"elements":[{"type":"field","field":"Code","w":10,"h":4},
                                                 {"type":"memo","expr":"Note","x":10,"w":60,"h":4}]}])J"),
                                   &data);
    QStringList seen;
    for (int p = 0; p < doc.pageCount(); ++p) {
        for (const auto& q : doc.pages[size_t(p)].prims) {
            if (q.kind != PrimKind::Text) continue;
            const QString t = doc.pages[size_t(p)].texts[q.ref];
            if (!t.startsWith(QLatin1String("line "))) continue;
            seen << t;
            EXPECT_LE(q.ty, 50.0 + 0.01) << t.toStdString() << " runs into the page footer on page " << p + 1;
            EXPECT_GE(q.ty, 10.0) << t.toStdString() << " overlaps the page header on page " << p + 1;
        }
    }
    EXPECT_EQ(seen, lines) << dump(doc).toStdString();
    EXPECT_GE(doc.pageCount(), 3);
    EXPECT_EQ(pageOf(doc, QStringLiteral("after")), doc.pageCount() - 1);
    EXPECT_EQ(pageOf(doc, QStringLiteral("line 1")), 0);
}

}  // namespace

namespace {

// Only text that overflows its box is clipped: an ordinary list has no clip at all.
TEST(Layout, OrdinaryListHasNoClippedText) {
    std::vector<std::vector<QVariant>> r;
    for (int i = 0; i < 300; ++i) r.push_back({QStringLiteral("C%1").arg(i), QStringLiteral("Item %1").arg(i), i * 1.5});
    const auto data = makeSet({QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Value")}, r);
    const ReportDocument doc = run(tmpl(R"J("table":{"title":"List","columns":[{"field":"Code","width":20},
        {"field":"Name","width":60},{"field":"Value","width":30,"align":"right","format":"#,##0.00","total":"sum"}]})J"),
                                   &data);
    size_t clipped = 0;
    for (const auto& p : doc.pages)
        for (const auto& q : p.prims) clipped += (q.flags & PrimClip) != 0;
    EXPECT_EQ(clipped, 0u);
    EXPECT_GE(doc.pageCount(), 3);
}

}  // namespace

namespace {

// Label sheets: detail rows across the page in columns, then down.
TEST(Layout, DetailColumnsFillAcrossThenDownThenOntoTheNextPage) {
    const auto data = rows(14);
    const ReportDocument doc = run(smallPage(R"J("detailColumns":{"count":3,"width":30},"bands":[)J" + QByteArray(kPageBands) + R"J(,
        {"type":"detail","height":10,"elements":[{"type":"field","field":"Code","w":28,"h":4}]},
        {"type":"summary","height":5,"elements":[{"type":"expression","expr":"'labels ' & count()","w":40,"h":4}]}])J"),
                                   &data);
    ASSERT_EQ(doc.pageCount(), 2) << dump(doc).toStdString();
    EXPECT_EQ(pagesOfAll(doc, {"R1", "R12", "R13", "R14", "labels 14"}), (std::vector<int>{0, 0, 1, 1, 1}));
    auto at = [&](const char* code) {
        for (const auto& p : doc.pages)
            for (const auto& q : p.prims)
                if (q.kind == PrimKind::Text && p.texts[q.ref] == QLatin1String(code)) return QPointF(q.x, q.ty);
        return QPointF(-1, -1);
    };
    EXPECT_NEAR(at("R2").x() - at("R1").x(), 30, 0.01);
    EXPECT_NEAR(at("R3").x() - at("R1").x(), 60, 0.01);
    EXPECT_NEAR(at("R2").y(), at("R1").y(), 0.01);
    EXPECT_NEAR(at("R4").x(), at("R1").x(), 0.01);
    EXPECT_NEAR(at("R4").y() - at("R1").y(), 10, 0.01);
    // The summary comes below the last, half-filled row.
    EXPECT_GT(at("labels 14").y(), at("R14").y());
}

}  // namespace

namespace {

// keepTogether false: a band that does not fit splits instead of moving whole.
TEST(Layout, BandThatMaySplitUsesTheRestOfThePage) {
    const QString memo = QStringLiteral("a\nb\nc\nd\ne\nf\ng\nh");
    const auto data = makeSet({QStringLiteral("Code"), QStringLiteral("Note"), QStringLiteral("Qty")},
                              {{QStringLiteral("R1"), QString(), 1}, {QStringLiteral("R2"), QString(), 1},
                               {QStringLiteral("R3"), memo, 1}});
    for (bool keep : {true, false}) {
        const ReportDocument doc = run(smallPage(R"J("bands":[)J" + QByteArray(kPageBands) + R"J(,
            {"type":"detail","height":10,"keepTogether":)J" + QByteArray(keep ? "true" : "false") + R"J(,"elements":[
               {"type":"field","field":"Code","w":10,"h":4},{"type":"memo","expr":"Note","x":10,"w":40,"h":4}]}])J"),
                                       &data);
        ASSERT_EQ(doc.pageCount(), 2) << dump(doc).toStdString();
        EXPECT_EQ(pageOf(doc, QStringLiteral("a")), keep ? 1 : 0) << "keepTogether " << keep << "\n" << dump(doc).toStdString();
        EXPECT_EQ(pageOf(doc, QStringLiteral("h")), 1);
    }
}

}  // namespace
