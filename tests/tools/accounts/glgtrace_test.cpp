// The general-ledger posting trace: what it shows, the reversal into a new
// trace (netting to nothing per account and VAT code, once only, into the
// current period when the trace's is closed), the administrator's clearing
// and the print. Rows are read back by plain queries.
#include "support/AccountsFixture.h"

#include "core/SysFuncGlobal.h"
#include "core/SysLoadCombo.h"
#include "core/SysServerDate.h"
#include "reporting/run/ReportRunner.h"
#include "reporting/run/SysReport.h"
#include "tools/ToolForms.h"
#include "tools/accounts/TfrmCRD103.h"
#include "tools/accounts/TfrmDEB105.h"
#include "tools/ledger/TfrmGLG302.h"

#include <QAction>
#include <QRegularExpression>
#include <QComboBox>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <memory>

namespace {

constexpr int kOpenTrace = 950001, kClosedTrace = 950002, kReversedTrace = 950003;

class GLTrace : public AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        // The ledger-share branch of the log-in (Kestrel's 01 shares HO's).
        gLedgerBranch = query("SELECT SHGLG FROM SysBRShare WHERE CO = '01' AND Branch = '01'").value(0);
        ASSERT_FALSE(gLedgerBranch.isEmpty());
    }
    // The trace opened as the statements open it.
    std::unique_ptr<TfrmGLG302> open(int trace, int ap = 0, const QString& branch = "*ALL*", const QString& txTp = QString()) {
        sg_ClearReturnVars(QString());
        gRetInteger[1] = trace;
        gRetInteger[2] = ap;
        gRetText[1] = branch;
        gRetText[2] = txTp;
        auto f = std::make_unique<TfrmGLG302>();
        f->FormShow();
        return f;
    }
    static int count(const QString& where) { return int(number("SELECT COUNT(*) FROM GLGAccTxans WHERE " + where)); }
    static QString t(int trace) { return QString::number(trace); }
};

TEST_F(GLTrace, ShowsTheTraceLinesOfThisCompanyWithTheirAccounts) {
    const struct {
        const char* what;
        int trace, ap;
        QString txTp;
        int rows;
    } cases[] = {
        {"any period", kOpenTrace, 0, "", 3},
        {"its own period", kOpenTrace, 113, "", 3},
        {"another period", kOpenTrace, 112, "", 0},
        {"another type", kOpenTrace, 0, "CRDINV", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = open(c.trace, c.ap, "*ALL*", c.txTp);
        ASSERT_EQ(f->RowCount(), c.rows);
        if (!c.rows) continue;
        // Another company's line of the same number is not shown.
        const QStringList expected =
            query("SELECT T0.GLAccNo, T1.Description, T0.Debit, T0.Credit FROM GLGAccTxans T0 JOIN GLGAccMaster T1 ON T1.CO = T0.CO AND "
                  "T1.GLAccNo = T0.GLAccNo WHERE T0.CO = '01' AND T0.GLTrace = " + t(c.trace) + " ORDER BY T0.RecID");
        QStringList shown;
        for (int r = 0; r < f->RowCount(); ++r)
            shown << QStringList{f->Value(r, "GLAccNo").toString(), f->Value(r, "Description").toString(), f->Value(r, "Debit").toString(),
                                 f->Value(r, "Credit").toString()}
                         .join('|');
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(f->Value(0, "VATCode").toString(), "[S] : " + sld_ShortNumber(sfbrt_GetVATRate("S", QString())) + "%");
        EXPECT_FALSE(f->ReversedShown());
        EXPECT_TRUE(f->UtilitiesShown());
    }
    // The branch box: the trading branches only, no leading entry.
    auto f = open(kOpenTrace);
    auto* box = f->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i).section(' ', 0, 0);
    EXPECT_EQ(items, query("SELECT Branch FROM SysBranch WHERE CO = '01' AND TradingBranch = 'Y' ORDER BY Branch"));
}

