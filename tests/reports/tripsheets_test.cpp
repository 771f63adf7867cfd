// RPU014 trip sheets, summary and detail, driven through the form on the
// demo: the authorised sheets of each criteria case with their drivers and
// pallet totals against the trip-sheet tables read on their own.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <QRadioButton>
#include <map>

namespace {

class TripSheets : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        logIn("HO");
    }
    // "branch|sheet|driver|start|end|doc|out|back|total out|total back" of
    // the authorised sheets of a case (one line per sheet, or per line).
    QStringList sheets(const QString& branch, const QString& from, const QString& to, const QString& vehicle, bool detailed) {
        const auto head = company("SELECT H.Branch, H.SheetNo, H.Driver, H.StartKM, H.EndKM, H.RegNo, H.TranDate, H.Status, "
                                  "ISNULL(E.FirstName + ' ' + E.Surname, ' ') AS DriverName FROM DELTripSheetHead H LEFT JOIN "
                                  "FLTEmployees E ON E.CO = H.CO AND E.EmplNo = H.Driver WHERE H.CO = '01'");
        const auto lines = company("SELECT Branch, SheetNo, DocNo, OutPallCnt, RetnPallCnt FROM DELTripSheetDetl WHERE CO = '01'");
        QStringList out;
        for (int h = 0; h < head.rowCount(); ++h) {
            const QString br = value(head, h, "Branch"), no = value(head, h, "SheetNo"), day = value(head, h, "TranDate");
            if (value(head, h, "Status") != "9" || day < from || day > to) continue;
            if ((branch != "*ALL*" && br != branch) || (vehicle != "*ALL*" && value(head, h, "RegNo") != vehicle)) continue;
            int totalOut = 0, totalBack = 0;
            std::vector<int> own;
            for (int l = 0; l < lines.rowCount(); ++l) {
                if (value(lines, l, "SheetNo") != no) continue;
                if (value(lines, l, "Branch") == br) own.push_back(l);
                if (branch == "*ALL*" || value(lines, l, "Branch") == branch) {
                    totalOut += lines.value(l, "OutPallCnt").toInt();
                    totalBack += lines.value(l, "RetnPallCnt").toInt();
                }
            }
            const QStringList sheet{br, no, value(head, h, "DriverName"), value(head, h, "StartKM"), value(head, h, "EndKM")};
            const QStringList totals{QString::number(totalOut), QString::number(totalBack)};
            if (!detailed || own.empty()) out << (sheet + QStringList{"", "0", "0"} + totals).join('|');
            else
                for (int l : own)
                    out << (sheet + QStringList{value(lines, l, "DocNo"), value(lines, l, "OutPallCnt"), value(lines, l, "RetnPallCnt")} + totals)
                               .join('|');
        }
        return out;
    }
    std::unique_ptr<TfrmReportBase> form(const QString& branch, const QString& from, const QString& to, const QString& vehicle,
                                         bool detailed) {
        auto f = open("RPU014");
        choose(*f, "cmbBranch", branch);
        f->Edit("edFromDate")->setText(from);
        f->Edit("edToDate")->setText(to);
        choose(*f, "cmbVehicle", vehicle);
        qobject_cast<QRadioButton*>(f->Control(detailed ? "radDetailed" : "radSummary"))->setChecked(true);
        return f;
    }
};

TEST_F(TripSheets, ListsTheAuthorisedSheetsWithTheirDriversAndPallets) {
    const struct {
        const char *branch, *from, *to, *vehicle;
        bool detailed;
    } cases[] = {{"01", "2024/03/10", "2024/03/15", "*ALL*", false}, {"01", "2024/03/10", "2024/03/15", "*ALL*", true},
                 {"01", "2024/03/15", "2024/03/15", "*ALL*", true},  {"01", "2024/03/10", "2024/03/15", "KHW 204 WC", false},
                 {"*ALL*", "2024/03/15", "2024/03/15", "*ALL*", false}, {"*ALL*", "2024/03/15", "2024/03/15", "*ALL*", true},
                 {"02", "2024/03/15", "2024/03/15", "KHW 318 WC", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, %2 to %3, vehicle %4, detailed %5").arg(c.branch, c.from, c.to, c.vehicle).arg(c.detailed).toStdString());
        auto f = form(c.branch, c.from, c.to, c.vehicle, c.detailed);
        ASSERT_TRUE(print(*f)) << sg_StatusMessage(1).text.toStdString() << sg_RecordedDialogs().join("\n").toStdString();
        const QStringList want = sheets(c.branch, c.from, c.to, c.vehicle, c.detailed);
        ASSERT_FALSE(want.isEmpty());
        EXPECT_EQ(sorted(reported({"Branch", "SheetNo", "Driver", "StartKM", "EndKM", "DocNo", "OutPallCnt", "RetnPallCnt",
                                   "TotalOutPallCnt", "TotalRetnPallCnt"})),
                  sorted(want));
        EXPECT_EQ(request.repName, c.detailed ? "RPU014D" : "RPU014S");
        EXPECT_TRUE(criteria.isEmpty());
    }
    // A sheet number used in two branches sums both with all branches.
    EXPECT_NE(sheets("*ALL*", "2024/03/15", "2024/03/15", "*ALL*", false), sheets("01", "2024/03/15", "2024/03/15", "*ALL*", false));
}

TEST_F(TripSheets, RefusesKilometresThatAreNoNumberAndReportsNoSheets) {
    // The sheet of six days ago in Riverside has its start written with units.
    auto f = form("02", "2024/03/09", "2024/03/09", "*ALL*", false);
    EXPECT_FALSE(print(*f));
    EXPECT_TRUE(sg_RecordedDialogs().join("\n").contains("Trip Sheet TS1005 of branch 02: StartKM \"87 650 km\" is not a number"))
        << sg_RecordedDialogs().join("\n").toStdString();
    EXPECT_EQ(sg_StatusMessage(1).text, "Report failed to generate...");
    f = form("01", "2020/01/01", "2020/01/31", "*ALL*", false);
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(sg_StatusMessage(1).text, "Report failed to generate...");
}

TEST_F(TripSheets, PdfsShowHeadingRowAndTotal) {
    for (const bool detailed : {false, true}) {
        SCOPED_TRACE(detailed);
        auto f = form("01", "2024/03/10", "2024/03/15", "*ALL*", detailed);
        ASSERT_TRUE(print(*f, true));
        ASSERT_FALSE(pdfPath.isEmpty()) << sg_RecordedDialogs().join("\n").toStdString();
        EXPECT_TRUE(pdfText.contains(detailed ? "Trip Sheet Detail Report" : "Trip Sheet Summary Report"));
        EXPECT_TRUE(pdfText.contains("TS1001"));
        EXPECT_TRUE(pdfText.contains("Sipho Dlamini"));
        EXPECT_TRUE(pdfText.contains(detailed ? "Total TS1001" : "Trip sheets: ")) << pdfText.toStdString();
    }
}

}  // namespace
