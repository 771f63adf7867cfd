// RCR031 the rebate recon grid, through its form on the demo: REB001's rows
// (two invoices, a debit note, a claim found by reference, a negative
// rebate without a code, an agreement for each period) against figures
// worked out by hand from the planted rows; each creditor's total its own;
// the Account box left as the user chose it; the workbooks read back.
#include "support/ReportFormFixture.h"
#include "../support/XlsxRows.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLocale>
#include <QProcess>
#include <QColor>
#include <QTableView>

namespace {

// The columns after Comments and Branch: Other, SETTL, VOL, GROW, DISTR, the row total.
struct Codes {
    double other, settl, vol, grow, distr, total;
};

class Rcr031 : public ReportFormTest {
protected:
    QString from, to, tempDir_;
    void SetUp() override {
        ReportFormTest::SetUp();
        // The workstation's temporary folder, of this test alone.
        tempDir_ = gTempDir;
        gTempDir = gRootDir + "WinTemp/";
        from = lines(QString("SELECT FromDate FROM SysAP WHERE CO = '01' AND AP = %1").arg(gAP - 1)).front();
        to = lines(QString("SELECT ToDate FROM SysAP WHERE CO = '01' AND AP = %1").arg(gAP)).front();
    }
    void TearDown() override {
        sg_SetRecordedAnswer(false);
        gTempDir = tempDir_;
        ReportFormTest::TearDown();
    }
    static QString n(double v) { return QLocale().toString(v, 'f', 2); }
    // A row as the grid shows it: its cells joined by "|".
    static QString row(const QStringList& first11, const Codes& c) {
        return (first11 + QStringList{n(c.other), n(c.settl), n(c.vol), n(c.grow), n(c.distr), n(c.total)}).join('|');
    }
    static QStringList amounts(const QString& ref, const QString& doc, const QString& date, double vat, double incl, double claims) {
        return {"", "", ref, doc, date, n(vat), n(incl), n(claims), n(incl - claims)};
    }
    std::unique_ptr<TfrmReportBase> recon(const QString& account) {
        auto form = open("RCR031");
        form->Edit("edFromDate")->setText(from);
        form->Edit("edToDate")->setText(to);
        form->Edit("edAccount")->setText(account);
        if (!account.isEmpty()) form->lookupExitFor("edAccount");
        form->dxPrintClick();
        return form;
    }
    // The grid's rows as it shows them, each "cell|cell|...".
    static QStringList grid(const TfrmReportBase& form) {
        const auto* m = form.findChild<QTableView*>("grdRebates")->model();
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c) cells << m->data(m->index(r, c)).toString();
            out << cells.join('|');
        }
        return out;
    }
    QString day(int back, int d) {
        return lines(QString("SELECT FromDate FROM SysAP WHERE CO = '01' AND AP = %1").arg(gAP - back)).front().left(8) +
               QString("%1").arg(d, 2, 10, QChar('0'));
    }
};

