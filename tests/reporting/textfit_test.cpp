// Texts wider than their cells: a code, an amount or a word of a description
// prints smaller (to three quarters of its size, never below 6 pt) rather
// than being cut or broken inside itself; a description still wraps at its
// blanks; what does not fit even then breaks where it must and the fit check
// says what it needs. A smaller text keeps its line's baseline, and a report
// printed page by page paints the fonts its later pages added.
#include "reporting/engine/ReportEngine.h"
#include "reporting/engine/ReportFonts.h"
#include "reporting/engine/ReportPainter.h"

#include "reporting/support/ReportFixtures.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brt::report;
using namespace brt::report::test;

namespace {

struct Printed {
    QString text;
    double size = 0;   // points
    double width = 0;  // mm, as measured in its font
    float ty = 0;      // baseline
};

struct RowRun {
    std::vector<Printed> texts;  // the detail's texts, in drawing order
    std::vector<FitIssue> issues;
};

// One detail row of the given elements (9 pt unless they say otherwise)
// over one row of data.
RowRun runRow(const QByteArray& elements, const QVariant& text, double amount) {
    const QByteArray t = tmpl((R"J("name":"TXT","bands":[{"type":"detail","height":6,"elements":[)J" + elements + "]}]").constData());
    const auto data = makeSet({QStringLiteral("Text"), QStringLiteral("Amount")}, {{text, amount}});
    ReportEngine engine(loadTemplate(t));
    engine.setPipeline(0, &data);
    engine.setFitCheck(FitCheck::Collect);
    const ReportDocument doc = engine.run();
    RowRun out;
    out.issues = engine.fitIssues();
    FontBook book;
    for (const Prim& p : doc.pages.at(0).prims) {
        if (p.kind != PrimKind::Text) continue;
        const FontSpec& spec = doc.fonts.at(p.font);
        const QString& s = doc.pages[0].texts[p.ref];
        out.texts.push_back({s, spec.size, book.width(book.fontId(spec), s), p.ty});
    }
    return out;
}

QString messages(const RowRun& r) {
    QStringList m;
    for (const FitIssue& i : r.issues) m << i.message();
    for (const Printed& p : r.texts) m << QStringLiteral("'%1' at %2 pt, %3 mm").arg(p.text).arg(p.size).arg(p.width, 0, 'f', 2);
    return m.join(QLatin1Char('\n'));
}

struct TextCase {
    const char* name;
    const char* element;  // one text element; the data's Text and Amount
    const char* text;
    double amount;
    QStringList lines;        // as printed, in order
    double minSize, maxSize;  // the size they print at
    std::vector<FitIssue::Kind> issues;
};

TEST(TextFit, ATextWiderThanItsCellPrintsSmallerWholeOrBreaksOnlyWhereItMust) {
    using K = FitIssue::Kind;
    const std::vector<TextCase> cases = {
        {"a code that fits keeps its size", R"J({"type":"expression","expr":"Text","w":40,"h":5,"wrap":true,"grow":true})J",
         "TIM2003-1/24", 0, {QStringLiteral("TIM2003-1/24")}, 9, 9, {}},
        {"a code a little too wide prints smaller on one line",
         R"J({"type":"expression","expr":"Text","w":28,"h":5,"wrap":true,"grow":true})J", "MWQBDKHNOPRSU", 0,
         {QStringLiteral("MWQBDKHNOPRSU")}, 6.75, 8.75, {}},
        {"a code that does not wrap prints smaller rather than being cut",
         R"J({"type":"expression","expr":"Text","w":28,"h":5})J", "MWQBDKHNOPRSU", 0, {QStringLiteral("MWQBDKHNOPRSU")}, 6.75, 8.75, {}},
        {"a code too wide even at three quarters breaks and says so",
         R"J({"type":"expression","expr":"Text","w":15,"h":5,"wrap":true,"grow":true})J", "MWQBDKHNOPRSU", 0,
         {QStringLiteral("MWQBD"), QStringLiteral("KHNOPR"), QStringLiteral("SU")}, 9, 9, {K::Broken}},
        {"an amount in a wrapping cell prints smaller, never over two lines",
         R"J({"type":"expression","expr":"Amount","format":"#,##0.00","w":22,"h":5,"wrap":true,"grow":true,"align":"right"})J",
         "", -1234567.89, {QStringLiteral("-1 234 567.89")}, 6.75, 8.75, {}},
        {"a description wraps at its blanks at its own size",
         R"J({"type":"expression","expr":"Text","w":22,"h":5,"wrap":true,"grow":true})J", "Door hinge brass pair", 0,
         {QStringLiteral("Door hinge"), QStringLiteral("brass pair")}, 9, 9, {}},
        {"a word too wide for the cell makes the description smaller, still wrapping at blanks",
         R"J({"type":"expression","expr":"Text","w":28,"h":5,"wrap":true,"grow":true})J", "Nails GALVANISED-75MM box", 0,
         {QStringLiteral("Nails"), QStringLiteral("GALVANISED-75MM"), QStringLiteral("box")}, 6.75, 8.75, {}},
        {"a word broken inside a description is reported",
         R"J({"type":"expression","expr":"Text","w":12,"h":5,"wrap":true,"grow":true})J", "Box MWQBDKHNOPRS of 6", 0,
         {QStringLiteral("Box"), QStringLiteral("MWQB"), QStringLiteral("DKHN"), QStringLiteral("OPRS"), QStringLiteral("of 6")}, 9, 9,
         {K::Broken}},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RowRun r = runRow(c.element, QString::fromUtf8(c.text), c.amount);
        QStringList printed;
        for (const Printed& p : r.texts) printed << p.text;
        EXPECT_EQ(printed, c.lines) << messages(r).toStdString();
        for (const Printed& p : r.texts) {
            EXPECT_GE(p.size, c.minSize) << messages(r).toStdString();
            EXPECT_LE(p.size, c.maxSize) << messages(r).toStdString();
        }
        std::vector<FitIssue::Kind> kinds;
        for (const FitIssue& i : r.issues) {
            kinds.push_back(i.kind);
            if (i.kind == K::Broken) EXPECT_TRUE(i.reason.contains(QStringLiteral("it needs "))) << i.message().toStdString();
        }
        EXPECT_EQ(kinds, c.issues) << messages(r).toStdString();
    }
}

TEST(TextFit, ATextMadeSmallerFitsItsCellAndKeepsItsLinesBaseline) {
    // A narrow code beside a text that fits: both on one baseline, the code
    // within its cell (28 mm less the paddings).
    const RowRun r = runRow(R"J({"type":"expression","expr":"Text","w":28,"h":5},
                             {"type":"expression","expr":"'Lintel 1.2m'","x":30,"w":40,"h":5})J",
                         QStringLiteral("MWQBDKHNOPRSU"), 0);
    ASSERT_EQ(r.texts.size(), 2u) << messages(r).toStdString();
    EXPECT_LT(r.texts[0].size, 9.0);
    EXPECT_LE(r.texts[0].width, 27.0 + 0.01) << messages(r).toStdString();
    EXPECT_EQ(r.texts[1].size, 9.0);
    EXPECT_FLOAT_EQ(r.texts[0].ty, r.texts[1].ty) << "the smaller code sits on its row's baseline";
    EXPECT_TRUE(r.issues.empty()) << messages(r).toStdString();
}

