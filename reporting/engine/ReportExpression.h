#pragma once
// The report expression language: field references, literals, arithmetic,
// "&" to join text, comparisons, and/or/not, if(), formatting, aggregates
// and the registered report-script functions. It has no other reach: no
// files, no SQL, no processes, so a template from anywhere runs no code.
//
//   Onhand * AvgCost            SQL02.Qty               [7Days]
//   'Page ' & PageNo() & ' of ' & PageCount()
//   if(Onhand < 0, 'NEG', format(Onhand, '#,##0.00'))
//   sum(Onhand * AvgCost)       sum(Qty, 'report')      count()
//   CompanyName & chr(13) & CompanyAddress
//
// "+" is arithmetic only (as in the program's SQL); text is joined with "&".
// Aggregates are running values over the detail rows of the section they
// sit in: by default over the group of the band (group header or footer),
// the page (page header or footer) or the report (elsewhere); a second
// argument 'report', 'page' or a group name chooses the scope.
#include "reporting/engine/ReportValue.h"

#include <QString>
#include <memory>
#include <stdexcept>
#include <vector>

namespace brt::db {
class ResultSet;
}

namespace brt::report {

class ScriptFunctionRegistry;
struct ReportScriptContext;

constexpr int kPipelineCount = 5;  // "SQL01" .. "SQL05"
// Stands for the page count in laid-out text; the painter fills it in.
inline constexpr char16_t kPageCountMark = u'\uE000';

class ExpressionError : public std::runtime_error {
public:
    explicit ExpressionError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

enum class AggregateKind : uint8_t { Sum, Count, Min, Max, Avg };

struct Accumulator {
    double sum = 0, min = 0, max = 0;
    double carry = 0;  // what the additions of sum lost
    qint64 count = 0;
    void reset() { *this = Accumulator(); }
    void add(const Value& v);
    Value result(AggregateKind kind) const;
};

// What an expression sees while it is evaluated.
struct EvalContext {
    const brt::db::ResultSet* sets[kPipelineCount] = {};
    int rows[kPipelineCount] = {-1, -1, -1, -1, -1};  // current row of each pipeline
    const Accumulator* accumulators = nullptr;
    int pageNo = 0;
    double now = 0;  // Julian day and fraction: the run's date and time
    const ReportScriptContext* script = nullptr;
    const ScriptFunctionRegistry* registry = nullptr;
};

// Resolves field names when data is bound.
class FieldResolver {
public:
    virtual ~FieldResolver() = default;
    // qualifier is empty or a pipeline name ("SQL02"); false when unknown.
    virtual bool resolve(const QString& qualifier, const QString& name, int* pipeline, int* column) const = 0;
};

class Expression {
public:
    Expression();
    ~Expression();
    Expression(const Expression&);
    Expression& operator=(const Expression&);
    Expression(Expression&&) noexcept;
    Expression& operator=(Expression&&) noexcept;

    // Throws ExpressionError for syntax errors, unknown functions and wrong
    // argument counts.
    static Expression compile(const QString& source, const ScriptFunctionRegistry& registry);

    bool empty() const;
    const QString& source() const;

    // Resolves every field name to a pipeline and column; a bare name that is
    // no field may be a script function without arguments. Throws
    // ExpressionError("unknown field 'Onhnd'").
    void bind(const FieldResolver& resolver);

    Value evaluate(const EvalContext& ctx) const;

    bool usesPageCount() const;
    bool usesPageNo() const;
    // The only field of a plain reference, for image and sort shortcuts: -1 otherwise.
    bool isPlainField(int* pipeline, int* column) const;
    // Pipelines whose fields this expression reads (bit n for pipeline n).
    unsigned pipelineMask() const;

    struct AggregateInfo {
        AggregateKind kind;
        QString scope;  // empty: the band's default
        int node;       // argument node, -1 for count()
    };
    int aggregateCount() const;
    AggregateInfo aggregate(int i) const;
    void setAggregateSlot(int i, int slot);
    // Evaluates the argument of aggregate i on the current row (null for count()).
    Value evaluateAggregateArgument(int i, const EvalContext& ctx) const;

    struct Program;

private:
    std::shared_ptr<Program> p_;  // shared until bound: binding copies
    void detach();
};

}  // namespace brt::report
