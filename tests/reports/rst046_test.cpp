// RST046 barcodes: the items with or without a barcode, their on-hand in
// units summed over the balance rows that pass the on-hand option, against
// the master and balance rows read here.
#include "support/OnhandOptions.h"
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SysFuncText.h"

#include <map>
#include <optional>

namespace {

using Item = std::pair<QString, QString>;  // stock code, link code

class Rst046 : public ReportFormTest {
protected:
    std::map<Item, std::optional<double>> expected(const QString& branch, const QString& type, const QString& option) {
        const auto rs = company("SELECT M.Branch, M.StockCode, M.LinkCode, M.Barcode, M.Units, B.Onhand FROM STKMaster M LEFT "
                                "JOIN STKBalance B ON B.CO = M.CO AND B.Branch = M.Branch AND B.StockCode = M.StockCode WHERE "
                                "M.CO = '01' AND M.StockType <> 'P' AND M.Status <> 'X'");
        std::map<Item, std::optional<double>> out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            if (branch != "*ALL*" && value(rs, r, "Branch") != branch) continue;
            const QString barcode = value(rs, r, "Barcode").trimmed();
            const bool missing = barcode.isEmpty() || barcode == ".";
            if ((type == "B" && !missing) || (type == "C" && missing)) continue;
            const Item item{value(rs, r, "StockCode"), value(rs, r, "LinkCode")};
            if (rs.value(r, "Onhand").isNull()) {
                if (option == "A") out.emplace(item, std::nullopt);
                continue;
            }
            const double q = rs.value(r, "Onhand").toDouble();
            if (!onhandOptionPasses(option, q)) continue;
            auto& sum = out[item];
            sum = sum.value_or(0) + q * rs.value(r, "Units").toDouble();
        }
        return out;
    }
};

TEST_F(Rst046, ItemsByBarcodeSelectionAndOnhandOptionWithTheirUnitsOnhand) {
    struct Case {
        const char* branch;
        const char* type;
        const char* option;
        const char* barcodeLine;  // "" none
    } cases[] = {{"01", "A", "A", ""},        {"01", "B", "A", "BLANK,."}, {"01", "C", "B", "NOT BLANK,."},
                 {"02", "B", "G", "BLANK,."}, {"03", "A", "F", ""},        {"01", "A", "B", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, barcodes %2, on-hand %3").arg(c.branch, c.type, c.option).toStdString());
        auto form = open("RST046");
        choose(*form, "cmbBranch", c.branch);
        choose(*form, "cmbType", c.type);
        choose(*form, "cmbOptions", c.option);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        const auto want = expected(c.branch, c.type, c.option);
        ASSERT_FALSE(want.empty());
        std::map<Item, std::optional<double>> got;
        for (int r = 0; r < rows.rowCount(); ++r)
            got[{value(rows, r, "STOCKCODE"), value(rows, r, "LINKCODE")}] =
                rows.value(r, "ONHAND").isNull() ? std::nullopt : std::optional<double>(rows.value(r, "ONHAND").toDouble());
        EXPECT_EQ(got.size(), want.size());
        for (const auto& [item, q] : want) {
            const auto f = got.find(item);
            if (f == got.end()) {
                ADD_FAILURE() << "item " << item.first.toStdString() << " " << item.second.toStdString() << " is missing";
                continue;
            }
            EXPECT_EQ(f->second.has_value(), q.has_value()) << item.first.toStdString();
            if (q && f->second) { EXPECT_NEAR(*f->second, *q, 0.0001) << item.first.toStdString(); }
        }
        EXPECT_EQ(criteria.first(), QStringLiteral("Branch=") + form->Combo("cmbBranch")->currentText());
        if (*c.barcodeLine) { EXPECT_TRUE(criteria.contains(QStringLiteral("BARCODE=") + c.barcodeLine)); }
        if (QString(c.option) == "B") { EXPECT_TRUE(criteria.contains("ONHAND=> 0")) << criteria.join(", ").toStdString(); }
    }
}

TEST_F(Rst046, MissingBarcodesAreEmptyBlankOrALoneDotAndANullOneIsNeither) {
    auto form = open("RST046");
    choose(*form, "cmbType", "B");
    ASSERT_TRUE(print(*form));
    const QStringList missing = column(rows, "STOCKCODE");
    for (const char* code : {"TIM2004", "GDN7003", "HWR3006", "ELE5004"})
        EXPECT_TRUE(missing.contains(code)) << code << " has no usable barcode";
    EXPECT_FALSE(missing.contains("BLD1001"));
    choose(*form, "cmbType", "C");
    ASSERT_TRUE(print(*form));
    for (const char* code : {"TIM2004", "GDN7003", "HWR3006", "ELE5004"})
        EXPECT_FALSE(column(rows, "STOCKCODE").contains(code)) << code;
    EXPECT_TRUE(column(rows, "STOCKCODE").contains("BLD1001"));
}

TEST_F(Rst046, SequenceOrdersTheRows) {
    auto form = open("RST046");
    for (const auto& [seq, field] : {std::pair{"D", "DESCRIPTION1"}, std::pair{"S", "STOCKCODE"}}) {
        choose(*form, "cmbSortSeq", seq);
        ASSERT_TRUE(print(*form));
        const QStringList got = column(rows, field);
        QStringList binary = got, folded = got;
        std::sort(binary.begin(), binary.end());
        std::stable_sort(folded.begin(), folded.end(),
                         [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        EXPECT_TRUE(got == binary || got == folded) << "sequence " << seq;
    }
}

TEST_F(Rst046, RendersToPdfWithHeadingCriteriaARowAndTheTotal) {
    auto form = open("RST046");
    ASSERT_TRUE(print(*form, true));
    ASSERT_FALSE(pdfPath.isEmpty()) << result.errorNo.toStdString() << " " << result.errorText.toStdString();
    for (const QString& s : {QString("Kestrel Hardware"), QString("Barcodes Report"), QString("Branch"),
                             QString("BLD1001"), QString("Grand Total")})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST046 PDF lacks \"" << s.toStdString() << "\"";
}

}  // namespace
