#pragma once
// The document-print fixture with every report run of a statement unit
// captured: its request, the rows of its work table in their order, and the
// PDF the run lays out with the fit check on.
#include "printing/support/DocPrintFixture.h"

#include "core/Dialogs.h"
#include "reporting/run/ReportRunner.h"

#include <QDir>
#include <QFile>
#include <QProcess>

class StatementFixture : public DocPrintFixture {
protected:
    void SetUp() override {
        DocPrintFixture::SetUp();
        sg_RecordedDialogs().clear();
        sr_ReportServices() = ReportServices{};
        sr_ReportServices().run = [this](const ReportRequest& r) {
            ++runs;
            request = r;
            // A unit that binds its data sets by statement leaves no table to read here.
            if (!r.data[0].table.isEmpty()) lines = query(QStringLiteral("SELECT * FROM ") + r.data[0].table + QStringLiteral(" ORDER BY RecID"));
            ReportRequest pdf = r;
            pdf.outputType = QStringLiteral("P");
            pdf.context.pdfFolder = dir_.filePath("pdf");
            pdf.context.checkLabels = true;
            ReportResult done = sr_RunReport(pdf);
            pdfPath = done.pdfPath;
            runError = done.errorText;
            // BRT_REPORT_PDF_DIR keeps each statement's last PDF for a look.
            if (const QByteArray keep = qgetenv("BRT_REPORT_PDF_DIR"); !keep.isEmpty() && !pdfPath.isEmpty()) {
                const QString to = QDir(QString::fromLocal8Bit(keep)).filePath(r.repName + QStringLiteral(".pdf"));
                QFile::remove(to);
                QFile::copy(pdfPath, to);
            }
            return done;
        };
        sr_ReportServices().present = [](const ReportRequest&, ReportResult&) {};
    }
    void TearDown() override {
        sr_ReportServices() = ReportServices{};
        DocPrintFixture::TearDown();
    }
    void forget() {
        runs = 0;
        lines.clear();
    }
    static QString pdfText(const QString& path) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    int runs = 0;
    ReportRequest request;
    std::vector<Row> lines;
    QString pdfPath, runError;
};
