#include "core/db/ProcedureRegistry.h"

namespace brt::db {

QVariant procArg(const ProcArgs& args, const QString& name, int position) {
    const QString want = name.toUpper();
    for (const auto& a : args)
        if (!a.name.isEmpty() && a.name.toUpper() == want) return a.value;
    int pos = 0;
    for (const auto& a : args) {
        if (!a.name.isEmpty()) continue;
        if (pos++ == position) return a.value;
    }
    return {};
}

ProcedureRegistry& ProcedureRegistry::instance() {
    static ProcedureRegistry registry;
    return registry;
}

QString ProcedureRegistry::normalise(const QString& name) {
    QString n = name.trimmed();
    n.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    if (n.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive)) n = n.mid(4);
    return n.toUpper();
}

void ProcedureRegistry::addProcedure(const QString& name, ProcedureFn fn) {
    const QString key = normalise(name);
    for (auto& p : procs_)
        if (p.first == key) {
            p.second = std::move(fn);
            return;
        }
    procs_.emplace_back(key, std::move(fn));
}

void ProcedureRegistry::addScalarFunction(const QString& name, int argCount, ScalarFn fn) {
    const QString key = normalise(name);
    for (auto& s : scalars_)
        if (s.name == key && s.argCount == argCount) {
            s.fn = std::move(fn);
            return;
        }
    scalars_.push_back({key, argCount, std::move(fn)});
}

void ProcedureRegistry::addScalarQuery(const QString& name, const QStringList& parameters, const QString& select,
                                       const QString& result) {
    const QString key = normalise(name);
    brt::sql::InlineFunction f;
    f.name = key;
    for (QString p : parameters) {
        if (p.startsWith(QLatin1Char('@'))) p.remove(0, 1);
        f.parameters << p;
    }
    f.select = select;
    f.result = brt::sql::parseSqlType(result).value_or(brt::sql::SqlType::unknown());
    ++queriesStamp_;
    for (auto& q : queries_)
        if (q.name == key) {
            q = std::move(f);
            return;
        }
    queries_.push_back(std::move(f));
}

const brt::sql::InlineFunction* ProcedureRegistry::scalarQuery(const QString& name) const {
    if (queries_.empty()) return nullptr;
    const QString key = normalise(name);
    for (const auto& q : queries_)
        if (q.name == key) return &q;
    return nullptr;
}

QStringList ProcedureRegistry::procedureNames() const {
    QStringList out;
    for (const auto& p : procs_) out << p.first;
    return out;
}

QStringList ProcedureRegistry::functionNames() const {
    QStringList out;
    for (const auto& s : scalars_)
        if (!out.contains(s.name)) out << s.name;
    for (const auto& q : queries_)
        if (!out.contains(q.name)) out << q.name;
    return out;
}

const ProcedureFn* ProcedureRegistry::procedure(const QString& name) const {
    const QString key = normalise(name);
    for (const auto& p : procs_)
        if (p.first == key) return &p.second;
    return nullptr;
}

}  // namespace brt::db
