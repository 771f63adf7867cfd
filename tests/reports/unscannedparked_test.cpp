// RPS022 slips not scanned and RPS023 parked sales, driven through their
// forms on the demo: the unscanned sale documents of the branch, dates and
// types beside the count of all of them, and the parked sales each filter
// keeps, checked against the documents read here.
#include "support/ReportFormFixture.h"
#include "support/TillDocuments.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"

#include <map>

using namespace tilltest;

namespace {

class UnscannedParked : public ReportFormTest {};

TEST_F(UnscannedParked, Rps022ListsTheUnscannedSalesBesideTheCountOfAll) {
    const struct {
        const char* login;
        const char* branch;
        const char* from;
        const char* to;
        const char* type;
        QStringList types;
    } cases[] = {{"HO", "*ALL*", "2024/03/01", "2024/03/15", "A", {"POSCSH", "POSASL"}},
                 {"01", "01", "2024/03/05", "2024/03/10", "B", {"POSCSH"}},
                 {"HO", "01", "2024/02/01", "2024/03/15", "C", {"POSASL"}},
                 {"HO", "03", "2024/03/08", "2024/03/08", "A", {"POSCSH", "POSASL"}}};
    bool scannedLeftOut = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2..%3 type %4").arg(c.branch, c.from, c.to, c.type).toStdString());
        std::map<QString, int> all;
        QStringList exp;
        const auto docs = rowsOf("SELECT SourceBranch, TxTp, DocNo, TranDate, ScanDate FROM DOCHeader WHERE CO = '01'");
        for (const Row& h : docs)
            if ((QString(c.branch) == "*ALL*" || h.s("SourceBranch") == c.branch) && inRange(h.s("TranDate"), c.from, c.to) &&
                c.types.contains(h.s("TxTp")))
                ++all[h.s("SourceBranch")];
        int scanned = 0;
        for (const Row& h : docs)
            if ((QString(c.branch) == "*ALL*" || h.s("SourceBranch") == c.branch) && inRange(h.s("TranDate"), c.from, c.to) &&
                c.types.contains(h.s("TxTp"))) {
                if (h.s("ScanDate").isEmpty())
                    exp << h.s("TxTp") + "|" + h.s("DocNo") + "|" + QString::number(all[h.s("SourceBranch")]);
                else
                    ++scanned;
            }
        scannedLeftOut = scannedLeftOut || scanned > 0;
        logIn(c.login);
        auto f = open("RPS022");
        choose(*f, "cmbBranch", c.branch);
        choose(*f, "cmbDocType", c.type);
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edToDate")->setText(c.to);
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
        ASSERT_FALSE(exp.isEmpty());
        EXPECT_EQ(sorted(reported({"TxTp", "DocNo", "TotDocs"})), sorted(exp));
        EXPECT_TRUE(criteria.contains(QString("Selected Date Range=%1 - %2").arg(c.from, c.to)));
        EXPECT_EQ(criteria.filter("Documents Selected=" + QString(c.type) + " - ").size(), 1);
        EXPECT_EQ(criteria.filter("Branch=").size(), 1);
    }
    EXPECT_TRUE(scannedLeftOut) << "a scanned slip in some range, counted but not listed";
}

TEST_F(UnscannedParked, Rps022BranchAndDateMessages) {
    logIn("02");
    auto f = open("RPS022");
    EXPECT_EQ(f->Combo("cmbBranch")->currentText().left(2), "02");
    EXPECT_FALSE(f->Combo("cmbBranch")->isEnabled());
    logIn("HO");
    f = open("RPS022");
    EXPECT_EQ(f->Combo("cmbBranch")->currentText().left(2), "HO") << "the user's own branch";
    EXPECT_TRUE(f->Combo("cmbBranch")->isEnabled());
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {{"", "2024/03/01", "Select the FROM Date"},
                 {"2024/03/01", "", "Select the TO Date"},
                 {"2024/03/05", "2024/03/01", "The FROM Date CANNOT be AFTER the To Date"}};
    for (const auto& c : cases) {
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edToDate")->setText(c.to);
        EXPECT_FALSE(print(*f));
        EXPECT_EQ(sg_StatusMessage(1).text, QString(c.message));
    }
    // A day without unscanned slips prints an empty report, with no message of the form's own.
    f->Edit("edFromDate")->setText("2030/01/01");
    f->Edit("edToDate")->setText("2030/01/01");
    ASSERT_TRUE(print(*f));
    EXPECT_EQ(rows.rowCount(), 0);
}

struct ParkCase {
    const char* login;
    const char* branch;
    const char* from;
    const char* to;
    const char* till;
    const char* docNo;
    const char* account;
};

