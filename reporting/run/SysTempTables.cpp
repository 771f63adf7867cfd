#include "reporting/run/SysTempTables.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/LineBreak.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <utility>

QString gTableDDL;

namespace {

// A row WindowWorkTable::AddRow queued: batch 1 holds a line of its own,
// a mark and the row's number, where the row stands among the batch's
// statements; the values wait here until the batch is sent.
struct QueuedRow {
    QString table;
    std::shared_ptr<const std::vector<WorkColumn>> columns;
    std::vector<QVariant> values;
};

QHash<quint64, QueuedRow>& queuedRows() {
    static QHash<quint64, QueuedRow> rows;
    return rows;
}

// Starts the line of a queued row; no statement starts with it.
constexpr QChar kRowMark(0x1F);

// Batch 1 is emptied: the rows it held went with it.
void clearBatch() {
    sg_ClearSQL();
    queuedRows().clear();
}

bool runAlone(const QString& statement) {
    sg_AddSQL(statement, QStringLiteral("NEW"));
    queuedRows().clear();
    return gData.brt_ExecSQL(1);
}

}  // namespace

QString stt_ColumnType(const QString& typeCode, int length) {
    if (typeCode == QLatin1String("C")) return QStringLiteral("nvarchar(%1) NOT NULL ,").arg(length);
    if (typeCode == QLatin1String("X")) return QStringLiteral("nvarchar(max) NOT NULL ,");
    if (typeCode == QLatin1String("F")) return QStringLiteral("float DEFAULT 0 NOT NULL, ");
    if (typeCode == QLatin1String("M")) return QStringLiteral("money DEFAULT 0 NOT NULL, ");
    if (typeCode == QLatin1String("I")) return QStringLiteral("int DEFAULT 0 NOT NULL, ");
    if (typeCode == QLatin1String("P")) return QStringLiteral("Image, ");
    return QString();
}

void stt_BeginTable(const QString& tableName) {
    stt_DropTable(tableName);
    gTableDDL = QStringLiteral("CREATE TABLE [dbo].[") + tableName.trimmed() +
                QStringLiteral("] ([RecID]  int IDENTITY(1, 1) NOT NULL,");
}

void stt_AddColumn(const QString& colName, const QString& typeCode, int length) {
    gTableDDL += QLatin1Char('[') + colName + QStringLiteral("]  ") + stt_ColumnType(typeCode, length);
}

bool stt_CreateTable() {
    QString ddl = gTableDDL;
    while (!ddl.isEmpty() && ddl.back().isSpace()) ddl.chop(1);
    ddl.chop(1);
    ddl += QLatin1Char(')');
    gTableDDL = ddl;
    return runAlone(ddl);
}

bool stt_CreateIndex(const QString& tableName, const QString& indexName, const QString& columns) {
    gTableDDL = QStringLiteral("CREATE NONCLUSTERED INDEX [##") + indexName.trimmed() + QStringLiteral("] ON [dbo].[") +
                tableName.trimmed() + QStringLiteral("] ") + QStringLiteral(" (") + columns.trimmed() +
                QStringLiteral(")") + QStringLiteral(" WITH ( ") + QStringLiteral(" PAD_INDEX = OFF, ") +
                QStringLiteral(" DROP_EXISTING = OFF, ") + QStringLiteral(" STATISTICS_NORECOMPUTE = OFF, ") +
                QStringLiteral(" SORT_IN_TEMPDB = OFF, ") + QStringLiteral(" ONLINE = OFF, ") +
                QStringLiteral(" ALLOW_ROW_LOCKS = ON, ") + QStringLiteral(" ALLOW_PAGE_LOCKS = ON) ") +
                QStringLiteral(" ON [PRIMARY] ");
    return runAlone(gTableDDL);
}