TEST_F(Rcr031, OneCreditorsRowsAgainstTheFiguresWorkedOutByHand) {
    auto form = recon("REB001");
    const auto* g = form->findChild<QTableView*>("grdRebates")->model();
    ASSERT_EQ(g->columnCount(), 17);
    QStringList headers;
    for (int c = 0; c < g->columnCount(); ++c) headers << g->headerData(c, Qt::Horizontal).toString();
    // The cream agreement rows and the light yellow separators.
    EXPECT_EQ(g->data(g->index(0, 3), Qt::BackgroundRole).value<QColor>(), QColor(255, 250, 230));
    EXPECT_EQ(g->data(g->index(4, 0), Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 213));
    EXPECT_EQ(g->data(g->index(1, 6), Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
    EXPECT_EQ(headers, QStringList({"Account", "Name", "Reference", "InvNo", "InvDate", "VAT", "TotalIncl", "Claims", "Nett.Invoice", "Comments",
                                    "Branch", "Other", "SETTL", "VOL", "GROW", "DISTR", ""}));
    const QString name = "Recon Rebate Supplies";
    const auto perc = [&](const char* no, const Codes& c) {
        return row({"", QString("Rebate No.: ") + no, "", "", "", n(0), n(0), n(0), n(0), "REBATE %", ""}, c);
    };
    const auto calc = [&](QStringList a, const QString& branch, const Codes& c) {
        a[0] = "REB001";
        a[1] = name;
        return row(a + QStringList{"TXAN CALC", branch}, c);
    };
    const auto recalc = [&](const char* txTp, const Codes& c) {
        return row({"", "", txTp, "", "", n(0), n(0), n(0), n(0), "SYSTEM RECALC", "01"}, c);
    };
    const auto diff = [&](const Codes& c) { return row({"", "", "", "", "", n(0), n(0), n(0), n(0), "DIFFERENCE", ""}, c); };
    const QString sep = QStringList(17, QString()).join('|');
    const Codes r1{1.0, 0, 2.5, 1.5, 0, 4.0}, r2{0, 1.0, 3.0, 0, 0, 4.0};
    QStringList claimHead(17), claim(17), total(17), end(17);
    claimHead[0] = "Trade Agreement Claims : " + from + " - " + QDate::fromString(to, "yyyy/MM/dd").addDays(365).toString("yyyy/MM/dd");
    for (int c = 0; c < 5; ++c) claimHead[c + 1] = QStringList{"Claim Date", "Supp. Doc", "VAT Amount", "Total Incl.", "Type"}[c];
    claim[0] = "TA-R1", claim[1] = day(0, 8), claim[2] = "SD-R1", claim[3] = n(13.04), claim[4] = n(100), claim[5] = "TRADE AGREEMENT";
    total[1] = "Total Variances", total[2] = "-16.3";
    end[0] = "END OF REPORT";
    const QStringList want{
        // The invoice: its claim found by its reference; the rebate reversed
        // without a code shows under Other; only the agreement of its period.
        perc("RR1", r1), calc(amounts("PO-R1", "R-INV1", day(1, 3), 150, 1150, 50), "01", {-5, 0, 25, 0, 0, 25}),
        recalc("CRDINV", {11, 0, 27.5, 16.5, 0, 44}), diff({-16, 0, -2.5, -16.5, 0, -19}), sep,
        // The debit note: negated, no claims, its rebate returned in full.
        perc("RR1", r1), calc(amounts("RET-R1", "R-DBN1", day(1, 10), 30, -230, 0), "01", {0, 0, -5.75, 0, 0, -5.75}),
        recalc("CRDDBN", {-2.3, 0, -5.75, -3.45, 0, -9.2}), diff({2.3, 0, 0, 3.45, 0, 3.45}), sep,
        // The current period's invoice under both agreements that run on its
        // date, recalculated by the last.
        perc("RR1", r1), perc("RR2", r2), calc(amounts("PO-R2", "R-INV2", day(0, 3), 75, 575, 0), "01", {0, 5, 17.25, 0, 0, 22.25}),
        recalc("CRDINV", {0, 5.75, 17.25, 0, 0, 23}), diff({0, -0.75, 0, 0, 0, -0.75}), sep,
        sep, total.join('|'), sep, claimHead.join('|'), claim.join('|'), end.join('|')};
    EXPECT_EQ(grid(*form), want);
    EXPECT_EQ(form->Edit("edAccount")->text(), "REB001");

    // The run's workbook, written once, read back: header row, then the grid.
    const QJsonArray book = readXlsx(gTempDir + "CRD544.xlsx");
    ASSERT_EQ(book.size(), want.size() + 1);
    EXPECT_EQ(book[0].toArray()[13].toString(), "VOL");
    EXPECT_EQ(book[2].toArray()[3].toString(), "R-INV1");
    EXPECT_DOUBLE_EQ(book[2].toArray()[6].toString().toDouble(), 1150);
    EXPECT_DOUBLE_EQ(book[4].toArray()[16].toString().toDouble(), -19);
    EXPECT_EQ(book[book.size() - 1].toArray()[0].toString(), "END OF REPORT");
}

TEST_F(Rcr031, EveryCreditorWithItsOwnTotalAndTheAccountBoxLeftAlone) {
    auto form = recon("");
    EXPECT_EQ(form->Edit("edAccount")->text(), "") << "running again covers every creditor again";
    const QStringList rows = grid(*form);
    // Each creditor's total is the sum of its own DIFFERENCE rows.
    double own = 0;
    int totals = 0;
    QStringList accounts;
    for (const QString& r : rows) {
        const QStringList c = r.split('|');
        if (c[9] == "TXAN CALC" && !accounts.contains(c[0])) accounts << c[0];
        if (c[9] == "DIFFERENCE") own += QLocale().toDouble(c[16]);
        if (c[1] == "Total Variances") {
            EXPECT_NEAR(c[2].toDouble(), own, 0.005) << accounts.join(",").toStdString();
            own = 0;
            ++totals;
        }
    }
    EXPECT_GE(totals, 2) << "more than one creditor has documents and an agreement";
    EXPECT_TRUE(accounts.contains("REB001"));
    EXPECT_TRUE(rows.contains(QStringList({"", "Total Variances", "-16.3"}).join('|') + QString(14, '|')));
    EXPECT_TRUE(rows.last().startsWith("END OF REPORT"));
}

TEST_F(Rcr031, ExportToExcelWritesTheGridAndAnEmptyRunShowsTheEnd) {
    auto form = recon("AUD001");  // documents, but no agreement: no rows of its own
    QStringList rows = grid(*form);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_TRUE(rows.last().startsWith("END OF REPORT"));
    form = recon("REB001");
    const QString file = QDir(gRootDir + "Temp").filePath("RebateRecon.xlsx");
    QFile::remove(file);
    sg_SetRecordedAnswer(true);
    sg_RecordedDialogs().clear();
    // The navigation item's action, as F5 runs it.
    bool ran = false;
    for (QAction* a : form->findChildren<QAction*>())
        if (a->text() == "Export to Excel") {
            a->trigger();
            ran = true;
            break;
        }
    ASSERT_TRUE(ran);
    EXPECT_TRUE(sg_RecordedDialogs().join("\n").remove("\r").contains("YesNo|Grid Export|Export to Excel?")) << sg_RecordedDialogs().join("\n").toStdString();
    const QJsonArray book = readXlsx(file);
    ASSERT_EQ(book.size(), grid(*form).size() + 1);
    EXPECT_EQ(book[0].toArray()[0].toString(), "Account");
    EXPECT_EQ(book[2].toArray()[9].toString(), "TXAN CALC");
}

}  // namespace

namespace {

// The titles of a workbook's sheets.
QStringList sheetTitles(const QString& path) {
    return QString::fromUtf8(xlsxScript("import sys, openpyxl\nprint('\\n'.join(ws.title for ws in openpyxl.load_workbook(sys.argv[1]).worksheets))\n", path))
        .split('\n', Qt::SkipEmptyParts);
}

// A typed account names the run's sheet: the characters the workbook
// format refuses and apostrophes at its ends end no run, whether or not
// the account exists; the sheet takes a name the format allows.
TEST_F(Rcr031, AnyTypedAccountNamesAValidSheet) {
    // REB001 under a name with a refused character and apostrophes at
    // both ends, so one case has rows.
    for (const char* table : {"CRDMaster", "CRDTxans", "CRDRebateMst", "CRDRebateDet", "CRDClaimHdr"})
        company(QString("UPDATE %1 SET Account = '''RE:B001''' WHERE CO = '01' AND Account = 'REB001'").arg(table));
    struct Case {
        QString account, sheet;
        bool rows;
    } cases[] = {
        {"AB[1", "AB_1", false},  {"AB]1", "AB_1", false}, {"AB:1", "AB_1", false}, {"AB*1", "AB_1", false},
        {"AB?1", "AB_1", false},  {"AB/1", "AB_1", false}, {"AB\\1", "AB_1", false}, {"'ABR001", "ABR001", false},
        {"ABR001'", "ABR001", false}, {"'", "Sheet1", false}, {"'RE:B001'", "RE_B001", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account.toStdString());
        QFile::remove(gTempDir + "CRD544.xlsx");
        // Typed and run at once (F10): an unknown account in the box would
        // open the pick list when the box is left.
        auto form = open("RCR031");
        form->Edit("edFromDate")->setText(from);
        form->Edit("edToDate")->setText(to);
        form->Edit("edAccount")->setText(c.account);
        form->dxPrintClick();
        const QStringList rows = grid(*form);
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_TRUE(rows.last().startsWith("END OF REPORT"));
        EXPECT_EQ(rows.size() > 1, c.rows) << rows.join("\n").toStdString();
        if (c.rows) {
            EXPECT_TRUE(rows[1].startsWith("'RE:B001'|Recon Rebate Supplies|")) << rows[1].toStdString();
        }
        EXPECT_EQ(sheetTitles(gTempDir + "CRD544.xlsx"), QStringList{c.sheet});
        EXPECT_EQ(readXlsx(gTempDir + "CRD544.xlsx").size(), rows.size() + 1) << "the whole grid under its header";
    }
}

}  // namespace
