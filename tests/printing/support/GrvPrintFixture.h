#pragma once
// The document-print fixture for the GRV print units: a unit run by name
// for a demo GRV of branch 01, every report run captured with the rows of
// each of its data sets in their order and its PDF laid out with the fit
// check on.
#include "printing/support/DocPrintFixture.h"

#include "core/Dialogs.h"
#include "reporting/run/ReportRunner.h"

#include <QProcess>
#include <QRegularExpression>

#include "core/SessionState.h"
#include "demo/DemoGrvSheets.h"
#include "printing/PrintRegistry.h"

class GrvPrintFixture : public DocPrintFixture {
protected:
    void SetUp() override {
        DocPrintFixture::SetUp();
        gCreditorBranch = QStringLiteral("HO");
        sg_RecordedDialogs().clear();
        sr_ReportServices() = ReportServices{};
        sr_ReportServices().run = [this](const ReportRequest& r) {
            ++runs;
            request = r;
            sets.clear();
            for (const ReportDataSource& d : r.data)
                if (d.given()) sets.push_back(query(d.statement()));
            ReportRequest pdf = r;
            pdf.outputType = QStringLiteral("P");
            pdf.context.pdfFolder = dir_.filePath("pdf");
            pdf.context.checkLabels = true;
            ReportResult done = sr_RunReport(pdf);
            pdfPath = done.pdfPath;
            runError = done.errorText;
            return done;
        };
        sr_ReportServices().present = [](const ReportRequest&, ReportResult&) {};
    }
    void TearDown() override {
        sr_ReportServices() = ReportServices{};
        DocPrintFixture::TearDown();
    }

    // Runs the unit for the GRV (type "STKGRV", source branch 01).
    PrintOutcome print(const char* unit, const QString& account, int grvNo) {
        runs = 0;
        sets.clear();
        pdfPath.clear();
        PrintJob job;
        job.account = account;
        job.txTp = QStringLiteral("STKGRV");
        job.sourceBranch = QStringLiteral("01");
        job.docNo = QString::number(grvNo);
        return prt_RunPrintUnit(QLatin1String(unit), job);
    }
    static QString pdfText(const QString& path) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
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

    int runs = 0;
    ReportRequest request;
    std::vector<std::vector<Row>> sets;
    QString pdfPath, runError;
};
