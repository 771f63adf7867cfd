// Template texts: loading, the loader's messages, saving, and the tabular
// shorthand.
#include "reporting/support/ReportFixtures.h"
#include "reporting/engine/ReportEngine.h"
#include "reporting/engine/ReportTemplate.h"

#include <gtest/gtest.h>

using namespace brt::report;
using brt::report::test::makeSet;
using brt::report::test::tmpl;

namespace {

QString loadError(const QByteArray& text, const QString& name = QStringLiteral("T1")) {
    try {
        loadTemplate(text, name);
    } catch (const TemplateError& e) {
        return e.message();
    }
    return QStringLiteral("(loaded without error)J");
}

const char* const kDetail = R"J({"type":"detail","height":5,"elements":[{"type":"label","text":"x","w":10,"h":4}]})J";

struct BadTemplate {
    const char* what;
    QByteArray text;
    const char* message;
};

TEST(TemplateLoad, BadTemplatesGivePreciseMessages) {
    const BadTemplate cases[] = {
        {"no format tag", R"J({"name":"T1","bands":[]})J",
         "template T1: not a template text: 'format' is not \"brantel-report\""},
        {"unknown band type", tmpl(R"J("bands":[{"type":"detial"}])J"),
         "template T1: band 'detial': unknown band type 'detial'"},
        {"group band linked to nothing", tmpl(R"J("bands":[{"type":"groupHeader","group":"Dept","height":5}])J"),
         "template T1: band 'groupHeader Dept': links to group 'Dept', which is not defined"},
        {"unknown element type", tmpl(R"J("bands":[{"type":"detail","elements":[{"type":"label","text":"a"},{"type":"lable"}]}])J"),
         "template T1: band 'detail' element 2: unknown element type 'lable'"},
        {"misspelt property", tmpl(R"J("bands":[{"type":"detail","elements":[{"type":"label","txt":"a"}]}])J"),
         "template T1: band 'detail' element 1: unknown property 'txt'"},
        {"expression cut short", tmpl(R"J("bands":[{"type":"detail","elements":[{"type":"expression","expr":"Qty *"}]}])J"),
         "template T1: band 'detail' element 1: expression 'Qty *': value expected at position 6"},
        {"unknown function", tmpl(R"J("bands":[{"type":"detail","elements":[{"type":"expression","expr":"Foo(1)"}]}])J"),
         "template T1: band 'detail' element 1: expression 'Foo(1)': unknown function 'Foo' at position 4"},
        {"script function with a wrong argument count",
         tmpl(R"J("bands":[{"type":"summary","elements":[{"type":"expression","expr":"AmtInWords()"}]}])J"),
         "template T1: band 'summary' element 1: expression 'AmtInWords()': AmtInWords() takes 1 argument(s) at position 11"},
        {"text added with +", tmpl(R"J("bands":[{"type":"detail","elements":[{"type":"expression","expr":"'Code ' + Code"}]}])J"),
         "template T1: band 'detail' element 1: expression ''Code ' + Code': '+' adds numbers; join text with '&' at position 15"},
        {"sub-report linked to nothing", tmpl(R"J("bands":[{"type":"detail","elements":[{"type":"subreport","report":"Lines"}]}])J"),
         "template T1: band 'detail' element 1: links to subreport 'Lines', which is not defined"},
        {"sub-report on the main pipeline",
         tmpl(R"J("bands":[)J" + QByteArray(kDetail) + R"J(],"subreports":[{"name":"Lines","pipeline":"SQL01","bands":[]}])J"),
         "template T1: subreport 'Lines': a subreport reads SQL02 to SQL05, not SQL01"},
        {"two detail bands", tmpl(R"J("bands":[)J" + QByteArray(kDetail) + "," + kDetail + "]"),
         "template T1: band 'detail': a second 'detail' band"},
        {"margins wider than the paper", tmpl(R"J("page":{"paper":"A5","margins":[80,10,80,10]},"bands":[)J" + QByteArray(kDetail) + "]"),
         "template T1: page: the margins leave no room on the paper"},
        {"unknown paper", tmpl(R"J("page":{"paper":"B9"},"bands":[)J" + QByteArray(kDetail) + "]"),
         "template T1: page: unknown paper 'B9'"},
        {"unknown system variable", tmpl(R"J("bands":[{"type":"pageFooter","elements":[{"type":"sysvar","var":"pages"}]}])J"),
         "template T1: band 'pageFooter' element 1: unknown system variable 'pages'"},
        {"image with two sources", tmpl(R"J("bands":[{"type":"title","elements":[{"type":"image","file":"a.png","field":"Pic"}]}])J"),
         "template T1: band 'title' element 1: image element needs exactly one of 'field', 'file' and 'fileExpr'"},
        {"page band in a sub-report",
         tmpl(R"J("bands":[)J" + QByteArray(kDetail) + R"J(],"subreports":[{"name":"L","pipeline":"SQL02","bands":[{"type":"pageHeader"}]}])J"),
         "template T1: subreport 'L': band 'pageHeader': page bands belong to the main report"},
        {"table columns wider than the page",
         tmpl(R"J("table":{"columns":[{"field":"A","width":100},{"field":"B","width":100}]})J"),
         "template T1: table: the columns are 200 mm wide; the page has 190 mm"},
        {"table column without a value", tmpl(R"J("table":{"columns":[{"title":"A","width":10}]})J"),
         "template T1: table: column 1: needs either 'field' or 'expr'"},
    };
    for (const auto& c : cases) EXPECT_EQ(loadError(c.text), QString::fromUtf8(c.message)) << c.what;
}

// Names are checked when data is bound, against the pipelines' columns.
TEST(TemplateLoad, FieldNamesAreCheckedAgainstThePipelineWhenBound) {
    const QByteArray text = tmpl(R"J("name":"RST013","bands":[{"type":"detail","elements":[
        {"type":"field","field":"StockCode","w":20},{"type":"field","field":"Description1","x":20,"w":40},
        {"type":"field","field":"Onhnd","x":60,"w":20}]}])J");
    const auto data = makeSet({QStringLiteral("StockCode"), QStringLiteral("Description1"), QStringLiteral("Onhand")},
                              {{QStringLiteral("A1"), QStringLiteral("Apples"), 5}});
    struct Case {
        const char* what;
        QByteArray text;
        const char* message;
    };
    const Case cases[] = {
        {"misspelt field", text, "template RST013: band 'detail' element 3: unknown field 'Onhnd'"},
        {"group on a missing field",
         tmpl(R"J("name":"R2","groups":[{"name":"Dept","by":"Dpt"}],"bands":[{"type":"detail"}])J"),
         "template R2: group 'Dept': unknown field 'Dpt'"},
        {"aggregate over an unknown scope",
         tmpl(R"J("name":"R3","bands":[{"type":"summary","elements":[{"type":"expression","expr":"sum(Onhand, 'Branch')"}]}])J"),
         "template R3: band 'summary' element 1: unknown aggregate scope 'Branch'"},
        {"qualified field of another pipeline",
         tmpl(R"J("name":"R4","bands":[{"type":"detail","elements":[{"type":"expression","expr":"SQL02.Qty"}]}])J"),
         nullptr},
    };
    const auto lines = makeSet({QStringLiteral("Quantity")}, {{1}});
    for (const auto& c : cases) {
        ReportEngine engine(loadTemplate(c.text));
        engine.setPipeline(0, &data);
        engine.setPipeline(1, &lines);
        QString got = QStringLiteral("(ran without error)J");
        try {
            engine.run();
        } catch (const TemplateError& e) {
            got = e.message();
        }
        const QString expected = c.message ? QString::fromUtf8(c.message)
                                           : QStringLiteral("template R4: band 'detail' element 1: unknown field 'SQL02.Qty'");
        EXPECT_EQ(got, expected) << c.what;
    }
}

