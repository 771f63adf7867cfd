#pragma once
// Small data sets and template texts built in code for the engine tests.
#include "core/db/ResultSet.h"
#include "reporting/engine/ReportDocument.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <vector>

namespace brt::report::test {

// Columns by name; types are guessed from the first row's values.
brt::db::ResultSet makeSet(const QStringList& columns, const std::vector<std::vector<QVariant>>& rows);

// A template text from the body of its JSON object (without the braces and
// the format tag): tmpl(R"("name":"T1","bands":[...])").
QByteArray tmpl(const char* body);

// Page (0-based) on which a text occurs first, -1 when nowhere.
int pageOf(const ReportDocument& doc, const QString& text);
// Every page on which the text occurs.
std::vector<int> pagesOf(const ReportDocument& doc, const QString& text);
// All texts of the document, page by page, joined by "|" for messages.
QString dump(const ReportDocument& doc);

// Runs a program and returns its standard output; empty when it fails.
QString runTool(const QString& program, const QStringList& args, int* exitCode = nullptr);

}  // namespace brt::report::test

// Readable values in test failures.
#include <ostream>
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << "{";
    for (int i = 0; i < l.size(); ++i) *os << (i ? ", " : "") << '"' << l[i].toStdString() << '"';
    *os << "}";
}
