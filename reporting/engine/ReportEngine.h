#pragma once
// The report engine: binds a template to its pipelines and lays it out in
// one pass into a ReportDocument, which the painters draw.
//
//   ReportEngine engine(loadTemplate(blob, "RST013"));
//   engine.setPipeline(0, &cds01);          // "SQL01", the main pipeline
//   engine.setPipeline(1, &cds02);          // "SQL02", a sub-report
//   ReportDocument doc = engine.run();      // throws TemplateError
//   writePdf(doc, path);
#include "reporting/engine/ReportDocument.h"
#include "reporting/engine/ReportScriptFunctions.h"
#include "reporting/engine/ReportTemplate.h"

#include <QDateTime>
#include <QString>
#include <memory>

namespace brt::db {
class ResultSet;
}

namespace brt::report {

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
    // A fixed text (label, column heading) wider than its cell is a template
    // error rather than a cut-off text; the template tests turn this on.
    void setLabelFitCheck(bool on);

    // Binds (checking every field name against the pipelines' columns) and
    // lays out every page.
    ReportDocument run();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

int pipelineIndex(const QString& name);  // "SQL03" -> 2, -1 for others

}  // namespace brt::report
