// RST014 on-hand by bin location: every line (item, link code and bin) of
// the current or a closed period's balances against the movements read
// independently, merged across branches; blank bins only when asked; an
// item of no units prints a blank on-hand.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"

#include <QCheckBox>
#include <map>

namespace {

class Rst014 : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        gAllowViewCost = "Y";
    }
    // bin|code|link -> on-hand per unit ("blank" for no units).
    std::map<QString, QString> expected(const QString& branch, const QString& wh, int ap, const QString& option, bool blanks,
                                        const QString& from = {}, const QString& to = {}) {
        QString tx = "SELECT Branch, StockCode, SUM(CASE WHEN DrCr = 'D' THEN Qty ELSE -Qty END) AS Q FROM STKTxan WHERE CO = '01'";
        if (ap) tx += " AND AP <= " + QString::number(ap);
        if (!wh.isEmpty()) tx += " AND WH = '" + wh + "'";
        const auto moved = company(tx + " GROUP BY Branch, StockCode");
        std::map<QString, double> q;
        std::map<QString, bool> has;
        for (int r = 0; r < moved.rowCount(); ++r) {
            q[value(moved, r, "Branch") + "|" + value(moved, r, "StockCode")] = moved.value(r, "Q").toDouble();
            has[value(moved, r, "Branch") + "|" + value(moved, r, "StockCode")] = true;
        }
        QString sql = "SELECT Branch, StockCode, LinkCode, Units, Binlocation FROM STKMaster WHERE CO = '01' AND "
                      "StockType NOT IN ('P','X','M') AND Status <> 'X'";
        if (branch != "*ALL*") sql += " AND Branch = '" + branch + "'";
        const auto ms = company(sql);
        std::map<QString, double> sums;
        std::map<QString, bool> blank;
        for (int r = 0; r < ms.rowCount(); ++r) {
            const QString key = value(ms, r, "Branch") + "|" + value(ms, r, "StockCode");
            const QString bin = value(ms, r, "Binlocation").trimmed();
            if (bin.isEmpty() && !blanks) continue;
            if (!bin.isEmpty() && ((!from.isEmpty() && bin < from) || (!to.isEmpty() && bin > to))) continue;
            const double onhand = q.count(key) ? q[key] : 0;
            const bool present = has.count(key) > 0;
            const std::map<QString, bool> ok{{"A", true},
                                             {"B", present && onhand > 0},
                                             {"C", present && onhand < 0},
                                             {"G", present && onhand != 0}};
            if (!ok.at(option)) continue;
            const QString line = bin + "|" + value(ms, r, "StockCode") + "|" + value(ms, r, "LinkCode");
            const double units = ms.value(r, "Units").toDouble();
            if (units == 0) blank[line] = true;
            else sums[line] += onhand / units;
        }
        std::map<QString, QString> out;
        for (const auto& [k, v] : sums) out[k] = QString::number(v, 'f', 4);
        for (const auto& [k, v] : blank) out[k] = "blank";
        return out;
    }
    std::map<QString, QString> reported() {
        std::map<QString, QString> out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out[value(rows, r, "Binlocation") + "|" + value(rows, r, "StockCode") + "|" + value(rows, r, "LinkCode")] =
                value(rows, r, "NoUnits") == "Y" ? "blank" : QString::number(rows.value(r, "Onhand").toDouble(), 'f', 4);
        return out;
    }
};

TEST_F(Rst014, LinesAgainstTheMovements) {
    const struct {
        const char* login;
        const char* branch;
        const char* wh;
        const char* ap;
        const char* option;
        bool blanks;
    } cases[] = {{"01", "01", "*ALL*", "0", "A", true}, {"01", "01", "011", "0", "B", false},
                 {"01", "01", "*ALL*", "108", "G", true}, {"HO", "*ALL*", "*ALL*", "0", "A", false},
                 {"HO", "02", "*ALL*", "105", "G", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3 %4 %5").arg(c.branch, c.wh, c.ap, c.option).arg(c.blanks).toStdString());
        logIn(c.login);
        auto f = open("RST014");
        choose(*f, "cmbBranch", c.branch);
        choose(*f, "cmbWH", c.wh);
        choose(*f, "cmbSelectItems", c.option);
        f->Edit("edAP")->setText(c.ap);
        qobject_cast<QCheckBox*>(f->Control("chkBlankLocations"))->setChecked(c.blanks);
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        const auto want = expected(c.branch, QString(c.wh) == "*ALL*" ? QString() : c.wh, QString(c.ap).toInt(), c.option, c.blanks);
        EXPECT_FALSE(want.empty());
        EXPECT_EQ(reported(), want);
        bool blankBin = false;
        for (const auto& [k, v] : reported()) blankBin = blankBin || k.startsWith("|");
        if (QString(c.option) == "A") {
            EXPECT_EQ(blankBin, c.blanks && QString(c.branch) == "01") << "the item kept without a bin";
        }
    }
}

TEST_F(Rst014, TheSameBinInEveryBranchIsOneLine) {
    logIn("HO");
    auto f = open("RST014");
    choose(*f, "cmbBranch", "*ALL*");
    ASSERT_TRUE(print(*f));
    int lines = 0;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (value(rows, r, "StockCode") == "TLS8002") {
            ++lines;
            EXPECT_EQ(value(rows, r, "Binlocation"), "SHARED-01");
        }
    EXPECT_EQ(lines, 1);
}

TEST_F(Rst014, BinRangeAndBlankBins) {
    for (bool blanks : {false, true}) {
        auto f = open("RST014");
        f->Edit("edFromBinLoc")->setText("01-A1");
        f->Edit("edToBinLoc")->setText("01-A1");
        qobject_cast<QCheckBox*>(f->Control("chkBlankLocations"))->setChecked(blanks);
        ASSERT_TRUE(print(*f));
        EXPECT_EQ(reported(), expected("01", QString(), 0, "A", blanks, "01-A1", "01-A1"));
        EXPECT_TRUE(criteria.contains("From Bin Location=01-A1"));
    }
}

TEST_F(Rst014, AnItemOfNoUnitsPrintsABlankOnhand) {
    company("UPDATE STKMaster SET Units = 0 WHERE CO = '01' AND Branch = '01' AND StockCode = 'BLD1001' AND LinkCode = ''");
    auto f = open("RST014");
    ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
    bool found = false;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (value(rows, r, "StockCode") == "BLD1001") {
            found = true;
            EXPECT_EQ(value(rows, r, "NoUnits"), "Y");
            EXPECT_EQ(rows.value(r, "Onhand").toDouble(), 0.0);
        }
    EXPECT_TRUE(found);
}

TEST_F(Rst014, RendersToPdfWithHeadingCriteriaAndTotals) {
    auto f = open("RST014");
    ASSERT_TRUE(print(*f, true)) << sg_RecordedDialogs().join("\n").toStdString();
    for (const char* s : {"Stock Onhand by Bin Location", "Onhand options", "BLD1001", "Grand Total"})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST014 PDF lacks \"" << s << "\"";
}

}  // namespace
