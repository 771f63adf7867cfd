// The print-audit enquiry: the company's and branch's rows newest first,
// by type, searched by user, module or date, with typed texts matched as
// they stand.
#include "support/AccountsFixture.h"

#include "core/ui/BrtComboBox.h"
#include "tools/accounts/TfrmBRT034.h"

#include <memory>

namespace {

class PrintAuditEnquiry : public AccountsTest {
protected:
    std::unique_ptr<TfrmBRT034> open(const QString& start) {
        auto f = std::make_unique<TfrmBRT034>();
        f->xStartTxTp = start;
        f->FormShow();
        return f;
    }
    static QStringList shown(const TfrmBRT034& f) {
        QStringList out;
        for (int r = 0; r < f.RowCount(); ++r) out << f.CellText(r, "DocNo") + "|" + f.CellText(r, "DTOUser");
        return out;
    }
    // The rows read directly, newest first.
    static QStringList expected(const QString& where) {
        return query("SELECT DocNo, DTOUser FROM SYSPrintAudit WHERE CO = '01' AND Branch = '01'" + where + " ORDER BY RecID DESC");
    }
};

TEST_F(PrintAuditEnquiry, ByTypeAndSearch) {
    const struct {
        const char* start;
        const char* searchKind;  // "" none
        const char* text;
        const char* where;
    } cases[] = {
        {"DEBSTM", "", "", " AND TxTp = 'DEBSTM'"},
        {"", "", "", ""},
        {"DEBSTM", "User Code", "SUP", " AND TxTp = 'DEBSTM' AND DTOUser LIKE 'SUP%'"},
        {"", "Module", "CR", " AND ModCode LIKE 'CR%'"},
        {"", "Date", "2024/03/1", " AND DTODate LIKE '2024/03/1%'"},
    };
    for (const auto& c : cases) {
        auto f = open(c.start);
        EXPECT_EQ(f->Filter(), *c.start ? QString(c.start) : QString("*ALL*"));
        if (*c.searchKind) {
            f->OpenSearch(c.searchKind);
            EXPECT_TRUE(f->SearchShown());
            f->Search(c.text);
            EXPECT_FALSE(f->SearchShown());
        }
        const QStringList want = expected(c.where);
        ASSERT_FALSE(want.isEmpty()) << "the demo has no rows for " << c.start << " " << c.text;
        EXPECT_EQ(shown(*f), want) << c.start << " " << c.searchKind << " " << c.text;
    }
}

TEST_F(PrintAuditEnquiry, TheFilterListsThisCompanysTypesOnly) {
    auto f = open("");
    QStringList codes;
    for (int i = 0; i < f->FilterCombo().count(); ++i) codes << sg_GetCode(f->FilterCombo().itemText(i));
    EXPECT_EQ(codes.first(), "*ALL*");
    EXPECT_TRUE(codes.contains("DEBSTM"));
    EXPECT_TRUE(codes.contains("CRDSTM"));
    EXPECT_FALSE(codes.contains("GLGJNL")) << "another company's print shows in the filter";
    f->FilterCombo().selectCode("CRDSTM");
    EXPECT_EQ(shown(*f), expected(" AND TxTp = 'CRDSTM'"));
}

TEST_F(PrintAuditEnquiry, SearchTextsMatchAsTheyStand) {
    gData.Brantel.Execute("INSERT INTO SYSPrintAudit (CO, Branch, TxTp, DocNo, ModCode, DTOUser) VALUES "
                          "('01', '01', 'DEBSTM', 'Q1', 'DEB', 'O''NEIL'), ('01', '01', 'DEBSTM', 'Q2', 'DEB', 'AB%X'), "
                          "('01', '01', 'DEBSTM', 'Q3', 'DEB', 'ABCX'), ('01', '01', 'DEBSTM', 'Q4', 'DEB', 'A[B]C'), "
                          "('01', '01', 'DEBSTM', 'Q5', 'DEB', 'A_Z'), ('01', '01', 'DEBSTM', 'Q6', 'DEB', '[A-Z]1')");
    const struct {
        const char* typed;
        QStringList rows;
        const char* why;
    } cases[] = {
        {"O'NE", {"Q1|O'NEIL"}, "a quote typed"},
        {"AB%", {"Q2|AB%X"}, "a % typed is not a wildcard"},
        {"A_", {"Q5|A_Z"}, "a _ typed is not a wildcard"},
        {"A[B]", {"Q4|A[B]C"}, "a [ typed opens no set"},
        {"[A-Z]", {"Q6|[A-Z]1"}, "a set typed matches only itself"},
    };
    auto f = open("DEBSTM");
    for (const auto& c : cases) {
        f->OpenSearch("User Code");
        f->Search(c.typed);
        EXPECT_EQ(shown(*f), c.rows) << c.why;
    }
    f->OpenSearch("User Code");
    f->Search("");
    EXPECT_FALSE(f->SearchShown());
    auto none = open("NOSUCH");
    EXPECT_EQ(none->RowCount(), 0);
}

}  // namespace