TEST_F(GLTrace, TheWindowMenuOffersTheTechnicalReferenceOnce) {
    QMdiArea area;
    auto f = open(kOpenTrace);
    QMdiSubWindow* sub = area.addSubWindow(f.release());
    area.show();
    sub->show();
    sub->hide();
    sub->show();  // shown again: still one item
    const QList<QAction*> menu = sub->systemMenu()->actions();
    ASSERT_GE(menu.size(), 2);
    EXPECT_TRUE(menu[menu.size() - 2]->isSeparator());
    EXPECT_EQ(menu.last()->text(), "Technical Reference");
    int items = 0;
    for (const QAction* a : menu) items += a->text() == "Technical Reference";
    EXPECT_EQ(items, 1);
}

// Exit goes back to the window that opened the trace, also when another
// window was in front since.
TEST_F(GLTrace, ExitReturnsToTheWindowThatOpenedTheTrace) {
    QMdiArea area;
    area.resize(1200, 800);
    area.show();
    QMdiSubWindow* other = area.addSubWindow(new QWidget);
    QMdiSubWindow* opener = area.addSubWindow(new QWidget);
    other->show();
    opener->show();
    area.setActiveSubWindow(opener);
    auto f = open(kOpenTrace);
    TfrmGLG302* trace = f.get();
    trace->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* traceWindow = area.addSubWindow(f.release());
    QObject::connect(trace, &QObject::destroyed, traceWindow, [traceWindow] { traceWindow->deleteLater(); });
    traceWindow->show();
    area.setActiveSubWindow(other);
    area.setActiveSubWindow(traceWindow);
    QAction* exit = nullptr;
    for (QAction* a : trace->findChildren<QAction*>())
        if (a->objectName() == "acExit") exit = a;
    ASSERT_NE(exit, nullptr);
    ASSERT_TRUE(exit->isEnabled());
    QPointer<TfrmGLG302> alive(trace);
    // Opened without a branch the box is enabled: the first Exit disables it.
    exit->trigger();
    EXPECT_FALSE(trace->findChild<QComboBox*>()->isEnabled());
    EXPECT_TRUE(trace->isVisible());
    exit->trigger();
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(area.subWindowList().size(), 2);
    EXPECT_EQ(area.currentSubWindow(), opener);
}

TEST_F(GLTrace, AReversalNetsToNothingPerAccountAndVatCode) {
    for (const int ap : {0, 113}) {
        SCOPED_TRACE(ap);
        // A fresh trace each round: the demo's open journal copied under a new number.
        const int trace = kOpenTrace + 100 + ap;
        gData.Brantel.Execute("INSERT INTO GLGAccTxans (CO, Branch, SourceBranch, GLTrace, AP, TranDate, TxTp, DocNo, GLAccNo, Details, Debit, "
                              "Credit, Amount, DrCr, Remarks, VATCode, VATAmount, Reversal, PostingDate) SELECT CO, Branch, SourceBranch, " +
                              t(trace) + ", AP, TranDate, TxTp, DocNo, GLAccNo, Details, Debit, Credit, Amount, DrCr, Remarks, VATCode, "
                              "VATAmount, Reversal, PostingDate FROM GLGAccTxans WHERE CO = '01' AND GLTrace = " + t(kOpenTrace));
        auto f = open(trace, ap);
        ASSERT_EQ(f->RowCount(), 3);
        ASSERT_TRUE(f->ReverseEntry()) << f->StatusText().toStdString();
        const int rev = f->sGLTrace;
        ASSERT_GT(rev, 0);
        EXPECT_EQ(sg_RecordedDialogs().filter("Transaction Reversed").filter("New Trace Number : " + t(rev)).size(), 1)
            << sg_RecordedDialogs().join(" / ").toStdString();
        EXPECT_EQ(gRefreshEnquiry, 1);
        // The new lines: each side turned over, the VAT amount kept.
        EXPECT_EQ(query("SELECT GLAccNo, DrCr, Debit, Credit, VATCode, VATAmount, Details, Ref3, Reversal, AP FROM GLGAccTxans WHERE CO = '01' "
                        "AND GLTrace = " + t(rev) + " ORDER BY RecID"),
                  (QStringList{"6100|C|0|100|S|15|(Reversed) Roof gutter repairs - Millbrook|GLTrace Reversal : " + t(trace) + "|Y|113",
                               "9500|C|0|15||0|(Reversed) Roof gutter repairs - Millbrook|GLTrace Reversal : " + t(trace) + "|Y|113",
                               "1000|D|115|0||0|(Reversed) Roof gutter repairs - Millbrook|GLTrace Reversal : " + t(trace) + "|Y|113"}));
        EXPECT_EQ(count("CO = '01' AND GLTrace = " + t(trace) + " AND Reversal = 'Y' AND Ref3 = 'Reversed To Trace: " + t(rev) + "'"), 3);
        // Per account and VAT code, the two traces together come to nothing,
        // in amounts and in VAT.
        EXPECT_EQ(query("SELECT GLAccNo, VATCode, ROUND(SUM(Debit - Credit), 2), ROUND(SUM(CASE WHEN DrCr = 'D' THEN VATAmount ELSE -VATAmount END), 2) "
                        "FROM GLGAccTxans WHERE CO = '01' AND GLTrace IN (" + t(trace) + ", " + t(rev) + ") GROUP BY GLAccNo, VATCode "
                        "HAVING ROUND(SUM(Debit - Credit), 2) <> 0 OR ROUND(SUM(CASE WHEN DrCr = 'D' THEN VATAmount ELSE -VATAmount END), 2) <> 0"),
                  QStringList());
    }
}

