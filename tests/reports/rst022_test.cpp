// RST022 stock valuation by department, on a demo built for today: each
// department's amounts against an independent valuation of the movements,
// daily costs and prices, for dates in a closed period, today, earlier in
// the current period and at a month's end, per branch and for all of them;
// the item counts of the three valuations, each by what it reads;
// and the checks of the valuation date the four valuation forms share.
#include "support/ReportFormFixture.h"
#include "support/ValuationCheck.h"

#include "../core/support/DemoFiles.h"
#include "core/Dialogs.h"
#include "core/StatusMessages.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSet>

namespace {

class Rst022 : public ReportFormTest {
protected:
    Rst022() { demoToday_ = demofiles::workstationToday(); }
    void SetUp() override {
        ReportFormTest::SetUp();
        gAllowViewCost = "Y";
        gPriceCode = "P1";
    }

    // The department rows the report must print.
    std::map<QString, valuation::Sums> expected(const QString& branch, const QString& wh, const QDate& date,
                                                const QString& option) {
        const auto prices = valuation::prices(gPriceCode);
        std::map<QString, valuation::Sums> out;
        for (const auto& i : valuation::items(branch, wh, date, "'C','X','M','K'")) {
            if (!valuation::passes(option, i.onhand)) continue;
            double price = 0;
            if (i.type != "P") {
                price = prices.value(i.branch + "|" + i.code + "|" + i.link);
            } else {
                for (const auto& p : valuation::packs(i.branch, i.code, false))
                    if (const double x = prices.value(i.branch + "|" + p.code + "|" + p.link); x != 0) {
                        price = std::nearbyint(x / p.units * 100) / 100;
                        break;
                    }
            }
            auto& s = out[i.dept];
            s.add(i.onhand, i.units, i.last, i.avg, price);
            if (!i.costFound) ++s.noCost;
        }
        return out;
    }
    void check(const std::map<QString, valuation::Sums>& want, const char* what) {
        SCOPED_TRACE(what);
        ASSERT_EQ(rows.rowCount(), int(want.size())) << "departments";
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString dept = value(rows, r, "DeptCode");
            const auto it = want.find(dept);
            ASSERT_NE(it, want.end()) << "department " << dept.toStdString() << " was not expected";
            for (const char* a : valuation::kAmounts) {
                const double w = it->second.v.count(a) ? it->second.v.at(a) : 0.0;
                EXPECT_NEAR(rows.value(r, a).toDouble(), w, 1e-6 * std::max(1.0, std::abs(w)))
                    << "RST022 department " << dept.toStdString() << " " << a;
            }
            EXPECT_EQ(rows.value(r, "NoCostItems").toInt(), it->second.noCost) << dept.toStdString();
        }
    }
    void date(TfrmReportBase& f, const QDate& d) { f.Edit("edDate")->setText(sg_FormatDate(d)); }
};

// The 14th of three months back: a closed period, before its costs rose.
QDate closedDay() {
    const QDate m = QDate::currentDate().addMonths(-3);
    return QDate(m.year(), m.month(), 14);
}

