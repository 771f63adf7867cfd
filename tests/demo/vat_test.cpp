// The VAT the VAT reports read holds together, at scale 1 and at a larger
// scale: the company's rate and VAT accounts are set, every payout's and
// debtor journal's VAT is the standard rate of its amount or none, every
// cash-book and journal VAT line is the rate of what it was charged on (the
// sub-ledgers' VAT lines are the VAT of their transactions, a rule of the
// figures), an account sale's VAT is its document's, and
// each ledger line's amount and side are its debit or credit.
#include "demo/support/DemoTestSupport.h"

#include <gtest/gtest.h>

using namespace demotest;

namespace {

// VAT included in an amount at the standard rate, to the cent.
#define DEMO_VAT_OF(incl) "ROUND(" incl " * 15.0 / 115.0, 2)"

const DemoRule kVat[] = {
    {"companies without a VAT rate of 15 or without both VAT accounts",
     "SELECT C.CO FROM SYSCompany C WHERE NOT EXISTS (SELECT 1 FROM SYSParameter P WHERE P.CO = C.CO AND P.Branch = '' AND "
     "P.ModCode = '' AND P.ParamNo = 1 AND P.ParamValue = '15') OR (SELECT COUNT(*) FROM SYSParameter P WHERE P.CO = C.CO AND "
     "P.ModCode = 'GLG' AND P.ParamNo IN (1, 2) AND P.ParamValue IN ('9500', '9510')) <> 2"},
    {"cash-office payouts whose VAT is neither none nor the rate of their amount",
     "SELECT DocNo FROM POSCOFPayouts WHERE VATAmount <> 0 AND ABS(VATAmount - " DEMO_VAT_OF("Amount") ") > 0.005"},
    {"till payouts whose VAT is neither none nor the rate of their amount",
     "SELECT DocNo FROM POSPayouts WHERE VATAmount <> 0 AND ABS(VATAmount - " DEMO_VAT_OF("Amount") ") > 0.005"},
    // An account sale or return carries its till document's VAT (its lines'
    // VAT, each the rate of its line); a transaction without a document the
    // rate of its amount.
    {"debtor transactions with a VAT code whose VAT is neither their document's nor the rate of their amount",
     "SELECT T.DocNo FROM DEBTxan T LEFT OUTER JOIN DOCHeader H ON H.CO = T.CO AND H.Branch = T.Branch AND H.TxTp = "
     "T.TxTp AND H.DocNo = T.DocNo WHERE T.VATCode = 'S' AND ABS(T.VATAmount - CASE WHEN H.DocNo IS NULL THEN " DEMO_VAT_OF("T.Amount")
     " ELSE H.TotalVAT END) > 0.005"},
    {"account sales and returns whose document is not their amount",
     "SELECT T.DocNo FROM DEBTxan T INNER JOIN DOCHeader H ON H.CO = T.CO AND H.Branch = T.Branch AND H.TxTp = T.TxTp "
     "AND H.DocNo = T.DocNo WHERE T.TxTp LIKE 'POS%' AND ABS(H.TotalIncl - T.Amount) > 0.005"},
    {"ledger lines whose amount and side are not their debit or credit",
     "SELECT CO, GLTrace, GLAccNo FROM GLGAccTxans WHERE (DrCr = 'D' AND (ABS(Amount - Debit) > 0.005 OR Credit <> 0)) OR "
     "(DrCr = 'C' AND (ABS(Amount - Credit) > 0.005 OR Debit <> 0)) OR DrCr NOT IN ('D', 'C')"},
    {"VAT lines of the cash book and the journals that are not the rate of what they were charged on",
     "SELECT V.CO, V.GLTrace FROM GLGAccTxans V WHERE V.GLAccNo IN ('9500', '9510') AND (V.TxTp = 'GLGJNL' OR V.TxTp IN (SELECT "
     "TxTp FROM GLGCBTxTp)) AND ABS(V.Amount - (SELECT "
     "ROUND(SUM(B.Amount) * 0.15, 2) FROM GLGAccTxans B WHERE B.CO = V.CO AND B.GLTrace = V.GLTrace AND B.DrCr = V.DrCr AND "
     "B.GLAccNo NOT IN ('9500', '9510', '8400'))) > 0.011 AND ABS(V.Amount - (SELECT ROUND(SUM(B.Amount) * 0.15, 2) FROM "
     "GLGAccTxans B WHERE B.CO = V.CO AND B.GLTrace = V.GLTrace AND B.DrCr <> V.DrCr AND B.GLAccNo NOT IN ('9500', '9510', "
     "'8400'))) > 0.011"},
    {"journal lines whose VAT is not the rate of their amount",
     "SELECT CO, GLTrace FROM GLGAccTxans WHERE TxTp = 'GLGJNL' AND VATAmount <> 0 AND ABS(VATAmount - ROUND(Amount * 0.15, 2)) > 0.011"},
};

// The reports have something of each source to read.
const DemoRule kPresent[] = {
    {"cash-office payouts with and without VAT",
     "SELECT 1 FROM POSCOFPayouts HAVING SUM(CASE WHEN VATAmount = 0 THEN 1 ELSE 0 END) > 0 AND SUM(CASE WHEN VATAmount <> 0 THEN 1 ELSE 0 END) > 0"},
    {"till payouts with VAT", "SELECT 1 FROM POSPayouts WHERE VATAmount <> 0"},
    {"cash-book postings to both VAT accounts, on both sides",
     "SELECT 1 FROM GLGAccTxans WHERE GLAccNo IN ('9500', '9510') AND TxTp IN (SELECT TxTp FROM GLGCBTxTp) HAVING COUNT(DISTINCT "
     "GLAccNo) = 2 AND COUNT(DISTINCT DrCr) = 2"},
    {"journals with VAT", "SELECT 1 FROM GLGAccTxans WHERE TxTp = 'GLGJNL' AND VATAmount <> 0"},
    {"debtor journals with VAT on both sides",
     "SELECT 1 FROM DEBTxan WHERE TxTp LIKE 'DEBJ%' AND VATAmount <> 0 HAVING COUNT(DISTINCT DrCr) = 2"},
};

}  // namespace

TEST(DemoVat, HoldsAtScaleOne) {
    sharedDemo();
    expectRulesHold(sharedDemoDir(), kVat);
    expectPresent(sharedDemoDir(), kPresent);
}

TEST(DemoVat, HoldsAtALargerScale) {
    expectRulesHold(largerDemoDir(), kVat);
    expectPresent(largerDemoDir(), kPresent);
}