TEST_F(GLTrace, ATraceIsReversedOnceOnly) {
    // Shown reversed: no utilities and no reversal.
    {
        auto f = open(kReversedTrace);
        ASSERT_EQ(f->RowCount(), 3);
        EXPECT_TRUE(f->ReversedShown());
        EXPECT_FALSE(f->UtilitiesShown());
        const int before = count("1 = 1");
        EXPECT_FALSE(f->ReverseEntry());
        EXPECT_EQ(count("1 = 1"), before);
    }
    // Two windows on one trace: the second reversal is refused whole.
    auto first = open(kOpenTrace);
    auto second = open(kOpenTrace);
    ASSERT_TRUE(first->ReverseEntry());
    const int before = count("1 = 1");
    EXPECT_FALSE(second->ReverseEntry());
    EXPECT_EQ(count("1 = 1"), before);
    EXPECT_EQ(second->StatusText(), "Trace " + t(kOpenTrace) + " has already been Reversed");
    // Reversed by another user between the read and the write: the mark is
    // re-checked inside the transaction and nothing is written.
    const int trace = kOpenTrace + 500;
    gData.Brantel.Execute("INSERT INTO GLGAccTxans (CO, GLTrace, AP, TranDate, TxTp, GLAccNo, Details, Debit, Credit, Amount, DrCr, Reversal) "
                          "VALUES ('01', " + t(trace) + ", 113, '" + sg_GetDate(0) + "', 'GLGJNL', '6100', 'Race', 10, 0, 10, 'D', 'N'), "
                          "('01', " + t(trace) + ", 113, '" + sg_GetDate(0) + "', 'GLGJNL', '1000', 'Race', 0, 10, 10, 'C', 'N')");
    auto racing = open(trace);
    ASSERT_EQ(racing->RowCount(), 2);
    bool raced = false;
    acc_SetLedgerFault([&](int step, const QString&) {
        if (step == 0 && !raced) {
            raced = true;
            gData.Brantel.Execute("UPDATE GLGAccTxans SET Reversal = 'Y' WHERE CO = '01' AND GLTrace = " + t(trace) + " AND GLAccNo = '1000'");
        }
    });
    const int total = count("1 = 1");
    EXPECT_FALSE(racing->ReverseEntry());
    EXPECT_TRUE(raced);
    EXPECT_EQ(count("1 = 1"), total);
    EXPECT_EQ(count("GLTrace = " + t(trace) + " AND Reversal = 'Y'"), 0) << "the other user's mark rolled back with the refused reversal";
    EXPECT_EQ(racing->StatusText(), "Trace " + t(trace) + " has already been Reversed");
}