TEST(TemplateLoad, FieldsMatchCaseInsensitivelyAndUnopenedPipelinesReadNull) {
    const QByteArray text = tmpl(R"J("bands":[{"type":"detail","elements":[
        {"type":"field","field":"onhand","w":20},{"type":"expression","expr":"isnull(SQL03.Anything, 'none')","x":20,"w":30}]}])J");
    const auto data = makeSet({QStringLiteral("ONHAND")}, {{7}});
    ReportEngine engine(loadTemplate(text, QStringLiteral("T")));
    engine.setPipeline(0, &data);  // SQL03 is not opened
    const ReportDocument doc = engine.run();
    EXPECT_EQ(doc.pageTexts(0), (QStringList{QStringLiteral("7"), QStringLiteral("none")}));
}

TEST(TemplateLoad, LinksDoNotDependOnOrder) {
    // The group footer comes before its group is listed and the sub-report
    // element before the sub-report.
    const QByteArray text = tmpl(R"J("bands":[
        {"type":"groupFooter","group":"G","elements":[{"type":"label","text":"end"}]},
        {"type":"detail","elements":[{"type":"subreport","report":"Lines"}]}],
      "groups":[{"name":"G","by":"Code"}],
      "subreports":[{"name":"Lines","pipeline":"SQL02","masterKeys":["Code"],"detailKeys":["Code"],"bands":[]}])J");
    const Template t = loadTemplate(text, QStringLiteral("T"));
    ASSERT_EQ(t.main.groups.size(), 1u);
    EXPECT_EQ(t.main.groups[0].footerBand, 0);
    EXPECT_EQ(t.main.bands[1].elements[0].subreportIndex, 0);
}