TEST(TextFit, ANumberKeepsABlankAndAHalfFromTheCellBeside) {
    // Two amounts right-aligned side by side: where the second would come
    // closer to the first than a blank and a half it prints smaller, so the
    // fit check finds them apart; with room to spare it keeps its size.
    struct Case {
        double width;  // of each cell
        bool smaller;
    } cases[] = {{22, true}, {30, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const QByteArray cell = QByteArray::number(c.width);
        const RowRun r = runRow(R"J({"type":"expression","expr":"Amount","format":"#,##0.00","w":)J" + cell +
                                 R"J(,"h":5,"align":"right"},{"type":"expression","expr":"Amount","format":"#,##0.00","x":)J" + cell +
                                 R"J(,"w":)J" + cell + R"J(,"h":5,"align":"right"})J",
                             QString(), -1234567.89);
        ASSERT_EQ(r.texts.size(), 2u);
        EXPECT_EQ(r.texts[1].size < 9.0, c.smaller) << messages(r).toStdString();
        EXPECT_TRUE(r.issues.empty()) << messages(r).toStdString();
    }
}

TEST(TextFit, ALabelThatFitsWhenSmallerIsNoIssueOneThatDoesNotIs) {
    const struct {
        const char* width;
        bool cut;
    } cases[] = {{"17", false}, {"10", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const RowRun r = runRow(QByteArray(R"J({"type":"label","text":"Dispatched","h":5,"w":)J") + c.width + "}", QString(), 0);
        EXPECT_EQ(!r.issues.empty() && r.issues[0].kind == FitIssue::Kind::Cut, c.cut) << messages(r).toStdString();
    }
}

TEST(TextFit, APdfPrintedPageByPagePaintsTheFontsItsLaterPagesAdd) {
    // Page 1 prints only short codes; the long ones on the last page print
    // smaller, in fonts the run makes after page 1 was painted. With the
    // page count printed, the pass that counts the pages wraps the same
    // lines first.
    std::vector<std::vector<QVariant>> rows;
    for (int i = 0; i < 30; ++i) rows.push_back({QStringLiteral("ITEM%1").arg(i), 1.0});
    rows.push_back({QStringLiteral("MWQBDKHNOPRSU"), 2.0});
    rows.push_back({QStringLiteral("Nails GALVANISED-75MM box of six"), 3.0});
    const auto data = makeSet({QStringLiteral("Text"), QStringLiteral("Amount")}, rows);
    for (const bool pageCount : {false, true}) {
        SCOPED_TRACE(pageCount ? "page n of m" : "no page count");
        const QByteArray t = tmpl((QByteArray(R"J("name":"TXP","page":{"paper":"custom","width":100,"height":80,"margins":5},"bands":[
            {"type":"detail","height":5,"elements":[{"type":"expression","expr":"Text","w":28,"h":5,"wrap":true,"grow":true},
                                                    {"type":"expression","expr":"Text","x":30,"w":28,"h":5}]})J") +
                                   (pageCount ? R"J(,{"type":"pageFooter","height":5,"elements":[{"type":"sysvar","var":"pageNofM","w":40,"h":4}]})J" : "") +
                                   "]")
                                      .constData());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("TXP.pdf"));
        ReportEngine engine(loadTemplate(t));
        engine.setPipeline(0, &data);
        QString error;
        ASSERT_TRUE(writePdf(engine, pdf, &error)) << error.toStdString();
        ReportEngine whole(loadTemplate(t));
        whole.setPipeline(0, &data);
        const ReportDocument doc = whole.run();
        ASSERT_GT(doc.fonts.size(), 2u) << "the long texts printed smaller";
        const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_EQ(text.count(QStringLiteral("MWQBDKHNOPRSU")), 2) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("GALVANISED-75MM"))) << text.toStdString();
        if (pageCount) EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %1").arg(doc.pageCount()))) << text.toStdString();
        EXPECT_EQ(text.count(QLatin1Char('\f')), doc.pageCount()) << "the streamed PDF has the pages the document has";
        // The smaller texts are drawn in their own fonts.
        const QString fonts = runTool(QStringLiteral("pdffonts"), {pdf});
        EXPECT_TRUE(fonts.contains(QStringLiteral("DejaVuSans"))) << fonts.toStdString();
    }
}

}  // namespace