TEST_F(GLTrace, AClosedPeriodsTraceIsReversedIntoTheCurrentPeriodWhenAsked) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        sg_SetRecordedAnswer(yes);
        sg_RecordedDialogs().clear();
        auto f = open(kClosedTrace);
        ASSERT_EQ(f->RowCount(), 3);
        const int before = count("1 = 1");
        EXPECT_EQ(f->ReverseEntry(), yes);
        EXPECT_EQ(sg_RecordedDialogs()
                      .filter("Transaction Reversal|")
                      .filter("The Period for the above transaction is closed \rDo You Wish to Reverse It into the Current Period ?")
                      .size(),
                  1)
            << sg_RecordedDialogs().join(" / ").toStdString();
        if (!yes) {
            EXPECT_EQ(count("1 = 1"), before);
            continue;
        }
        EXPECT_EQ(query("SELECT DISTINCT AP, TranDate FROM GLGAccTxans WHERE GLTrace = " + t(f->sGLTrace)),
                  QStringList{"113|" + sg_GetDate(0)});
    }
}

TEST_F(GLTrace, ATraceOnAControlAccountIsNotReversed) {
    const QStringList traces = query("SELECT MIN(GLTrace) FROM GLGAccTxans WHERE CO = '01' AND GLAccNo = '8100'");
    ASSERT_FALSE(traces.isEmpty());
    auto f = open(traces.first().toInt());
    ASSERT_GT(f->RowCount(), 0);
    const int before = count("1 = 1");
    EXPECT_FALSE(f->ReverseEntry());
    EXPECT_EQ(f->StatusText(), "Cannot Reverse Entry that contains a CONTROL Account");
    EXPECT_EQ(count("1 = 1"), before);
}

TEST_F(GLTrace, OnlyTheAdministratorClearsATraceAndOnlyThisCompanysLines) {
    acc_AdministratorMarker() = "ADM7001";
    const struct {
        const char *supervisor, *card;
        bool clears;
    } cases[] = {
        {"N", "ADM7001", false},
        {"Y", "ADM7002", false},
        {"Y", "ADM700", false},
        {"Y", "ADM7001", true},
    };
    const int lines = count("CO = '01' AND GLTrace = " + t(kOpenTrace));
    ASSERT_EQ(lines, 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.supervisor) + c.card);
        gUserSupervisor = c.supervisor;
        gUserSuperCardNo = c.card;
        sg_RecordedDialogs().clear();
        auto f = open(kOpenTrace);
        EXPECT_EQ(f->ClearTrace(), c.clears);
        if (!c.clears) {
            EXPECT_TRUE(sg_RecordedDialogs().isEmpty()) << "no question for anyone else";
            EXPECT_EQ(count("CO = '01' AND GLTrace = " + t(kOpenTrace)), lines);
            continue;
        }
        EXPECT_EQ(count("CO = '01' AND GLTrace = " + t(kOpenTrace)), 0);
        EXPECT_EQ(count("CO = 'X01' AND GLTrace = " + t(kOpenTrace)), lines);
        EXPECT_EQ(count("CO = '09' AND GLTrace = " + t(kOpenTrace)), 2) << "another company's trace of that number stays its own";
        EXPECT_EQ(query("SELECT FormCode, FieldName, OldText, NewText, Description1, DTOUser FROM SYSAudit WHERE FormCode = 'GLG302'"),
                  QStringList{"GLG302|CO|01|X01|GLTrace " + t(kOpenTrace) + "|DEMO"});
    }
}

