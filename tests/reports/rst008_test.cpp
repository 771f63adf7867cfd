// RST008 warehouse and inter-branch transfers, driven through its form on
// the demo: the lines of each transfer kind, branch and warehouse against
// the stock documents of the stock branch read on their own.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <QRadioButton>

namespace {

// Ties a radio button to the document type it lists, the header columns its branch and warehouse
// choices filter on, and the text of its criteria line.
struct Kind {
    const char *button, *txTp, *branch, *wh, *description;
};
// Tests pick a kind by its position, so the order matters. The first two share STKWHT and differ
// only in filtering on the From or the To columns. The trailing space in the descriptions is part
// of the line compared.
const Kind kKinds[] = {{"rbWHTOut", "STKWHT", "FromBranch", "FromWH", "Warehouse Transfers - OUTWARD "},
                       {"rbWHTIn", "STKWHT", "ToBranch", "ToWH", "Warehouse Transfers - INWARD "},
                       {"rbIBTOut", "STKIBO", "FromBranch", "FromWH", "Inter-Branch Transfers - OUTWARD "},
                       {"rbIBTIn", "STKIBI", "ToBranch", "ToWH", "Inter-Branch Transfers - INWARD "}};

// form() and expected() take the same kind number, so the form's radio button and the check query
// cannot drift apart. Rows are compared as sorted text lines, which leaves their order free but
// still counts duplicates.
class Rst008 : public ReportFormTest {
protected:
    // The default dates are the range most cases use; the other arguments choose the kind, its
    // filters, and detail or summary. The form is returned unprinted and belongs to the caller.
    std::unique_ptr<TfrmReportBase> form(int kind, const QString& branch, const QString& wh, bool summary = false,
                                         const QString& from = "2023/01/01", const QString& to = "2024/03/15") {
        auto f = open("RST008");
        qobject_cast<QRadioButton*>(f->Control(kKinds[kind].button))->setChecked(true);
        qobject_cast<QRadioButton*>(f->Control(summary ? "rbSummary" : "rbDetails"))->setChecked(true);
        choose(*f, "cmbBranch", branch);
        choose(*f, "cmbWH", wh);
        f->Edit("edFromDate")->setText(from);
        f->Edit("edToDate")->setText(to);
        return f;
    }
    // Two different branches are at work: H.Branch is always the stock branch holding the
    // documents, while the chosen branch filters the sending or receiving side. Kind 1 with 01 and
    // 011 adds H.ToBranch = '01' AND H.ToWH = '011'.
    QStringList expected(int kind, const QString& branch, const QString& wh, const QString& from, const QString& to) {
        const Kind& k = kKinds[kind];
        // The CASE gives the code that should be printed: the link code of a pack, otherwise the
        // stock code. The inner join on STKMaster leaves out lines whose item and link code have
        // no master record.
        QString q = QStringLiteral(
                        "SELECT H.DocNo, CASE WHEN M.LinkCode <> '' THEN M.LinkCode ELSE M.StockCode END, L.Quantity, "
                        "L.TotalExcl FROM STKDocHdr H INNER JOIN STKDocDet L ON L.CO = H.CO AND L.Branch = H.Branch AND "
                        "L.TxTp = H.TxTp AND L.DocNo = H.DocNo INNER JOIN STKMaster M ON M.CO = L.CO AND M.Branch = L.Branch "
                        "AND M.StockCode = L.StockCode AND M.LinkCode = L.LinkCode WHERE H.CO = '01' AND H.Branch = %1 AND "
                        "H.TxTp = '%2' AND H.TranDate >= %3 AND H.TranDate <= %4")
                        .arg(sg_Quoted(gStockBranch), k.txTp, sg_Quoted(from), sg_Quoted(to));
        if (branch != "*ALL*") q += QStringLiteral(" AND H.%1 = %2").arg(k.branch, sg_Quoted(branch));
        if (wh != "*ALL*") q += QStringLiteral(" AND H.%1 = %2").arg(k.wh, sg_Quoted(wh));
        return lines(q);
    }
};

TEST_F(Rst008, LinesOfEachKindBranchAndWarehouseAreTheStockBranchsDocuments) {
    // Each kind runs once without filters or with a narrower choice beside it; kind 1 is tried on
    // two warehouses of the same branch.
    const struct {
        int kind;
        const char *branch, *wh;
    } cases[] = {{0, "*ALL*", "*ALL*"}, {0, "01", "011"}, {1, "01", "011"}, {1, "01", "01"},
                 {2, "*ALL*", "*ALL*"}, {2, "01", "01"},  {3, "*ALL*", "*ALL*"}, {3, "01", "*ALL*"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, branch %2, warehouse %3").arg(kKinds[c.kind].button, c.branch, c.wh).toStdString());
        auto f = form(c.kind, c.branch, c.wh);
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        const QStringList want = expected(c.kind, c.branch, c.wh, "2023/01/01", "2024/03/15");
        ASSERT_FALSE(want.isEmpty()) << "the demo has no transfer for this case";
        // Sorting both sides compares content only; a line printed twice still fails, because
        // lists keep duplicates.
        EXPECT_EQ(sorted(reported({"DocNo", "PrintCode", "Quantity", "LineTotalExcl"})), sorted(want));
        // Detail runs mark their rows "D" and summary runs "S", while the summary still delivers
        // the single lines.
        for (const QString& d : column(rows, "PrtDetails")) EXPECT_EQ(d, "D");
        // The lines name the direction; the branch and warehouse lines read "From" both ways.
        EXPECT_EQ(criteria, QStringList({QStringLiteral("Report Type=") + kKinds[c.kind].description,
                                         "From Branch=" + f->Combo("cmbBranch")->currentText(),
                                         "From Warehouse=" + f->Combo("cmbWH")->currentText(),
                                         "Date Range=2023/01/01 - 2024/03/15"}));
    }
}

TEST_F(Rst008, AChildPackPrintsItsLinkCodeAndTheSummaryMarksEveryRow) {
    auto f = form(0, "*ALL*", "*ALL*", true);
    ASSERT_TRUE(print(*f));
    bool pack = false;
    for (int r = 0; r < rows.rowCount(); ++r) {
        EXPECT_EQ(value(rows, r, "PrtDetails"), "S");
        const QString link = value(rows, r, "LinkCode");
        // The same rule as the CASE in expected(), checked here on the printed row itself.
        EXPECT_EQ(value(rows, r, "PrintCode"), link.isEmpty() ? value(rows, r, "StockCode") : link);
        pack = pack || !link.isEmpty();
    }
    // Without a pack among the rows, the link code half of the rule above would go untested.
    EXPECT_TRUE(pack) << "the demo transfers a child pack between warehouses";
}

TEST_F(Rst008, ARangeWithoutTransfersOpensAnEmptyReportAndAReversedRangeIsRefused) {
    auto f = form(0, "*ALL*", "*ALL*", false, "2019/01/01", "2019/01/31");
    // Finding nothing counts as success here: the report opens with no rows, and only a bad date
    // range makes print() return false.
    ASSERT_TRUE(print(*f));
    EXPECT_EQ(rows.rowCount(), 0);
    f = form(0, "*ALL*", "*ALL*", false, "2024/03/10", "2024/03/01");
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(sg_StatusMessage(1).text, "From Date Cannot be Later the TO Date ");
    // An empty start date is refused with a message of its own, separate from that for a reversed
    // range.
    f = form(0, "*ALL*", "*ALL*", false, "", "2024/03/01");
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(sg_StatusMessage(1).text, "Enter the From Date");
}

TEST_F(Rst008, SelectionCriteriaComeFirstAndNarrowTheLines) {
    // Stands in for the user's choice of a supplier. The condition names T2, so the alias passed
    // by the form is checked against it.
    answerCriteria([](const CriteriaSpec& spec) {
        EXPECT_EQ(QString(spec.alias), "T2");
        return CriteriaChoice{true, " AND T2.Supplier = 'TOO001'", {}, {{"Supplier", "TOO001 - Toolcraft Imports"}}};
    });
    auto f = form(0, "*ALL*", "*ALL*");
    // Must come before print(), which otherwise runs without the supplier.
    f->dxSTKCriteriaClick();
    ASSERT_TRUE(print(*f));
    // The loop below would pass on an empty result without checking anything.
    ASSERT_GT(rows.rowCount(), 0);
    // In the demo the codes of this supplier's items begin with TLS, so any other code means the
    // condition was not applied.
    for (const QString& code : column(rows, "StockCode")) EXPECT_TRUE(code.startsWith("TLS")) << code.toStdString();
    // One line for the supplier, then the four the form writes itself: report type, branch,
    // warehouse and date range.
    ASSERT_EQ(criteria.size(), 5);
    EXPECT_EQ(criteria.first(), "Supplier=TOO001 - Toolcraft Imports");
    EXPECT_TRUE(criteria[1].startsWith("Report Type="));
}

TEST_F(Rst008, ThePdfShowsHeadingCriteriaARowAndTotals) {
    auto f = form(0, "*ALL*", "*ALL*");
    ASSERT_TRUE(print(*f, true));
    ASSERT_GT(rows.rowCount(), 0);
    // The document number comes from the captured rows, so the PDF is held against the data of the
    // same run.
    for (const QString& s : {QString("Stock Transfers"), QString("Date Range"), value(rows, 0, "DocNo"), QString("Total")})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST008 PDF lacks \"" << s.toStdString() << "\"";
}

}  // namespace
