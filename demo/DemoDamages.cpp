/*
 * Writes the retailer's damaged-stock parameter and the stock movements that go with it, and does
 * nothing for the wholesale database. For each scale step it moves the items of the table from the
 * main warehouse to the damages one as a pair of opposite rows, adds a write-off row where the
 * table asks for one, and ends with a recount row. All movements pass through one lambda, which
 * books and writes them.
 */
#include "demo/DemoDamages.h"

#include "demo/DemoItems.h"
#include "demo/DemoItemRows.h"
#include "demo/DemoMoves.h"
#include "demo/DemoSql.h"

namespace brt::demo {

namespace {

constexpr const char* kBranch = "01";
constexpr const char* kMainWH = "01";
constexpr const char* kDamagesWH = "012";

// An item moved to the cage: its code, quantity and age in days; a
// write-off after `writtenOff` days empties the cage again (0: never).
struct Damaged {
    const char* code;
    double qty;
    int age, writtenOff;
};
const Damaged kDamaged[] = {{"BLD1001", 2, 3, 0}, {"BLD1002", 1, 17, 0}, {"TIM2002", 5, 45, 0},
                            {"PLB4003", 1, 120, 0}, {"PNT6001", 3, 200, 0}, {"GDN7001", 1, 10, 4}};

}  // namespace

void generateDamages(const GenContext& ctx, const StatementSink& sink) {
    if (ctx.database == QLatin1String("wholesale")) return;
    const QString co = QStringLiteral("01");
    sink(QStringLiteral("INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamName, ParamValue) VALUES (%1, %2, "
                        "'', '', 3, N'Damaged-stock warehouse', %3)")
             .arg(sqlText(co), sqlText(QLatin1String(kBranch)), sqlText(QLatin1String(kDamagesWH))));
    DemoItemStatements out(sink);
    const auto move = [&](const DemoSignedMove& m) { demoMoveRow(out, co, demoBookedMove(m), ctx.today); };
    for (int step = 0; step < ctx.scale; ++step) {
        int no = 0;
        for (const Damaged& d : kDamaged) {
            // The counter restarts at every step and the step is part of the number, so numbers
            // stay unique: DMG0-1 to DMG0-6, then DMG1-1.
            const QString code = stepCode(d.code, step), docNo = QStringLiteral("DMG%1-%2").arg(step).arg(++no);
            const QDate day = ctx.today.addDays(-d.age);
            const QString details = QStringLiteral("Damaged stock to the returns cage");
            move({kBranch, kMainWH, code, QString(), "STKWHT", docNo, day, -d.qty, details, "WHT-" + QLatin1String(kMainWH)});
            // Same number, day and reference as the row before with the sign turned round, so the
            // pair leaves the total stock unchanged.
            move({kBranch, kDamagesWH, code, QString(), "STKWHT", docNo, day, d.qty, details, "WHT-" + QLatin1String(kMainWH)});
            // Days count from the move, not from today: GDN7001, moved 10 days ago, is written off
            // 6 days ago as DMG0-6W.
            if (d.writtenOff)
                move({kBranch, kDamagesWH, code, QString(), "STKADC", docNo + QStringLiteral("W"), day.addDays(d.writtenOff), -d.qty,
                      QStringLiteral("Damaged stock written off"), QStringLiteral("Written off")});
        }
        // A recount whose reference does not fit the reports' 30 characters.
        move({kBranch, kMainWH, stepCode("TIM2002", step), QString(), "STKADC", QStringLiteral("RC%1").arg(step), ctx.today.addDays(-1),
              -2, QStringLiteral("Recount after the stock take"), QStringLiteral("Stocktake recount: yard racks 4 to 9 (night shift)")});
    }
}

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoDamages) {
    registerGenerator({"damages", &generateDamages, {"company"}, {"STKTxan", "SYSParameter"}, {"STKMaster"}});
}
