// The document print control: how a document's type and print form route
// it to slips and reports, how many copies and print-audit rows a print
// leaves, what each report reads, and the documents printed to PDF and to
// the till slip.
#include "printing/support/DocPrintFixture.h"

#include "core/DataModules.h"
#include "core/SysServerDate.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "printing/SysDocPrintCall.h"
#include "printing/SysDocPrintPaths.h"
#include "printing/SysDocPrintControl.h"
#include "printing/PrintRegistry.h"
#include "printing/repDEB105RB.h"
#include "printing/support/EscPosDecoder.h"
#include "reporting/run/ReportRunner.h"
#include "reporting/run/SysReport.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

QString pdfToText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

const char* const kSlipEntries[] = {"SLIP1", "SLIP2", "SLIP3",      "SLIP4",      "SLIP5",     "SLIP6", "SLIP7", "SLIP8",
                                    "SLIP9", "SLIP12", "SLIP20",    "CASHREFUND", "VOUCHER",   "CCYVOUCHER", "DISPATCH1",
                                    "DISB",  "CAGES"};

SlipKind slipKind(const char* entry) {
    const QString e = QLatin1String(entry);
    return e.startsWith(QLatin1String("SLIP")) || e == QLatin1String("CASHREFUND") ? SlipKind::TillLayout : SlipKind::Other;
}

class PrintControl : public DocPrintFixture {
protected:
    void SetUp() override {
        DocPrintFixture::SetUp();
        gRootDir = dir_.path() + QStringLiteral("/");
        gReportPath = gRootDir + QStringLiteral("Reports/");
        gOutPutType = QStringLiteral("N");
        company({"DELETE FROM SYSPrintAudit"});
    }
    void TearDown() override {
        prt_ResetPrints();
        sr_ReportServices() = ReportServices{};
        DocPrintFixture::TearDown();
    }

    // Every slip and report is recorded instead of printed: a slip as its
    // entry ("*" for a re-print) and what it printed, a report as
    // "module:name" with what it reads.
    void capture() {
        for (const char* e : kSlipEntries)
            prt_RegisterSlip(QLatin1String(e), slipKind(e), [this](const SlipJob& j) {
                QString s = j.entry + (j.request.reprint ? QStringLiteral("*") : QString());
                if (!j.voucherNo.isEmpty()) s += QLatin1Char(' ') + j.voucherNo;
                if (!j.docNo.isEmpty()) s += QLatin1Char(' ') + j.txTp + QLatin1Char('/') + j.docNo;
                slips << s;
                return SlipResult{true, QString()};
            });
        sr_ReportServices().run = [this](const ReportRequest& r) {
            QString s = r.modCode + QLatin1Char(':') + r.repName;
            QStringList reads;
            for (const ReportDataSource& d : r.data)
                if (d.given()) {
                    // "SELECT * FROM ##tmp_PRTINVHDR_61 ...": the table's own name.
                    QString table = d.statement().section(QLatin1Char(' '), 3, 3);
                    if (table.startsWith(QLatin1String("##tmp_"))) table = table.mid(6).section(QLatin1Char('_'), 0, 0);
                    reads << table;
                }
            if (!reads.isEmpty()) s += QLatin1Char('[') + reads.join(QLatin1Char(',')) + QLatin1Char(']');
            if (!r.where[0].isEmpty()) s += QStringLiteral(" where");
            reports << s;
            requests.push_back(r);
            ReportResult done;
            done.status = ReportResult::Status::Previewable;
            return done;
        };
    }

    // The type prints through this form (its report name as given) in this
    // many copies, for every user.
    void useForm(const QString& txTp, const QString& form, const QString& report, int copies) {
        company({"DELETE FROM SYSDefForms WHERE TxTp = '" + txTp + "'", "DELETE FROM SysUserForms WHERE TxTp = '" + txTp + "'",
                 QStringLiteral("INSERT INTO SYSDefForms (CO, TxTp, Branch, FormCode, PrtCopies) VALUES ('01', '%1', '', '%2', %3)")
                     .arg(txTp, form)
                     .arg(copies),
                 "DELETE FROM SYSForms WHERE FormCode = '" + form + "'",
                 QStringLiteral("INSERT INTO SYSForms (FormCode, Description, ReportName) VALUES ('%1', 'test form', '%2')")
                     .arg(form, report)});
    }

