// The print-audit row, its viewer, and the rows of slips just printed.
#include "core/ui/ModalRunner.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/ui/BrtGrid.h"
#include "printing/RawPrintTarget.h"
#include "printing/SysPrtSlip01.h"
#include "printing/TfrmBRT033.h"
#include "printing/vtSysPrintAudit.h"
#include "printing/support/SlipFixture.h"
#include "support/SessionFixture.h"

#include <QApplication>
#include <QDate>
#include <QTime>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(PrintAuditRow, ChecksRunInOrderAndTheLastFailureIsReported) {
    const struct {
        const char *co, *branch, *mod, *result;
    } cases[] = {
        {"", "", "", "3 - Module Code is Blank"},
        {"", "01", "REP", "1 - Company Code is Blank"},
        {" ", " ", "REP", "2 - Branch Code is Blank"},
        {"01", "", "", "3 - Module Code is Blank"},
        {"01", "01", "REP", "0"},
    };
    for (const auto& c : cases) {
        TSysPrintAudit a;
        a.ReturnSQL = "earlier";
        a.Prepare();
        a.CO = c.co, a.Branch = c.branch, a.ModCode = c.mod;
        EXPECT_EQ(a.GenerateSQL().toStdString(), c.result) << c.co << "/" << c.branch << "/" << c.mod;
        if (QLatin1String(c.result) != QLatin1String("0")) {
            EXPECT_EQ(a.ReturnSQL, "earlier") << "a refused row leaves the text";
        }
    }
}

TEST(PrintAuditRow, InsertText) {
    TSysPrintAudit a;
    a.Prepare();
    a.CO = "01", a.Branch = "01", a.TxTp = "POSCSH", a.DocNo = "100231", a.ModCode = "REP";
    a.Comment = "[SysDocPrintControl] - Re-Print O'Brien's slip";
    a.DTODate = "2024/03/15", a.DTOTime = "16:30:00", a.DTOUser = "SUPER1", a.DTOMacID = "OFFICE";
    ASSERT_EQ(a.GenerateSQL(), "0");
    EXPECT_EQ(a.ReturnSQL.toStdString(),
              "INSERT INTO SYSPrintAudit ( [CO], [Branch], [TxTp], [DocNo], [PrtTxTp], [PrtDocNo], [ModCode], [Comment], "
              "[DTODate], [DTOTime], [DTOUser], [DTOMacID] ) VALUES ( '01','01','POSCSH','100231','','','REP',"
              "'[SysDocPrintControl] - Re-Print O''Brien''s slip','2024/03/15','16:30:00','SUPER1','OFFICE')");
}

TEST(PrintAuditRow, DefaultsForTheMoment) {
    TSysPrintAudit a;
    a.Prepare();
    a.CO = "01", a.Branch = "01", a.ModCode = "REP";
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_EQ(a.GenerateSQL(), "0");
    const QDateTime stamp = QDateTime(QDate::fromString(a.DTODate, "yyyy/MM/dd"), QTime::fromString(a.DTOTime, "HH:mm:ss"));
    EXPECT_TRUE(stamp.isValid()) << a.DTODate.toStdString() << " " << a.DTOTime.toStdString();
    EXPECT_LE(before.secsTo(stamp), 3);
    EXPECT_EQ(a.DTOUser, "SystemUser");
    EXPECT_EQ(a.DTOMacID, "00-00-00-00");
    a.Prepare();
    EXPECT_TRUE(a.CO.isEmpty() && a.DTOUser.isEmpty());
    EXPECT_FALSE(a.ReturnSQL.isEmpty()) << "Prepare keeps the last text";
}

class PrintAudit : public SlipFixture {
protected:
    // The rows of the viewer as "type|doc|details" lines, as shown.
    static QStringList shown(const TfrmBRT033& v) {
        QStringList out;
        for (int r = 0; r < v.RowCount(); ++r)
            out << v.CellText(r, "Transaction Type") + "|" + v.CellText(r, "Document No.") + "|" + v.CellText(r, "Details");
        return out;
    }
    void audit(const char* txTp, const char* docNo, const char* comment) {
        ASSERT_TRUE(spa_AuditPrint(txTp, docNo, "", "", comment));
    }
};

TEST_F(PrintAudit, RowOfTheSessionUserAndWorkstation) {
    audit("POSCSH", "100232", "[SysDocPrintControl] - Re-Print O'Brien");
    EXPECT_EQ(fixture::rows(gData.Brantel, "SELECT CO, Branch, ModCode, Comment, DTOUser, DTOMacID FROM SYSPrintAudit "
                                           "WHERE DocNo = '100232'"),
              QStringList{"01|01|REP|[SysDocPrintControl] - Re-Print O'Brien|SUPER1|MILLBROOK-OFFICE"});
}

