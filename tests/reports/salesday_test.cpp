// The sales reports of one day against the document lines: branch 01 on the
// demo's last day (cash and account sales, a cash refund and an account
// return, a document of another branch sold at 01, service, text and deposit
// lines, a line of an item without a stock record). Each form's sales and
// profit of the day, summed over its rows, against the same figure added up
// from DOCDetails the way that form defines it.
#include "support/ReportFormFixture.h"
#include "support/TillDocuments.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"

#include <QCheckBox>
#include <algorithm>
#include <cmath>
#include <map>

using namespace tilltest;

namespace {

const QString kDay = QStringLiteral("2024/03/15");
const QString kBranch = QStringLiteral("01");

// Which lines a figure adds up, and with which sign.
enum class Way {
    Documents,     // every line a header totals (not H), sales less returns
    SalesOnly,     // the same, sales documents only, unsigned
    ReturnsOnly,   // return documents only, unsigned
    ByDrCr,        // stocked items' lines but H, a credit ("C") negative
    ByDrCrNoMisc,  // the same without service and miscellaneous lines (M, X)
};

struct Line {
    QString doc, txTp, stockType, drCr;
    bool stocked;
    double excl, incl, profit;
};

double pick(const Line& l, const QString& value) {
    return value == "Excl" ? l.excl : value == "Incl" ? l.incl : l.profit;
}

double weight(const Line& l, Way way) {
    if (l.stockType == "H") return 0;
    switch (way) {
    case Way::Documents: return saleSign(l.txTp);
    case Way::SalesOnly: return isSale(l.txTp) ? 1 : 0;
    case Way::ReturnsOnly: return isReturn(l.txTp) ? 1 : 0;
    case Way::ByDrCrNoMisc:
        if (l.stockType == "M" || l.stockType == "X") return 0;
        [[fallthrough]];
    case Way::ByDrCr: return l.stocked ? (l.drCr == "C" ? -1 : 1) : 0;
    }
    return 0;
}

class SalesDay : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        gAllowViewCost = gAllowViewProfit = "Y";
        for (const Row& r : rowsOf(
                 "SELECT D.Branch, D.TxTp, D.DocNo, D.StockType, D.DrCr, D.LineTotalExcl, D.LineTotalIncl, D.Profit, CASE WHEN EXISTS "
                 "(SELECT 1 FROM STKMaster M WHERE M.CO = D.CO AND M.Branch = D.SourceBranch AND M.StockCode = D.StockCode AND "
                 "M.LinkCode = D.LinkCode) THEN 1 ELSE 0 END AS Stocked FROM DOCDetails D WHERE D.CO = '01' AND D.SourceBranch = '" +
                 kBranch + "' AND D.TranDate = '" + kDay + "' AND D.TxTp IN ('POSCSH', 'POSASL', 'POSCSR', 'POSART')"))
            lines_.push_back({r.s("Branch") + "|" + r.s("TxTp") + "|" + r.s("DocNo"), r.s("TxTp"), r.s("StockType"), r.s("DrCr"),
                              r.d("Stocked") != 0, r.d("LineTotalExcl"), r.d("LineTotalIncl"), r.d("Profit")});
    }
    double fromLines(Way way, const QString& value) const {
        double sum = 0;
        for (const Line& l : lines_) sum += weight(l, way) * pick(l, value);
        return sum;
    }
    // What the headers may differ from their lines by: each document's own
    // rounding of its totals, at most a cent (the demo holds no more).
    double headerRounding(const QString& value) {
        std::map<QString, double> perDoc;
        for (const Line& l : lines_)
            if (l.stockType != "H") perDoc[l.doc] += pick(l, value);
        const char* column = value == "Excl" ? "TotalExcl" : value == "Incl" ? "TotalIncl" : "Profit";
        double slack = 0;
        for (const Row& h : rowsOf("SELECT Branch, TxTp, DocNo, " + QString(column) + " AS V FROM DOCHeader WHERE CO = '01' AND SourceBranch = '" +
                                   kBranch + "' AND TranDate = '" + kDay + "' AND TxTp IN ('POSCSH', 'POSASL', 'POSCSR', 'POSART')")) {
            const QString doc = h.s("Branch") + "|" + h.s("TxTp") + "|" + h.s("DocNo");
            const double gap = std::abs(h.d("V") - perDoc[doc]);
            EXPECT_LE(gap, 0.011) << "document " << doc.toStdString() << " differs from its lines in " << column;
            slack += gap;
        }
        return slack;
    }
    // Each form run once for the day; its rows by run name.
    const brt::db::ResultSet& run(const QString& name) {
        if (const auto it = runs_.find(name); it != runs_.end()) return it->second;
        const QString code = name.left(6);
        logIn(code == "RPS015" ? "HO" : kBranch);
        auto form = open(code);
        if (code == "RPS015") choose(*form, "cmbBranch", kBranch);
        if (code == "RPS001") choose(*form, "cmbProfit", "Y");
        if (code == "RPS002") {
            choose(*form, "cmbReportType", "D");
            form->findChild<QCheckBox*>("chkPrintProfit")->setChecked(true);
        }
        if (code == "RPS012") form->findChild<QCheckBox*>("chkMiscItem")->setChecked(!name.endsWith("without misc"));
        form->Edit("edFromDate")->setText(kDay);
        form->Edit("edToDate")->setText(kDay);
        EXPECT_TRUE(print(*form)) << name.toStdString() << ": " << sg_RecordedDialogs().join("\n").toStdString()
                                  << sg_StatusMessage(1).text.toStdString();
        EXPECT_TRUE(result.ok()) << name.toStdString() << ": " << result.errorText.toStdString();
        return runs_[name] = rows;
    }
    std::vector<Line> lines_;
    std::map<QString, brt::db::ResultSet> runs_;
};