    QStringList auditComments() const {
        QStringList out;
        for (const Row& r : query("SELECT TxTp, DocNo, PrtTxTp, ModCode, Comment FROM SYSPrintAudit ORDER BY RecID"))
            out << r.text("Comment");
        return out;
    }

    bool print(const QString& txTp, const QString& docNo, const QString& account, const QString& branch = QStringLiteral("01"),
               const QString& mark = QStringLiteral("N")) {
        sdpc_ClearInputs();
        sdpc_Branch = branch;
        sdpc_TxTp = txTp;
        sdpc_DocNo = docNo;
        sdpc_Account = account;
        sdpc_MarkReprint = mark;
        return sdpc_PrintControl();
    }

    QStringList slips, reports;
    std::vector<ReportRequest> requests;
};

QString rc(const char* what) { return QStringLiteral("[SysDocPrintControl] - ") + QLatin1String(what); }

TEST_F(PrintControl, RoutesEachTypeByItsFormToSlipsReportsAndAuditRows) {
    struct Case {
        const char* what;
        const char* txTp;
        const char* docNo;
        const char* account;
        const char* form;
        const char* report;
        int copies;
        const char* mark;
        QStringList slips, reports, comments;
        bool ok;
    };
    const QString tables = QStringLiteral("[PRTINVHDR,PRTINVDET,PRTINVSER,PRTINVKIT]");
    const Case cases[] = {
        {"a cash sale on the till slip in two copies: the second is a re-print", "POSCSH", "100231", "CASH01", "SLIP1", "", 2, "N",
         {"SLIP1 POSCSH/100231", "SLIP1* POSCSH/100231"}, {}, {rc("Re-Print Cash Sale"), rc("Re-Print Cash Sale")}, true},
        {"marked as a re-print, even the first copy is one", "POSCSR", "100241", "CASH01", "SLIP1", "", 1, "Y",
         {"SLIP1* POSCSR/100241"}, {}, {rc("Re-Print Cash Return")}, true},
        {"an account sale through its report", "POSASL", "100242", "OBR001", "INV01", "INV01", 1, "N", {},
         {"TIL:INV01" + tables}, {rc("Re-Print Account Sale")}, true},
        {"a slip and a report: both for every copy", "POSART", "100243", "ABE001", "SLIP12", "INV01", 2, "N",
         {"SLIP12 POSART/100243", "SLIP12* POSART/100243"}, {"TIL:SLIP12" + tables, "TIL:SLIP12" + tables},
         {rc("Re-Print Account Return"), rc("Re-Print Account Return")}, true},
        {"no copies: nothing printed, nothing audited", "POSCSH", "100231", "CASH01", "SLIP1", "", 0, "N", {}, {}, {}, true},
        {"an order once, whatever its copies", "DEBSOR", "300051", "ABE001", "INV01", "INV01", 3, "N", {}, {"TIL:INV01" + tables},
         {rc("Re-Print Sales Order")}, true},
        {"a pro-forma invoice has no comment", "DEBPRO", "300053", "ABE001", "INV01", "INV01", 1, "N", {}, {"TIL:INV01" + tables},
         {""}, true},
        {"a payment through the debtor module's report", "DEBPMT", "200115", "ABE001", "RCP01", "RCP01", 2, "N", {},
         {"DEB:RCP01" + tables}, {rc("Re-Print Debtor Payment")}, true},
        {"a payment form without a report takes the document route", "DEBPMR", "200117", "OBR001", "SLIP1", "", 1, "N",
         {"SLIP1 DEBPMR/200117"}, {}, {""}, true},
        {"a dispatch note through its report reads the dispatch tables", "DEBDSP", "D-00071", "ABE001", "DSP01", "DSP01", 1, "N",
         {}, {"TIL:DSP01[DEBDispHdr,DEBDispDet]"}, {rc("Re-Print Dispatch Note")}, true},
        {"a dispatch note whose form is a slip prints the dispatch slip", "DEBDSP", "D-00071", "ABE001", "SLIP1", "DSP01", 1, "N",
         {"DISPATCH1"}, {}, {rc("Re-Print Dispatch Note")}, true},
        {"a till dispatch note with a report", "POSDNT", "D-00073", "CASH01", "DSP01", "DSP01", 1, "N", {},
         {"TIL:DSP01[DEBDispHdr,DEBDispDet]"}, {rc("Re-Print Dispatch Note")}, true},
        {"a delivery order always through its report", "DEBDEL", "L-00012", "ABE001", "SLIP1", "", 1, "N", {},
         {"TIL:SLIP1[DEBDispHdr,DEBDispDet]"}, {rc("Re-Print Delivery Order")}, true},
        {"a debtor refund through its report: the definition's statement with a filter", "DEBRFN", "100245", "ABE001", "PAY01",
         "PAY01", 2, "N", {}, {"TIL:PAY01 where"}, {rc("Re-Print Debtors Refund")}, true},
        {"a refund form that is a slip prints the refund slip despite a report", "DEBRFN", "100245", "ABE001", "SLIP1", "PAY01", 1,
         "N", {"CASHREFUND POSCOP/100245"}, {}, {rc("Re-Print Debtors Refund")}, true},
        {"a refund form without a report prints the refund slip", "DEBRFN", "100245", "ABE001", "PAY01", "", 1, "N",
         {"CASHREFUND POSCOP/100245"}, {}, {rc("Re-Print Debtors Refund")}, true},
        {"a disbursement through its report", "POSDBP", "100246", "CASH01", "PAY01", "PAY01", 1, "N", {}, {"TIL:PAY01 where"},
         {rc("Print Till Disbursement")}, true},
        {"a replenishment on its slip", "POSDSR", "100247", "CASH01", "SLIP1", "PAY01", 1, "N", {"DISB POSDSR/100247"}, {},
         {rc("Print Till Replenishment")}, true},
        {"a voucher without a report: one slip", "POSVCS", "V-100881", "CASH01", "VOUCHER", "", 2, "N", {"VOUCHER V-100881"}, {},
         {rc("Re-Print Voucher")}, true},
        {"a currency voucher without a report", "POSVCS", "V-100882", "CASH01", "VOUCHER", "", 1, "N", {"CCYVOUCHER V-100882"}, {},
         {rc("Re-Print Voucher")}, true},
        {"a voucher with a report: a voucher slip per copy, no report", "POSVCS", "V-100882", "CASH01", "VCH01", "VCH01", 2, "N",
         {"VOUCHER V-100882", "VOUCHER V-100882"}, {}, {rc("Re-Print Voucher"), rc("Re-Print Voucher")}, true},
        {"a document that does not exist prints nothing", "POSCSH", "999999", "CASH01", "SLIP1", "", 1, "N", {}, {}, {}, false},
        {"a voucher that does not exist", "POSVCS", "V-000000", "CASH01", "VOUCHER", "", 1, "N", {}, {}, {}, false},
        {"a refund that does not exist", "DEBRFN", "999999", "ABE001", "PAY01", "PAY01", 1, "N", {}, {}, {}, false},
        {"a form that is neither a slip nor has a report", "POSCSH", "100231", "CASH01", "A4ONLY", "", 1, "N", {}, {}, {}, false},
    };
    capture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        slips.clear();
        reports.clear();
        company({"DELETE FROM SYSPrintAudit"});
        useForm(QLatin1String(c.txTp), QLatin1String(c.form), QLatin1String(c.report), c.copies);
        EXPECT_EQ(print(QLatin1String(c.txTp), QLatin1String(c.docNo), QLatin1String(c.account), QStringLiteral("01"),
                        QLatin1String(c.mark)),
                  c.ok);
        EXPECT_EQ(slips, c.slips);
        EXPECT_EQ(reports, c.reports);
        EXPECT_EQ(auditComments(), c.comments);
    }
}

