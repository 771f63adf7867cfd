// What this workstation prints, by name: a slip layout, a document print and
// a print unit are each one file's registration, the print control and the
// tools look them up, and a name nobody registered is reported instead of
// printed.
#include "printing/support/DocPrintFixture.h"

#include "core/Dialogs.h"
#include "printing/PrintRegistry.h"
#include "printing/SysDocPrintCall.h"
#include "printing/SysDocPrintControl.h"

namespace {

QStringList printed;  // what the test's own prints printed

}  // namespace

// ---- a file's worth of registrations, as a new layout's file ends ----

BRT_PRINTS(TestSlip15) {
    prt_RegisterSlip(QStringLiteral("SLIP15"), SlipKind::TillLayout, [](const SlipJob& j) {
        printed << QStringLiteral("SLIP15 ") + j.txTp + QLatin1Char('/') + j.docNo + (j.request.reprint ? QStringLiteral("*") : QString());
        return SlipResult{true, QString()};
    });
}

BRT_PRINTS(TestWideSlip) {
    // A layout of a name the suite's print forms do not know.
    prt_RegisterSlip(QStringLiteral("WIDE80"), SlipKind::TillLayout, [](const SlipJob& j) {
        printed << QStringLiteral("WIDE80 ") + j.docNo;
        return SlipResult{true, QString()};
    });
}

BRT_PRINTS(TestDocumentPrint) {
    prt_RegisterDocumentPrint(QStringLiteral("TestDocumentPrint"),
                              DocumentPrint{{QStringLiteral("TST*")}, false, [](SdpcCall& c) {
                                                printed << QStringLiteral("document ") + c.in.txTp + QLatin1Char('/') + c.in.docNo +
                                                               QStringLiteral(" form ") + c.form.formCode;
                                                ++c.printedCopies;
                                            }});
}

BRT_PRINTS(TestPrintUnit) {
    prt_RegisterPrintUnit(QStringLiteral("TestUnit"), [](const PrintJob& job) {
        printed << QStringLiteral("unit ") + job.docNo;
        PrintOutcome done;
        done.ok = true;
        done.printedCopies = 1;
        return done;
    });
}