TEST_F(PrintAudit, ViewerListsTheDocumentNewestFirst) {
    audit("POSCSH", "100231", "third print");
    audit("POSCSH", "100232", "other document");
    TfrmBRT033 v;
    v.xTxTp = "POSCSH", v.xDocNo = "100231";
    v.FormShow();
    EXPECT_EQ(shown(v), (QStringList{"Cash Sale|100231|third print", "Cash Sale|100231|[SysDocPrintControl] - Re-Print Till Slip",
                                     "Cash Sale|100231|[SysDocPrintControl] - Print Till Slip"}));
    EXPECT_EQ(v.CellText(0, "DTO:User"), "SUPER1");
    EXPECT_EQ(v.CellText(0, "PC Name"), "MILLBROOK-OFFICE");
    EXPECT_EQ(v.Grid().visibleColumns(),
              (QStringList{"TxTp", "DocNo", "Comment", "ModCode", "DTOUser", "DTODate", "DTOTime", "DTOMacID", "PrtTxTp", "PrtDocNo"}));

    // Show ALL asks first; "no" changes nothing.
    sg_SetRecordedAnswer(false);
    v.dxShowAllClick();
    EXPECT_EQ(v.RowCount(), 3);
    sg_SetRecordedAnswer(true);
    v.dxShowAllClick();
    EXPECT_TRUE(sg_RecordedDialogs().last().startsWith("YesNo|Info|"));
    EXPECT_TRUE(sg_RecordedDialogs().last().endsWith("Show All Transactions For This Transaction Type?"));
    EXPECT_EQ(shown(v).first(), "Cash Sale|100232|other document");
    EXPECT_EQ(v.RowCount(), 4);
    sg_SetRecordedAnswer(false);
}

TEST_F(PrintAudit, ViewerEdgeCases) {
    // Another branch's prints and a type the company does not know.
    company({"INSERT INTO SYSPrintAudit (CO, Branch, TxTp, DocNo, ModCode, Comment) VALUES ('01', '02', 'POSCSH', '100231', 'POS', 'Riverside')",
             "INSERT INTO SYSPrintAudit (CO, Branch, TxTp, DocNo, ModCode, Comment) VALUES ('01', '01', 'ZZZ', '1', 'REP', 'odd')"});
    TfrmBRT033 v;
    v.xTxTp = "POSCSH", v.xDocNo = "100231";
    v.FormShow();
    EXPECT_EQ(v.RowCount(), 2) << "the log-in branch's rows only";
    v.xTxTp = "ZZZ", v.xDocNo = "1";
    v.FormShow();
    EXPECT_EQ(shown(v), QStringList{"|1|odd"}) << "a type missing from SysTxTp shows blank";
    v.xTxTp = "POSASL", v.xDocNo = "100240";
    v.FormShow();
    EXPECT_EQ(v.RowCount(), 0);
    EXPECT_TRUE(sg_RecordedDialogs().isEmpty());

    company({"DROP TABLE SYSPrintAudit"});
    v.FormShow();
    EXPECT_EQ(v.RowCount(), 0);
    ASSERT_EQ(sg_RecordedDialogs().size(), 1);
    EXPECT_TRUE(sg_RecordedDialogs().first().startsWith("Error|999999|SQL Error on Table: SYSPrintAudit :-"));
}

TEST_F(PrintAudit, ShownModally) {
    int seen = 0;
    QString title;
    sg_SetModalRunner([&](QDialog& d) {
        auto* v = dynamic_cast<TfrmBRT033*>(&d);
        if (!v) return 0;
        v->show();  // the grid is built while the window shows
        QCoreApplication::processEvents();
        seen = v->RowCount();
        title = v->windowTitle();
        v->dxExitClick();
        return 0;
    });
    TSysPrintAudit a;
    a.ShowPrintAudit("POSCSH", "100231");
    sg_SetModalRunner({});
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(title, "View Print Audit");
}

// Each copy that printed leaves its row; a copy the printer did not take
// leaves none, and the viewer lists exactly the copies that came out.
TEST_F(PrintAudit, RowsOfTheSlipsJustPrinted) {
    company({"DELETE FROM SYSPrintAudit"});
    ASSERT_TRUE(slipfixture::openDocument("POSCSH", "100233"));
    const auto printCopy = [&](bool reprint, const char* comment) {
        if (sps1_PrintSlip(request(reprint)).printed) audit("POSCSH", "100233", comment);
    };
    printCopy(false, "[SysDocPrintControl] - Print Till Slip");
    RawPrinterSettings off;
    off.setTarget(slipfixture::kSlipPrinter, "tcp:127.0.0.1:1");
    raw_SetPrinterSettings(off);
    printCopy(true, "[SysDocPrintControl] - Re-Print Till Slip");
    RawPrinterSettings on;
    on.setTarget(slipfixture::kSlipPrinter, "file:" + jobDir());
    raw_SetPrinterSettings(on);
    printCopy(true, "[SysDocPrintControl] - Re-Print Till Slip");

    EXPECT_EQ(jobFiles().size(), 2);
    TfrmBRT033 v;
    v.xTxTp = "POSCSH", v.xDocNo = "100233";
    v.FormShow();
    EXPECT_EQ(shown(v), (QStringList{"Cash Sale|100233|[SysDocPrintControl] - Re-Print Till Slip",
                                     "Cash Sale|100233|[SysDocPrintControl] - Print Till Slip"}));
}

}  // namespace