bool stt_DropTable(const QString& tableName) {
    const QString name = tableName.trimmed();
    if (tableName.startsWith(QLatin1Char('#')))
        return runAlone(QStringLiteral("IF OBJECT_ID(") + sg_Quoted(QStringLiteral("tempdb..") + name) +
                        QStringLiteral(") IS NOT NULL ") + QStringLiteral(" DROP TABLE ") + name);
    // A permanent table that is not there needs no statement at all; the
    // batch is still consumed so that the caller's state is the same.
    if (!stt_FindLiveTable(tableName)) {
        clearBatch();
        return true;
    }
    return runAlone(QStringLiteral("DROP TABLE [") + tableName + QLatin1Char(']'));
}

bool stt_FindLiveTable(const QString& tableName) {
    BrtQuery q(QStringLiteral("qryFindLiveTable"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM INFORMATION_SCHEMA.[TABLES] ") + QStringLiteral(" WHERE TABLE_NAME = ") +
             sg_Quoted(tableName));
    try {
        q.Open();
        return !q.IsEmpty();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999991"), QStringLiteral("Temp DB SQL Error :") + QLatin1Char('\r') + QString::fromUtf8(e.what()),
                     QStringLiteral("SysTempTables"), QStringLiteral("stt_FindLiveTable"));
        return true;
    }
}

QVariant stt_WorkValue(const QVariant& v, const WorkColumn& c) {
    const QLatin1String type(c.type);
    if (type == QLatin1String("P")) return QVariant();
    if (type == QLatin1String("F") || type == QLatin1String("M")) {
        const double d = v.toDouble();
        return std::isfinite(d) ? d : 0.0;
    }
    if (type == QLatin1String("I")) return qlonglong(v.toLongLong());
    return type == QLatin1String("C") ? v.toString().left(c.length) : v.toString();
}

WorkRows::WorkRows(const QString& tableName, std::vector<WorkColumn> columns) : table_(tableName), columns_(std::move(columns)) {
    row_.resize(columns_.size());
}

WorkRows::~WorkRows() = default;

void WorkRows::Write(const std::vector<QVariant>& values) {
    if (!writer_) {
        brt::db::Connection* c = gData.Brantel.Native();
        if (!c) throw brt::db::DbError(brt::db::DbError::Kind::NotOpen, QStringLiteral("The connection is not open."));
        QStringList names;
        for (const WorkColumn& col : columns_) names << QLatin1String(col.name);
        writer_ = c->rowWriter(table_, names);
    }
    for (size_t i = 0; i < columns_.size(); ++i) row_[i] = stt_WorkValue(i < values.size() ? values[i] : QVariant(), columns_[i]);
    writer_->write(row_);
}

bool stt_CreateWorkTable(const QString& tableName, const std::vector<WorkColumn>& columns) {
    stt_BeginTable(tableName);
    for (const WorkColumn& c : columns) stt_AddColumn(QLatin1String(c.name), QLatin1String(c.type), c.length);
    return stt_CreateTable();
}

// ---- the work table of a window ----

namespace {

int& windowCounter() {
    static int n = 0;
    return n;
}

// A value as its quoted literal, added to `out`: numbers ("F", "M", "I")
// with "." decimals, texts of a "C" column cut to its width.
void appendLiteral(QString& out, const QVariant& v, const WorkColumn& c) {
    if (QLatin1String(c.type) == QLatin1String("P")) {
        out += QLatin1String("NULL");  // SetPicture fills it
        return;
    }
    const QVariant w = stt_WorkValue(v, c);
    out += QLatin1Char('\'');
    switch (w.typeId()) {
    case QMetaType::Double: out += sg_SqlNumber(w.toDouble()); break;
    case QMetaType::LongLong: out += QString::number(w.toLongLong()); break;
    default: {
        const QString text = w.toString();
        if (text.contains(QLatin1Char('\'')))
            out += QString(text).replace(QLatin1Char('\''), QLatin1String("''"));
        else
            out += text;
    }
    }
    out += QLatin1Char('\'');
}

// "INSERT INTO table ( [col], .. ) VALUES ( ".
QString insertHead(const QString& tableName, const std::vector<WorkColumn>& columns) {
    QString head = QStringLiteral("INSERT INTO ") + tableName + QStringLiteral(" ( ");
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) head += QLatin1String(", ");
        head += QLatin1Char('[') + QLatin1String(columns[i].name) + QLatin1Char(']');
    }
    return head + QStringLiteral(" ) VALUES ( ");
}

