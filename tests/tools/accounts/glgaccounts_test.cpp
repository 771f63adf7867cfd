// The general-ledger account picker and look-ups: what the picker lists
// for types, a start text and the two searches (checked against plain
// queries of the chart), what it hands back, and the two reads.
#include "support/AccountsFixture.h"

#include "core/SysFuncGlobal.h"
#include "core/db/DbError.h"
#include "reporting/lookups/SysGLG.h"
#include "reporting/lookups/TfrmBRT007.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

namespace {

// Tests the ledger account picker and the look-up functions by comparing what they deliver with
// plain SQL on the same tables. The fixture reads the picker's account column from the grid,
// builds the expected list from the chart, and sends key presses straight to the form. Results
// come back through the globals gRetInteger and gRetText, so several tests put stale text there
// first to prove that a failed call clears it. The picker is driven either directly through
// FormShow or through a modal runner that must be set before glg_SelectAccount is called.
class GLAccounts : public AccountsTest {
protected:
    static QStringList listed(const TfrmBRT007& f) {
        QStringList out;
        for (int r = 0; r < f.Grid()->rowCount(); ++r) out << f.Grid()->item(r, 0)->text();
        return out;
    }
    // The condition is pasted directly behind the company test, so it must be empty or start with
    // " AND". Account numbers are sorted as integers because a text sort would put "1000" before
    // "200"; comparing the lists therefore checks the picker's order as well as its content.
    static QStringList chart(const QString& where) {
        QStringList out;
        for (const QString& r : query("SELECT GLAccNo FROM GLGAccMaster WHERE CO = '01'" + where)) out << r;
        std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        return out;
    }
    // sendEvent delivers the key at once, so the form has handled it when this returns, and the
    // event can live on the stack. The form needs no keyboard focus.
    static void key(QWidget& w, int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, m);
        QApplication::sendEvent(&w, &e);
    }
};

TEST_F(GLAccounts, PickerListsByTypeAndText) {
    // The type list is comma separated. " ,A, " must behave like "A", so blanks and empty items
    // are dropped, and " bank " must find the same accounts as "bank" would.
    const struct {
        const char *accType, *start, *where;
    } cases[] = {
        {"", "", ""},
        {"I,O", "", " AND AccType IN ('I', 'O')"},
        {"E", "", " AND AccType = 'E'"},
        {" ,A, ", "", " AND AccType = 'A'"},
        {"", "bank", " AND lower(Description) LIKE '%bank%'"},
        {"A", " bank ", " AND AccType = 'A' AND lower(Description) LIKE '%bank%'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.accType) + "/" + c.start);
        const QStringList want = chart(c.where);
        // An empty expectation would match an empty grid and prove nothing, so each case must find
        // at least one account.
        ASSERT_FALSE(want.isEmpty());
        TfrmBRT007 f;
        f.xAccType = c.accType;
        f.xDescription = c.start;
        f.FormShow();
        EXPECT_EQ(listed(f), want);
    }
    // The discriminating cases: types and text each narrow the chart.
    EXPECT_LT(chart(" AND AccType IN ('I', 'O')").size(), chart("").size());
    EXPECT_LT(chart(" AND lower(Description) LIKE '%bank%'").size(), chart("").size());
}

TEST_F(GLAccounts, EveryHeadingFitsItsColumn) {
    TfrmBRT007 f;
    f.resize(820, 480);
    f.show();
    // Column widths are settled by the layout, so pending events are run before they are measured.
    QApplication::processEvents();
    const QHeaderView* h = f.Grid()->horizontalHeader();
    int visible = 0;
    for (int c = 0; c < f.Grid()->columnCount(); ++c) {
        if (f.Grid()->isColumnHidden(c)) continue;
        ++visible;
        const QString caption = f.Grid()->horizontalHeaderItem(c)->text();
        SCOPED_TRACE(caption.toStdString());
        EXPECT_GE(h->sectionSize(c), h->fontMetrics().horizontalAdvance(caption));
    }
    // Hidden columns are skipped above; the count makes sure the loop really measured the
    // headings.
    EXPECT_EQ(visible, 6);
}

TEST_F(GLAccounts, SearchesAndRestore) {
    TfrmBRT007 f;
    f.FormShow();
    const QStringList all = listed(f);
    const struct {
        int key;
        const char *text, *where;
    } cases[] = {
        {Qt::Key_F2, "12", " AND GLAccNo LIKE '12%'"},
        {Qt::Key_F3, "control", " AND lower(Description) LIKE '%control%'"},
        {Qt::Key_F3, "50%", " AND 1 = 0"},  // a wildcard typed is a plain character
    };
    // Every round starts from the full list, because Ctrl+R at the end of the previous one
    // restored it. F2 matches the start of the number, F3 any part of the description.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        key(f, c.key);
        ASSERT_TRUE(f.SearchShown());
        f.SearchEdit()->setText(c.text);
        f.btnSearchClick();
        EXPECT_FALSE(f.SearchShown());
        EXPECT_EQ(listed(f), chart(c.where));
        key(f, Qt::Key_R, Qt::ControlModifier);
        EXPECT_EQ(listed(f), all);
    }
    // A known type letter becomes a word, while "O" comes back as it was given.
    EXPECT_EQ(TfrmBRT007::TypeText("L"), "Liability");
    EXPECT_EQ(TfrmBRT007::TypeText("O"), "O");
}