TEST(TemplateSave, RoundTripsAndStaysAboveTheBlobThreshold) {
    const QByteArray text = tmpl(R"J("name":"RST001","title":"Caf\u00e9 \u2014 \u00bd price",
      "page":{"paper":"A4","orientation":"landscape","margins":[12,8,12,8]},
      "sort":[{"by":"Code","desc":true}],
      "groups":[{"name":"Dept","by":"Dept","newPage":true,"repeatHeader":true}],
      "bands":[{"type":"groupHeader","group":"Dept","height":6,"elements":[{"type":"expression","expr":"'Dept ' & Dept","w":50,"h":5,"bold":true}]},
               {"type":"detail","height":4,"printWhen":"Qty <> 0","elements":[
                 {"type":"field","field":"Code","w":20,"h":4},
                 {"type":"field","field":"Qty","x":20,"w":20,"h":4,"align":"right","format":"#,##0.00"},
                 {"type":"barcode","symbology":"ean13","data":"Barcode","x":40,"w":30,"h":10},
                 {"type":"image","field":"Picture","x":70,"w":10,"h":10},
                 {"type":"subreport","report":"Lines","x":5,"y":4}]}],
      "subreports":[{"name":"Lines","pipeline":"SQL02","masterKeys":["Code"],"detailKeys":["Code"],
                     "bands":[{"type":"detail","elements":[{"type":"memo","expr":"Note","w":80}]}]}])J");
    const Template a = loadTemplate(text, QStringLiteral("RST001"));
    const QByteArray saved = saveTemplate(a);
    EXPECT_GT(saved.size(), 50);
    EXPECT_TRUE(saved.startsWith("{\"format\":\"brantel-report\",")) << saved.left(40).constData();
    const Template b = loadTemplate(saved, QStringLiteral("RST001"));
    EXPECT_EQ(saveTemplate(b), saved);
    EXPECT_EQ(b.title, QStringLiteral("Caf\u00e9 \u2014 \u00bd price"));
    EXPECT_TRUE(b.page.landscape);
    EXPECT_DOUBLE_EQ(b.page.width, 297);
    EXPECT_TRUE(b.main.groups[0].newPage);
    EXPECT_TRUE(b.main.sort[0].descending);
    EXPECT_EQ(b.main.bands[1].elements[1].format, QStringLiteral("#,##0.00"));
    EXPECT_EQ(b.subreports[0].detailKeys, QStringList{QStringLiteral("Code")});

    // The smallest template still passes the 50-byte rule.
    Template tiny;
    tiny.name = QStringLiteral("X");
    tiny.main.bands.push_back(Band());
    EXPECT_GT(saveTemplate(tiny).size(), 50);
}