TEST_F(UnscannedParked, Rps023KeepsTheParkedSalesOfEachFilterByDate) {
    const ParkCase cases[] = {{"HO", "*ALL*", "", "", "*ALL*", "0", ""},
                              {"01", "01", "2024/03/01", "2024/03/15", "*ALL*", "0", ""},
                              {"01", "01", "", "", "01", "0", ""},
                              {"01", "01", "", "", "*ALL*", "5002", ""},
                              {"HO", "*ALL*", "", "", "*ALL*", "0", "OBR001"},
                              {"HO", "02", "2024/03/14", "", "*ALL*", "0", ""},
                              {"01", "01", "", "", "*ALL*", "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2..%3 till %4 doc '%5' account %6").arg(c.branch, c.from, c.to, c.till, c.docNo, c.account).toStdString());
        QStringList exp;
        for (const Row& p : rowsOf("SELECT * FROM POSParkHeader WHERE CO = '01'"))
            if ((QString(c.branch) == "*ALL*" || p.s("Branch") == c.branch) && inRange(p.s("TranDate"), c.from, c.to) &&
                (QString(c.docNo) == "0" || p.s("DocNo") == c.docNo) && (QString(c.till) == "*ALL*" || p.s("TillNo") == c.till) &&
                (QString(c.account).isEmpty() || p.s("Account") == c.account))
                exp << p.s("DocNo") + "|" + p.s("TranDate") + "|" + p.s("Name") + "|" + p.s("TotalIncl") + "|" + p.s("DTODate") + " " +
                           p.s("DTOTime") + " " + p.s("DTOUser");
        logIn(c.login);
        auto f = open("RPS023");
        choose(*f, "cmbBranch", c.branch);
        choose(*f, "cmbTill", c.till);
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edToDate")->setText(c.to);
        f->Edit("edDocNo")->setText(c.docNo);
        f->Edit("edAccount")->setText(c.account);
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
        EXPECT_EQ(sorted(reported({"DocNo", "TranDate", "Name", "TotalIncl", "DTO"})), sorted(exp));
        for (int r = 1; r < rows.rowCount(); ++r) EXPECT_LE(value(rows, r - 1, "TranDate"), value(rows, r, "TranDate"));
        if (QString(c.docNo).isEmpty()) EXPECT_EQ(rows.rowCount(), 0) << "an emptied document number finds nothing";
        else EXPECT_FALSE(exp.isEmpty());
        EXPECT_EQ(criteria.filter("Branch=").size(), QString(c.branch) == "*ALL*" ? 0 : 1);
        EXPECT_EQ(criteria.contains(QString("From Date=") + c.from), !QString(c.from).isEmpty());
        EXPECT_EQ(criteria.filter("Till No=").size(), QString(c.till) == "*ALL*" ? 0 : 1);
        EXPECT_EQ(criteria.contains(QString("Doc.No=") + c.docNo), QString(c.docNo) != "0");
        EXPECT_EQ(criteria.contains(QString("Account=") + c.account), !QString(c.account).isEmpty());
    }
}

TEST_F(UnscannedParked, Rps023HeadOfficeStartsOnEveryTradingBranch) {
    logIn("HO");
    auto f = open("RPS023");
    BrtComboBox* branch = f->Combo("cmbBranch");
    EXPECT_EQ(branch->currentText(), "*ALL* - All Branches") << "head office is not listed; it starts on all branches";
    EXPECT_TRUE(branch->isEnabled());
    for (int i = 0; i < branch->count(); ++i) EXPECT_FALSE(branch->itemText(i).startsWith("HO")) << "head office is not a trading branch";
    f->Edit("edFromDate")->clear();
    f->Edit("edToDate")->clear();
    ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
    EXPECT_EQ(rows.rowCount(), company("SELECT COUNT(*) FROM POSParkHeader WHERE CO = '01'").value(0, 0).toInt());
    logIn("03");
    f = open("RPS023");
    EXPECT_EQ(f->Combo("cmbBranch")->currentText().left(2), "03");
    EXPECT_FALSE(f->Combo("cmbBranch")->isEnabled());
    // An account not on file says so; the run is not blocked.
    f->Edit("edAccount")->setText("NOSUCH");
    f->lookupExitFor("edAccount");
    EXPECT_EQ(sg_StatusMessage(1).text, QString("Debtor Account Number is INVALID"));
}

// The till reports of this family whose one read fails open no report:
// the run ends with the server's error for the error dialog.
TEST_F(UnscannedParked, AFailedReadEndsTheRunWithTheServersError) {
    for (const char* table : {"DOCDetails", "DOCHeader", "POSParkHeader"}) company(QString("DROP TABLE ") + table);
    logIn("HO");
    for (const char* code : {"RPS022", "RPS023", "RPS057", "RPS060", "RPS062", "RPS065"}) {
        SCOPED_TRACE(code);
        auto f = open(code);
        f->Edit("edFromDate")->setText("2024/03/01");
        f->Edit("edToDate")->setText("2024/03/15");
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.status, ReportResult::Status::Failed);
        EXPECT_FALSE(result.errorText.isEmpty());
        EXPECT_EQ(result.document, nullptr) << "no report on a failed read";
    }
}

TEST_F(UnscannedParked, ThePdfsShowHeadingCriteriaRowsAndTotals) {
    logIn("HO");
    auto f = open("RPS022");
    choose(*f, "cmbBranch", "*ALL*");
    f->Edit("edFromDate")->setText("2024/03/08");
    f->Edit("edToDate")->setText("2024/03/09");
    ASSERT_TRUE(print(*f, true)) << result.errorText.toStdString() << sg_RecordedDialogs().join("\n").toStdString();
    EXPECT_TRUE(pdfText.contains("Slips Not Scanned")) << pdfText.left(400).toStdString() << result.errorText.toStdString();
    EXPECT_TRUE(pdfText.contains("Selected Date Range"));
    EXPECT_TRUE(pdfText.contains("8800003"));
    EXPECT_TRUE(pdfText.contains("Slips not scanned"));
    f = open("RPS023");
    f->Edit("edFromDate")->clear();
    f->Edit("edToDate")->clear();
    ASSERT_TRUE(print(*f, true)) << result.errorText.toStdString() << sg_RecordedDialogs().join("\n").toStdString();
    EXPECT_TRUE(pdfText.contains("Parked Sales Report")) << pdfText.left(400).toStdString() << result.errorText.toStdString();
    EXPECT_TRUE(pdfText.contains("O'Brien Roofing"));
    EXPECT_TRUE(pdfText.contains("Grand Total"));
}

}  // namespace