TEST_F(PrintControl, AuditRowsNameTheDocumentTheLogInAndTheModule) {
    capture();
    gUserCode = QStringLiteral("SUPER1");
    gMacID = QStringLiteral("MILLBROOK-OFFICE");
    useForm("POSCSH", "SLIP1", "", 1);
    ASSERT_TRUE(print("POSCSH", "100231", "CASH01"));
    const auto rows = query("SELECT * FROM SYSPrintAudit");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text("CO"), "01");
    EXPECT_EQ(rows[0].text("Branch"), "01");
    EXPECT_EQ(rows[0].text("TxTp"), "POSCSH");
    EXPECT_EQ(rows[0].text("DocNo"), "100231");
    EXPECT_EQ(rows[0].text("ModCode"), "POS");
    EXPECT_EQ(rows[0].text("DTOUser"), "SUPER1");
    EXPECT_EQ(rows[0].text("DTOMacID"), "MILLBROOK-OFFICE");
    EXPECT_EQ(rows[0].text("DTODate"), sg_GetDate(0));
}

TEST_F(PrintControl, ACopyThatDidNotPrintLeavesNoAuditRowAndFailsThePrint) {
    capture();
    prt_RegisterSlip("SLIP1", SlipKind::TillLayout, [](const SlipJob&) { return SlipResult{false, QStringLiteral("paper out")}; });
    useForm("POSCSH", "SLIP1", "", 2);
    EXPECT_FALSE(print("POSCSH", "100231", "CASH01"));
    EXPECT_TRUE(auditComments().isEmpty()) << "audit rows for slips that did not print";

    // A report that fails: the account sale is not audited either.
    sr_ReportServices().run = [](const ReportRequest&) {
        ReportResult r;
        r.status = ReportResult::Status::Failed;
        r.errorText = QStringLiteral("template broken");
        return r;
    };
    useForm("POSASL", "INV01", "INV01", 1);
    EXPECT_FALSE(print("POSASL", "100242", "OBR001"));
    EXPECT_TRUE(auditComments().isEmpty());
    EXPECT_FALSE(tableExists("PRTINVHDR")) << "the print tables outlived the print";

    // A layout this installation does not have is reported, not taken for printed.
    prt_ResetPrints();
    useForm("POSCSH", "SLIP5", "", 1);
    EXPECT_FALSE(print("POSCSH", "100231", "CASH01"));
    EXPECT_TRUE(auditComments().isEmpty());
    EXPECT_TRUE(errors().join(" ").contains("Slip layout SLIP5 is not installed")) << errors().join(" | ").toStdString();
}