TEST(TabularShorthand, ExpandsToHeadingsGroupsDetailAndTotals) {
    const QByteArray text = tmpl(R"J("name":"RST002","table":{"title":"Stock List","fontSize":8,
        "columns":[{"field":"Code","title":"Code","width":30},
                   {"field":"Description","width":80},
                   {"expr":"Qty * Cost","title":"Value","width":30,"align":"right","format":"#,##0.00","total":"sum"}],
        "groups":[{"by":"Dept","repeatHeader":true}]},
      "sort":["Dept","Code"])J");
    const Template t = loadTemplate(text);
    QStringList bands;
    for (const auto& b : t.main.bands) bands << b.name;
    EXPECT_EQ(bands, (QStringList{QStringLiteral("pageHeader"), QStringLiteral("columnHeader"), QStringLiteral("groupHeader Dept"),
                                  QStringLiteral("detail"), QStringLiteral("groupFooter Dept"), QStringLiteral("summary")}));
    ASSERT_EQ(t.main.groups.size(), 1u);
    EXPECT_TRUE(t.main.groups[0].repeatHeader);
    const Band& detail = t.main.bands[size_t(t.main.bandOf(BandType::Detail))];
    ASSERT_EQ(detail.elements.size(), 3u);
    // A text set flush left after another column starts a part of a blank
    // further in; texts wrap and grow their row, numbers never wrap.
    EXPECT_DOUBLE_EQ(detail.elements[1].x, 30 + 0.08 * 8);
    EXPECT_DOUBLE_EQ(detail.elements[2].x, 110);
    EXPECT_EQ(detail.elements[2].align, HAlign::Right);
    EXPECT_TRUE(detail.elements[0].wrap && detail.elements[0].grow && detail.elements[1].wrap);
    EXPECT_FALSE(detail.elements[2].wrap);

    const auto data = makeSet({QStringLiteral("Dept"), QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Qty"),
                               QStringLiteral("Cost")},
                              {{QStringLiteral("B"), QStringLiteral("B2"), QStringLiteral("Bread"), 2, 1000.5},
                               {QStringLiteral("A"), QStringLiteral("A1"), QStringLiteral("Apples"), 3, 1.5},
                               {QStringLiteral("B"), QStringLiteral("B1"), QStringLiteral("Buns"), 1, 4.0}});
    ReportEngine engine(t);
    engine.setPipeline(0, &data);
    engine.setNow(QDateTime(QDate(2024, 3, 1), QTime(9, 30)));
    const ReportDocument doc = engine.run();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pageTexts(0),
              (QStringList{QStringLiteral("Stock List"), QStringLiteral("Page 1 of 1"), QStringLiteral("2024/03/01 09:30:00"),
                           QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Value"),
                           QStringLiteral("Dept: A"), QStringLiteral("A1"), QStringLiteral("Apples"), QStringLiteral("4.50"),
                           QStringLiteral("Total A"), QStringLiteral("4.50"),
                           QStringLiteral("Dept: B"), QStringLiteral("B1"), QStringLiteral("Buns"), QStringLiteral("4.00"),
                           QStringLiteral("B2"), QStringLiteral("Bread"), QStringLiteral("2 001.00"),
                           QStringLiteral("Total B"), QStringLiteral("2 005.00"),
                           QStringLiteral("Grand Total"), QStringLiteral("2 009.50")}));
}

}  // namespace

#include "core/SessionState.h"