namespace {

class PrintRegistry : public DocPrintFixture {
protected:
    void SetUp() override {
        DocPrintFixture::SetUp();
        printed.clear();
        company({"DELETE FROM SYSPrintAudit"});
    }
    void TearDown() override {
        prt_ResetPrints();
        DocPrintFixture::TearDown();
    }
    void useForm(const QString& txTp, const QString& form, int copies = 1) {
        company({"DELETE FROM SYSDefForms WHERE TxTp = '" + txTp + "'", "DELETE FROM SysUserForms WHERE TxTp = '" + txTp + "'",
                 QStringLiteral("INSERT INTO SYSDefForms (CO, TxTp, Branch, FormCode, PrtCopies) VALUES ('01', '%1', '', '%2', %3)")
                     .arg(txTp, form)
                     .arg(copies),
                 "DELETE FROM SYSForms WHERE FormCode = '" + form + "'",
                 QStringLiteral("INSERT INTO SYSForms (FormCode, Description, ReportName) VALUES ('%1', 'test form', '')").arg(form)});
    }
    PrintOutcome print(const QString& txTp, const QString& docNo, const QString& account) {
        PrintJob job;
        job.branch = QStringLiteral("01");
        job.txTp = txTp;
        job.docNo = docNo;
        job.account = account;
        return sdpc_PrintDocument(job);
    }
    int audited() const { return int(query("SELECT RecID FROM SYSPrintAudit").size()); }
};

TEST_F(PrintRegistry, TheBuildRegistersItsLayoutsAndUnits) {
    for (const char* slip : {"SLIP1", "CASHREFUND"}) EXPECT_TRUE(prt_HasSlip(slip)) << slip;
    for (const char* unit : {"SysDocPrintControl", "repDEB105RB"}) EXPECT_TRUE(prt_HasPrintUnit(unit)) << unit;
    EXPECT_FALSE(prt_HasSlip("SLIP15"));
    const struct {
        const char* code;
        bool layout;
    } codes[] = {{"SLIP1", true}, {"SLIP15", false}, {"SLIP20", true}, {"CASHREFUND", true}, {"INV01", false}, {"WIDE80", false}};
    for (const auto& c : codes) EXPECT_EQ(prt_IsTillLayout(c.code), c.layout) << c.code;
}

TEST_F(PrintRegistry, ASlipLayoutIsOneFilesRegistration) {
    // Every layout code of the suite is installed: one is taken away.
    prt_RegisterSlip("SLIP5", SlipKind::TillLayout, SlipEntry());
    useForm("POSCSH", "SLIP5", 2);
    EXPECT_FALSE(print("POSCSH", "100231", "CASH01").ok);
    EXPECT_TRUE(errors().join(" ").contains("Slip layout SLIP5 is not installed on this workstation")) << errors().join(" | ").toStdString();
    EXPECT_EQ(audited(), 0);

    brt_RegisterTestSlip15();
    useForm("POSCSH", "SLIP15", 2);
    const PrintOutcome out = print("POSCSH", "100231", "CASH01");
    EXPECT_TRUE(out.ok) << errors().join(" | ").toStdString();
    EXPECT_EQ(printed, QStringList({"SLIP15 POSCSH/100231", "SLIP15 POSCSH/100231*"}));
    EXPECT_EQ(out.printedCopies, 2);
    EXPECT_EQ(audited(), 2);

    // A layout of a new name is a till layout once it says so.
    printed.clear();
    brt_RegisterTestWideSlip();
    EXPECT_TRUE(prt_IsTillLayout("WIDE80"));
    useForm("POSCSH", "WIDE80", 1);
    EXPECT_TRUE(print("POSCSH", "100231", "CASH01").ok) << errors().join(" | ").toStdString();
    EXPECT_EQ(printed, QStringList{"WIDE80 100231"});

    // The build's registrations again, and the test's are gone.
    prt_ResetPrints();
    EXPECT_FALSE(prt_HasSlip("SLIP15"));
    EXPECT_FALSE(prt_IsTillLayout("WIDE80"));
    EXPECT_TRUE(prt_HasSlip("SLIP1"));
}

TEST_F(PrintRegistry, ADocumentPrintTakesItsTypes) {
    EXPECT_EQ(prt_FindDocumentPrint("TSTONE", false), nullptr);
    brt_RegisterTestDocumentPrint();
    ASSERT_NE(prt_FindDocumentPrint("TSTONE", false), nullptr);
    EXPECT_EQ(prt_FindDocumentPrint("XTST", false), nullptr) << "a prefix, not a part";
    useForm("TSTONE", "TST01");
    const PrintOutcome out = print("TSTONE", "T-1", "ABE001");
    EXPECT_TRUE(out.ok) << errors().join(" | ").toStdString();
    EXPECT_EQ(out.printedCopies, 1);
    EXPECT_EQ(printed, QStringList{"document TSTONE/T-1 form TST01"});
    // The build's document prints: report-only ones only with a report.
    EXPECT_NE(prt_FindDocumentPrint("DEBRFN", false), nullptr);
    EXPECT_EQ(prt_FindDocumentPrint("DEBPMT", false), nullptr);
    EXPECT_NE(prt_FindDocumentPrint("DEBPMT", true), nullptr);
    EXPECT_EQ(prt_FindDocumentPrint("POSDNA", false), nullptr);
    EXPECT_NE(prt_FindDocumentPrint("POSDNA", true), nullptr);
}

TEST_F(PrintRegistry, PrintUnitsRunByName) {
    PrintJob job;
    job.docNo = QStringLiteral("U-1");
    EXPECT_FALSE(prt_RunPrintUnit("TestUnit", job).ok);
    EXPECT_TRUE(errors().join(" ").contains("Print unit TestUnit is not installed on this workstation")) << errors().join(" | ").toStdString();
    EXPECT_TRUE(printed.isEmpty());
    brt_RegisterTestPrintUnit();
    const PrintOutcome out = prt_RunPrintUnit(" TestUnit ", job);
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(printed, QStringList{"unit U-1"});
}

}  // namespace
