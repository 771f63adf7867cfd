#pragma once
// The report engine: binds a template to its pipelines and lays it out in
// one pass into a ReportDocument, which the painters draw; or hands each
// page to a PageSink as soon as it is finished, so that a report of any
// length prints in the memory of a few pages.
//
//   ReportEngine engine(loadTemplate(blob, "RST013"));
//   engine.setPipeline(0, &cds01);          // "SQL01", the main pipeline
//   engine.setPipeline(1, &cds02);          // "SQL02", a sub-report
//   ReportDocument doc = engine.run();      // throws TemplateError
//   writePdf(doc, path);
//   writePdf(engine, path);                 // or page by page (ReportPainter.h)
#include "reporting/engine/ReportDocument.h"
#include "reporting/engine/ReportScriptFunctions.h"
#include "reporting/engine/ReportTemplate.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace brt::db {
class ResultSet;
}

namespace brt::report {

// A printed text that does not show whole: cut by its cell (across or
// below) or by the paper, a number broken over lines, or a text running into
// another on the same line (touching, or two numbers closer than one and a
// half blanks, so that "2" beside "541 060.91" would read "2 541 060.91").
struct FitIssue {
    // Cut: part of the text does not print (or a number breaks over lines);
    // Broken: a code (a text of one word) breaks over lines; Overlap: two
    // texts touch.
    enum class Kind { Cut, Broken, Overlap };
    Kind kind = Kind::Cut;
    int page = 0;     // 1-based; 0 for a label found when the template was bound
    QString where;    // "template RST013: band 'detail' element 3"
    QString what;     // "label", or the kind and source: "field [Onhand]", "sysvar pageNofM"
    QString text;     // the text as it prints
    QString reason;   // "needs 25.3 mm, its cell is 20.0 mm"
    QString other;    // an overlap: "band 'detail' element 4: '541 060.91'"
    QString message() const;
};

enum class FitCheck {
    Off,
    Collect,  // the run lists each cut or overlapping text once (fitIssues())
    Fail,     // ...and a run with any of them is a TemplateError
};

// Takes the pages of a run one by one, in order, each once nothing later in
// the run can change it (a group kept together holds its pages until it is
// placed). doc carries the name, page setup and fonts; the page its own
// texts, images and barcodes. pageCount is the report's page count when the
// template prints it (it is then counted before the first page), else 0.
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void page(const ReportDocument& doc, const ReportPage& page, int index, int pageCount) = 0;
};

class ReportEngine {
public:
    explicit ReportEngine(Template t, const ScriptFunctionRegistry& registry = ScriptFunctionRegistry::standard());
    ~ReportEngine();

    const Template& reportTemplate() const;

    // Pipeline 0..4 is "SQL01".."SQL05". A pipeline left unset, or set to a
    // result without columns, is an unopened pipeline: its fields read null.
    void setPipeline(int index, const brt::db::ResultSet* data);
    // By name: "SQL01" .. "SQL05"; false for another name.
    bool setPipeline(const QString& name, const brt::db::ResultSet* data);
    void setScriptContext(const ReportScriptContext* context);
    // Where file images ("LOGO-FULL-01.jpg") are looked up; names with a
    // folder part are refused, so a template reads no other file.
    void setImageFolder(const QString& folder);
    // The run's date and time for the date and time variables (default: now).
    void setNow(const QDateTime& now);
    // Every text the run prints (labels, fields, expressions, totals, page
    // numbers) is checked for fit; the template tests turn this on.
    void setFitCheck(FitCheck mode);
    // The same as setFitCheck(on ? FitCheck::Fail : FitCheck::Off): a text
    // that would be cut or overlap another fails the run.
    void setLabelFitCheck(bool on);
    // What the last run found, one issue per element and kind (per pair of
    // elements for an overlap).
    const std::vector<FitIssue>& fitIssues() const;
    // For template tests: the text an element prints in place of its own
    // (the widest value its column allows); nullopt keeps its own.
    using TextProbe = std::function<std::optional<QString>(const Element& element, const QString& text)>;
    void setTextProbe(TextProbe probe);

    // Binds (checking every field name against the pipelines' columns) and
    // lays out every page.
    ReportDocument run();
    // The same pages, each handed to the sink when finished and then
    // dropped; the page count.
    int run(PageSink& sink);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

int pipelineIndex(const QString& name);  // "SQL03" -> 2, -1 for others

}  // namespace brt::report