TEST_F(PrintControl, WithoutAPrintFormNothingPrintsAndTheSlipValuesStay) {
    capture();
    useForm("POSCSH", "SLIP1", "", 1);
    ASSERT_TRUE(print("POSCSH", "100231", "CASH01"));
    EXPECT_EQ(gSlipFormCode, "SLIP1");
    EXPECT_FALSE(print("ZZZZZZ", "100231", "CASH01"));
    EXPECT_EQ(gSlipFormCode, "SLIP1");
    EXPECT_EQ(auditComments().size(), 1);
    EXPECT_TRUE(errors().join(" ").contains("NO Print Form Code was Found for : ZZZZZZ")) << errors().join(" | ").toStdString();
}

TEST_F(PrintControl, SubstitutionsChooseTheFormOfAnotherType) {
    capture();
    useForm("POSCSH", "SLIP1", "", 1);
    useForm("POSPRC", "SLIP2", "", 1);
    useForm("POSPRD", "SLIP3", "", 1);
    useForm("SLIPQUOTE", "SLIP4", "", 1);
    useForm("DEBQOT", "INV01", "INV01", 1);
    useForm("POSVCS", "VCH01", "VCH01", 1);
    // A quotation of the till, which the document route reads.
    company({"INSERT INTO DOCHeader (CO, Branch, SourceBranch, TxTp, DocNo, Account, Name) VALUES ('01', '01', '01', 'DEBQOT', "
             "'300099', 'CASH01', 'Walk-in quotation')"});
    struct Case {
        const char* what;
        const char* branch63;
        const char* branch83;
        const char* txTp;
        const char* docNo;
        const char* account;
        const char* slip;
    } cases[] = {
        {"BRANCH 63 off: the cash sale's own form", "N", "N", "POSCSH", "100231", "CASH01", "SLIP1 POSCSH/100231"},
        {"BRANCH 63: the walk-in account's cash sale as POSPRC", "Y", "N", "POSCSH", "100231", "CASH01", "SLIP2 POSCSH/100231"},
        {"BRANCH 63: another account's as POSPRD", "Y", "N", "POSCSH", "100231", "ABE001", "SLIP3 POSCSH/100231"},
        {"BRANCH 83: the walk-in's quotation on the quotation slip", "N", "Y", "DEBQOT", "300099", "CASH01", "SLIP4 DEBQOT/300099"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        slipfixture::setParam("BRANCH", 63, c.branch63);
        slipfixture::setParam("BRANCH", 83, c.branch83);
        slips.clear();
        print(c.txTp, c.docNo, c.account);
        EXPECT_EQ(slips, QStringList{c.slip});
    }
    slipfixture::setParam("BRANCH", 63, "N");
    slipfixture::setParam("BRANCH", 83, "N");

    // The stock-cage slips follow an unsubstituted cash sale only.
    slipfixture::setParam("TIL", 92, "Y");
    slips.clear();
    print("POSCSH", "100231", "CASH01");
    EXPECT_EQ(slips, QStringList({"SLIP1 POSCSH/100231", "CAGES POSCSH/100231"}));
    slipfixture::setParam("BRANCH", 63, "Y");
    slips.clear();
    print("POSCSH", "100231", "CASH01");
    EXPECT_EQ(slips, QStringList({"SLIP2 POSCSH/100231"}));
    slipfixture::setParam("BRANCH", 63, "N");
    slipfixture::setParam("TIL", 92, "N");

    // A voucher printed through a report form does not change the type the
    // next print resolves its form for.
    slips.clear();
    print("POSVCS", "V-100881", "CASH01");
    EXPECT_TRUE(sdpc_PrintTxTp.isEmpty());
    slips.clear();
    sdpc_ClearInputs();
    sdpc_Branch = "01";
    sdpc_TxTp = "POSCSH";
    sdpc_DocNo = "100231";
    sdpc_Account = "CASH01";
    sdpc_PrintTxTp = "POSCSH";
    ASSERT_TRUE(sdpc_PrintControl());
    EXPECT_EQ(slips, QStringList{"SLIP1 POSCSH/100231"});
}

TEST_F(PrintControl, EachReportReadsOnlyWhatItsPathBinds) {
    capture();
    useForm("POSASL", "INV01", "INV01", 1);
    useForm("DEBRFN", "PAY01", "PAY01", 1);
    // What a caller of the report parameters has set is none of a print's business.
    gWhere01 = QStringLiteral(" WHERE caller");
    gRepTitle = QStringLiteral("Caller's title");
    gDocNo = QStringLiteral("C-1");
    gUseCDS2 = true;
    gPDFLocation = QStringLiteral("caller.pdf");
    ASSERT_TRUE(print("POSASL", "100242", "OBR001"));
    ASSERT_TRUE(print("DEBRFN", "100245", "ABE001"));
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].callerData());
    EXPECT_FALSE(requests[1].callerData()) << "the refund report ran on the invoice's print tables";
    EXPECT_EQ(requests[1].where[0], " WHERE T0.CO = '01' AND T0.Branch = '01' AND T0.TxTp = 'DEBRFN' AND T0.DocNo = '100245'");
    EXPECT_EQ(requests[0].docNo, "100242") << "the PDF's name takes the document number";
    EXPECT_EQ(requests[0].account, "OBR001");
    EXPECT_EQ(gWhere01, " WHERE caller");
    EXPECT_EQ(gRepTitle, "Caller's title");
    EXPECT_EQ(gDocNo, "C-1");
    EXPECT_EQ(gPDFLocation, "caller.pdf");
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(sr_UseCDS(n), n == 2) << "data set " << n;
    sr_ClearReportVars();
}