TEST_F(GLTrace, ThePrintOfTheTrace) {
    {
        auto empty = open(kOpenTrace, 112);
        EXPECT_FALSE(empty->PrintTrace());
        EXPECT_EQ(empty->StatusText(), "Unable to print. The data grid is empty.");
    }
    gRootDir = site_ + "/";
    gOutPutType = "P";
    auto f = open(kOpenTrace);
    ASSERT_TRUE(f->PrintTrace());
    ASSERT_FALSE(f->LastPdf().isEmpty());
    const QString text = acc_PdfText(f->LastPdf());
    for (const char* s : {"GL Transaction Trace", "950001", "Roof gutter repairs - Millbrook", "Repairs and Maintenance", "VAT Input",
                          "Posting Total", "115.00"})
        EXPECT_TRUE(text.contains(QLatin1String(s))) << s << "\n" << text.toStdString();
}

// Each printed line carries its own flags and VAT: a trace that is not
// reversed does not print as reversed, the VAT line prints its VAT amount,
// the account number prints as the number it is.
TEST_F(GLTrace, ThePrintCarriesTheLinesOwnFlagsAndVat) {
    gRootDir = site_ + "/";
    gOutPutType = "P";
    const auto printed = [&](int trace) {
        auto f = open(trace);
        EXPECT_TRUE(f->PrintTrace());
        return acc_PdfText(f->LastPdf());
    };
    const QString open = printed(kOpenTrace);
    EXPECT_FALSE(open.contains("Reversed")) << open.toStdString();
    const double vat = number("SELECT VATAmount FROM GLGAccTxans WHERE CO = '01' AND GLTrace = 950001 AND VATAmount <> 0");
    ASSERT_NE(vat, 0);
    EXPECT_TRUE(open.contains(QRegularExpression("(?<![\\d.,])" + QRegularExpression::escape(QString::number(vat, 'f', 2)) + "(?!\\d)")))
        << "the VAT amount of the line\n" << open.toStdString();
    const QString account = query("SELECT GLAccNo FROM GLGAccTxans WHERE CO = '01' AND GLTrace = 950001 ORDER BY RecID").value(0);
    EXPECT_TRUE(open.contains(QRegularExpression("\\b" + account + "\\b(?!\\.)"))) << account.toStdString();
    EXPECT_TRUE(printed(kReversedTrace).contains("Reversed"));
}

// The print tables hold the widest values of the ledger's columns, and the
// long texts of a reversal are cut to their columns.
TEST_F(GLTrace, WideValuesPrintWholeAndLongTextsAreCut) {
    const int trace = kOpenTrace + 700;
    const QString details45 = QString("Repairs to the loading bay doors and the rollers").left(45);
    ASSERT_EQ(details45.size(), 45);
    gData.Brantel.Execute("INSERT INTO GLGAccTxans (CO, GLTrace, AP, TranDate, TxTp, GLAccNo, Details, Remarks, Debit, Credit, Amount, DrCr, "
                          "SourceBranch, Account, VATCode, VATAmount, Reversal) VALUES ('01', " + t(trace) + ", 113, '" + sg_GetDate(0) +
                          "', 'GLGJNL', '6100', '" + details45 + "', '" + details45 + "', 10, 0, 10, 'D', 'BRANCH0010', 'ACCOUNT0000000000020', "
                          "'ZR10', 1.5, 'N'), ('01', " + t(trace) + ", 113, '" + sg_GetDate(0) + "', 'GLGJNL', '1000', 'Bank', '', 0, 10, 10, "
                          "'C', 'BRANCH0010', '', '', 0, 'N')");
    QStringList printed;
    sr_ReportServices().run = [&](const ReportRequest& r) {
        printed = query(columnsOf("SourceBranch, Account, VATCode, VATAmount, GLAccName", r.data[1].statement()));
        ReportResult done;
        done.status = ReportResult::Status::Previewable;
        return done;
    };
    auto f = open(trace);
    ASSERT_EQ(f->RowCount(), 2);
    EXPECT_TRUE(f->PrintTrace());
    sr_ReportServices() = ReportServices{};
    EXPECT_EQ(printed, (QStringList{"BRANCH0010|ACCOUNT0000000000020|ZR10|1.5|Repairs and Maintenance", "BRANCH0010|||0|Bank - Current Account"}));
    ASSERT_TRUE(f->ReverseEntry());
    EXPECT_EQ(query("SELECT Details, Remarks FROM GLGAccTxans WHERE GLTrace = " + t(f->sGLTrace) + " AND GLAccNo = '6100'"),
              QStringList{"(Reversed) " + details45.left(39) + "|(Reversed) " + details45.left(39)});
}

