// RST015 stock count sheet: one line per item and warehouse of the branch,
// against the master and balance rows read here.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SysFuncText.h"

#include <map>
#include <tuple>

namespace {

struct Key {
    QString branch, code, link, wh;
    bool operator<(const Key& o) const {
        return std::tie(branch, code, link, wh) < std::tie(o.branch, o.code, o.link, o.wh);
    }
    bool operator==(const Key& o) const { return std::tie(branch, code, link, wh) == std::tie(o.branch, o.code, o.link, o.wh); }
};

class Rst015 : public ReportFormTest {};

TEST_F(Rst015, OneLinePerItemAndWarehouseOfTheBranchOneWarehouseAfterTheOther) {
    struct Case {
        const char* login;
        const char* branch;
        const char* wh;
        const char* seq;
        const char* orderField;
    } cases[] = {{"01", "01", "*ALL*", "P", "StockCode"},   {"01", "01", "011", "N", "Description1"},
                 {"HO", "*ALL*", "*ALL*", "S", "Supplier"}, {"01", "02", "021", "P", "StockCode"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, warehouse %2, sequence %3").arg(c.branch, c.wh, c.seq).toStdString());
        logIn(c.login);
        auto form = open("RST015");
        choose(*form, "cmbBranch", c.branch);
        form->cmbBranchChange();
        choose(*form, "cmbWH", c.wh);
        choose(*form, "cmbSortSeq", c.seq);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        const auto rs = company("SELECT M.Branch, M.StockCode, M.LinkCode, B.WH, B.Onhand, W.WHName FROM STKMaster M LEFT JOIN "
                                "STKBalance B ON B.CO = M.CO AND B.Branch = M.Branch AND B.StockCode = M.StockCode LEFT JOIN "
                                "SysWH W ON W.CO = M.CO AND W.Branch = M.Branch AND W.WH = B.WH WHERE M.CO = '01' AND "
                                "M.Status <> 'X' AND M.StockType NOT IN ('C','K','M','X')");
        std::map<Key, std::pair<double, QString>> want;
        for (int r = 0; r < rs.rowCount(); ++r) {
            if (QString(c.branch) != "*ALL*" && value(rs, r, "Branch") != c.branch) continue;
            if (QString(c.wh) != "*ALL*" && value(rs, r, "WH") != c.wh) continue;
            want[{value(rs, r, "Branch"), value(rs, r, "StockCode"), value(rs, r, "LinkCode"), value(rs, r, "WH")}] = {
                rs.value(r, "Onhand").toDouble(), value(rs, r, "WHName")};
        }
        ASSERT_FALSE(want.empty());
        std::map<Key, std::pair<double, QString>> got;
        for (int r = 0; r < rows.rowCount(); ++r)
            got[{value(rows, r, "Branch"), value(rows, r, "StockCode"), value(rows, r, "LinkCode"), value(rows, r, "WH")}] = {
                rows.value(r, "Onhand").toDouble(), value(rows, r, "WHName")};
        EXPECT_EQ(got.size(), size_t(rows.rowCount())) << "no line twice";
        EXPECT_EQ(got, want);
        // Within each warehouse, the sequence chosen.
        QString last, lastKey;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString wh = value(rows, r, "Branch") + "|" + value(rows, r, "WH");
            const QString key = value(rows, r, c.orderField);
            if (wh == last) {
                EXPECT_LE(lastKey.compare(key, Qt::CaseInsensitive), 0)
                    << c.orderField << " " << lastKey.toStdString() << " before " << key.toStdString();
            }
            EXPECT_GE(wh, last) << "warehouses one after the other";
            last = wh;
            lastKey = key;
        }
        EXPECT_EQ(criteria.mid(0, 2), (QStringList{QStringLiteral("Branch=") + form->Combo("cmbBranch")->currentText(),
                                                   QStringLiteral("Warehouse=") + form->Combo("cmbWH")->currentText()}));
    }
}

TEST_F(Rst015, AdditionalCriteriaNarrowTheSheet) {
    answerCriteria([](const CriteriaSpec& spec) {
        EXPECT_EQ(spec.kind, CriteriaKind::StockAll);
        return CriteriaChoice{true, " AND T0.DeptCode = 'PLB'", "", {{"Department", "PLB"}}};
    });
    auto form = open("RST015");
    form->dxSTKCriteriaClick();
    ASSERT_TRUE(print(*form));
    ASSERT_GT(rows.rowCount(), 0);
    for (const QString& code : column(rows, "StockCode")) EXPECT_TRUE(code.startsWith("PLB")) << code.toStdString();
    EXPECT_TRUE(criteria.contains("Department=PLB"));
}

TEST_F(Rst015, RendersToPdfWithHeadingCriteriaARowAndTheTotal) {
    auto form = open("RST015");
    ASSERT_TRUE(print(*form, true));
    ASSERT_FALSE(pdfPath.isEmpty()) << result.errorNo.toStdString() << " " << result.errorText.toStdString();
    for (const QString& s : {QString("Kestrel Hardware"), QString("Stock Count Sheet"), QString("Warehouse"),
                             QString("BLD1001"), QString("Counted"), QString("Grand Total")})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST015 PDF lacks \"" << s.toStdString() << "\"";
}

}  // namespace
