// The print form of a document's type: the branch's default, the user's own
// choice over it, the form's report, printer and message, and the reasons a
// form is not found.
#include "printing/support/DocPrintFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "reporting/run/SysReport.h"

namespace {

class PrintForms : public DocPrintFixture {
protected:
    // Resolves the type (and sub-type) for the user at the branch; the
    // outputs as "form/copies/report/printer/msgmod/msgcode/text".
    QString resolve(const QString& txTp, const QString& user = "SUPER1", const QString& branch = "01",
                    const QString& subType = QString()) {
        gUserCode = user;
        gBranch = branch;
        sr_ClearFormVars();
        gPrtTxTp = txTp;
        gPrtSubType = subType;
        if (!sr_GetFormDetails()) return QStringLiteral("fails: ") + gLastError;
        return QStringList{gPrtFormCode, QString::number(gPrtCopies), gPrtReportName, gPrtPrinterName,
                           gPrtMsgModCode, gPrtMsgCode, gPrtMsgText.left(24)}
            .join(QLatin1Char('/'));
    }
};

TEST_F(PrintForms, ResolvesTheFormOfTheTypeForTheUserAndBranch) {
    // The demo's own picking-slip form makes way for the case's.
    company({"DELETE FROM SYSDefForms WHERE TxTp = 'DEBPIK'",
             "INSERT INTO SYSForms (FormCode, Description, ReportName, DefaultPrinter) VALUES ('PIK01', 'Picking slip', 'PIK01', "
             "'Dispatch Laser')",
             "INSERT INTO SYSDefForms (CO, TxTp, Branch, FormCode, PrtCopies) VALUES ('01', 'DEBPIK', '', 'PIK01', 0)",
             "INSERT INTO SysUserForms (CO, UserCode, TxTp, FormCode, PrtCopies, PrinterName) VALUES ('01', 'SUPER2', 'DEBPIK', "
             "'PIK01', 1, '')",
             "INSERT INTO SysUserForms (CO, UserCode, TxTp, FormCode, PrtCopies) VALUES ('01', 'SUPER2', 'POSCSR', '', 1)",
             "INSERT INTO SYSDefForms (CO, TxTp, Branch, FormCode, PrtCopies) VALUES ('01', 'POSQOT', '03', 'SLIP1', 1)",
             "INSERT INTO SYSDefForms (CO, TxTp, Branch, FormCode, PrtCopies) VALUES ('01', 'POSLAY', '', 'LAY01', 1)"});
    const struct {
        const char* what;
        const char* txTp;
        const char* user;
        const char* branch;
        const char* subType;
        const char* expected;
    } cases[] = {
        {"the form for every branch, with its message", "POSASL", "SUPER1", "01", "", "INV01/1/INV01//POS/INV/Thank you for building w"},
        {"the branch's own row wins over the row for every branch", "POSASL", "SUPER1", "02", "", "SLIP1/1/////"},
        {"the message of the log-in branch", "POSART", "SUPER1", "02", "", "INV01/1/INV01//POS/INV/Thank you for shopping a"},
        {"the user's own form, copies and printer", "POSCSH", "SUPER2", "01", "", "INV01/2/INV01/Office Laser/POS/INV/Thank you for building w"},
        {"another user keeps the default", "POSCSH", "SUPER1", "01", "", "SLIP1/1/////"},
        {"a user's blank form blanks the default", "POSCSR", "SUPER2", "01", "", "fails: NO Print Form Code was Found for : POSCSR"},
        {"a debtor receipt by card prints as a payment", "DEBPMC", "SUPER1", "01", "", "RCP01/1/RCP01////"},
        {"the picking slip for any type, with the form's printer", "POSASL", "SUPER1", "01", "DEBPIK",
         "PIK01/0/PIK01/Dispatch Laser///"},
        {"a user row with a blank printer keeps the form's", "POSASL", "SUPER2", "01", "DEBPIK", "PIK01/1/PIK01/Dispatch Laser///"},
        {"rows only for other branches", "POSQOT", "SUPER1", "01", "", "fails: NO Print Form Code was Found for : POSQOT"},
        {"no type at all", "ZZZZZZ", "SUPER1", "01", "", "fails: NO Print Form Code was Found for : ZZZZZZ"},
        {"a form that is not in SYSForms", "POSLAY", "SUPER1", "01", "", "fails: SYSFORM Data DOES NOT EXIST for Form: LAY01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolve(c.txTp, c.user, c.branch, c.subType), QLatin1String(c.expected)) << c.what;
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

TEST_F(PrintForms, TheFormsMessageOnlyWithoutOneOfTheDefault) {
    company({"INSERT INTO SYSMessage (CO, Branch, ModCode, MsgCode, MSGTEXT) VALUES ('01', '01', 'TIL', 'DSP', 'Check the load')",
             "UPDATE SYSForms SET MsgModCode = 'TIL', MsgMod = 'DSP' WHERE FormCode IN ('DSP01', 'INV01')"});
    EXPECT_EQ(resolve("DEBDSP"), "DSP01/1/DSP01//TIL/DSP/Check the load") << "the form's own message";
    EXPECT_EQ(resolve("POSASL"), "INV01/1/INV01//POS/INV/Thank you for building w") << "the default form's message wins";
    // No message row: the text stays as it was, and the form resolves.
    gPrtMsgText = "earlier text";
    company({"DELETE FROM SYSMessage WHERE MsgCode = 'DSP'"});
    gPrtTxTp = "DEBDSP";
    ASSERT_TRUE(sr_GetFormDetails());
    EXPECT_EQ(gPrtMsgText, "earlier text");
}

TEST_F(PrintForms, AReadErrorIsShownAndFails) {
    company({"DROP TABLE SysUserForms"});
    EXPECT_EQ(resolve("POSASL"), "fails: SQL Error reading SysUserForms");
    EXPECT_EQ(gLastErrorCode, 99);
    ASSERT_FALSE(sg_RecordedErrors().empty());
    EXPECT_EQ(sg_RecordedErrors().back().xErrorNo, "900001");
    EXPECT_TRUE(sg_RecordedErrors().back().xMessage.contains("Error Reading SYSUSERFORMS\r"));
}

}  // namespace