TEST_F(PrintControl, LineOrders) {
    const struct {
        const char* input;
        const char* pos15;
        const char* order;
    } cases[] = {
        {"0", "", " T0.RecID "},
        {"2", "", " T0.Description1 "},
        {"4", "1", " T1.Category1, T0.Description1 "},
        {"8", "", " T0.[LineNo] "},
        {"9", "", " T0.[RecID] "},
        {"X", "1", ""},
        {"A", "", " T0.[RecID] "},
        {"-", "1", ""},
        {"", "1", " T0.StockCode "},
        {"", "X", " T0.[RecID]"},
        {"", "", ""},
        {" ", "3", " T1.Food, T0.Description1 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sdpc_LineOrderText(c.input, c.pos15), QLatin1String(c.order)) << "line order '" << c.input << "', POS 15 '"
                                                                                  << c.pos15 << "'";
}

// The documents through the report road to PDF, read back as text.
TEST_F(PrintControl, DocumentsPrintToPdf) {
    company({"UPDATE SYSDefForms SET PrtCopies = 1"});
    const struct {
        const char* what;
        const char* txTp;
        const char* docNo;
        const char* account;
        QStringList shows;
    } cases[] = {
        {"an account sale", "POSASL", "100242", "OBR001",
         {"TAX INVOICE", "100242", "O'Brien Roofing", "Geyser 150L Kit", "Deliver before 10:00", "19 666.37",
          "Thank you for building with Kestrel"}},
        {"an account return", "POSART", "100243", "ABE001", {"TAX CREDIT NOTE", "100243", "Abel & Sons Builders"}},
        {"a quotation", "DEBQOT", "300052", "OBR001", {"QUOTATION", "300052", "PVA Interior White 20L", "7 433.76", "held for 30 days"}},
        {"a debtor payment", "DEBPMT", "200115", "ABE001", {"RECEIPT", "200115", "Abel & Sons Builders", "5 000.00", "FIVE THOUSAND"}},
        {"a dispatch note", "DEBDSP", "D-00071", "ABE001", {"DISPATCH NOTE", "D-00071", "Pine 38x114 per metre", "Sam Petersen"}},
        {"a delivery order", "DEBDEL", "L-00012", "ABE001", {"DELIVERY ORDER", "L-00012"}},
        {"a debtor refund", "DEBRFN", "100245", "ABE001", {"DEBTOR CASH REFUND", "100245", "Abel & Sons Builders", "2 918.13"}},
        {"a till disbursement", "POSDBP", "100246", "CASH01", {"TILL DISBURSEMENT", "Cleaning materials", "85.00"}},
    };
    QStringList files;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PrintJob job;
        job.branch = "01";
        job.txTp = c.txTp;
        job.docNo = c.docNo;
        job.account = c.account;
        job.outputType = "P";
        const PrintOutcome out = prt_RunPrintUnit(kUnitDocPrint, job);
        ASSERT_TRUE(out.ok) << errors().join(" | ").toStdString();
        ASSERT_EQ(out.pdfFiles.size(), 1);
        EXPECT_FALSE(files.contains(out.pdfFiles[0])) << "a file of its own";
        files << out.pdfFiles[0];
        const QString text = pdfToText(out.pdfFiles[0]);
        for (const QString& s : c.shows) EXPECT_TRUE(text.contains(s)) << c.what << " lacks '" << s.toStdString() << "':\n" << text.toStdString();
    }
    EXPECT_EQ(auditComments().size(), 8);
    // After all of them every file still holds its own document, under its
    // own title and no other's.
    for (int i = 0; i < files.size(); ++i) {
        const QString text = pdfToText(files[i]);
        for (const QString& s : cases[i].shows) EXPECT_TRUE(text.contains(s)) << cases[i].what << " lost '" << s.toStdString() << "'";
        for (int j = 0; j < files.size(); ++j)
            if (j != i) EXPECT_FALSE(text.contains(cases[j].shows[0])) << cases[i].what << " shows " << cases[j].shows[0].toStdString();
    }
}

// The till slip of a re-printed cash sale and the refund slip, as bytes.
TEST_F(PrintControl, SlipsAsTheTillPrintsThem) {
    company({"UPDATE SYSDefForms SET PrtCopies = 1"});
    gBRName = QStringLiteral("Kestrel Millbrook");
    PrintJob job;
    job.branch = "01";
    job.txTp = "POSCSH";
    job.docNo = "100231";
    job.account = "CASH01";
    job.markReprint = "Y";
    ASSERT_TRUE(sdpc_PrintDocument(job).ok) << errors().join(" | ").toStdString();
    // The "Printed :" stamp is the clock's.
    QString slip = escpos_Decode(lastJob());
    slip.replace(QRegularExpression(QStringLiteral("Printed : [^\\n]*")), QStringLiteral("Printed : <now>"));
    slipfixture::expectGoldenText("printcontrol_cash_sale_reprint", slip);

    useForm("DEBRFN", "SLIP1", "", 3);
    job.txTp = "DEBRFN";
    job.docNo = "100245";
    job.account = "ABE001";
    const int before = jobFiles().size();
    ASSERT_TRUE(sdpc_PrintDocument(job).ok) << errors().join(" | ").toStdString();
    EXPECT_EQ(jobFiles().size(), before + 1) << "one refund slip whatever the form's copies";
    slipfixture::expectGolden("printcontrol_refund", lastJob());
}

}  // namespace

