#pragma once
// The statement fixture for the GRV print units: a unit run by name for a
// demo GRV of branch 01, every report run captured with the rows of each of
// its data sets in their order and its PDF laid out with the fit check on.
#include "printing/support/StatementFixture.h"

#include "core/SessionState.h"
#include "demo/DemoGrvSheets.h"
#include "printing/PrintRegistry.h"

#include <QRegularExpression>

class GrvPrintFixture : public StatementFixture {
protected:
    void SetUp() override {
        StatementFixture::SetUp();
        gCreditorBranch = QStringLiteral("HO");
        const auto run = sr_ReportServices().run;
        sr_ReportServices().run = [this, run](const ReportRequest& r) {
            sets.clear();
            for (const ReportDataSource& d : r.data)
                if (d.given()) sets.push_back(query(d.statement()));
            return run(r);
        };
    }

    // Runs the unit for the GRV (type "STKGRV", source branch 01).
    PrintOutcome print(const char* unit, const QString& account, int grvNo) {
        forget();
        sets.clear();
        pdfPath.clear();
        PrintJob job;
        job.account = account;
        job.txTp = QStringLiteral("STKGRV");
        job.sourceBranch = QStringLiteral("01");
        job.docNo = QString::number(grvNo);
        return prt_RunPrintUnit(QLatin1String(unit), job);
    }
    // A work table the last report read is still there.
    bool workTablesLeft() const {
        for (const ReportDataSource& d : request.data) {
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("FROM\\s+(\\S+)")).match(d.statement());
            if (!d.given() || !m.hasMatch()) continue;
            try {
                query(QStringLiteral("SELECT COUNT(*) AS N FROM ") + m.captured(1));
                return true;
            } catch (const std::exception&) {
            }
        }
        return false;
    }

    std::vector<std::vector<Row>> sets;
};
