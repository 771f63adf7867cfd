#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace brt::sql {

// A SQL Server batch translated for SQLite: the steps that the embedded
// engine runs in order. Most steps are one SQLite statement; the rest are
// what SQLite cannot say in one statement (control flow, procedure calls,
// DDL done by a table rebuild).
struct Step {
    enum class Kind {
        Sql,            // `sql`: one SQLite statement
        Exec,           // EXEC `name` with `args` (through the procedure registry)
        If,             // IF `condition` `thenSteps` ELSE `elseSteps`
        AddPrimaryKey,  // ALTER TABLE `table` ADD CONSTRAINT `name` PRIMARY KEY (`columns`)
        AlterColumn,    // ALTER TABLE `table` ALTER COLUMN `column` `definition`
        DropConstraint, // ALTER TABLE `table` DROP CONSTRAINT `name`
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
    QString original;    // the SQL Server text of this step, for messages
};

struct Program {
    std::vector<Step> steps;
};

using ProgramPtr = std::shared_ptr<const Program>;

}  // namespace brt::sql
