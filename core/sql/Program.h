#pragma once
#include "core/sql/SqlType.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace brt::sql {

// A statement whose literals were lifted out: one SQLite text with the
// parameters ?1 .. ?n, run again for every statement of the same shape with
// that statement's literals bound.
struct BoundTemplate {
    // How a lifted literal becomes the value bound: converted to the type of
    // the column it is written to or compared with, as the server would.
    struct Conversion {
        enum class Mode : uint8_t {
            None,     // bound as written
            Fit,      // text: blanks beyond `target.width` dropped
            Convert,  // converted to `target` (rounded, canonical date, ...)
        };
        Mode mode = Mode::None;
        SqlType target;
    };
    QString sql;
    // `sql` as UTF-8 for SQLite, its parameters written "?" where ?1 .. ?n
    // each stand once and in order: SQLite then numbers them itself, where
    // a "?k" costs it a search of the ones before.
    QByteArray prepared;
    std::vector<Conversion> conversions;  // one per parameter, in order
    QString identityTable;                // an explicit value for its identity column
    bool identityValue = false;           // see Step::identityValue
};
using BoundTemplatePtr = std::shared_ptr<const BoundTemplate>;

// A literal of the source text, bound in place of a template's parameter.
struct BoundLiteral {
    int pos;
    int len;
    uint8_t kind;   // TokKind of the literal
    bool negative;  // written after a unary minus
};

// A literal's value as a bulk load binds it, made on the thread that
// translated it (texts in UTF-8, as the database keeps them), or the
// server's message for a conversion that failed.
struct AheadValue {
    enum class Kind : uint8_t { Null, Int, Real, Text, Blob };
    Kind kind = Kind::Null;
    qint64 i = 0;
    double d = 0;
    QByteArray bytes;
    QString error;
};

// A SQL Server batch translated for SQLite: the steps that the embedded
// engine runs in order. Most steps are one SQLite statement; the rest are
// what SQLite cannot say in one statement (control flow, procedure calls,
// DDL done by a table rebuild).
struct Step {
    enum class Kind {
        Sql,            // `sql`: one SQLite statement
        Bound,          // `bound` with the literals values[first .. first + count)
        Exec,           // EXEC `name` with `args` (through the procedure registry)
        If,             // IF `condition` `thenSteps` ELSE `elseSteps`
        AddPrimaryKey,  // ALTER TABLE `table` ADD CONSTRAINT `name` PRIMARY KEY (`columns`)
        AlterColumn,    // ALTER TABLE `table` ALTER COLUMN `column` `definition`
        AddColumn,      // `sql` adds `column` to `table` (SQLite name; `name` the server's);
                        // `condition` is its width rule
        DropConstraint, // ALTER TABLE `table` DROP CONSTRAINT `name`
        IdentityInsert, // SET IDENTITY_INSERT `table` ON (`name` "ON") or OFF
        CheckView,      // a view just created: refused when it reads what is not there
        Fail,           // raises `name` when reached (a fault the server finds at run time)
        Assign,         // the batch's variables `columns` take the last row of `sql`
                        // (NULL each when `sql` is empty; unchanged when it has no row)
        While,          // WHILE `condition` `thenSteps`
        Break,          // BREAK: out of the innermost WHILE
        Continue,       // CONTINUE: to the innermost WHILE's condition again
        Transaction,    // `name` BEGIN, COMMIT, ROLLBACK or SAVE of the transaction or
                        // savepoint `table` (empty: none named)
        SetOption,      // SET `name` to the first value of `sql` (DATEFIRST)
    };
    struct Arg {
        QString name;        // without "@"; empty when positional
        QString expression;  // SQLite expression that gives the value ("'x'", "12", ":p")
        bool output = false;
    };

    Kind kind = Kind::Sql;
    QString sql;
    QString name;        // procedure or constraint name
    std::vector<Arg> args;
    QString condition;   // SQLite SELECT whose first column is true or false
    std::vector<Step> thenSteps, elseSteps;
    QString table, column, definition;
    QStringList columns;
    // The table an explicit value for the identity column is written to:
    // refused unless IDENTITY_INSERT is on for it.
    QString identityTable;
    // The statement writes rows of a table with an identity column: the
    // last value it gives is the session's @@IDENTITY and the batch's
    // SCOPE_IDENTITY().
    bool identityValue = false;
    BoundTemplatePtr bound;
    int first = 0, count = 0;
    // AddPrimaryKey: the key was made with the table, only its name is
    // recorded.
    bool inPlace = false;
    // The SQL Server text of this step, for messages (a range of the
    // program's source); steps of one statement share it.
    int srcPos = 0, srcLen = 0;
    QString original;    // the same text where the step was not made from the source
};

struct Program {
    std::vector<Step> steps;
    QString source;                     // the batch as given
    std::vector<BoundLiteral> literals; // of the Bound steps
    // The literals' values, one each, when they were made ahead of the run
    // (bindAhead); empty: they are converted as the steps run.
    std::vector<AheadValue> values;
    // The tables whose shapes the translation used, with the stamps they
    // had (0: the table was not there); the translation is valid while
    // they hold.
    std::vector<std::pair<QString, quint64>> uses;
    quint64 functionsStamp = 0;
    // Run when the batch ends, whether it ran to its end or failed: the
    // batch's table variables dropped.
    QStringList cleanup;

    QString originalOf(const Step& s) const {
        if (!s.original.isEmpty() || s.srcLen == 0) return s.original;
        return source.mid(s.srcPos, s.srcLen);
    }
};

using ProgramPtr = std::shared_ptr<const Program>;

}  // namespace brt::sql
