// RST079 stock valuation by bin location: the lines against the bins of
// each branch's own warehouses, the same bin name in two warehouses merged
// without adding unit costs, "*ALL*" branches without multiplied bins, and
// the pipe-separated export read back field by field.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/StatusMessages.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLineEdit>

namespace {

// Checks the RST079 lines and their export file against bin balances totalled in C++ from a plain
// join. expected builds a map from item, link code and bin to quantity and value, and both the
// printed rows and the lines of the file are looked up in it, so their order does not matter. A
// form is given a date before printing, as a blank one is refused. With the export ticked a file
// is written instead of a report and print returns false, so those tests judge by the file or the
// status message.
class Rst079 : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        // The valuation consists of cost figures, so the right to see costs is granted before a
        // form is opened.
        gAllowViewCost = "Y";
    }
    // The lines, independently: stock code, link code, bin -> quantity and value.
    std::map<QString, std::pair<double, double>> expected(const QString& branch, const QString& wh, const QString& option) {
        // The inner query gives each bin the branch of its warehouse, and the join on that branch
        // stops an item from picking up bins of another branch. The outer join keeps items without
        // bins, with a blank bin name and no quantity.
        QString sql = "SELECT M.StockCode, M.LinkCode, COALESCE(B.BinLoc, '') AS Bin, B.Onhand, M.AvgCostExcl FROM STKMaster M "
                      "LEFT OUTER JOIN (SELECT N.StockCode, N.BinLoc, N.Onhand, N.WH, W.Branch FROM STKBalBins N INNER JOIN SysWH W "
                      "ON W.CO = N.CO AND W.WH = N.WH WHERE N.CO = '01') B ON B.Branch = M.Branch AND B.StockCode = M.StockCode "
                      "WHERE M.CO = '01' AND M.StockType NOT IN ('C','X','M')";
        if (branch != "*ALL*") sql += " AND M.Branch = '" + branch + "'";
        // A chosen warehouse also removes items without bins, because their B.WH is null.
        if (!wh.isEmpty()) sql += " AND B.WH = '" + wh + "'";
        const auto rs = company(sql);
        std::map<QString, std::pair<double, double>> out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            const double q = rs.value(r, 3).toDouble();
            // Skips what the option leaves out: "F" keeps only quantities of zero, "C" only
            // negative ones, anything else keeps all. An item without bins reads as 0, so it stays
            // under "F" and drops out under "C".
            if (option == "F" ? q != 0 : option == "C" ? q >= 0 : false) continue;
            // A new key starts at zero, and further bins with the same key are added to it.
            // Quantities 4 and 6 in two warehouses at a cost of 10 become 10 with a value of 100.
            // The key holds no branch, so equal bin names in different branches are merged too.
            auto& e = out[value(rs, r, "StockCode") + "|" + value(rs, r, "LinkCode") + "|" + value(rs, r, "Bin")];
            e.first += q;
            e.second += q * rs.value(r, 4).toDouble();
        }
        return out;
    }
    // The row count is compared first, so lines the report leaves out are noticed as well as lines
    // it should not have. A failed ASSERT ends only this helper.
    void check(const std::map<QString, std::pair<double, double>>& want) {
        ASSERT_EQ(rows.rowCount(), int(want.size()));
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString key = value(rows, r, "StockCode") + "|" + value(rows, r, "LinkCode") + "|" + value(rows, r, "BinLoc");
            const auto it = want.find(key);
            ASSERT_NE(it, want.end()) << key.toStdString();
            EXPECT_DOUBLE_EQ(rows.value(r, "Onhand").toDouble(), it->second.first) << key.toStdString();
            // A row stands for one bin, so the bin quantity and the quantity on hand must be the
            // same figure.
            EXPECT_DOUBLE_EQ(rows.value(r, "BinOnhand").toDouble(), it->second.first) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "TotalValue").toDouble(), it->second.second, 1e-6) << key.toStdString();
        }
    }
    void date(TfrmReportBase& f, const QString& d) { f.Edit("edDate")->setText(d); }
};

TEST_F(Rst079, LinesPerItemAndBinOfTheBranchesOwnWarehouses) {
    const struct {
        const char* branch;
        const char* wh;
        const char* option;
    } cases[] = {{"01", "*ALL*", "A"}, {"01", "011", "A"}, {"02", "*ALL*", "F"}, {"03", "*ALL*", "C"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.branch, c.wh, c.option).toStdString());
        auto form = open("RST079");
        choose(*form, "cmbBranch", c.branch);
        choose(*form, "cmbWH", c.wh);
        choose(*form, "cmbSelectItems", c.option);
        date(*form, "2024/03/10");
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        // The form's "*ALL*" becomes an empty warehouse for expected, which would otherwise look
        // for a warehouse of that name.
        check(expected(c.branch, QString(c.wh) == "*ALL*" ? QString() : c.wh, c.option));
    }
}

