// The stock item search (TfrmBRT010), the linked-item picker (TfrmBRT012)
// and the dialog-less finder on the demo: each search mode against the
// stock master read independently, the 1,000-item cap, parents and their
// packs, and the finder's order of steps.
#include "core/Dialogs.h"
#include "core/ui/ModalRunner.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/ui/BrtGrid.h"
#include "reporting/lookups/SysSTKFindItem.h"
#include "reporting/lookups/TfrmBRT010.h"
#include "reporting/lookups/TfrmBRT012.h"
#include "support/SessionFixture.h"

#include <QLineEdit>
#include <QTableView>
#include <QLocale>
#include <functional>
#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

struct Item {
    int recId;
    QString code, link, type, description, dept, suppCode, barcode, status;
};

class ItemSearch : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    void SetUp() override {
        ASSERT_NO_THROW(fixture::openDemo(dir_));
        gStockBranch = "01";
        gUserCode = "SYSTEM";
        gAllowViewCost = "Y";
        gParameters.push_back(std::make_unique<TParameter>(TParameter{"CO", 33, "Default price code", "RETL"}));
        gFindIncludeKits = false;
        gFindIncludeArchived = false;
        gFindPickLinked = true;
        sg_RecordedErrors().clear();
    }
    void TearDown() override {
        sg_SetModalRunner({});
        fixture::closeSession();
    }
    // Every master row of the stock branch, read on its own.
    static std::vector<Item> items() {
        const auto rs = gData.Brantel.Execute(
            "SELECT RecID, StockCode, LinkCode, StockType, Description1, DeptCode, SuppCode, Barcode, Status FROM STKMaster "
            "WHERE CO = '01' AND Branch = '01'");
        std::vector<Item> out;
        for (int r = 0; r < rs.rowCount(); ++r)
            out.push_back({rs.value(r, 0).toInt(), rs.value(r, 1).toString(), rs.value(r, 2).toString(),
                           rs.value(r, 3).toString(), rs.value(r, 4).toString(), rs.value(r, 5).toString(),
                           rs.value(r, 6).toString(), rs.value(r, 7).toString(), rs.value(r, 8).toString()});
        return out;
    }
    static int recIdOf(const QString& code, const QString& link = QString()) {
        for (const Item& i : items())
            if (i.code == code && i.link == link) return i.recId;
        return -1;
    }
    // The (stock code, link code) keys the grid shows, in its order.
    static QStringList shown(const TfrmBRT010& f) {
        QStringList out;
        for (int r : f.Grid().filteredRows())
            out << f.Grid().cellValue(r, "StockCode").toString() + "|" + f.Grid().cellValue(r, "LinkCode").toString();
        return out;
    }
    static QStringList listed(const std::function<bool(const Item&)>& keep) {
        std::vector<Item> all = items();
        std::stable_sort(all.begin(), all.end(), [](const Item& a, const Item& b) {
            return a.description.compare(b.description, Qt::CaseInsensitive) < 0;
        });
        QStringList out;
        for (const Item& i : all)
            if (i.type != "P" && i.status != "X" && keep(i)) out << i.code + "|" + i.link;
        return out;
    }
    static QString errorNumbers() {
        QStringList n;
        for (const auto& e : sg_RecordedErrors()) n << e.xErrorNo;
        return n.join(',');
    }
};

bool contains(const QString& s, const char* w) { return s.contains(QLatin1String(w), Qt::CaseInsensitive); }

