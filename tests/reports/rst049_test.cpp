// RST049 stock ageing, on a demo built for today: each balance row's on-hand
// spread over the age bands of its own movements, computed here from the
// movements, per branch, warehouse and on-hand option, in units and cases.
#include "support/ReportFormFixture.h"

#include "../core/support/DemoFiles.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <QCheckBox>
#include <QDate>

#include <array>
#include <map>

namespace {

using Bands = std::array<double, 7>;
struct Key {
    QString branch, code, wh;
    bool operator<(const Key& o) const { return std::tie(branch, code, wh) < std::tie(o.branch, o.code, o.wh); }
    bool operator==(const Key& o) const { return std::tie(branch, code, wh) == std::tie(o.branch, o.code, o.wh); }
};
struct Aged {
    double onhand = 0;
    Bands bands{};
};

int bandOf(int days) {
    const int upper[] = {7, 14, 21, 30, 60, 90};
    if (days < 0) return -1;
    for (int b = 0; b < 6; ++b)
        if (days <= upper[b]) return b;
    return 6;
}

class Rst049 : public ReportFormTest {
protected:
    Rst049() { demoToday_ = demofiles::workstationToday(); }

    // The ageing of every balance row with movements, newest band filled first.
    std::map<Key, Aged> aged(bool cases) {
        std::map<Key, Bands> sums;
        const auto tx = company("SELECT Branch, StockCode, WH, TranDate, DrCr, Onhand, Cases FROM STKTxan WHERE CO = '01'");
        const QDate today = QDate::currentDate();
        for (int r = 0; r < tx.rowCount(); ++r) {
            const QDate on = QDate::fromString(value(tx, r, "TranDate"), "yyyy/MM/dd");
            const int band = bandOf(int(on.daysTo(today)));
            auto& b = sums[{value(tx, r, "Branch"), value(tx, r, "StockCode"), value(tx, r, "WH")}];
            if (band < 0) continue;
            const double qty = tx.value(r, cases ? "Cases" : "Onhand").toDouble();
            b[band] += value(tx, r, "DrCr") == "D" ? qty : -qty;
        }
        std::map<Key, Aged> out;
        const auto bal = company("SELECT B.Branch, B.StockCode, B.WH, B.Onhand, B.Cases FROM STKBalance B INNER JOIN STKMaster M "
                                 "ON M.CO = B.CO AND M.Branch = B.Branch AND M.StockCode = B.StockCode AND M.LinkCode = "
                                 "B.LinkCode WHERE B.CO = '01'");
        for (int r = 0; r < bal.rowCount(); ++r) {
            const Key k{value(bal, r, "Branch"), value(bal, r, "StockCode"), value(bal, r, "WH")};
            const auto s = sums.find(k);
            if (s == sums.end()) continue;
            Aged a;
            a.onhand = bal.value(r, cases ? "Cases" : "Onhand").toDouble();
            double newer = 0;
            for (int b = 0; b < 7; ++b) {
                const double rest = a.onhand - newer;
                a.bands[b] = b == 0 ? std::min(s->second[0], a.onhand) : (rest > 0 ? std::min(s->second[b], rest) : 0);
                newer += s->second[b];
            }
            out[k] = a;
        }
        return out;
    }
    std::map<Key, Aged> reported() {
        static const char* const names[] = {"7Days", "14Days", "21Days", "30Days", "60Days", "90Days", "90DaysP"};
        std::map<Key, Aged> out;
        for (int r = 0; r < rows.rowCount(); ++r) {
            Aged a;
            a.onhand = rows.value(r, "Onhand").toDouble();
            for (int b = 0; b < 7; ++b) a.bands[b] = rows.value(r, names[b]).toDouble();
            out[{value(rows, r, "Branch"), value(rows, r, "StockCode"), value(rows, r, "WH")}] = a;
        }
        return out;
    }
    // One balance row's movements replaced by receipts and issues of the ages given.
    void movementsOf(const Key& k, double onhand, std::initializer_list<std::pair<int, double>> moves) {
        const QString where = QStringLiteral(" WHERE CO = '01' AND Branch = %1 AND StockCode = %2 AND WH = %3")
                                  .arg(sg_Quoted(k.branch), sg_Quoted(k.code), sg_Quoted(k.wh));
        gData.Brantel.Execute("DELETE FROM STKTxan" + where);
        for (const auto& [age, qty] : moves)
            gData.Brantel.Execute(QStringLiteral("INSERT INTO STKTxan (CO, Branch, StockCode, WH, TranDate, DrCr, Onhand, Qty) "
                                                 "VALUES ('01', %1, %2, %3, %4, %5, %6, %7)")
                                      .arg(sg_Quoted(k.branch), sg_Quoted(k.code), sg_Quoted(k.wh),
                                           sg_Quoted(QDate::currentDate().addDays(-age).toString("yyyy/MM/dd")),
                                           qty < 0 ? "'C'" : "'D'", QString::number(std::abs(qty)), QString::number(qty)));
        gData.Brantel.Execute("UPDATE STKBalance SET Onhand = " + QString::number(onhand) + where);
    }
    void expectRows(const std::map<Key, Aged>& expected) {
        const auto got = reported();
        EXPECT_EQ(got.size(), expected.size()) << "balance rows aged";
        for (const auto& [k, a] : expected) {
            const auto f = got.find(k);
            if (f == got.end()) {
                ADD_FAILURE() << "item " << k.code.toStdString() << " of branch " << k.branch.toStdString()
                              << " in warehouse " << k.wh.toStdString() << " is missing";
                continue;
            }
            EXPECT_NEAR(f->second.onhand, a.onhand, 0.0001) << k.code.toStdString();
            for (int b = 0; b < 7; ++b)
                EXPECT_NEAR(f->second.bands[b], a.bands[b], 0.0001)
                    << "band " << b + 1 << " of " << k.code.toStdString() << " in " << k.wh.toStdString();
        }
    }
};

TEST_F(Rst049, EachBalanceRowIsAgedByItsOwnMovementsForEveryCriteriaCase) {
    struct Case {
        const char* login;
        const char* branch;
        const char* wh;
        const char* select;
        bool cases;
    } cases[] = {{"01", "01", "*ALL*", "A", false}, {"01", "01", "011", "B", false}, {"HO", "*ALL*", "*ALL*", "A", false},
                 {"01", "02", "021", "G", false},   {"01", "01", "*ALL*", "D", true},  {"01", "03", "*ALL*", "F", false},
                 {"01", "01", "*ALL*", "C", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, warehouse %2, select %3, cases %4")
                         .arg(c.branch, c.wh, c.select).arg(c.cases).toStdString());
        logIn(c.login);
        auto form = open("RST049");
        ASSERT_TRUE(form);
        choose(*form, "cmbBranch", c.branch);
        form->cmbBranchChange();
        choose(*form, "cmbWH", c.wh);
        choose(*form, "cmbSelectItems", c.select);
        static_cast<QCheckBox*>(form->Control("chkCases"))->setChecked(c.cases);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        std::map<Key, Aged> expected;
        for (const auto& [k, a] : aged(c.cases)) {
            if (QString(c.branch) != "*ALL*" && k.branch != c.branch) continue;
            if (QString(c.wh) != "*ALL*" && k.wh != c.wh) continue;
            const QString s = c.select;
            const double q = a.onhand;
            const bool keep = s == "A" || (s == "B" && q > 0) || (s == "C" && q < 0) || (s == "D" && q >= 0) ||
                              (s == "E" && q <= 0) || (s == "F" && q == 0) || (s == "G" && q != 0);
            if (keep) expected[k] = a;
        }
        if (QString(c.select) != "C" && QString(c.select) != "F") { ASSERT_FALSE(expected.empty()); }
        expectRows(expected);
        QStringList codes = column(rows, "StockCode");
        QStringList sorted = codes;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(codes, sorted) << "in stock-code order";
        EXPECT_TRUE(criteria.contains(QStringLiteral("Branch=") + form->Combo("cmbBranch")->currentText()));
        EXPECT_TRUE(criteria.contains(QStringLiteral("Warehouse=") + form->Combo("cmbWH")->currentText()));
    }
}

TEST_F(Rst049, StockInEveryBandAndCreditsCountAgainstTheirBand) {
    const Key k{"01", "PNT6001", "01"};
    // Receipts of 10 in every band, 4 sold yesterday, 3 sold a year ago.
    movementsOf(k, 63, {{1, -4}, {2, 10}, {10, 10}, {17, 10}, {26, 10}, {45, 10}, {75, 10}, {120, 10}, {365, -3}});
    auto form = open("RST049");
    ASSERT_TRUE(print(*form));
    const auto got = reported();
    ASSERT_TRUE(got.count(k));
    const Bands want{6, 10, 10, 10, 10, 10, 7};
    for (int b = 0; b < 7; ++b) EXPECT_DOUBLE_EQ(got.at(k).bands[b], want[b]) << "band " << b + 1;
}

TEST_F(Rst049, BandsFillNewestFirstAndAFutureMovementFallsIntoNone) {
    const Key k{"01", "PNT6001", "01"};
    // The worked example: on-hand 30, band sums 10, 25, 0, 40, 0, 0, 5.
    movementsOf(k, 30, {{3, 10}, {9, 25}, {25, 40}, {200, 5}, {-4, 50}});
    auto form = open("RST049");
    ASSERT_TRUE(print(*form));
    const auto got = reported();
    ASSERT_TRUE(got.count(k));
    const Bands want{10, 20, 0, 0, 0, 0, 0};
    for (int b = 0; b < 7; ++b) EXPECT_DOUBLE_EQ(got.at(k).bands[b], want[b]) << "band " << b + 1;
    // Another branch's movements of the same code are not this row's.
    const auto other = company("SELECT COUNT(*) FROM STKTxan WHERE CO = '01' AND Branch <> '01' AND StockCode = 'PNT6001'");
    EXPECT_GT(other.value(0, 0).toInt(), 0) << "the demo has the item in other branches";
}

TEST_F(Rst049, ABlankWarehouseIsRefusedBeforeTheConfirmation) {
    auto form = open("RST049");
    form->Combo("cmbWH")->setCurrentIndex(-1);
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(sg_StatusMessage(1).text, "Select a Valid Warehouse or ALL Warehouses");
    EXPECT_TRUE(sg_RecordedDialogs().isEmpty()) << "no confirmation asked";
}

TEST_F(Rst049, RendersToPdfWithHeadingCriteriaARowAndTheTotal) {
    auto form = open("RST049");
    ASSERT_TRUE(print(*form, true));
    ASSERT_FALSE(pdfPath.isEmpty()) << result.errorNo.toStdString() << " " << result.errorText.toStdString();
    ASSERT_GT(rows.rowCount(), 0);
    for (const QString& s : {QString("Kestrel Hardware"), QString("Stock Ageing Report"), QString("Warehouse"),
                             value(rows, 0, "StockCode"), QString("Over 90"), QString("Grand Total")})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST049 PDF lacks \"" << s.toStdString() << "\"";
}

}  // namespace