TEST_F(Rst079, AllBranchesDoNotMultiplyBinsAndMergedLinesKeepTheUnitCost) {
    // The branch is not chosen on the form. After this login the comparison needs it to open on
    // all branches, whereas the export test, without this login, expects branch 01.
    logIn("HO");
    auto form = open("RST079");
    date(*form, "2024/03/10");
    ASSERT_TRUE(print(*form));
    check(expected("*ALL*", QString(), "A"));
    // The overflow bin of Millbrook's two warehouses is one line per item.
    int overflow = 0;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (value(rows, r, "BinLoc") == "OVERFLOW") {
            ++overflow;
            const auto cost = company("SELECT AvgCostExcl FROM STKMaster WHERE CO = '01' AND Branch = '01' AND StockCode = '" +
                                      value(rows, r, "StockCode") + "' AND LinkCode = ''");
            // Merging adds quantities and values, but the unit cost has to stay that of the item:
            // 80 in two warehouses remains 80 and does not become 160.
            EXPECT_DOUBLE_EQ(rows.value(r, "AvgCostExcl").toDouble(), cost.value(0, 0).toDouble()) << "the item's unit cost";
        }
    // Without an item that has the bin in more than one place nothing would be merged, and the
    // count below would prove nothing.
    const auto both = company("SELECT StockCode FROM STKBalBins WHERE CO = '01' AND BinLoc = 'OVERFLOW' GROUP BY StockCode "
                              "HAVING COUNT(*) > 1");
    ASSERT_GT(both.rowCount(), 0) << "the demo needs an item in the overflow bin of both warehouses";
    // One line per distinct item: an item with the bin in both warehouses counts once, not twice.
    EXPECT_EQ(overflow, company("SELECT DISTINCT StockCode FROM STKBalBins WHERE CO = '01' AND BinLoc = 'OVERFLOW'").rowCount());
}

TEST_F(Rst079, ItemsWithoutBinsAndTheDateCheck) {
    auto form = open("RST079");
    date(*form, "2024/03/10");
    ASSERT_TRUE(print(*form));
    bool blankBin = false;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (value(rows, r, "StockCode") == "PLB4004") {
            blankBin = true;
            // The missing bin comes from the outer join as null and must be printed as blank with
            // a quantity of zero, not dropped.
            EXPECT_TRUE(value(rows, r, "BinLoc").isEmpty());
            EXPECT_EQ(rows.value(r, "Onhand").toDouble(), 0.0);
        }
    EXPECT_TRUE(blankBin) << "a kit without bins has one line with a blank bin";
    const int lines = rows.rowCount();
    date(*form, "2024/01/05");
    ASSERT_TRUE(print(*form));
    EXPECT_EQ(rows.rowCount(), lines) << "the date does not change the figures";
    date(*form, "");
    EXPECT_FALSE(print(*form));
    ASSERT_FALSE(sg_RecordedErrors().isEmpty());
    // Looks at the latest error, which belongs to the blank date just tried.
    EXPECT_EQ(sg_RecordedErrors().last().xErrorNo, "999999");
    // This date is filled in and well formed but belongs to no accounting period, so it is refused
    // by a different rule than the blank one.
    date(*form, "2024/04/02");
    EXPECT_FALSE(print(*form)) << "a date of no period";
}