// The values of a row and the closing " )", added to `out`.
void appendRowValues(QString& out, const std::vector<WorkColumn>& columns, const std::vector<QVariant>& values) {
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) out += QLatin1String(", ");
        appendLiteral(out, i < values.size() ? values[i] : QVariant(), columns[i]);
    }
    out += QLatin1String(" )");
}

// Rows a statement batch of WriteRow carries.
constexpr size_t kRowsPerBatch = 500;

using Columns = std::shared_ptr<const std::vector<WorkColumn>>;

// The queued row a line of batch 1 stands for, or null for a statement.
const QueuedRow* queuedRowOf(const QString& line) {
    if (line.isEmpty() || line.front() != kRowMark) return nullptr;
    QStringView number = QStringView(line).sliced(1);
    number = number.left(number.indexOf(QLatin1Char(' ')));
    bool ok = false;
    const auto it = queuedRows().constFind(number.toULongLong(&ok));
    return ok && it != queuedRows().cend() ? &*it : nullptr;
}

// One prepared writer for each table and column list a transaction writes.
class RowWriters {
public:
    void write(const QString& table, const Columns& columns, const std::vector<QVariant>& values) {
        WorkRows* w = nullptr;
        for (const auto& [key, writer] : writers_)
            if (key.second == columns && key.first == table) w = writer.get();
        if (!w) w = writers_.emplace_back(std::make_pair(table, columns), std::make_unique<WorkRows>(table, *columns)).second.get();
        w->Write(values);
    }

private:
    std::vector<std::pair<std::pair<QString, Columns>, std::unique_ptr<WorkRows>>> writers_;
};

// A name the INSERT text reads as one name as it stands; the rows of any
// other go as their text, which the server refuses as it did.
bool plainName(const QString& table) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_@#][A-Za-z0-9_@#$]*$"));
    return plain.match(table).hasMatch();
}

// `rows` of one table (bound, or as text for a table not `bound`), then
// batch 1's lines when `withBatch` (its statements run in their order, its
// queued rows bound where they stand), in one transaction. The server's message when it failed (the statements
// kept in the failed-batch file as their text), else a null text.
QString sendRows(const QString& table, const Columns& columns, bool bound, const std::vector<std::vector<QVariant>>& rows, bool withBatch) {
    if (rows.empty() && (!withBatch || sg_SQLBatch(1).isEmpty())) return QString();
    const auto rowsText = [&] {
        QString text;
        for (const auto& r : rows) text += stt_InsertRow(table, *columns, r) + QLatin1String("\r\n");
        return text;
    };
    QString reason;
    const bool sent = gData.brt_ExecParts(
        withBatch ? 1 : 0,
        [&](const QStringList& lines, const TgData::SqlRunner& run) {
            RowWriters writers;
            if (bound) {
                for (const auto& r : rows) writers.write(table, columns, r);
            } else if (!rows.empty()) {
                run(rowsText());
            }
            QString text;
            for (const QString& line : lines) {
                if (const QueuedRow* row = queuedRowOf(line)) {
                    if (!text.isEmpty()) run(std::exchange(text, QString()));
                    writers.write(row->table, row->columns, row->values);
                } else {
                    text += line + QLatin1String("\r\n");
                }
            }
            if (!text.isEmpty()) run(text);
        },
        [&](const QStringList& lines) {
            QString text = rowsText();
            for (const QString& line : lines) {
                const QueuedRow* row = queuedRowOf(line);
                text += (row ? stt_InsertRow(row->table, *row->columns, row->values) + QLatin1String(" ;") : line) + QLatin1String("\r\n");
            }
            return text;
        },
        reason);
    if (withBatch) queuedRows().clear();
    if (sent) return QString();
    return reason.isNull() ? QStringLiteral("") : reason;
}

}  // namespace

