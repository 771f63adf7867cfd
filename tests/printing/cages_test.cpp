// The stock-cage dispatching slips of a sale, on a company built in code:
// which lines each cage gets, which cage prints (TIL 93), on which printer,
// the print-audit row after the print, and the template's fit check.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "printing/PrintRegistry.h"
#include "printing/SysCagePrint.h"
#include "printing/SysDocPrintControl.h"
#include "printing/support/SlipBook.h"
#include "reporting/run/ReportRunner.h"

#include <QDir>
#include <QFile>
#include <map>

namespace {

struct CageItem {
    const char* cage;
    const char* stockCode;
};

struct Printed {
    QString printer;
    QStringList lines;  // CageName|PrintCode|Quantity of the work table
};

class Cages : public SlipBook {
protected:
    void SetUp() override {
        SlipBook::SetUp();
        slipbook::addDocument({"POSCSH",
                               "300",
                               "CASH",
                               "CASH SALE",
                               "001",
                               {{"HAM01", "Claw hammer 450g", 2, 189.99},
                                {"DRILL01", "Impact drill 750W", 1, 899.00},
                                {"OIL01", "Deck oil 1L", 3, 25.72, {{"LinkCode", "OIL01-1L"}}},
                                {"HAM01", "Claw hammer 450g", 1, 189.99}}});
        slipbook::exec({"INSERT INTO STKCageMst (CO, Branch, CageCode, Description, NetPrinter) VALUES ('01', '01', 'C1', "
                        "'Power tool cage', 'Cage Printer 1')",
                        "INSERT INTO STKCageMst (CO, Branch, CageCode, Description, NetPrinter) VALUES ('01', '01', 'C2', "
                        "'Hand tool cage', 'Cage Printer 2')",
                        "INSERT INTO STKCageMst (CO, Branch, CageCode, Description, NetPrinter) VALUES ('01', '02', 'C1', "
                        "'Another branch', 'Cage Printer 9')"});
        // Every run of the cage report is captured: the printer, the work
        // table's lines as the report reads them, and the template laid out
        // with the fit check on.
        sr_ReportServices() = ReportServices{};
        sr_ReportServices().run = [this](const ReportRequest& r) {
            Printed p;
            p.printer = r.context.printer;
            p.lines = slipbook::rows("SELECT CageName, PrintCode, Quantity FROM " + r.data[0].table + " ORDER BY RecID");
            prints.push_back(p);
            ReportRequest pdf = r;
            pdf.outputType = QStringLiteral("P");
            pdf.context.pdfFolder = dir_.filePath("pdf");
            pdf.context.checkLabels = true;
            ReportResult done = sr_RunReport(pdf);
            fitErrors << done.errorText;
            // BRT_REPORT_PDF_DIR keeps the last cage slip for a look.
            if (const QByteArray keep = qgetenv("BRT_REPORT_PDF_DIR"); !keep.isEmpty() && !done.pdfPath.isEmpty()) {
                const QString to = QDir(QString::fromLocal8Bit(keep)).filePath(QStringLiteral("U_SLIP_CAGE01.pdf"));
                QFile::remove(to);
                QFile::copy(done.pdfPath, to);
            }
            if (failPrint) {
                done.status = ReportResult::Status::Failed;
                done.errorNo = QStringLiteral("REP000-07");
                done.errorText = QStringLiteral("Report could not be printed on ") + r.context.printer;
            } else if (done.ok()) {
                done.status = ReportResult::Status::Printed;
            }
            return done;
        };
        sr_ReportServices().present = [](const ReportRequest&, ReportResult&) {};
    }
    void TearDown() override {
        sr_ReportServices() = ReportServices{};
        SlipBook::TearDown();
    }
    void cageItems(const std::vector<CageItem>& items) {
        slipbook::exec({"DELETE FROM STKCageItems"});
        for (const auto& i : items)
            slipbook::insertRow("STKCageItems", {{"CO", "01"}, {"Branch", "01"}, {"CageCode", i.cage}, {"StockCode", i.stockCode},
                                                 {"LinkCode", QString::fromLatin1(i.stockCode) == "OIL01" ? "OIL01-1L" : ""}});
    }
    bool workTableExists() {
        try {
            slipbook::rows("SELECT COUNT(*) FROM " + sg_TempTableName("PRTCAGELINES"));
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    QStringList audit() {
        return slipbook::rows("SELECT Branch, TxTp, DocNo, ModCode, Comment, DTOUser, DTOMacID FROM SYSPrintAudit ORDER BY RecID");
    }

    std::vector<Printed> prints;
    QStringList fitErrors;
    bool failPrint = false;
};

TEST_F(Cages, MatchingAsATable) {
    const QString audited = "01|POSCSH|300|POS|[SysDocPrintControl] - Print Cage Dispatching Slip|TILL01|MILLBROOK-TILL1";
    const struct {
        const char* what;
        std::vector<CageItem> items;
        const char* til93;
        const char* printer;       // blank: nothing printed
        QStringList lines;         // of the printed cage
    } cases[] = {
        {"one cage with two items of the sale",
         {{"C1", "DRILL01"}, {"C1", "HAM01"}},
         "C1",
         "Cage Printer 1",
         {"Power tool cage|DRILL01|1", "Power tool cage|HAM01|2", "Power tool cage|HAM01|1"}},
        {"two cages holding the same item: both get it, this workstation's prints",
         {{"C1", "HAM01"}, {"C2", "HAM01"}, {"C2", "OIL01"}},
         "C2",
         "Cage Printer 2",
         {"Hand tool cage|HAM01|2", "Hand tool cage|HAM01|1", "Hand tool cage|OIL01-1L|3"}},
        {"an item listed twice in a cage: its lines once",
         {{"C1", "DRILL01"}, {"C1", "DRILL01"}},
         "C1",
         "Cage Printer 1",
         {"Power tool cage|DRILL01|1"}},
        {"TIL 93 blank: no cage prints", {{"C1", "DRILL01"}, {"C2", "HAM01"}}, "", "", {}},
        {"the workstation's cage has none of the sale's items", {{"C1", "SAND01"}, {"C2", "HAM01"}}, "C1", "", {}},
        {"no cage items at all", {}, "C1", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prints.clear();
        slipbook::exec({"DELETE FROM SYSPrintAudit"});
        cageItems(c.items);
        gParameters.clear();
        slipbook::setParam("TIL", 93, QLatin1String(c.til93));
        const QString userPrinter = gUserPrinter;
        EXPECT_TRUE(scage_PrintCages({"01", "POSCSH", "300", "300"}));
        EXPECT_EQ(gUserPrinter, userPrinter) << "the user's printer stays the slips'";
        if (QLatin1String(c.printer).isEmpty()) {
            EXPECT_TRUE(prints.empty());
            EXPECT_TRUE(audit().isEmpty());
        } else {
            ASSERT_EQ(prints.size(), 1u);
            EXPECT_EQ(prints[0].printer, QLatin1String(c.printer));
            EXPECT_EQ(prints[0].lines, c.lines);
            EXPECT_EQ(audit(), QStringList{audited});
        }
        EXPECT_FALSE(workTableExists()) << "the work table is dropped";
        EXPECT_TRUE(errors().isEmpty()) << errors().join(" / ").toStdString();
    }
    for (const QString& e : fitErrors) EXPECT_TRUE(e.isEmpty()) << e.toStdString();
}

// The work table is filled and emptied for every cage with lines, also
// when none prints.
TEST_F(Cages, EveryCageWithLinesFillsTheTable) {
    cageItems({{"C1", "DRILL01"}, {"C2", "HAM01"}});
    gParameters.clear();
    slipbook::setParam("TIL", 93, "C2");
    ASSERT_TRUE(scage_PrintCages({"01", "POSCSH", "300", "300"}));
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].lines, (QStringList{"Hand tool cage|HAM01|2", "Hand tool cage|HAM01|1"})) << "C1's line was emptied first";
}

// The audit row follows a print that came out, and only such a print.
TEST_F(Cages, AuditAfterASuccessfulPrint) {
    cageItems({{"C1", "DRILL01"}});
    slipbook::setParam("TIL", 93, "C1");
    failPrint = true;
    EXPECT_TRUE(scage_PrintCages({"01", "POSCSH", "300", "300"}));
    EXPECT_EQ(prints.size(), 1u);
    EXPECT_TRUE(audit().isEmpty()) << "no row for a slip that did not print";
    failPrint = false;
    EXPECT_TRUE(scage_PrintCages({"01", "POSCSH", "300", "300"}));
    EXPECT_EQ(audit().size(), 1);
}

TEST_F(Cages, NothingToDo) {
    cageItems({{"C1", "DRILL01"}});
    slipbook::setParam("TIL", 93, "C1");
    EXPECT_TRUE(scage_PrintCages({"01", "POSCSH", "999", "999"})) << "a document without lines";
    slipbook::exec({"DELETE FROM STKCageMst"});
    EXPECT_TRUE(scage_PrintCages({"01", "POSCSH", "300", "300"})) << "a branch without cages";
    EXPECT_TRUE(prints.empty());
    EXPECT_TRUE(audit().isEmpty());
}

// The print control prints the cages after a cash sale when TIL 92 is "Y".
TEST_F(Cages, AfterTheSaleThroughThePrintControl) {
    cageItems({{"C1", "DRILL01"}});
    slipbook::setParam("TIL", 93, "C1");
    slipbook::exec({"INSERT INTO SYSDefForms (CO, TxTp, Branch, FormCode, PrtCopies) VALUES ('01', 'POSCSH', '', 'SLIP2', 1)",
                    "INSERT INTO SYSForms (FormCode, FormName, ReportName) VALUES ('SLIP2', 'till slip', '')"});
    PrintJob job;
    job.branch = "01";
    job.txTp = "POSCSH";
    job.docNo = "300";
    job.account = "CASH";
    for (const char* til92 : {"N", "Y"}) {
        prints.clear();
        slipbook::setParam("TIL", 92, QLatin1String(til92));
        EXPECT_TRUE(sdpc_PrintDocument(job).ok) << errors().join(" / ").toStdString();
        EXPECT_EQ(prints.size(), QLatin1String(til92) == QLatin1String("Y") ? 1u : 0u) << til92;
    }
    EXPECT_TRUE(prt_HasSlip("CAGES"));
}

}  // namespace