TEST_F(Rst022, DepartmentsAgainstAnIndependentValuation) {
    const QDate today = QDate::currentDate();
    const QDate monthEnd = QDate(today.year(), today.month(), 1).addDays(-1);  // the last day of the last closed period
    const struct {
        const char* branch;
        const char* wh;
        QDate date;
        const char* option;
        const char* what;
    } cases[] = {
        {"01", "*ALL*", closedDay(), "A", "a day in a closed period"},
        {"01", "011", today, "A", "today, one warehouse"},
        {"02", "*ALL*", monthEnd, "B", "the last day of the last closed period, on hand only"},
        {"01", "*ALL*", today.addDays(-std::min(today.day() - 1, 3)), "G", "earlier in the current period"},
        {"03", "*ALL*", closedDay(), "F", "nothing on hand"},
        {"01", "*ALL*", closedDay(), "E", "nothing or less"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3 %4").arg(c.what, c.branch, c.wh, sg_FormatDate(c.date)).toStdString());
        auto form = open("RST022");
        choose(*form, "cmbBranch", c.branch);
        choose(*form, "cmbWH", c.wh);
        choose(*form, "cmbSelectItems", c.option);
        date(*form, c.date);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        check(expected(c.branch, QString(c.wh) == "*ALL*" ? QString() : c.wh, c.date, c.option), c.what);
        EXPECT_EQ(form->Edit("edPeriod")->text().toInt(), valuation::periodOf(c.date));
        EXPECT_EQ(form->Edit("edDay")->text(), valuation::day2(c.date));
    }
}

TEST_F(Rst022, AllBranchesAddIntoTheSameDepartments) {
    logIn("HO");
    auto form = open("RST022");
    EXPECT_EQ(form->sSourceBranch, "*ALL*");
    const QDate d = closedDay();
    date(*form, d);
    ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
    check(expected("*ALL*", QString(), d, "A"), "every branch");
    EXPECT_TRUE(criteria.contains("Branch=*ALL* - All Branches")) << criteria.join(", ").toStdString();
}

TEST_F(Rst022, AnItemWithoutDailyCostsIsCountedAndListed) {
    // Millbrook's bolts have no daily costs three periods back.
    const QDate d = QDate::currentDate().addMonths(-3);
    auto form = open("RST022");
    date(*form, QDate(d.year(), d.month(), 20));
    ASSERT_TRUE(print(*form));
    int noCost = 0;
    for (int r = 0; r < rows.rowCount(); ++r) noCost += rows.value(r, "NoCostItems").toInt();
    EXPECT_GE(noCost, 1);
    ASSERT_TRUE(result.data[1]) << "the items without daily costs";
    QStringList codes;
    for (int r = 0; r < result.data[1]->rowCount(); ++r) codes << result.data[1]->value(r, "StockCode").toString();
    EXPECT_TRUE(codes.contains("HWR3002")) << codes.join(",").toStdString();
    bool line = false;
    for (const QString& c : criteria) line = line || c.startsWith("Valued at Zero Cost=");
    EXPECT_TRUE(line) << criteria.join(", ").toStdString();
}

TEST_F(Rst022, AParentSellsAtItsSmallestPricedPacksUnitPrice) {
    // The screws: a box of one, of six and a case of 24, each priced.
    const auto price = company("SELECT Excl FROM STKPrice WHERE CO = '01' AND Branch = '01' AND LinkCode = 'HWR3003/1' AND "
                               "PriceCode = 'P1'");
    ASSERT_EQ(price.rowCount(), 1);
    auto form = open("RST022");
    choose(*form, "cmbSelectItems", "B");
    date(*form, QDate::currentDate());
    ASSERT_TRUE(print(*form));
    const auto screws = valuation::items("01", QString(), QDate::currentDate(), "'C','X','M','K'");
    double onhand = 0;
    for (const auto& i : screws)
        if (i.code == "HWR3003") onhand = i.onhand;
    ASSERT_GT(onhand, 0) << "the demo's screws are on hand";
    check(expected("01", QString(), QDate::currentDate(), "B"), "parents priced by their packs");
    // The parent's units are its own: one per unit on hand, not per pack.
    double plusUnits = 0;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (value(rows, r, "DeptCode") == "HWR") plusUnits = rows.value(r, "PlusUnits").toDouble();
    double hwUnits = 0;
    for (const auto& i : screws)
        if (i.dept == "HWR" && i.onhand > 0) hwUnits += i.units * i.onhand;
    EXPECT_DOUBLE_EQ(plusUnits, hwUnits);
}

TEST_F(Rst022, CostsOnlyForUsersWhoMayViewThem) {
    gAllowViewCost = "N";
    auto form = open("RST022");
    date(*form, closedDay());
    ASSERT_TRUE(print(*form));
    ASSERT_GT(rows.rowCount(), 0);
    for (int r = 0; r < rows.rowCount(); ++r) {
        for (const char* c : {"PlusLastCost", "PlusAvgCost", "LessLastCost", "LessAvgCost"})
            EXPECT_TRUE(rows.value(r, c).isNull()) << c;
        EXPECT_FALSE(rows.value(r, "PlusSell").isNull());
    }
}

TEST_F(Rst022, TheValuationDateIsChecked) {
    const QDate today = QDate::currentDate();
    const struct {
        QString date;
        const char* status;  // the status message, or "" for a dialog
        const char* error;   // the dialog's number
    } refused[] = {
        {"", "", "300010"},
        {"1999/01/15", "Date Selected is not in an Accounting Period", ""},
        {sg_FormatDate(QDate(today.year(), today.month(), 1).addMonths(1)), "", ""},  // a later period: no period holds it
        {"2024/02/30", "Valuation as at is not a date (yyyy/mm/dd)", ""},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.date.toStdString());
        sg_RecordedErrors().clear();
        auto form = open("RST022");
        form->Edit("edDate")->setText(c.date);
        EXPECT_FALSE(print(*form)) << "no report runs";
        if (*c.error) {
            ASSERT_EQ(sg_RecordedErrors().size(), 1);
            EXPECT_EQ(sg_RecordedErrors()[0].xErrorNo, c.error);
            EXPECT_TRUE(sg_RecordedErrors()[0].xMessage.contains("Enter the Valuation Date"));
        } else if (*c.status) {
            EXPECT_EQ(sg_StatusMessage(1).text, c.status);
        } else {
            EXPECT_EQ(sg_StatusMessage(1).kind, "Error");
        }
    }
    // A future period is refused as such.
    company("INSERT INTO SysAP (CO, AP, FromDate, ToDate, GLYear, APActive, APOpen) VALUES ('01', 114, '" +
            sg_FormatDate(QDate(today.year(), today.month(), 1).addMonths(1)) + "', '" +
            sg_FormatDate(QDate(today.year(), today.month(), 1).addMonths(2).addDays(-1)) + "', 2030, 'Y', 'N')");
    auto form = open("RST022");
    date(*form, QDate(today.year(), today.month(), 1).addMonths(1).addDays(3));
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(sg_StatusMessage(1).text, "Date Selected is a Future Date");
    // A later day of the current period is accepted.
    const QDate last = QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1);
    if (last > today) {
        auto later = open("RST022");
        date(*later, last);
        EXPECT_TRUE(print(*later)) << sg_StatusMessage(1).text.toStdString();
        check(expected("01", QString(), last, "A"), "later this period");
    }
    // Without a warehouse the report does not run.
    auto noWh = open("RST022");
    noWh->Combo("cmbWH")->setCurrentIndex(-1);
    EXPECT_FALSE(print(*noWh));
    EXPECT_EQ(sg_StatusMessage(1).text, "Select a Valid Warehouse or ALL Warehoused");
}

