/*
 * Reads a whole script, opens the SQLite database, splits the text into statements and runs them
 * in order, printing the results that have columns. An unreadable script or a database that will
 * not open ends the run before any statement. Without autocommit one transaction spans the script,
 * so results may already be printed for changes that a later failure undoes. Column names and
 * values go through the same cell formatting, which keeps each row on one line.
 */
#include "demo/ScriptRunner.h"

#include "core/db/Connection.h"
#include "demo/DemoSql.h"

#include <QFile>
#include <QFileInfo>

namespace brt::demo {

QString formatCell(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::QByteArray:
        return QStringLiteral("0x") + QString::fromLatin1(v.toByteArray().toHex().toUpper());
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3.
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        break;
    }
    QString s = v.toString();
    // Backslashes must be doubled first; done later, this would also double those put in for tabs
    // and line breaks.
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    s.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return s;
}

QString formatResultSet(const db::ResultSet& rs) {
    QString out;
    QStringList cells;
    for (const auto& c : rs.columns()) cells << formatCell(c.name);
    out += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (int r = 0; r < rs.rowCount(); ++r) {
        cells.clear();
        for (const auto& v : rs.row(r)) cells << formatCell(v);
        out += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return out;
}

int runScript(const RunOptions& o, QTextStream& out, QTextStream& err) {
    QString text;
    {
        QFile f;
        bool ok;
        if (o.scriptFile == QLatin1String("-"))
            ok = f.open(stdin, QIODevice::ReadOnly);
        else {
            f.setFileName(o.scriptFile);
            ok = f.open(QIODevice::ReadOnly);
        }
        if (!ok) {
            err << "cannot read the script " << o.scriptFile << ": " << f.errorString() << Qt::endl;
            return 2;
        }
        text = QString::fromUtf8(f.readAll());
    }
    // With create set the missing file is let through, and making it is left to opening the
    // connection.
    if (!o.create && !QFileInfo::exists(o.database)) {
        err << "no such database file: " << o.database << " (--create makes a new one)" << Qt::endl;
        return 2;
    }

    db::ConnectParams p;
    p.transport = db::TransportKind::Sqlite;
    p.dialect = db::DialectKind::Translation;
    p.database = o.database;
    std::unique_ptr<db::Connection> conn;
    try {
        conn = db::makeConnection(p);
        conn->open();
    } catch (const db::DbError& e) {
        err << "cannot open " << o.database << ": " << e.message() << Qt::endl;
        return 2;
    }

    const QStringList statements = splitStatements(text);
    int n = 0;
    bool first = true;
    try {
        if (!o.autocommit) conn->beginTransaction();
        for (const QString& s : statements) {
            // Counted before the statement runs, so when it fails the handler finds it at n - 1.
            ++n;
            const db::ResultSet rs = conn->execute(s);
            // Only a result without columns is passed over; a query that finds no rows still
            // prints its header line.
            if (rs.columnCount() == 0) continue;
            if (!first) out << '\n';
            first = false;
            out << formatResultSet(rs);
        }
        if (!o.autocommit) conn->commit();
    } catch (const db::DbError& e) {
        // Asked first, as with autocommit there may be no transaction to roll back.
        if (conn->inTransaction()) conn->rollback();
        // Puts the results so far ahead of the message when both streams end up in one place.
        out.flush();
        const QString line = statements[n - 1].section(QLatin1Char('\n'), 0, 0).trimmed();
        err << "statement " << n << " [" << line << "]: " << e.message() << Qt::endl;
        if (!o.autocommit) err << "nothing was changed" << Qt::endl;
        conn->close();
        return 1;
    }
    out.flush();
    conn->close();
    return 0;
}

}  // namespace brt::demo