TEST_F(GLAccounts, SelectAccountHandsBackTheRow) {
    // Enter on the row of 4100 hands back its columns.
    sg_SetModalRunner(sg_ModalRunnerFor<TfrmBRT007>([&](TfrmBRT007& f) {
        f.FormShow();
        for (int r = 0; r < f.Grid()->rowCount(); ++r)
            if (f.Grid()->item(r, 0)->text() == "4100") f.Grid()->setCurrentCell(r, 1);
        key(f, Qt::Key_Return);
        return f.result();
    }));
    EXPECT_TRUE(glg_SelectAccount("I,O", ""));
    const QStringList row = query(
        "SELECT GLAccNo, Description, GroupDescription, GLCategory, AllowJnls, AllowVAT, VATCode, ControlAcc, AccType FROM "
        "GLGAccMaster WHERE CO = '01' AND GLAccNo = '4100'");
    ASSERT_EQ(row.size(), 1);
    // The number is in gRetInteger[1] and the other eight columns follow in gRetText[1] to [8], in
    // the order of the SELECT. Joined with '|' they have the same shape as a row from query, so
    // gRetText[8] lines up with AccType.
    QStringList got{QString::number(gRetInteger[1])};
    for (int i = 1; i <= 8; ++i) got << gRetText[i];
    EXPECT_EQ(got.join('|'), row.first());

    // Esc first closes the search panel, then leaves: nothing chosen, the
    // start text back, the rest blank.
    sg_SetModalRunner(sg_ModalRunnerFor<TfrmBRT007>([&](TfrmBRT007& f) {
        f.FormShow();
        key(f, Qt::Key_F3);
        key(f, Qt::Key_Escape);
        EXPECT_FALSE(f.Closed());
        key(f, Qt::Key_Escape);
        EXPECT_TRUE(f.Closed());
        return f.result();
    }));
    gRetText[3] = "stale";
    EXPECT_FALSE(glg_SelectAccount("", "bank"));
    EXPECT_EQ(gRetInteger[1], 0);
    EXPECT_EQ(gRetText[1], "bank");
    for (int i = 2; i <= 8; ++i) EXPECT_TRUE(gRetText[i].isEmpty()) << i;
}

TEST_F(GLAccounts, LookUps) {
    gRetText[5] = "stale";
    EXPECT_FALSE(glg_GetAccName(0));
    EXPECT_TRUE(gRetText[5].isEmpty());
    EXPECT_FALSE(glg_GetAccName(424242));
    ASSERT_TRUE(glg_GetAccName(8000));
    EXPECT_EQ(gRetInteger[1], 8000);
    EXPECT_EQ(QStringList({gRetText[1], gRetText[7], gRetText[8]}).join('|'),
              query("SELECT Description, ControlAcc, AccType FROM GLGAccMaster WHERE CO = '01' AND GLAccNo = '8000'").value(0));

    ASSERT_TRUE(glg_GetCBTxTp("INT"));
    EXPECT_EQ(QStringList({gRetText[1], gRetText[2], gRetText[3], QString::number(gRetInteger[1])}).join('|'),
              query("SELECT Description, DrCr, VATInd, GLAccNo FROM GLGCBTxTp WHERE TxTp = 'INT'").value(0));
    EXPECT_FALSE(glg_GetCBTxTp("NOSUCH"));
    // Pasted unquoted into the SQL, this text would make the condition true and find a row. A
    // false result shows that it is matched as one plain value.
    EXPECT_FALSE(glg_GetCBTxTp("INT' OR '1' = '1"));

    // With the table gone the read has to throw, not return false as it does for an unknown type.
    // Only the start of the message is compared, up to the carriage return after the table name.
    gData.Brantel.Execute("DROP TABLE GLGCBTxTp");
    try {
        glg_GetCBTxTp("INT");
        ADD_FAILURE() << "no exception";
    } catch (const brt::db::DbError& e) {
        EXPECT_TRUE(e.message().startsWith("[SysGLG.glg_GetCBTxTp] SQL Error reading object \"GLGCBTxTp\".\r")) << e.message().toStdString();
    }
}

}  // namespace
