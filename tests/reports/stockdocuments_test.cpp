// RST036 stock document summary, RST037 IBT status and RST038 IBT detail,
// driven through their forms on the demo: the documents and lines of each
// criteria case against the stock documents read on their own.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

namespace {

class StockDocuments : public ReportFormTest {
protected:
    void dates(TfrmReportBase& f, const char* fromName, const char* toName, const QString& from, const QString& to) {
        f.Edit(fromName)->setText(from);
        f.Edit(toName)->setText(to);
    }
};

TEST_F(StockDocuments, SummaryListsTheDocumentsOfTheTypeWithTheirBranchesOrWarehouses) {
    const struct {
        const char *branch, *from, *to, *txTp, *fromCol, *toCol;
    } cases[] = {
        {"01", "2024/03/01", "2024/03/15", "STKISS", "''", "''"},
        {"*ALL*", "2024/01/01", "2024/03/15", "STKIBO", "FromBranch", "ToBranch"},
        {"02", "2024/02/01", "2024/02/29", "STKIBI", "FromBranch", "ToBranch"},
        {"01", "", "", "STKTRO", "FromWH", "ToWH"},           // no dates: every document of the type
        {"03", "", "2024/02/29", "STKTRI", "FromWH", "ToWH"},  // the To Date alone limits
        {"*ALL*", "2024/02/01", "", "STKADJ", "''", "''"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, %2 to %3, %4").arg(c.branch, c.from, c.to, c.txTp).toStdString());
        auto f = open("RST036");
        choose(*f, "cmbBranch", c.branch);
        choose(*f, "cmbTxTp", c.txTp);
        dates(*f, "edFromDate", "edToDate", c.from, c.to);
        ASSERT_TRUE(print(*f)) << sg_StatusMessage(1).text.toStdString();
        QString q = QStringLiteral("SELECT DocNo, %1, %2 FROM STKDocHdr WHERE CO = '01' AND TxTp = %3")
                        .arg(c.fromCol, c.toCol, sg_Quoted(c.txTp));
        if (QString(c.branch) != "*ALL*") q += " AND Branch = " + sg_Quoted(c.branch);
        if (*c.from) q += QStringLiteral(" AND TranDate >= ") + sg_Quoted(c.from);
        if (*c.to) q += QStringLiteral(" AND TranDate <= ") + sg_Quoted(c.to);
        const QStringList want = lines(q);
        ASSERT_FALSE(want.isEmpty()) << "the demo has no documents for this case";
        EXPECT_EQ(sorted(reported({"DOCNO", "FROM", "TO"})), sorted(want));
        QStringList lines{"TXTP=" + f->Combo("cmbTxTp")->currentText()};
        if (*c.to) lines.prepend(QStringLiteral("To Date=") + c.to);
        if (*c.from) lines.prepend(QStringLiteral("From Date=") + c.from);
        if (QString(c.branch) != "*ALL*") lines.prepend("Branch=" + f->Combo("cmbBranch")->currentText());
        EXPECT_EQ(criteria, lines);
    }
    auto f = open("RST036");
    dates(*f, "edFromDate", "edToDate", "2024/03/10", "2024/03/01");
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(sg_StatusMessage(1).text, "From Date Cannot be Later the TO Date ");
}

TEST_F(StockDocuments, StatusReportListsTransfersOfTheDirectionAndStatus) {
    const char* const statuses[] = {"A", "0", "4", "5", "7", "8", "9", "D"};
    logIn("02");
    for (const char* direction : {"O", "I"})
        for (const char* branch : {"02", "01"})
            for (const char* status : statuses) {
                SCOPED_TRACE(QStringLiteral("direction %1, branch %2, status %3").arg(direction, branch, status).toStdString());
                auto f = open("RST037");
                choose(*f, "cmbBranch", branch);
                choose(*f, "cmdDocType", direction);
                choose(*f, "cmbStatus", status);
                dates(*f, "edFromDate", "edToDate", "2023/12/01", "2024/03/15");
                ASSERT_TRUE(print(*f)) << sg_StatusMessage(1).text.toStdString();
                const bool in = QString(direction) == "I";
                QString q = QStringLiteral("SELECT DocNo FROM STKDocHdr WHERE CO = '01' AND TranDate >= '2023/12/01' AND "
                                           "TranDate <= '2024/03/15' AND TxTp = %1 AND FromBranch = %2")
                                .arg(in ? "'STKIBI'" : "'STKIBO'", sg_Quoted(branch));
                if (in) q += " AND ToBranch = '02'";
                const QString s = status;
                if (s == "0") q += " AND Status NOT IN ('9','D')";
                else if (s != "A") q += " AND Status = " + sg_Quoted(s);
                EXPECT_EQ(sorted(reported({"DocNo"})), sorted(lines(q)));
                if (s == "A") { EXPECT_TRUE(criteria.contains("STATUS=All IBTs")); }
            }
    // Incoming from the branch's own transfers lists nothing; outgoing from
    // another branch lists that branch's transfers.
    auto f = open("RST037");
    choose(*f, "cmbBranch", "03");
    dates(*f, "edFromDate", "edToDate", "2023/12/01", "2024/03/15");
    ASSERT_TRUE(print(*f));
    EXPECT_GT(rows.rowCount(), 0);
    for (int r = 0; r < rows.rowCount(); ++r) {
        EXPECT_EQ(value(rows, r, "FromBranch"), "03");
        EXPECT_EQ(value(rows, r, "FromBranchName"), "Hillcrest");
    }
    EXPECT_EQ(criteria.first(), "Branch=03 - Hillcrest");
}

TEST_F(StockDocuments, StatusReportBranchListsAndDateChecks) {
    auto f = open("RST037");
    EXPECT_EQ(f->sSourceBranch, "01") << "a branch user starts on the stock branch";
    EXPECT_NE(f->Combo("cmbBranch")->itemText(0).left(5), "*ALL*") << "outside head office every branch, no *ALL*";
    EXPECT_TRUE(f->Combo("cmbBranch")->isEnabled());
    const struct {
        const char *from, *to, *message, *focus;
    } refused[] = {{"", "2024/03/15", "Enter the From Date", "edFromDate"},
                   {"2024/03/01", "", "Enter the TO Date", "edToDate"},
                   {"2024/03/09", "2024/03/01", "From Date CANNOT BE after TO Date", "edFromDate"}};
    for (const auto& c : refused) {
        dates(*f, "edFromDate", "edToDate", c.from, c.to);
        EXPECT_FALSE(print(*f));
        EXPECT_EQ(sg_StatusMessage(1).text, c.message);
    }
    EXPECT_EQ(runs, 0);
    logIn("HO");
    auto ho = open("RST037");
    EXPECT_EQ(ho->Combo("cmbBranch")->itemText(0), "*ALL* - All Branches");
    choose(*ho, "cmdDocType", "I");
    dates(*ho, "edFromDate", "edToDate", "2023/12/01", "2024/03/15");
    ASSERT_TRUE(print(*ho));
    EXPECT_EQ(rows.rowCount(), lines("SELECT DocNo FROM STKDocHdr WHERE CO = '01' AND TxTp = 'STKIBI' AND TranDate >= "
                                    "'2023/12/01' AND TranDate <= '2024/03/15'")
                                   .size())
        << "all branches: every incoming transfer of the company";
}

TEST_F(StockDocuments, DetailListsTheTransferLinesBetweenTwoBranches) {
    const struct {
        const char *from, *to, *type, *status, *seq, *statusCondition, *order;
    } cases[] = {
        {"01", "*ALL*", "O", "A", "B", " AND L.Status = '9'", "Description1"},
        {"01", "02", "O", "U", "A", " AND L.Status NOT IN ('9','D')", "StockCode"},
        {"*ALL*", "03", "I", "L", "C", "", "TranDate"},
        {"02", "01", "I", "A", "D", " AND L.Status = '9'", "DocNo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 to %2, %3, status %4, sequence %5").arg(c.from, c.to, c.type, c.status, c.seq).toStdString());
        auto f = open("RST038");
        choose(*f, "cmbFromBranch", c.from);
        choose(*f, "cmbToBranch", c.to);
        choose(*f, "cmbReportType", c.type);
        choose(*f, "cmbStatus", c.status);
        choose(*f, "cmbRepSeq", c.seq);
        dates(*f, "edDateFrom", "edDateTo", "2023/12/01", "2024/03/15");
        ASSERT_TRUE(print(*f)) << sg_StatusMessage(1).text.toStdString();
        QString q = QStringLiteral("SELECT L.DocNo, L.StockCode, L.Quantity FROM STKDocDet L INNER JOIN STKDocHdr H ON H.CO = L.CO "
                                   "AND H.Branch = L.Branch AND H.TxTp = L.TxTp AND H.DocNo = L.DocNo WHERE L.CO = '01' AND "
                                   "L.TxTp = %1 AND H.TranDate >= '2023/12/01' AND H.TranDate <= '2024/03/15'")
                        .arg(QString(c.type) == "I" ? "'STKIBI'" : "'STKIBO'") +
                    c.statusCondition;
        if (QString(c.from) != "*ALL*") q += QStringLiteral(" AND H.FromBranch = ") + sg_Quoted(c.from);
        if (QString(c.to) != "*ALL*") q += QStringLiteral(" AND H.ToBranch = ") + sg_Quoted(c.to);
        const QStringList want = lines(q);
        ASSERT_FALSE(want.isEmpty()) << "the demo has no lines for this case";
        EXPECT_EQ(sorted(reported({"DocNo", "StockCode", "Quantity"})), sorted(want));
        const QStringList order = column(rows, c.order);
        QStringList inOrder = order;
        std::stable_sort(inOrder.begin(), inOrder.end(), [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
        EXPECT_EQ(order, inOrder) << "ordered by " << c.order;
        EXPECT_EQ(criteria.mid(0, 3), QStringList({"From Branch=" + f->Combo("cmbFromBranch")->currentText(),
                                                   "To Branch=" + f->Combo("cmbToBranch")->currentText(),
                                                   "Date Range =2023/12/01 - 2024/03/15"}));
    }
    // "A - Authorised" prints only authorised transfers.
    auto f = open("RST038");
    choose(*f, "cmbToBranch", "*ALL*");
    dates(*f, "edDateFrom", "edDateTo", "2023/12/01", "2024/03/15");
    ASSERT_TRUE(print(*f));
    ASSERT_GT(rows.rowCount(), 0);
    for (const QString& s : column(rows, "Status")) EXPECT_EQ(s, "9");
}

TEST_F(StockDocuments, DetailStartsOnTheLoginBranchAndRefusesTheSameBranchTwice) {
    auto f = open("RST038");
    EXPECT_EQ(f->Combo("cmbFromBranch")->currentText(), "01 - Millbrook");
    EXPECT_EQ(f->Combo("cmbToBranch")->currentText(), "*ALL* - All Branches");
    for (const char* same : {"*ALL*", "02"}) {
        choose(*f, "cmbFromBranch", same);
        choose(*f, "cmbToBranch", same);
        EXPECT_FALSE(print(*f)) << same;
        EXPECT_EQ(sg_StatusMessage(1).text, "From and TO Branch CANNOT BE the Same");
    }
    EXPECT_EQ(runs, 0);
}

TEST_F(StockDocuments, RenderToPdf) {
    const struct {
        const char *code, *from, *to;
        std::vector<const char*> texts;
    } reports[] = {
        {"RST036", "edFromDate", "edToDate", {"Stock Document Summary", "TXTP", "STKISS - Stock Issues", "Documents:"}},
        {"RST037", "edFromDate", "edToDate", {"IBT Status Report", "Document Type", "Inter-Branch Transfer OUT", "IBTs:"}},
        {"RST038", "edDateFrom", "edDateTo", {"IBT Detail Report", "IBT Documents", "Millbrook", "Lines:"}},
    };
    for (const auto& r : reports) {
        auto f = open(r.code);
        if (QString(r.code) == "RST038") choose(*f, "cmbStatus", "L");
        dates(*f, r.from, r.to, "2023/12/01", "2024/03/15");
        ASSERT_TRUE(print(*f, true)) << r.code << sg_StatusMessage(1).text.toStdString();
        ASSERT_FALSE(pdfPath.isEmpty()) << r.code << sg_RecordedDialogs().join("\n").toStdString();
        for (const char* s : r.texts) EXPECT_TRUE(pdfText.contains(s)) << "the " << r.code << " PDF lacks \"" << s << "\"";
    }
}

}  // namespace