TEST_F(Rst079, ExportsThePipeSeparatedFileReadBackFieldByField) {
    // A description with the separator and letters outside ASCII.
    company("UPDATE STKMaster SET Description1 = 'Cement | Grey Café 50kg €' WHERE CO = '01' AND Branch = '01' AND "
            "StockCode = 'BLD1001'");
    auto form = open("RST079");
    date(*form, "2024/03/10");
    qobject_cast<QCheckBox*>(form->Control("chkCSV"))->setChecked(true);
    form->Edit("edCSVFile")->setText("Temp/bins.txt");
    // The folder has to exist first; an export into a missing one is refused.
    QDir(gRootDir).mkpath("Temp");
    EXPECT_FALSE(print(*form)) << "the export takes the report's place";
    QFile f(gRootDir + "Temp/bins.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << sg_StatusMessage(1).text.toStdString();
    const QByteArray bytes = f.readAll();
    // In code page 1252 é is the byte E9 and € the byte 80. Latin-1 has no euro sign and UTF-8
    // uses several bytes for each, so finding both bytes rules those encodings out.
    EXPECT_TRUE(bytes.contains(QByteArray("Caf\xe9")) && bytes.contains('\x80')) << "code page 1252";
    // Latin-1 turns each byte into the character of the same number, so no byte is lost. The euro
    // sign therefore reads back as \x80, which is how the expected description is written below.
    const QString text = QString::fromLatin1(bytes);
    // Text that ends in CR LF splits into one last empty piece. That piece proves the final line
    // is ended, and it is removed before the lines are counted.
    QStringList lines = text.split("\r\n");
    EXPECT_TRUE(lines.last().isEmpty()) << "every line ends in CR LF";
    lines.removeLast();
    EXPECT_EQ(lines.first(), "StockCode|LinkCode|Description1|Onhand|AvgCostExcl|TotalValue|BinLoc|BinOnhand");
    const auto want = expected("01", QString(), "A");
    // One line is the heading, so it is taken off before comparing with the expected number.
    EXPECT_EQ(lines.size() - 1, int(want.size()));
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split('|');
        // A bar left inside a description would make nine fields, so eight shows that it was
        // replaced.
        ASSERT_EQ(fields.size(), 8) << lines[i].toStdString();
        // Fields 0, 1 and 6 are StockCode, LinkCode and BinLoc, the same parts and order as the
        // key in expected.
        const auto it = want.find(fields[0] + "|" + fields[1] + "|" + fields[6]);
        ASSERT_NE(it, want.end()) << lines[i].toStdString();
        EXPECT_DOUBLE_EQ(fields[3].toDouble(), it->second.first);
        EXPECT_DOUBLE_EQ(fields[7].toDouble(), it->second.first);
        EXPECT_NEAR(fields[5].toDouble(), it->second.second, 1e-6);
        // The bar in the description must come out as the broken bar, A6, with the other
        // characters unchanged.
        if (fields[0] == "BLD1001") { EXPECT_EQ(fields[2], QString::fromLatin1("Cement \xa6 Grey Caf\xe9 50kg \x80")); }
    }
    // The export replaces the report, so no report may have been run.
    EXPECT_EQ(runs, 0);
}

TEST_F(Rst079, TheExportStaysInTheProgramsFolders) {
    // Paths are taken relative to gRootDir. A file in the root or in an existing folder below it
    // is accepted; a blank name, a step up to the parent, an absolute path, a missing folder and
    // the name of a folder itself are refused.
    const struct {
        QString path;
        bool ok;
    } cases[] = {{"Temp/bins.txt", true},
                 {"bins.txt", true},
                 {"", false},
                 {"../bins.txt", false},
                 {"/tmp/bins.txt", false},
                 {"NoSuchFolder/bins.txt", false},
                 {"Temp", false}};
    QDir(gRootDir).mkpath("Temp");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        auto form = open("RST079");
        date(*form, "2024/03/10");
        qobject_cast<QCheckBox*>(form->Control("chkCSV"))->setChecked(true);
        form->Edit("edCSVFile")->setText(c.path);
        // Clears the previous case's message, so an old error cannot pass for the refusal of this
        // one.
        sg_ResetStatusMessages();
        // The result is ignored because an export returns false when it succeeds too; the file or
        // the status message decides.
        print(*form);
        if (c.ok) {
            EXPECT_TRUE(QFile::exists(QDir(gRootDir).filePath(c.path))) << sg_StatusMessage(1).text.toStdString();
        } else {
            EXPECT_EQ(sg_StatusMessage(1).kind, "Error") << "refused";
        }
    }
    // The file may already be there from something else, so it only counts against the export if
    // it was changed within the last 60 seconds.
    EXPECT_FALSE(QFile::exists("/tmp/bins.txt") && QFileInfo("/tmp/bins.txt").lastModified().secsTo(QDateTime::currentDateTime()) < 60);
}

TEST_F(Rst079, RendersToPdfWithHeadingCriteriaAndTotals) {
    auto form = open("RST079");
    date(*form, "2024/03/10");
    ASSERT_TRUE(print(*form, true));
    for (const char* s : {"Stock Valuation by Bin Location", "Valuation Date", "01-A1", "Grand Total"})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST079 PDF lacks \"" << s << "\"";
}

}  // namespace
