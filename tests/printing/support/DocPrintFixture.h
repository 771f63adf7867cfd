#pragma once
// The slip fixture's demo copy and session, with what a document print
// needs beside it: the debtor and stock share branches, the current period,
// the session number of the work tables, the embedded procedures, and the
// print work tables read back as rows.
#include "printing/support/SlipFixture.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

// One row of a table or query, by column name (any case).
class Row {
public:
    Row() = default;
    explicit Row(QHash<QString, QVariant> values) : v_(std::move(values)) {}
    QVariant operator[](const QString& column) const;
    QString text(const QString& column) const { return (*this)[column].toString(); }
    double number(const QString& column) const { return (*this)[column].toDouble(); }
    bool has(const QString& column) const { return v_.contains(column.toUpper()); }

private:
    QHash<QString, QVariant> v_;
};

class DocPrintFixture : public SlipFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The rows of a query on the company database of the copy.
    std::vector<Row> query(const QString& sql) const;
    // The rows of a print work table of this session ("PRTINVHDR", ...), in
    // their insert order; empty when the table does not exist.
    std::vector<Row> table(const QString& base) const;
    bool tableExists(const QString& base) const;
    // The errors the recording dialog host was asked to show.
    QStringList errors() const;
};
