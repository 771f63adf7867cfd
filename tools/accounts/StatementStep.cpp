#include "tools/accounts/StatementWorkTable.h"

#include "core/DataModules.h"
#include "core/SqlBatch.h"
#include "core/SysFuncText.h"
#include "reporting/run/SysTempTables.h"

#include <QStringList>

namespace {

int& windowCounter() {
    static int n = 0;
    return n;
}

QString literal(const QVariant& v, const WorkColumn& c) {
    const QString type = QLatin1String(c.type);
    if (type == QLatin1String("F")) return sg_Quoted(sg_SqlNumber(v.toDouble()));
    if (type == QLatin1String("I")) return sg_Quoted(QString::number(v.toLongLong()));
    return sg_Quoted(v.toString().left(c.length));
}

}  // namespace

StatementWorkTable::StatementWorkTable(const QString& code, std::vector<WorkColumn> columns)
    : name_(sg_TempTableName(code + QLatin1Char('_') + QString::number(++windowCounter()))), columns_(std::move(columns)) {}

StatementWorkTable::~StatementWorkTable() {
    if (created_ && gData.Brantel.Connected()) Drop();
}

bool StatementWorkTable::Create() {
    stt_BeginTable(name_);
    for (const WorkColumn& c : columns_) stt_AddColumn(QLatin1String(c.name), QLatin1String(c.type), c.length);
    created_ = stt_CreateTable();
    return created_;
}

void StatementWorkTable::Drop() {
    stt_DropTable(name_);
    created_ = false;
}

void StatementWorkTable::AddRow(const std::vector<QVariant>& values) {
    QStringList names, texts;
    for (size_t i = 0; i < columns_.size(); ++i) {
        names << QLatin1Char('[') + QLatin1String(columns_[i].name) + QLatin1Char(']');
        texts << literal(i < values.size() ? values[i] : QVariant(), columns_[i]);
    }
    sg_AddSQL(QStringLiteral("INSERT INTO ") + name_ + QStringLiteral(" ( ") + names.join(QStringLiteral(", ")) +
              QStringLiteral(" ) VALUES ( ") + texts.join(QStringLiteral(", ")) + QStringLiteral(" )"));
}

bool StatementWorkTable::Flush() { return gData.brt_ExecSQL(1); }

brt::db::ResultSet StatementWorkTable::Rows() const {
    return gData.Brantel.OpenDataSet(QStringLiteral("SELECT * FROM ") + name_ + QStringLiteral(" ORDER BY RecID"));
}

StatementLine acc_StatementStep(double running, const QString& drCr, double amount, const QString& raisingSide) {
    StatementLine l;
    l.running = running;
    if (drCr != QLatin1String("D") && drCr != QLatin1String("C")) return l;
    (drCr == QLatin1String("D") ? l.debit : l.credit) = amount;
    l.running = drCr == raisingSide ? running + amount : running - amount;
    return l;
}
