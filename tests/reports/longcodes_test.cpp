// At scale 5 the demo holds its longest stock and link codes (TIM2003-1/24,
// HWR3003-3/6, VASAIRTIME-1). The stock and sales reports that list them
// print each code whole on one line: their PDF runs pass the fit check
// (which fails a run on any word broken over lines) and the PDF's text
// holds every long code of the report's rows as one word.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"

#include <QRegularExpression>
#include <QSet>

namespace {

struct LongCodeCase {
    const char* form;
    const char* template_;           // the template the run prints
    const char* from;                // the date range, where the form asks for one
    const char* to;
    std::vector<const char*> columns;  // of data set 1, holding the printed codes
    std::vector<const char*> named;    // long codes the run lists
};

class LongCodes : public ReportFormTest {
protected:
    LongCodes() { demoScale_ = 5; }
    void SetUp() override {
        ReportFormTest::SetUp();
        gAllowViewCost = gAllowViewProfit = "Y";
    }
};

// The long codes of the named columns of the last run's rows.
QSet<QString> longCodes(const brt::db::ResultSet& rows, const std::vector<const char*>& columns) {
    QSet<QString> out;
    for (const char* c : columns)
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString v = rows.value(r, QLatin1String(c)).toString().trimmed();
            if (v.size() >= 11) out.insert(v);
        }
    return out;
}

TEST_F(LongCodes, StockAndSalesReportsPrintEachLongCodeWhole) {
    const LongCodeCase cases[] = {
        {"RST001", "RST001", nullptr, nullptr, {"StockCode", "LinkCode"}, {"TIM2003-1/24", "HWR3003-3/6", "VASAIRTIME-1"}},
        {"RST029", "RST029", nullptr, nullptr, {"PrintCode"}, {"TIM2003-1/24", "HWR3003-3/6"}},
        {"RPS010", "RPS010A", "2023/03/16", "2024/03/15", {"StockCode", "LinkCode"}, {"HWR3003-3/6"}},
        {"RPS013", "RPS013", "2023/03/16", "2024/03/15", {"StockCode", "LinkCode"}, {"HWR3003-3/6"}},
    };
    for (const LongCodeCase& c : cases) {
        SCOPED_TRACE(c.form);
        auto form = open(QLatin1String(c.form));
        if (c.from) {
            form->Edit("edFromDate")->setText(QLatin1String(c.from));
            form->Edit("edToDate")->setText(QLatin1String(c.to));
        }
        sg_RecordedDialogs().clear();
        ASSERT_TRUE(print(*form, true)) << sg_RecordedDialogs().join("\n").toStdString();
        ASSERT_TRUE(result.ok()) << c.form << " did not print: " << result.errorText.toStdString()
                                 << sg_RecordedDialogs().join("\n").toStdString();
        EXPECT_EQ(request.repName, QLatin1String(c.template_));
        const QSet<QString> codes = longCodes(rows, c.columns);
        for (const char* n : c.named) EXPECT_TRUE(codes.contains(QLatin1String(n))) << c.form << " lists no row of " << n;
        // Every word of the PDF's text, so that a code is found only whole.
        const QStringList words = pdfText.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        const QSet<QString> printed(words.begin(), words.end());
        for (const QString& code : codes)
            EXPECT_TRUE(printed.contains(code)) << c.form << " does not print " << code.toStdString() << " whole";
    }
}

}  // namespace