TEST_F(SalesDay, EachFormsSalesAndProfitAreTheDaysLines) {
    // The day holds what the figures must survive.
    const auto has = [&](auto pred) { return std::any_of(lines_.begin(), lines_.end(), pred); };
    ASSERT_TRUE(has([](const Line& l) { return l.txTp == "POSCSH"; }));
    ASSERT_TRUE(has([](const Line& l) { return l.txTp == "POSASL"; }));
    ASSERT_TRUE(has([](const Line& l) { return l.txTp == "POSCSR"; }));
    ASSERT_TRUE(has([](const Line& l) { return l.txTp == "POSART"; }));
    ASSERT_TRUE(has([](const Line& l) { return l.stockType == "M" || l.stockType == "X"; }));
    ASSERT_TRUE(has([](const Line& l) { return !l.stocked && l.stockType != "H"; }));
    ASSERT_TRUE(has([](const Line& l) { return !l.doc.startsWith(kBranch + "|"); })) << "a document of another branch sold here";
    // A line is on its document's side: sales debit, returns credit, so that
    // a form signing by the side and one signing by the type agree.
    for (const Line& l : lines_)
        EXPECT_EQ(l.drCr, QString(isReturn(l.txTp) ? "C" : "D")) << l.doc.toStdString() << " " << l.stockType.toStdString();

    const struct {
        const char* run;
        const char* column;
        const char* value;  // Excl, Incl or Profit of the lines
        Way way;
        bool headers;  // the form reads the documents' headers
        const char* definition;
    } figures[] = {
        // RPS001: the daily summary's procedure is the system's own.
        {"RPS001", "NettExcl", "Excl", Way::Documents, true, "sales less returns of the till documents"},
        {"RPS001", "NettIncl", "Incl", Way::Documents, true, "the same, VAT included"},
        {"RPS001", "Profit", "Profit", Way::Documents, true, "the same of profit"},
        {"RPS002", "TotalSalesEx", "Excl", Way::Documents, true, "sales less returns of TotalExcl"},
        {"RPS002", "TotalSalesIncl", "Incl", Way::Documents, true, "sales less returns of TotalIncl"},
        {"RPS002", "Profit", "Profit", Way::Documents, true,
         "sales' profit less every other document's profit; printed as sales less returns"},
        {"RPS012 with misc", "TotalExcl", "Excl", Way::ByDrCr, false,
         "lines signed by DrCr, stocked items only, text lines (H) left out"},
        {"RPS012 with misc", "Profit", "Profit", Way::ByDrCr, false, "the same of profit"},
        {"RPS012 without misc", "TotalExcl", "Excl", Way::ByDrCrNoMisc, false, "the same without service lines (M, X)"},
        {"RPS012 without misc", "Profit", "Profit", Way::ByDrCrNoMisc, false, "the same of profit"},
        {"RPS015", "NettSalesExcl", "Excl", Way::Documents, true,
         "sales less returns of documents with a debtor record; printed for every document"},
        {"RPS015", "NettSales", "Incl", Way::Documents, true, "the same, VAT included"},
        {"RPS015", "NettProfit", "Profit", Way::Documents, true, "the same of profit"},
        {"RPS015", "Sales", "Incl", Way::SalesOnly, true, "TotalIncl of the sales"},
        {"RPS015", "Returns", "Incl", Way::ReturnsOnly, true, "TotalIncl of the returns"},
    };
    std::map<QString, double> slack;
    for (const char* v : {"Excl", "Incl", "Profit"}) slack[v] = headerRounding(v);
    for (const auto& f : figures) {
        SCOPED_TRACE(QStringLiteral("%1 %2: %3").arg(f.run, f.column, f.definition).toStdString());
        const brt::db::ResultSet& rs = run(f.run);
        ASSERT_GT(rs.rowCount(), 0);
        ASSERT_GE(rs.indexOf(f.column), 0) << "no column " << f.column;
        double reported = 0;
        for (int r = 0; r < rs.rowCount(); ++r) reported += rs.value(r, f.column).toDouble();
        // Headers round on their own; a line-based form rounds each of its rows.
        const double tolerance = (f.headers ? slack[f.value] : 0.005 * rs.rowCount()) + 1e-6;
        EXPECT_NEAR(reported, fromLines(f.way, f.value), tolerance);
    }
    // The forms that read every document agree with each other to the cent.
    EXPECT_NEAR(fromLines(Way::Documents, "Excl"), fromLines(Way::ByDrCr, "Excl") + [&] {
        double unstocked = 0;
        for (const Line& l : lines_)
            if (!l.stocked && l.stockType != "H") unstocked += saleSign(l.txTp) * l.excl;
        return unstocked;
    }(), 1e-6) << "RPS012 differs from the others by the lines of items without a stock record only";
}

}  // namespace