TEST_F(ItemSearch, OpensOnTheStockBranchWithoutParentsOrArchivedItemsByDescription) {
    TfrmBRT010 f;
    f.FormShow();
    QStringList got = shown(f);
    QStringList want = listed([](const Item&) { return true; });
    ASSERT_EQ(got.size(), want.size());
    got.sort();
    want.sort();
    EXPECT_EQ(got, want);
    QStringList descriptions;
    for (int r : f.Grid().filteredRows()) descriptions << f.Grid().cellValue(r, "Description1").toString();
    QStringList sorted = descriptions;
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(descriptions, sorted);
    // Selling prices of the company's default code, on-hand in whole packs
    // with the item's quantity decimals.
    const QLocale en(QLocale::English);
    const auto rs = gData.Brantel.Execute(
        "SELECT M.StockCode, M.LinkCode, M.Units, M.QtyDecimal, (SELECT SUM(B.Onhand) FROM STKBalance B WHERE B.CO = M.CO AND "
        "B.Branch = M.Branch AND B.StockCode = M.StockCode) AS Qty, (SELECT P.Excl FROM STKPrice P WHERE P.CO = M.CO AND "
        "P.Branch = M.Branch AND P.StockCode = M.StockCode AND P.LinkCode = M.LinkCode AND P.PriceCode = 'RETL') AS Excl "
        "FROM STKMaster M WHERE M.CO = '01' AND M.Branch = '01' AND M.StockCode IN ('BLD1001', 'TIM2001', 'HWR3003', "
        "'HWR3001')");
    int checked = 0;
    for (int r : f.Grid().filteredRows())
        for (int e = 0; e < rs.rowCount(); ++e) {
            if (f.Grid().cellValue(r, "StockCode") != rs.value(e, 0) || f.Grid().cellValue(r, "LinkCode") != rs.value(e, 1))
                continue;
            ++checked;
            const QString onhand = rs.value(e, "Qty").isNull()
                                       ? QString()
                                       : en.toString(std::round(rs.value(e, "Qty").toDouble() / rs.value(e, "Units").toDouble()),
                                                     'f', rs.value(e, "QtyDecimal").toInt());
            EXPECT_EQ(f.Grid().cellValue(r, "Onhand").toString(), onhand) << rs.value(e, 0).toString().toStdString();
            EXPECT_DOUBLE_EQ(f.Grid().cellValue(r, "Excl").toDouble(), rs.value(e, "Excl").toDouble());
        }
    EXPECT_GE(checked, 4) << "BLD1001, TIM2001, HWR3001 and a pack of HWR3003";
    EXPECT_TRUE(sg_RecordedErrors().isEmpty()) << errorNumbers().toStdString();
}