namespace {

// The debtor cash refund re-print of the debtor statement.
class RefundReprint : public PrintControl {
protected:
    bool reprint(const QString& branch, const QString& docNo) {
        rep_DEB105RB_Branch = branch;
        rep_DEB105RB_TxTp = QStringLiteral("POSCOP");
        rep_DEB105RB_DocNo = docNo;
        return repDEB105RB::sp_PrintControl();
    }
};

TEST_F(RefundReprint, TheFormChoosesSlipOrReportAndThePrintIsAudited) {
    const struct {
        const char* what;
        const char* form;
        const char* report;
        const char* branch;
        const char* docNo;
        QStringList reports;
        int slips;
        bool ok;
    } cases[] = {
        {"a slip form prints the slip even with a report", "SLIP1", "PAY01", "01", "100245", {}, 1, true},
        {"another form with a report runs the report of its code", "PAY01", "PAY01", "01", "100245", {"TIL:PAY01 where"}, 0, true},
        {"without a report name: the slip", "PAY01", "", "01", "100245", {}, 1, true},
        {"one slip whatever the copies, of the statement row's branch", "SLIP1", "", "02", "200301", {}, 1, true},
        {"a refund that does not exist", "SLIP1", "", "01", "200301", {}, 0, false},
    };
    sr_ReportServices().run = [this](const ReportRequest& r) {
        reports << r.modCode + QLatin1Char(':') + r.repName + (r.where[0].isEmpty() ? QString() : QStringLiteral(" where"));
        requests.push_back(r);
        ReportResult done;
        done.status = ReportResult::Status::Previewable;
        return done;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reports.clear();
        requests.clear();
        company({"DELETE FROM SYSPrintAudit"});
        useForm("DEBRFN", c.form, c.report, 3);
        const int before = jobFiles().size();
        EXPECT_EQ(reprint(c.branch, c.docNo), c.ok);
        EXPECT_EQ(reports, c.reports);
        EXPECT_EQ(jobFiles().size() - before, c.slips);
        EXPECT_EQ(auditComments(), c.ok ? QStringList{kRefundAuditComment} : QStringList{});
    }
    // The report's filter names the payout of the statement row's branch.
    useForm("DEBRFN", "PAY01", "PAY01", 1);
    requests.clear();
    ASSERT_TRUE(reprint("02", "200301"));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].where[0], " WHERE T0.CO = '01' AND T0.Branch = '02' AND T0.TxTp = 'POSCOP' AND T0.DocNo = '200301' AND "
                                    "T0.PayoutCode = 'DEBRFN'");
    EXPECT_FALSE(requests[0].callerData());
}