namespace {

TEST(TabularShorthand, LetterheadAndCriteriaOnTheFirstPageOnly) {
    ReportScriptContext ctx;
    ctx.co.code = QStringLiteral("01");
    ctx.co.name = QStringLiteral("Demo Traders");
    ctx.criteria = {{QStringLiteral("Branch"), QStringLiteral("01 - Parow")}, {QStringLiteral("On Hand"), QStringLiteral("B - > 0")}};
    ctx.reportName = QStringLiteral("RST004");
    ctx.reportDesc = QStringLiteral("Stock List");
    std::vector<std::vector<QVariant>> r;
    for (int i = 0; i < 120; ++i) r.push_back({QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0'))});
    const auto data = makeSet({QStringLiteral("Code")}, r);
    ReportEngine engine(loadTemplate(tmpl(R"J("table":{"letterhead":true,"criteria":true,"stripe":"#eeeeee",
        "columns":[{"field":"Code","width":30}]})J"), QStringLiteral("RST004")));
    engine.setPipeline(0, &data);
    engine.setScriptContext(&ctx);
    const ReportDocument doc = engine.run();
    ASSERT_GE(doc.pageCount(), 2);
    const QStringList first = doc.pageTexts(0);
    ASSERT_GE(first.size(), 6);
    EXPECT_EQ(first.mid(2, 4), (QStringList{QStringLiteral("01 - Demo Traders"), QStringLiteral("(RST004) - Stock List"),
                                            QStringLiteral("Branch....: 01 - Parow"), QStringLiteral("On Hand...: B - > 0")}))
        << first.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(doc.pageTexts(1).contains(QStringLiteral("01 - Demo Traders")));
    // Every second row is shaded.
    int shaded = 0;
    for (const auto& p : doc.pages[0].prims) shaded += p.kind == PrimKind::Rect && (p.flags & PrimFill);
    EXPECT_GT(shaded, 10);
}

}  // namespace

namespace {

TEST(TabularShorthand, FooterTextsFillTheCellsLeftOfTheFirstTotal) {
    // The first column is narrow: "Items of ..." and "Grand Total" must not be cut to it.
    const Template t = loadTemplate(tmpl(R"J("name":"RST004","table":{"fontSize":8,
        "columns":[{"field":"Br","title":"Br","width":8},{"field":"Name","title":"Name","width":60},
                   {"field":"Items","title":"Items","width":20,"align":"right","total":"sum"}],
        "groups":[{"by":"Acc","header":"Acc","footer":"'Items of ' & Acc"}]})J"));
    for (const Band& b : t.main.bands)
        if (b.type == BandType::GroupFooter || b.type == BandType::Summary) {
            const Element* first = nullptr;
            for (const Element& e : b.elements)
                if (e.type == ElementType::Expression && !first) first = &e;
            ASSERT_NE(first, nullptr) << b.name.toStdString();
            EXPECT_DOUBLE_EQ(first->w, 68) << b.name.toStdString() << ": up to the Items column";
        }
}

TEST(TabularShorthand, GroupLinesShowTheGroupsColumnsAndDetailRowsOnlyWhenAsked) {
    const Template t = loadTemplate(tmpl(R"J("name":"RST013","table":{"fontSize":8,"detailWhen":"Details = 'Y'",
        "columns":[{"field":"Code","title":"Code","width":20,"show":"group"},{"field":"WH","title":"WH","width":10},
                   {"field":"Qty","title":"Qty","width":20,"align":"right","format":"0","total":"sum"}],
        "groups":[{"name":"Item","by":"Code","header":"","line":true,"rule":false}]})J"));
    const auto data = makeSet({QStringLiteral("Code"), QStringLiteral("WH"), QStringLiteral("Qty"), QStringLiteral("Details")},
                              {{QStringLiteral("A1"), QStringLiteral("01"), 2, QStringLiteral("N")},
                               {QStringLiteral("A1"), QStringLiteral("02"), 3, QStringLiteral("N")},
                               {QStringLiteral("B1"), QStringLiteral("01"), 4, QStringLiteral("N")}});
    ReportEngine engine(t);
    engine.setPipeline(0, &data);
    const QStringList texts = engine.run().pageTexts(0);
    const QStringList body = texts.mid(int(texts.indexOf(QStringLiteral("Qty"))) + 1);
    EXPECT_EQ(body, (QStringList{QStringLiteral("A1"), QStringLiteral("5"), QStringLiteral("B1"), QStringLiteral("4"),
                                 QStringLiteral("Grand Total"), QStringLiteral("9")}));
}

// Asked for, the groups' headers and the headings of the columns only
// detail rows fill print with the detail rows: a summary run heads its
// totals alone; a detail run, or a table that does not ask, heads all.
TEST(TabularShorthand, DetailHeadingsFollowTheDetailRowsWhenAsked) {
    struct Case {
        const char* follow;
        const char* details;
        QStringList headings;
    } cases[] = {
        {R"J(,"headingsFollowDetail":true)J", "N", {QStringLiteral("Qty")}},
        {R"J(,"headingsFollowDetail":true)J", "Y", {QStringLiteral("Doc"), QStringLiteral("Ref"), QStringLiteral("Qty")}},
        {"", "N", {QStringLiteral("Doc"), QStringLiteral("Ref"), QStringLiteral("Qty")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.follow) + " details " + c.details);
        const QByteArray body = QByteArray(R"J("name":"RCR019","table":{"fontSize":8,"detailWhen":"Details = 'Y'")J") + c.follow + R"J(,
            "columns":[{"field":"Doc","title":"Doc","width":20},{"field":"Ref","title":"Ref","width":30},
                       {"field":"Qty","title":"Qty","width":20,"align":"right","format":"0","total":"sum"}],
            "groups":[{"by":"Day","header":"'Day ' & Day","footer":"'Total ' & Day"}]})J";
        const Template t = loadTemplate(tmpl(body.constData()));
        const auto data = makeSet({QStringLiteral("Day"), QStringLiteral("Doc"), QStringLiteral("Ref"), QStringLiteral("Qty"),
                                   QStringLiteral("Details")},
                                  {{QStringLiteral("D1"), QStringLiteral("X1"), QStringLiteral("R1"), 2, QLatin1String(c.details)},
                                   {QStringLiteral("D2"), QStringLiteral("X2"), QStringLiteral("R2"), 3, QLatin1String(c.details)}});
        ReportEngine engine(t);
        engine.setPipeline(0, &data);
        const QStringList texts = engine.run().pageTexts(0);
        QStringList headings;
        for (const QString& h : {QStringLiteral("Doc"), QStringLiteral("Ref"), QStringLiteral("Qty")})
            if (texts.contains(h)) headings << h;
        EXPECT_EQ(headings, c.headings) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("Total D1")));
        EXPECT_EQ(texts.contains(QStringLiteral("Day D1")), c.headings.size() == 3) << "the group's header over its details only";
    }
}

TEST(LabelFit, ALabelWiderThanItsCellIsATemplateErrorWhenChecked) {
    const QByteArray text = tmpl(R"J("name":"RST004","bands":[{"type":"summary","height":5,"elements":[
        {"type":"label","text":"Grand Total","w":8,"h":4}]}])J");
    const auto data = makeSet({QStringLiteral("X")}, {{1}});
    ReportEngine unchecked(loadTemplate(text));
    unchecked.setPipeline(0, &data);
    EXPECT_NO_THROW(unchecked.run()) << "a running program clips the text";
    ReportEngine checked(loadTemplate(text));
    checked.setPipeline(0, &data);
    checked.setLabelFitCheck(true);
    try {
        checked.run();
        ADD_FAILURE() << "the cut label passed";
    } catch (const TemplateError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("template RST004: band 'summary' element 1: label 'Grand Total' needs ")))
            << e.message().toStdString();
    }
}

}  // namespace