QString stt_InsertRow(const QString& tableName, const std::vector<WorkColumn>& columns, const std::vector<QVariant>& values) {
    QString sql = insertHead(tableName, columns);
    appendRowValues(sql, columns, values);
    return sql;
}

WindowWorkTable::WindowWorkTable(const QString& code, std::vector<WorkColumn> columns)
    : name_(sg_TempTableName(code + QLatin1Char('_') + QString::number(++windowCounter()))),
      columns_(std::make_shared<const std::vector<WorkColumn>>(std::move(columns))),
      bound_(plainName(name_)) {}

WindowWorkTable::~WindowWorkTable() {
    if (created_ && gData.Brantel.Connected()) Drop();
}

bool WindowWorkTable::Create() {
    abandonWrite();
    created_ = stt_CreateWorkTable(name_, *columns_);
    return created_;
}

void WindowWorkTable::Drop() {
    abandonWrite();
    stt_DropTable(name_);
    created_ = false;
}

void WindowWorkTable::WriteRow(const std::vector<QVariant>& values) {
    if (!writeError_.isNull()) return;
    writing_ = true;
    pending_.push_back(values);
    if (pending_.size() >= kRowsPerBatch) writeError_ = sendPending(false);
}

QString WindowWorkTable::sendPending(bool withBatch) {
    std::vector<std::vector<QVariant>> rows;
    rows.swap(pending_);
    return sendRows(name_, columns_, bound_, rows, withBatch);
}

void WindowWorkTable::abandonWrite() {
    pending_.clear();
    writeError_ = QString();
    writing_ = false;
}

void WindowWorkTable::AddRow(const std::vector<QVariant>& values) {
    if (!bound_) {
        sg_AddSQL(stt_InsertRow(name_, *columns_, values));
        return;
    }
    static quint64 lastRow = 0;
    queuedRows().insert(++lastRow, QueuedRow{name_, columns_, values});
    sg_AddSQL(kRowMark + QString::number(lastRow));
}

bool WindowWorkTable::Flush() {
    QString message;
    if (!writing_) {
        // As batch 1 alone would run.
        if (sg_SQLBatch(1).isEmpty()) {
            gLastError.clear();
            return true;
        }
        message = sendRows(name_, columns_, bound_, {}, true);
        if (message.isNull()) return true;
        sg_ShowErrorBox(QStringLiteral("SQL Error") + QLatin1Char('\r') + message);
        return false;
    }
    message = writeError_.isNull() ? sendPending(true) : writeError_;
    abandonWrite();
    if (message.isNull()) return true;
    clearBatch();
    // Rows of the statement batches that went before are taken out again.
    try {
        gData.Brantel.Execute(QStringLiteral("DELETE FROM ") + name_);
    } catch (const brt::db::DbError&) {
        // The table itself may be what failed; the message below says why.
    }
    sg_ShowErrorBox(QStringLiteral("SQL Error") + QLatin1Char('\r') + message);
    return false;
}

bool WindowWorkTable::SetPicture(const char* column, const QByteArray& bytes) {
    if (bytes.isEmpty()) return true;
    try {
        gData.Brantel.Execute(QStringLiteral("UPDATE ") + name_ + QStringLiteral(" SET [") + QLatin1String(column) + QStringLiteral("] = :picture"),
                              {{QStringLiteral("picture"), bytes}});
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: ") + name_ + kCR + e.message(), QStringLiteral("SysTempTables"),
                     QStringLiteral("SetPicture"));
        return false;
    }
    return true;
}

brt::db::ResultSet WindowWorkTable::Rows() const {
    return gData.Brantel.OpenDataSet(QStringLiteral("SELECT * FROM ") + name_ + QStringLiteral(" ORDER BY RecID"));
}