TEST_F(Rst022, RendersToPdfWithHeadingCriteriaAndTotals) {
    auto form = open("RST022");
    date(*form, closedDay());
    ASSERT_TRUE(print(*form, true));
    ASSERT_FALSE(pdfPath.isEmpty()) << sg_RecordedDialogs().join("\n").toStdString();
    for (const char* s : {"Kestrel Hardware", "Stock Valuation by Department", "Valuation Date", "BLD", "Building materials",
                          "Grand Total"})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST022 PDF lacks \"" << s << "\"";
    EXPECT_EQ(request.data[0].statement().left(7), "SELECT ");
}

TEST_F(Rst022, ItemsBelowZeroPrintAsACount) {
    // "Items -" counts the items below zero: a count, never a negative one,
    // in RST022 and in its twin by supplier alike.
    int below = 0;
    for (const auto& i : valuation::items("01", QString(), QDate::currentDate(), "'C','X','M','K'")) below += i.onhand < 0;
    ASSERT_GT(below, 0) << "the demo has items below zero";
    for (const char* code : {"RST022", "RST023"}) {
        SCOPED_TRACE(code);
        auto form = open(code);
        date(*form, QDate::currentDate());
        ASSERT_TRUE(print(*form, true));
        double less = 0;
        for (int r = 0; r < rows.rowCount(); ++r) less += rows.value(r, "LessSelectItem").toDouble();
        ASSERT_LT(less, 0) << "the work table keeps the negative count";
        const QString total = QString::number(int(-less));
        const QString grand = pdfText.mid(int(pdfText.indexOf("Grand Total")));
        EXPECT_FALSE(grand.contains("(" + total + ")")) << grand.left(300).toStdString();
        EXPECT_FALSE(grand.contains("-" + total)) << grand.left(300).toStdString();
        EXPECT_TRUE(grand.contains(total)) << grand.left(300).toStdString();
    }
}

// The item counts of one valuation: "Items +", "Items -" (a count of the
// items below zero), "Zero" and "Items".
struct ItemCounts {
    int plus = 0, less = 0, zero = 0, items = 0;
    void add(double q) {
        if (q > 0) ++plus;
        else if (q < 0) ++less;
        else ++zero;
        ++items;
    }
    void add(const ItemCounts& c) { plus += c.plus, less += c.less, zero += c.zero, items += c.items; }
    bool operator==(const ItemCounts&) const = default;
};
std::ostream& operator<<(std::ostream& os, const ItemCounts& c) {
    return os << "Items + " << c.plus << ", Items - " << c.less << ", Zero " << c.zero << ", Items " << c.items;
}