// The creditor statement's "View GL Posting" opens the trace of the line's
// document in a window of its own.
// The trace a statement's "View GL Posting" opens for its line of document
// docNo and type txTp, shown; the test fails when it opens none.
template <class Statement>
std::unique_ptr<TfrmGLG302> tracedFrom(Statement& statement, const QString& docNo, const QString& txTp) {
    statement.FormShow();
    int row = -1;
    for (int r = 0; r < statement.RowCount(); ++r)
        if (statement.Value(r, "DocNo").toString() == docNo && statement.Value(r, "TxTp").toString() == txTp) row = r;
    EXPECT_TRUE(statement.SelectRow(row)) << docNo.toStdString();
    std::unique_ptr<QWidget> opened;
    brt_RegisterToolForms();
    sg_SetMdiOpener([&](const QString&, const std::function<QWidget*()>& create, bool, const QString&) {
        opened.reset(create());
        return false;
    });
    statement.ViewGLPosting();
    sg_SetMdiOpener({});
    auto* trace = dynamic_cast<TfrmGLG302*>(opened.get());
    EXPECT_NE(trace, nullptr) << statement.StatusText().toStdString();
    if (!trace) return nullptr;
    opened.release();
    trace->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_TRUE(trace->windowTitle().startsWith("General Ledger Transanction Trace Details :  [ "));
    trace->FormShow();
    return std::unique_ptr<TfrmGLG302>(trace);
}

// The rows of a trace form as "GLAccNo|Debit|Credit".
QStringList shownLines(const TfrmGLG302& trace) {
    QStringList out;
    for (int r = 0; r < trace.RowCount(); ++r)
        out << QStringList({trace.Value(r, "GLAccNo").toString(), trace.Value(r, "Debit").toString(), trace.Value(r, "Credit").toString()})
                   .join('|');
    return out;
}

TEST_F(GLTrace, TheCreditorStatementOpensTheTraceOfItsLine) {
    const QStringList pick = query("SELECT Account, DocNo, TxTp, GLTrace, AP FROM CRDTxans WHERE CO = '01' AND Branch = 'HO' AND GLTrace > 0 "
                                   "AND AP = 113 ORDER BY RecID");
    ASSERT_FALSE(pick.isEmpty());
    const QStringList d = pick.first().split('|');
    gRetText[1] = d[0];
    gRetInteger[11] = 113;
    gRetInteger[12] = 113;
    TfrmCRD103 statement;
    auto trace = tracedFrom(statement, d[1], d[2]);
    ASSERT_NE(trace, nullptr);
    EXPECT_EQ(shownLines(*trace), query("SELECT GLAccNo, Debit, Credit FROM GLGAccTxans WHERE CO = '01' AND GLTrace = " + d[3] +
                                        " AND TxTp = " + sg_Quoted(d[2]) + " ORDER BY RecID"))
        << trace->sAP << " " << trace->sTxTp.toStdString() << " " << d.join(",").toStdString() << " " << trace->StatusText().toStdString();
}

// The rows of a trace form as "GLAccNo|Debit|Credit", amounts to the cent.
QStringList shownMoney(const TfrmGLG302& trace) {
    const auto money = [](const QString& v) { return QString::number(v.toDouble(), 'f', 2); };
    QStringList shown;
    for (const QString& line : shownLines(trace)) {
        const QStringList c = line.split('|');
        shown << QStringList{c[0], money(c[1]), money(c[2])}.join('|');
    }
    return shown;
}

