#include "ReportFixtures.h"

#include <QProcess>

namespace brt::report::test {

brt::db::ResultSet makeSet(const QStringList& columns, const std::vector<std::vector<QVariant>>& rows) {
    std::vector<brt::db::ColumnDef> defs;
    for (int i = 0; i < columns.size(); ++i) {
        brt::db::ColumnDef d;
        d.name = columns[i];
        if (!rows.empty() && size_t(i) < rows[0].size()) {
            const QVariant& v = rows[0][size_t(i)];
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong: d.type = brt::db::ColumnType::Integer; break;
            case QMetaType::Double: d.type = brt::db::ColumnType::Float; break;
            case QMetaType::QByteArray: d.type = brt::db::ColumnType::Blob; break;
            default: d.type = brt::db::ColumnType::Text; break;
            }
        }
        defs.push_back(d);
    }
    brt::db::ResultSet rs(std::move(defs));
    for (const auto& r : rows) rs.addRow(r);
    return rs;
}

QByteArray tmpl(const char* body) {
    return QByteArray("{\"format\":\"brantel-report\",") + body + "}";
}

std::vector<int> pagesOf(const ReportDocument& doc, const QString& text) {
    std::vector<int> out;
    for (int p = 0; p < doc.pageCount(); ++p)
        if (doc.pageTexts(p).contains(text)) out.push_back(p);
    return out;
}

int pageOf(const ReportDocument& doc, const QString& text) {
    const auto v = pagesOf(doc, text);
    return v.empty() ? -1 : v.front();
}

QString dump(const ReportDocument& doc) {
    QStringList pages;
    for (int p = 0; p < doc.pageCount(); ++p)
        pages << QStringLiteral("[page %1] ").arg(p + 1) + doc.pageTexts(p).join(QLatin1Char('|'));
    return pages.join(QLatin1Char('\n'));
}

QString runTool(const QString& program, const QStringList& args, int* exitCode) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000)) {
        if (exitCode) *exitCode = -1;
        return {};
    }
    if (exitCode) *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace brt::report::test
