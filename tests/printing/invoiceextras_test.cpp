// The extra prints of an invoice and the picking-slip report of the print
// control, printed from a demo account sale to PDF and read back: the
// picking slip (DEBPIK) and delivery note (DEBDNT) after the
// copies, the picking slip by bin (DEBPIK3) in place of the form's report,
// and the serial-number sheet (INVSER); each with its audit row.
#include "printing/support/DocPrintFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "printing/PrintRegistry.h"
#include "printing/SysDocPrintCall.h"
#include "printing/SysDocPrintControl.h"
#include "reporting/run/ReportRunner.h"

#include <QProcess>

namespace {

QString pdfToText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

class InvoiceExtras : public DocPrintFixture {
protected:
    void SetUp() override {
        DocPrintFixture::SetUp();
        gRootDir = dir_.path() + QStringLiteral("/");
        gReportPath = gRootDir + QStringLiteral("Reports/");
        company({"DELETE FROM SYSPrintAudit"});
    }
    void TearDown() override {
        prt_ResetPrints();
        sr_ReportServices() = ReportServices{};
        slipfixture::setParam("POS", 17, "");
        DocPrintFixture::TearDown();
    }
    QStringList auditRows() const {
        QStringList out;
        for (const Row& r : query("SELECT PrtTxTp, PrtDocNo, Comment FROM SYSPrintAudit ORDER BY RecID"))
            out << r.text("PrtTxTp") + "|" + r.text("PrtDocNo") + "|" + r.text("Comment");
        return out;
    }
};

TEST_F(InvoiceExtras, EachExtraPrintsItsOwnTemplateToPdf) {
    slipfixture::setParam("POS", 17, "N");
    const QString docNo = "100242";
    QStringList codes;
    for (const Row& r : query("SELECT DISTINCT StockCode FROM DOCDetails WHERE CO = '01' AND TxTp = 'POSASL' AND DocNo = '" + docNo + "'"))
        codes << r.text("StockCode");
    ASSERT_FALSE(codes.isEmpty());
    QStringList serials;
    for (const Row& r : query("SELECT SerialNo FROM STKSerialMst WHERE CO = '01' AND DebDocNo = '" + docNo + "' AND DocTxTp = 'POSASL'"))
        serials << r.text("SerialNo");
    ASSERT_FALSE(serials.isEmpty()) << "the demo's account sale carries a serial number";
    struct Case {
        const char* what;
        const char* pickingSlip;
        const char* deliveryNote;
        const char* serialSheet;
        const char* pickingSlipReport;
        QStringList headings;  // one PDF each, in print order
        QStringList audits;    // audit rows of the extras (PrtTxTp)
    };
    const Case cases[] = {
        {"picking slip and delivery note after the copies", "Y", "Y", "N", "N", {"TAX INVOICE", "PICKING SLIP", "DELIVERY NOTE"}, {"DEBPIK", "DEBDNT"}},
        {"the picking slip by bin in place of the form's report", "N", "N", "N", "Y", {"PICKING SLIP BY BIN"}, {}},
        {"the serial-number sheet", "N", "N", "Y", "N", {"TAX INVOICE", "SERIAL NUMBER SHEET"}, {"INVSER"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        company({"DELETE FROM SYSPrintAudit"});
        PrintJob job;
        job.branch = "01";
        job.txTp = "POSASL";
        job.docNo = docNo;
        job.account = "OBR001";
        job.outputType = "P";
        job.printPickingSlip = c.pickingSlip;
        job.printDeliveryNote = c.deliveryNote;
        job.printSerialSheet = c.serialSheet;
        job.pickingSlipReport = c.pickingSlipReport;
        QStringList failures;
        sr_ReportServices().run = [&failures](const ReportRequest& r) {
            ReportResult done = sr_RunReport(r);
            if (!done.ok()) failures << r.repName + ": " + done.errorText;
            return done;
        };
        const PrintOutcome out = prt_RunPrintUnit(kUnitDocPrint, job);
        EXPECT_TRUE(failures.isEmpty()) << failures.join(" | ").toStdString();
        ASSERT_TRUE(out.ok) << errors().join(" | ").toStdString() << sg_RecordedDialogs().join(" | ").toStdString() << out.pdfFiles.join(",").toStdString();
        ASSERT_EQ(out.pdfFiles.size(), c.headings.size()) << out.pdfFiles.join(", ").toStdString();
        QStringList distinct = out.pdfFiles;
        distinct.removeDuplicates();
        EXPECT_EQ(distinct.size(), out.pdfFiles.size()) << "each print has a file of its own: " << out.pdfFiles.join(", ").toStdString();
        for (int i = 0; i < c.headings.size(); ++i) {
            const QString text = pdfToText(out.pdfFiles[i]);
            EXPECT_TRUE(text.contains(c.headings[i])) << c.headings[i].toStdString() << ":\n" << text.toStdString();
            EXPECT_TRUE(text.contains(docNo)) << text.toStdString();
            if (c.headings[i].startsWith("PICKING SLIP") || c.headings[i] == "DELIVERY NOTE") {
                for (const QString& code : codes) EXPECT_TRUE(text.contains(code)) << c.headings[i].toStdString() << " lacks " << code.toStdString();
                EXPECT_TRUE(text.contains("O'Brien Roofing")) << text.toStdString();
            }
            if (c.headings[i] == "SERIAL NUMBER SHEET") {
                for (const QString& s : serials) EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
            }
        }
        QStringList extras;
        for (const QString& a : auditRows())
            if (!a.startsWith("|")) extras << a.section('|', 0, 0);
        EXPECT_EQ(extras, c.audits);
        for (const QString& a : auditRows())
            if (!a.startsWith("|")) { EXPECT_EQ(a.section('|', 1, 1), docNo); }
    }
}

}  // namespace
