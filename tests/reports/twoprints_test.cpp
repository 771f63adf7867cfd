// Two prints in one loop, each on the report road as a value: two stock
// forms with their own criteria, data and output file, run one after the
// other and again in the other order. Each PDF holds its own criteria and
// rows and nothing of the other's, and neither print reads or leaves a report
// global of a caller.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "reporting/engine/ReportPainter.h"
#include "reporting/forms/TfrmBRT100.h"
#include "reporting/run/SysReport.h"
#include "reporting/viewer/TfrmREP000.h"

#include <QLineEdit>

namespace {

class TwoPrints : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        // The real road: the runner lays each template out, and the viewer's
        // PDF button writes what it shows into the print's own file.
        sr_ReportServices().run = {};
        sr_ReportServices().present = [this](const ReportRequest& rq, ReportResult& r) {
            if (!r.ok() || !r.document) {
                sr_PresentReport(rq, r);
                return;
            }
            const QString path = dir_.filePath(outputName);
            QString error;
            if (brt::report::writePdf(*r.document, path, &error)) r.pdfPath = path;
            else ADD_FAILURE() << error.toStdString();
        };
    }
    // The stock dialog answers with this description.
    void describe(const QString& description) {
        answerCriteria([=](const CriteriaSpec& spec) {
            TfrmBRT100 dlg;
            sr_PrepareStockDialog(dlg, spec);
            dlg.FormShow();
            dlg.Edit("edDescription")->setText(description);
            dlg.btnAcceptClick();
            return sr_StockCriteriaChoice(dlg);
        });
    }
    QStringList itemsLike(const QString& description) {
        QStringList out;
        const auto rs = company("SELECT DISTINCT StockCode FROM STKMaster WHERE CO = '01' AND Branch = '01' AND Description1 LIKE '%" +
                                description + "%' ORDER BY StockCode");
        for (int r = 0; r < rs.rowCount(); ++r) out << value(rs, r, "StockCode");
        return out;
    }
    QString outputName;
};

TEST_F(TwoPrints, EachPdfHoldsOnlyItsOwnCriteriaAndRows) {
    struct Print {
        const char* form;
        const char* description;  // the criterion
        const char* output;       // the file the print goes to
    };
    const Print prints[] = {{"RST001", "Cement", "cement.pdf"}, {"RST013", "Paint", "paint.pdf"}};
    const QStringList cement = itemsLike("Cement"), paint = itemsLike("Paint");
    ASSERT_FALSE(cement.isEmpty());
    ASSERT_FALSE(paint.isEmpty());
    for (const QString& c : cement) ASSERT_FALSE(paint.contains(c)) << "the demo's cement and paint items overlap";
    const QStringList* itemsOf[] = {&cement, &paint};

    // What a caller of the report parameters has set stays as it was.
    sr_ClearReportVars();
    gRepTitle = QStringLiteral("A caller's title");
    gWhere01 = QStringLiteral(" WHERE caller");
    gPDFLocation = QStringLiteral("caller.pdf");
    sr_AddCriteria("Caller", "criterion");

    // Twice round, the second time in the other order.
    for (int round = 0; round < 2; ++round) {
        for (int k = 0; k < 2; ++k) {
            const int i = round == 0 ? k : 1 - k;
            const Print& p = prints[i];
            SCOPED_TRACE(std::string(p.form) + " round " + std::to_string(round));
            auto form = open(p.form);
            describe(p.description);
            form->dxSTKCriteriaClick();
            outputName = QLatin1String(p.output);
            QFile::remove(dir_.filePath(outputName));
            form->dxPrintClick();
            const QString text = pdfToText(dir_.filePath(outputName));
            ASSERT_FALSE(text.isEmpty()) << sg_RecordedDialogs().join(" | ").toStdString();
            const QString other = QLatin1String(prints[1 - i].description);
            EXPECT_TRUE(text.contains(QLatin1String(p.description))) << "its criterion";
            EXPECT_FALSE(text.contains(other)) << "the other print's criterion or rows:\n" << text.toStdString();
            EXPECT_FALSE(text.contains("Caller")) << "a caller's criterion";
            for (const QString& code : *itemsOf[i]) EXPECT_TRUE(text.contains(code)) << "its item " << code.toStdString();
            for (const QString& code : *itemsOf[1 - i]) EXPECT_FALSE(text.contains(code)) << "the other's item " << code.toStdString();
        }
    }
    EXPECT_EQ(gRepTitle, "A caller's title");
    EXPECT_EQ(gWhere01, " WHERE caller");
    EXPECT_EQ(gPDFLocation, "caller.pdf");
    EXPECT_EQ(sr_CriteriaLines().size(), 1u);
    sr_ClearReportVars();
}

}  // namespace