// The lines a sub-ledger transaction on side drCr posts: its control account
// on its own side for the total, the other account on the other side for
// the total without VAT and the VAT account there for the VAT.
QStringList vatTraceLines(const char* control, const char* other, const char* vatAccount, const QString& drCr, double incl, double vat) {
    const auto line = [&](const char* account, bool debit, double amount) {
        const QString a = QString::number(amount, 'f', 2), zero = QString::number(0.0, 'f', 2);
        return QLatin1String(account) + "|" + (debit ? a + "|" + zero : zero + "|" + a);
    };
    const bool debit = drCr == "D";
    return {line(control, debit, incl), line(other, !debit, incl - vat), line(vatAccount, !debit, vat)};
}

// A sub-ledger transaction's trace, opened from its statement: the control
// account on the transaction's side for its total, the other account on the
// other side for its total without VAT and the ledger's VAT account there
// for its VAT. An account sale and return (from the debtor's statement) by
// the sums of its document's lines; a creditor invoice and debit note of a
// trace of its own (from the creditor's statement) by its amount and VAT.
TEST_F(GLTrace, AStatementOpensASubLedgerTraceWithItsVat) {
#define DEB_DOC_SUM(column)                                                                                            \
    "(SELECT ROUND(SUM(L." column "), 2) FROM DOCDetails L WHERE L.CO = T.CO AND L.Branch = T.Branch AND L.TxTp = T.TxTp AND " \
    "L.DocNo = T.DocNo AND L.StockType <> 'H')"
    const QString debtors = "SELECT T.Account, T.DocNo, T.DrCr, T.AP, " DEB_DOC_SUM("LineTotalIncl") ", " DEB_DOC_SUM("LineVAT") " FROM "
                            "DEBTxan T WHERE T.CO = '01' AND T.Branch = " + sg_Quoted(gDebtorBranch) + " AND T.TxTp = '%1' AND T.GLTrace > 0 "
                            "AND T.VATAmount <> 0 ORDER BY T.AP DESC, T.RecID";
#undef DEB_DOC_SUM
    const QString creditors = "SELECT T.Account, T.DocNo, T.DrCr, T.AP, T.Amount, T.VATAmount FROM CRDTxans T WHERE T.CO = '01' AND T.Branch = "
                              "'HO' AND T.TxTp = '%1' AND T.GLTrace > 0 AND T.VATAmount <> 0 AND NOT EXISTS (SELECT 1 FROM CRDTxans O WHERE "
                              "O.CO = T.CO AND O.GLTrace = T.GLTrace AND O.RecID <> T.RecID) ORDER BY T.AP DESC, T.RecID";
    const struct {
        const char* txTp;
        bool debtor;
        const char *control, *other, *vatAccount;
    } cases[] = {
        {"POSASL", true, "8000", "4000", "9510"},
        {"POSART", true, "8000", "4000", "9510"},
        {"CRDINV", false, "8100", "5000", "9500"},
        {"CRDDBN", false, "8100", "5000", "9500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.txTp);
        const QStringList pick = query((c.debtor ? debtors : creditors).arg(QLatin1String(c.txTp)));
        ASSERT_FALSE(pick.isEmpty());
        const QStringList d = pick.first().split('|');
        ASSERT_NE(d[5].toDouble(), 0.0);
        gRetText[1] = d[0];
        std::unique_ptr<TfrmGLG302> trace;
        if (c.debtor) {
            gRetInteger[1] = gRetInteger[2] = d[3].toInt();
            TfrmDEB105 statement;
            trace = tracedFrom(statement, d[1], QLatin1String(c.txTp));
        } else {
            gRetInteger[11] = gRetInteger[12] = d[3].toInt();
            TfrmCRD103 statement;
            trace = tracedFrom(statement, d[1], QLatin1String(c.txTp));
        }
        ASSERT_NE(trace, nullptr);
        EXPECT_EQ(shownMoney(*trace), vatTraceLines(c.control, c.other, c.vatAccount, d[2], d[4].toDouble(), d[5].toDouble()));
    }
}

}  // namespace