TEST_F(Rst022, TheThreeValuationsCountWhatTheirCaptionsSay) {
    // Each valuation counts the lines it values, by the sign of their
    // on-hand, for branch 01 today. The forms read different items, and
    // that alone tells their counts apart:
    //  - RST022 (by department): normal and parent items, archived ones too;
    //    a parent is one item at its own on-hand.
    //  - RST023 (by supplier): normal, parent and kit items; a parent counts
    //    once per pack line it writes (packs of 0 in "Zero") and once more
    //    for what no pack takes, so a parent without packs and with nothing
    //    on hand writes no line.
    //  - RST018 (summary, "Items" only): normal, parent and kit items, the
    //    archived ones left out while "Exclude Archive Items" is ticked.
    const QDate today = QDate::currentDate();
    QSet<QString> archived;
    for (const QString& r : lines("SELECT StockCode, LinkCode FROM STKMaster WHERE CO = '01' AND Branch = '01' AND Status = 'X'"))
        archived << r;
    // Independent counts from the masters and the movements, per stock type:
    // one per item, one per item not archived, one per line by supplier.
    std::map<QString, ItemCounts> byType, unarchived, bySupplier;
    for (const auto& i : valuation::items("01", QString(), today, "'C','X','M'")) {
        byType[i.type].add(i.onhand);
        if (!archived.contains(i.code + "|" + i.link)) unarchived[i.type].add(i.onhand);
        if (i.type != "P") {
            bySupplier[i.type].add(i.onhand);
            continue;
        }
        double rest = std::nearbyint(i.onhand * 10000);
        for (const auto& p : valuation::packs("01", i.code, true)) {
            if (rest > 0 && rest < p.units * 10000) continue;  // a pack larger than what is left
            const double q = std::trunc(rest / p.units / 10000);
            rest -= p.units * q * 10000;
            bySupplier["P"].add(q);
        }
        if (rest != 0) bySupplier["P"].add(rest);
    }
    const auto sum = [](const std::map<QString, ItemCounts>& by, std::initializer_list<const char*> types) {
        ItemCounts c;
        for (const char* t : types)
            if (const auto it = by.find(t); it != by.end()) c.add(it->second);
        return c;
    };
    ASSERT_GT(sum(byType, {"K"}).items, 0) << "the demo has kits";
    ASSERT_FALSE(archived.isEmpty()) << "the demo has archived items";
    ASSERT_NE(sum(byType, {"P"}).items, sum(bySupplier, {"P"}).items) << "the demo's parents write other than a line each";

    const struct {
        const char* code;
        bool excludeArchived;
        ItemCounts want;
    } cases[] = {
        {"RST022", false, sum(byType, {"N", "P"})},
        {"RST023", false, sum(bySupplier, {"N", "P", "K"})},
        {"RST018", true, sum(unarchived, {"N", "P", "K"})},
        {"RST018", false, sum(byType, {"N", "P", "K"})},
    };
    std::vector<ItemCounts> printed;
    for (const auto& c : cases) {
        const bool summary = QString(c.code) == "RST018";
        SCOPED_TRACE(QString("%1, archived items %2").arg(c.code, c.excludeArchived ? "left out" : "read").toStdString());
        auto form = open(c.code);
        if (auto* box = form->findChild<QCheckBox*>("chkExcludeArchiveItems")) box->setChecked(c.excludeArchived);
        date(*form, today);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        ItemCounts got;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const auto n = [&](const char* col) { return int(std::lround(rows.value(r, col).toDouble())); };
            if (summary) {
                got.items += n("Items");
                continue;
            }
            got.plus += n("PlusSelectItem"), got.less -= n("LessSelectItem"), got.zero += n("SummIZero");
            got.items += n("SummItems");
            EXPECT_EQ(n("SummIPlus"), n("PlusSelectItem"));
            EXPECT_EQ(n("SummILess"), n("LessSelectItem"));
        }
        if (summary) {
            EXPECT_EQ(got.items, c.want.items);
        } else {
            EXPECT_EQ(got, c.want);
            EXPECT_EQ(got.items, got.plus + got.less + got.zero) << "every line counts under one sign";
        }
        printed.push_back(got);
    }
    // The forms against each other: by supplier, the kits come in and each
    // parent's one line gives way to its lines by pack; the summary adds
    // the kits and leaves the archived items out.
    const ItemCounts kits = sum(byType, {"K"}), parents = sum(byType, {"P"}), parentLines = sum(bySupplier, {"P"});
    const int archivedRead = sum(byType, {"N", "P", "K"}).items - sum(unarchived, {"N", "P", "K"}).items;
    ASSERT_EQ(printed.size(), 4u);
    EXPECT_EQ(printed[1].plus - printed[0].plus, kits.plus - parents.plus + parentLines.plus);
    EXPECT_EQ(printed[1].less - printed[0].less, kits.less - parents.less + parentLines.less);
    EXPECT_EQ(printed[1].zero - printed[0].zero, kits.zero - parents.zero + parentLines.zero);
    EXPECT_EQ(printed[2].items - printed[0].items, kits.items - archivedRead);
    EXPECT_EQ(printed[3].items - printed[2].items, archivedRead);
}

}  // namespace