TEST_F(ItemSearch, EachSearchModeFiltersByItsColumn) {
    const struct {
        const char* label;
        const char* text;
        std::function<bool(const Item&)> keep;
    } cases[] = {
        {"Stock Code", "3003", [](const Item& i) { return contains(i.code, "3003") || contains(i.link, "3003"); }},
        {"Stock Code", "/24", [](const Item& i) { return contains(i.link, "/24"); }},
        {"Description", "cement", [](const Item& i) { return i.description.startsWith("Cement", Qt::CaseInsensitive); }},
        {"Description", "PIPE", [](const Item& i) { return i.description.startsWith("Pipe", Qt::CaseInsensitive); }},
        {"Generic Desc.", "pipe", [](const Item& i) { return contains(i.description, "pipe"); }},
        {"Description", "PIPE+COPPER", [](const Item& i) { return contains(i.description, "pipe") && contains(i.description, "copper"); }},
        {"Generic Desc.", "kit+basin", [](const Item& i) { return contains(i.description, "kit") && contains(i.description, "basin"); }},
        {"Department.", "PLB", [](const Item& i) { return i.dept == "PLB"; }},
        {"Barcode", "60000", [](const Item& i) { return contains(i.barcode, "60000"); }},
        {"Suppliers Code", "S-TLS", [](const Item& i) { return contains(i.suppCode, "S-TLS"); }},
        {"OEM Number", "GWS", [](const Item& i) { return i.code == "TLS8003"; }},
        {"OEM Number", "NOSUCH", [](const Item&) { return false; }},
        // Typed wildcards match themselves.
        {"Stock Code", "%", [](const Item& i) { return contains(i.code, "%") || contains(i.link, "%"); }},
        {"Suppliers Code", "S_", [](const Item& i) { return contains(i.suppCode, "S_"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + c.text);
        TfrmBRT010 f;
        f.FormShow();
        f.ShowSearch(c.label);
        ASSERT_TRUE(f.SearchShown());
        EXPECT_EQ(f.SearchLabel(), c.label);
        f.SearchEdit()->setText(c.text);
        f.btnSearchClick();
        EXPECT_FALSE(f.SearchShown());
        QStringList got = shown(f), want = listed(c.keep);
        got.sort();
        want.sort();
        EXPECT_EQ(got, want);
        EXPECT_TRUE(sg_RecordedErrors().isEmpty()) << errorNumbers().toStdString();
    }
    // Each case that should find something did.
    TfrmBRT010 f;
    f.FormShow();
    EXPECT_FALSE(f.SearchFilter("Department.", "PLB").isEmpty()) << "the department search filters";
    for (const char* mode : {"Stock Code", "Description", "Generic Desc.", "Department.", "Barcode", "Suppliers Code"})
        EXPECT_FALSE(f.SearchFilter(mode, "x").isEmpty()) << mode;
}

TEST_F(ItemSearch, StartTextTypeAndSupplierNarrowTheList) {
    TfrmBRT010 f;
    f.xStartText = "cement";
    f.FormShow();
    QStringList got = shown(f), want = listed([](const Item& i) {
        return contains(i.code, "cement") || contains(i.description, "cement") || contains(i.suppCode, "cement") ||
               contains(i.barcode, "cement");
    });
    got.sort();
    want.sort();
    EXPECT_EQ(got, want);
    TfrmBRT010 q;
    q.xStartText = "?";
    q.FormShow();
    EXPECT_EQ(shown(q).size(), listed([](const Item&) { return true; }).size()) << "\"?\" is no start text";
    TfrmBRT010 kits;
    kits.xSpecialStkType = "K";
    kits.xSupplier = "PLM001";
    kits.FormShow();
    const QStringList k = fixture::rows(gData.Brantel, "SELECT StockCode FROM STKMaster WHERE CO = '01' AND Branch = '01' AND "
                                                         "StockType = 'K' AND Supplier = 'PLM001' AND Status <> 'X'");
    EXPECT_EQ(shown(kits).size(), k.size());
    EXPECT_FALSE(k.isEmpty());
}

TEST_F(ItemSearch, ShowsAtMostAThousandItems) {
    for (int n = 1; n <= 30; ++n)
        gData.Brantel.Execute(QString("INSERT INTO STKMaster (CO, Branch, StockCode, LinkCode, StockType, Description1, Units) "
                                      "SELECT CO, Branch, CONCAT(StockCode, '-Z%1'), LinkCode, N'N', Description1, Units FROM "
                                      "STKMaster WHERE CO = '01' AND Branch = '01' AND StockCode NOT LIKE '%-Z%'")
                                  .arg(n));
    ASSERT_GT(listed([](const Item&) { return true; }).size(), 1000);
    TfrmBRT010 f;
    f.FormShow();
    EXPECT_EQ(f.Grid().filteredRowCount(), TfrmBRT010::kMaxRows);
}

TEST_F(ItemSearch, AnItemWithoutAPackSizeShowsNoOnhandInsteadOfFailingTheList) {
    gData.Brantel.Execute("UPDATE STKMaster SET Units = 0 WHERE CO = '01' AND Branch = '01' AND StockCode = 'BLD1001'");
    TfrmBRT010 f;
    f.FormShow();
    EXPECT_TRUE(sg_RecordedErrors().isEmpty()) << errorNumbers().toStdString();
    bool seen = false;
    for (int r : f.Grid().filteredRows())
        if (f.Grid().cellValue(r, "StockCode") == "BLD1001") {
            seen = true;
            EXPECT_TRUE(f.Grid().cellValue(r, "Onhand").toString().isEmpty());
        }
    EXPECT_TRUE(seen);
    // A query that does fail is reported and leaves the list empty.
    gData.Brantel.Execute("DROP TABLE STKBalance");
    EXPECT_FALSE(f.BuildGrid());
    EXPECT_EQ(errorNumbers(), "800001");
    EXPECT_EQ(f.Grid().filteredRowCount(), 0);
}

TEST_F(ItemSearch, CostColumnsOnlyWhenAsked) {
    for (const char* show : {"N", "Y"}) {
        TfrmBRT010 f;
        f.xShowCosts = show;
        f.FormShow();
        for (const char* c : {"LastCostExcl", "LastCostIncl", "AvgCostExcl", "AvgCostIncl"})
            EXPECT_EQ(f.Grid().isColumnVisible(c), QString(show) == "Y") << c;
        EXPECT_TRUE(f.Grid().isColumnVisible("Excl")) << "selling prices always show";
        EXPECT_FALSE(f.Grid().isColumnVisible("StockType"));
    }
    gAllowViewCost = "N";  // a user who may not see costs never does
    TfrmBRT010 f;
    f.xShowCosts = "Y";
    f.FormShow();
    EXPECT_FALSE(f.Grid().isColumnVisible("LastCostExcl"));
}

TEST_F(ItemSearch, SearchPanelKeysAndCaseAndEscape) {
    TfrmBRT010 f;
    f.FormShow();
    f.ShowSearch("Description");
    EXPECT_TRUE(f.HintShown());
    f.SearchEdit()->setText("abc");
    f.ShowSearch("Generic Desc.");
    EXPECT_TRUE(f.SearchEdit()->text().isEmpty()) << "the generic search starts empty";
    f.ShowSearch("Barcode");
    EXPECT_FALSE(f.HintShown());
    // Select with the panel open searches; a blank text only hides it.
    const int all = f.Grid().filteredRowCount();
    f.SearchEdit()->clear();
    f.dxSelectClick();
    EXPECT_FALSE(f.SearchShown());
    EXPECT_EQ(f.Grid().filteredRowCount(), all);
    EXPECT_FALSE(f.Closed()) << "still open";
    f.ShowSearch("Department.");
    f.SearchEdit()->setText("PNT");
    f.dxSelectClick();
    EXPECT_LT(f.Grid().filteredRowCount(), all);
    f.dxRestoreClick();
    EXPECT_EQ(f.Grid().filteredRowCount(), all);
    // Escape: first the panel, then the form, with nothing chosen.
    f.ShowSearch("Stock Code");
    f.dxExitClick();
    EXPECT_FALSE(f.SearchShown());
    EXPECT_FALSE(f.Closed());
    f.dxExitClick();
    EXPECT_TRUE(f.Closed());
    EXPECT_EQ(f.xRecID, 0);
}

TEST_F(ItemSearch, SelectingAParentPicksOneOfItsPacks) {
    TfrmBRT010 f;
    f.xSpecialStkType = "P";
    f.FormShow();
    int parentRow = -1;
    for (int r : f.Grid().filteredRows())
        if (f.Grid().cellValue(r, "StockCode") == "HWR3003") parentRow = r;
    ASSERT_GE(parentRow, 0);
    f.Grid().view()->setCurrentIndex(f.Grid().view()->model()->index(0, 0));
    while (f.Grid().currentDataRow() != parentRow && f.Grid().goNext()) {
    }
    ASSERT_EQ(f.Grid().currentDataRow(), parentRow);

    // The pick is cancelled: the form stays, holding the parent.
    sg_SetModalRunner(sg_ModalRunnerFor<TfrmBRT012>([](TfrmBRT012& d) {
        d.FormShow();
        d.Exit();
    }));
    f.dxSelectClick();
    EXPECT_FALSE(f.Closed());
    EXPECT_EQ(f.xRecID, recIdOf("HWR3003"));
    EXPECT_EQ(f.xStockType, "P");

    // The case of 24 is chosen: its own row, with the parent's pack size.
    QStringList packs;
    sg_SetModalRunner(sg_ModalRunnerFor<TfrmBRT012>([&packs](TfrmBRT012& d) {
        d.FormShow();
        EXPECT_EQ(d.HeaderStockCode(), "HWR3003");
        EXPECT_EQ(d.HeaderDescription(), "Wood Screws 4x40 Box 200");
        for (int r = 0; r < d.RowCount(); ++r) packs << d.Cell(r, "LinkCode");
        d.SetCurrentRow(0);
        d.Select();
    }));
    f.dxSelectClick();
    EXPECT_EQ(packs, QStringList({"HWR3003/24", "HWR3003/6", "HWR3003/1"})) << "largest pack first, no parent";
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(f.xRecID, recIdOf("HWR3003", "HWR3003/24"));
    EXPECT_EQ(f.xLinkCode, "HWR3003/24");
    EXPECT_EQ(f.xStockType, "C");
    EXPECT_EQ(f.xUnits, 1) << "the parent's pack size stays";
}

TEST_F(ItemSearch, SelectingAnItemAndSelectingNothing) {
    TfrmBRT010 f;
    f.FormShow();
    f.Grid().goFirst();
    const int row = f.Grid().currentDataRow();
    ASSERT_GE(row, 0);
    f.dxSelectClick();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(f.xRecID, f.Grid().cellValue(row, "RecID").toInt());
    EXPECT_EQ(f.xStockCode, f.Grid().cellValue(row, "StockCode").toString());
    EXPECT_EQ(f.xDescription1, f.Grid().cellValue(row, "Description1").toString());

    TfrmBRT010 none;
    none.FormShow();
    none.ShowSearch("Stock Code");
    none.SearchEdit()->setText("NOSUCHITEM");
    none.btnSearchClick();
    ASSERT_EQ(none.Grid().filteredRowCount(), 0);
    none.dxSelectClick();
    EXPECT_EQ(none.xRecID, 0);
    EXPECT_TRUE(none.Closed()) << "the form closes";
}

TEST_F(ItemSearch, LinkedItemListWithoutRowsKeepsItsOutputsClear) {
    TfrmBRT012 d;
    d.xStockCode = "NOSUCH";
    d.FormShow();
    EXPECT_EQ(d.RowCount(), 0);
    d.Select();
    EXPECT_EQ(d.xReturnRecID, 0);
    EXPECT_FALSE(d.Closed()) << "stays open";
    d.Exit();
    EXPECT_EQ(d.xReturnUnits, 1);
    // Archived packs are left out.
    gData.Brantel.Execute("UPDATE STKMaster SET Status = 'X' WHERE CO = '01' AND Branch = '01' AND LinkCode = 'HWR3003/1'");
    TfrmBRT012 l;
    l.xStockCode = "HWR3003";
    l.FormShow();
    EXPECT_EQ(l.RowCount(), 2);
    l.SetCurrentRow(1);
    l.Select();
    EXPECT_EQ(l.xReturnCode, "HWR3003/6");
    EXPECT_EQ(l.xReturnUnits, 6);
    EXPECT_EQ(l.xReturnRecID, recIdOf("HWR3003", "HWR3003/6"));
}

TEST_F(ItemSearch, FinderTriesItsStepsInOrder) {
    // A barcode that is also another item's stock code finds the barcode's item.
    gData.Brantel.Execute("UPDATE STKMaster SET Barcode = 'BLD1002' WHERE CO = '01' AND Branch = '01' AND StockCode = 'BLD1003'");
    const QString anyAlt = fixture::rows(gData.Brantel,
                                         "SELECT A.Barcode FROM STKAltBarCodes A INNER JOIN STKMaster M ON M.CO = A.CO AND "
                                         "M.Branch = A.Branch AND M.StockCode = A.StockCode AND M.LinkCode = A.LinkCode "
                                         "WHERE A.CO = '01' AND A.Branch = '01' AND M.StockType = 'N' AND M.Status <> 'X' "
                                         "ORDER BY A.RecID").value(0);
    const QString anyAltCode = fixture::rows(gData.Brantel, "SELECT StockCode FROM STKAltBarCodes WHERE Barcode = '" + anyAlt +
                                                                "' AND Branch = '01'").value(0);
    ASSERT_FALSE(anyAlt.isEmpty());
    const struct {
        const char* text;
        const char* supplier;
        QString code, link;  // the item expected; empty code: nothing
    } cases[] = {
        {"BLD1002", "", "BLD1003", ""},                 // barcode before stock code
        {"BLD1001", "", "BLD1001", ""},                 // stock code
        {"  BLD1001  ", "", "BLD1001", ""},             // trimmed
        {"HWR3003/6", "", "HWR3003", "HWR3003/6"},      // link code
        {"6001230000036", "", "HWR3003", "HWR3003/6"},  // further barcode of a pack
        {"", "", "", ""},                               // nothing typed
        {"S-BLD1001", "", "BLD1001", ""},               // supplier's code
        {"S-BLD1001", "ABR001", "BLD1001", ""},         // ... of that supplier
        {"S-BLD1001", "BOL001", "", ""},                // ... not of another
        {"AS-HWR3001", "", "HWR3001", ""},              // a further supplier's code
        {"AS-HWR3001", "TOO001", "HWR3001", ""},        // ... of that further supplier
        {"AS-HWR3001", "ABR001", "", ""},
        {"PLB4004", "", "", ""},                        // kits are not found
        {"TLS8007", "", "", ""},                        // archived items neither
        {"6001230000407", "", "", ""},                  // an archived line's old barcode
        {"NOSUCH", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" supplier " + c.supplier);
        const int expected = c.code.isEmpty() ? 0 : recIdOf(c.code, c.link);
        EXPECT_EQ(sfi_FindItem(c.text, c.supplier), expected);
    }
    EXPECT_EQ(sfi_FindItem(anyAlt, ""), recIdOf(anyAltCode)) << "further barcode " << anyAlt.toStdString();
    gFindIncludeKits = true;
    gFindIncludeArchived = true;
    EXPECT_EQ(sfi_FindItem("PLB4004", ""), recIdOf("PLB4004"));
    EXPECT_EQ(sfi_FindItem("6001230000407", ""), recIdOf("TLS8007"));
    EXPECT_TRUE(sg_RecordedErrors().isEmpty()) << errorNumbers().toStdString();
}

TEST_F(ItemSearch, FinderOpensTheLinkedItemsOfAParent) {
    int opened = 0;
    sg_SetModalRunner(sg_ModalRunnerFor<TfrmBRT012>([&opened](TfrmBRT012& d) {
        ++opened;
        d.FormShow();
        EXPECT_EQ(d.xStockCode, "TIM2003");
        d.SetCurrentRow(0);
        d.Select();
    }));
    EXPECT_EQ(sfi_FindItem("TIM2003", ""), recIdOf("TIM2003", "TIM2003/24"));
    EXPECT_EQ(opened, 1);
    // Cancelled, the later steps run and find nothing.
    sg_SetModalRunner(sg_ModalRunnerFor<TfrmBRT012>([](TfrmBRT012& d) {
        d.FormShow();
        d.Exit();
    }));
    EXPECT_EQ(sfi_FindItem("TIM2003", ""), 0);
    gFindPickLinked = false;
    EXPECT_EQ(sfi_FindItem("TIM2003", ""), recIdOf("TIM2003"));
}

TEST_F(ItemSearch, AFailingStepIsReportedAndTheNextStepsRun) {
    gData.Brantel.Execute("DROP TABLE STKAltBarCodes");
    EXPECT_EQ(sfi_FindItem("AS-HWR3001", ""), recIdOf("HWR3001"));
    EXPECT_EQ(errorNumbers(), "900003");
}

}  // namespace
