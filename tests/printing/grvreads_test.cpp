// The GRV prints' side reads that fail (the print of repSTK299RB and the
// full report of repSTK299RJ): each is reported under the number, unit and
// routine of its read, and nothing prints on what could not be read.
#include "printing/support/GrvPrintFixture.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"

namespace {

using brt::demo::grvSheetsNo;

class GrvSideReads : public GrvPrintFixture {};

TEST_F(GrvSideReads, AFailedDiscountOrPriceReadNamesItsOwnNumberUnitAndRoutine) {
    // The prices are read after the discounts: their cases come first.
    const struct {
        const char* unit;
        const char* dropped;
        const char* errorNo;
        const char* program;
        const char* routine;
    } cases[] = {
        {"repSTK299RB", "STKGRVDPrice", "900002", "repSTK299RA", "rep_STK299RA_ReadGRV"},
        {"repSTK299RJ", "STKGRVDPrice", "900002", "repSTK299RA", "rep_STK299RA_ReadGRV"},
        {"repSTK299RB", "STKGRVDDisc", "999999", "repSTK299RB", "rep_STK299RB_Create_LineDiscounts"},
        {"repSTK299RJ", "STKGRVDDisc", "999999", "repSTK299RJ", "rep_STK299RJ_Create_LineDiscounts"},
    };
    const int grv = grvSheetsNo(0, 0);
    for (const char* unit : {"repSTK299RB", "repSTK299RJ"}) ASSERT_TRUE(print(unit, "ABR001", grv).ok) << unit;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " without " + c.dropped);
        gData.Brantel.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + QLatin1String(c.dropped));
        sg_RecordedErrors().clear();
        EXPECT_FALSE(print(c.unit, "ABR001", grv).ok);
        EXPECT_EQ(runs, 0) << "a GRV printed without what could not be read";
        ASSERT_EQ(sg_RecordedErrors().size(), 1);
        const ErrorDialogData& e = sg_RecordedErrors().front();
        EXPECT_EQ(e.xErrorNo, c.errorNo);
        EXPECT_TRUE(e.xMessage.contains(QStringLiteral("SQL Error on Table: %1 :-\r").arg(QLatin1String(c.dropped)))) << e.xMessage.toStdString();
        EXPECT_EQ(e.xPrgName, c.program);
        EXPECT_EQ(e.xRoutine, c.routine);
    }
}

}  // namespace
