#pragma once
// What the translator asks of the database it translates for: the declared
// types of the tables a statement reads and writes, and the scalar database
// functions that are given as a query.
#include "core/sql/SqlType.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace brt::sql {

struct ColumnShape {
    QString name;
    SqlType type;
    bool identity = false;
    bool nullable = true;
};

struct TableShape {
    QString name;
    std::vector<ColumnShape> columns;
    bool view = false;
    bool temp = false;
    // The numbering of the identity column: its first value and its step.
    long long seed = 1;
    long long increment = 1;
    // Stands for the shape's contents: two shapes with the same stamp are
    // the same (a translation made for one serves the other).
    quint64 stamp = 0;

    const ColumnShape* find(QStringView column) const;
    const ColumnShape* identityColumn() const;
    void seal();  // computes the stamp
};
using TableShapePtr = std::shared_ptr<const TableShape>;

// A scalar database function given as one SELECT of one value over its
// parameters ("@co", "@branch", ...): the embedded engine runs it as a
// correlated sub-query of the statement that calls it.
struct InlineFunction {
    QString name;
    QStringList parameters;  // without "@", in call order
    QString select;          // SQL Server text
    SqlType result;
};

class Schema {
public:
    virtual ~Schema() = default;
    // The table or view of that name (## names are the session's), or null.
    virtual TableShapePtr table(const QString& name) = 0;
    virtual const InlineFunction* inlineFunction(const QString& name) {
        Q_UNUSED(name);
        return nullptr;
    }
    // Stands for the inline functions' definitions (0 when there are none).
    virtual quint64 functionsStamp() { return 0; }
};

}  // namespace brt::sql