TEST_F(RefundReprint, TheSlipInTwoParts) {
    useForm("DEBRFN", "SLIP1", "", 1);
    gBRName = QStringLiteral("Kestrel Hardware Riverside Branch Store");  // longer than 30
    ASSERT_TRUE(reprint("02", "200301"));
    const QString slip = escpos_Decode(lastJob());
    EXPECT_TRUE(slip.contains("REFUND AMOUNT : R 12.50     \n")) << slip.toStdString();
    EXPECT_TRUE(slip.contains("Kestrel Hardware Riverside Bra\n") && !slip.contains("Riverside Bran")) << "the branch name cut to 30";
    EXPECT_TRUE(slip.contains("Till  : 01/Riverside Till 1")) << "the till of the refund's branch";
    EXPECT_EQ(slip.count("DEBTOR CASH REFUND"), 2);
    EXPECT_EQ(slip.count("INTERNAL COPY"), 1);
    slipfixture::expectGolden("refund_reprint", lastJob());
}

TEST_F(RefundReprint, WithoutAFormNothingPrints) {
    company({"DELETE FROM SYSDefForms WHERE TxTp = 'DEBRFN'"});
    EXPECT_FALSE(reprint("01", "100245"));
    EXPECT_TRUE(jobFiles().isEmpty());
    EXPECT_TRUE(errors().join(" ").contains("Error Reading Form Details")) << errors().join(" | ").toStdString();
}

}  // namespace
