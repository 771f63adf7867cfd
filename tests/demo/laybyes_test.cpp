// The demo's laybyes hold together at the larger scale (a laybye's total is
// its lines, its paid amount its payments, its balance the difference; a
// closed laybye owes nothing), and the generator's customer numbers stay
// unique at any scale, the fixed ones beside the numbered ones.
#include "demo/support/DemoTestSupport.h"

#include "demo/DemoLaybyes.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace brt::demo;
using namespace demotest;

namespace {

const DemoRule kRules[] = {
    {"laybyes whose total is not their lines",
     "SELECT H.LBNo FROM POSLBHead H WHERE ABS(H.OpenBalance - (SELECT COALESCE(SUM(L.LineTotalIncl), 0) FROM POSLBDetail L WHERE "
     "L.CO = H.CO AND L.Branch = H.Branch AND L.Account = H.LBCustNo AND L.DocNo = H.LBNo)) > 0.005"},
    {"laybyes whose paid amount is not their payments",
     "SELECT H.LBNo FROM POSLBHead H WHERE ABS(H.Paid - (SELECT COALESCE(SUM(P.Amount), 0) FROM POSLBTxan P WHERE P.CO = H.CO AND "
     "P.Branch = H.Branch AND P.LBNo = H.LBNo AND P.TxTp = 'POSLPM')) > 0.005"},
    {"laybyes whose balance is not total less paid", "SELECT LBNo FROM POSLBHead WHERE ABS(Balance - (OpenBalance - Paid)) > 0.005"},
    {"closed laybyes that still owe", "SELECT LBNo FROM POSLBHead WHERE Status = 'C' AND ABS(Balance) > 0.005"},
    {"laybyes of no customer",
     "SELECT H.LBNo FROM POSLBHead H WHERE NOT EXISTS (SELECT 1 FROM POSLBCust C WHERE C.CO = H.CO AND C.Branch = H.Branch AND "
     "C.LBCustNo = H.LBCustNo)"},
};

TEST(DemoLaybyes, TheirRowsHoldTogether) { expectRulesHold(largerDemoDir(), kRules); }

TEST(DemoLaybyes, CustomerNumbersStayUniqueAtLargeScales) {
    for (int scale : {1, 449, 1000}) {
        SCOPED_TRACE(scale);
        GenContext ctx;
        ctx.scale = scale;
        ctx.today = QDate(2024, 3, 15);
        QSet<QString> seen;
        int customers = 0;
        const QRegularExpression row(QStringLiteral("\\(N'01', N'(\\d\\d)', N'([^']+)'"));
        generateLaybyes(ctx, [&](const QString& s) {
            if (!s.startsWith(QLatin1String("INSERT INTO POSLBCust"))) return;
            for (auto m = row.globalMatch(s); m.hasNext();) {
                const auto hit = m.next();
                const QString key = hit.captured(1) + QLatin1Char('|') + hit.captured(2);
                EXPECT_FALSE(seen.contains(key)) << "customer " << key.toStdString() << " twice";
                seen.insert(key);
                ++customers;
            }
        });
        EXPECT_EQ(customers, 520 + 30 + 20 + 3 * 20 * scale + 1);
    }
}

}  // namespace
