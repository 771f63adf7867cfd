#include "printing/support/DocPrintFixture.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncText.h"
#include "printing/SysDocPrintControl.h"
#include "reporting/procedures/EmbeddedProcedures.h"
#include "reporting/run/SysReport.h"

QVariant Row::operator[](const QString& column) const {
    const auto it = v_.constFind(column.toUpper());
    if (it == v_.constEnd()) {
        ADD_FAILURE() << "the row has no column " << column.toStdString();
        return {};
    }
    return it.value();
}

void DocPrintFixture::SetUp() {
    SlipFixture::SetUp();
    brt_RegisterEmbeddedProcedures();
    gDebtorBranch = QStringLiteral("01");
    gStockBranch = QStringLiteral("01");
    gAP = 113;
    gWorkTableSession = QStringLiteral("61");
    gLetterheadImage = QStringLiteral("IMAGESMALL");
    slipfixture::setParam(QStringLiteral("BRANCH"), 1, QStringLiteral("01"));
    sdpc_ClearInputs();
    gMailTo.clear();
}

void DocPrintFixture::TearDown() {
    sdpc_ClearInputs();
    SlipFixture::TearDown();
}

std::vector<Row> DocPrintFixture::query(const QString& sql) const {
    BrtQuery q(QStringLiteral("qryTest"), &gData.Brantel);
    q.SetSQL(sql);
    q.Open();
    std::vector<Row> out;
    for (; !q.Eof(); q.Next()) {
        QHash<QString, QVariant> v;
        for (int c = q.FieldCount() - 1; c >= 0; --c) v.insert(q.Fields(c).FieldName().toUpper(), q.Fields(c).Value());
        out.emplace_back(std::move(v));
    }
    return out;
}

bool DocPrintFixture::tableExists(const QString& base) const {
    try {
        query(QStringLiteral("SELECT COUNT(*) AS N FROM ") + sg_TempTableName(base));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::vector<Row> DocPrintFixture::table(const QString& base) const {
    if (!tableExists(base)) return {};
    return query(QStringLiteral("SELECT * FROM ") + sg_TempTableName(base) + QStringLiteral(" ORDER BY RecID"));
}

QStringList DocPrintFixture::errors() const {
    QStringList out;
    for (const QString& d : sg_RecordedDialogs())
        if (d.startsWith(QLatin1String("Error|")) || d.startsWith(QLatin1String("ErrorBox|"))) out << d;
    return out;
}
