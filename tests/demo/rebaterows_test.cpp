// The suppliers' rebates hold together, at scale 1 and at a larger scale:
// an agreement still active has not ended, and every rebate a voucher earns
// is the percentage its supplier's agreement gives the code on the
// voucher's date, of what it is earned on (the received lines of its item,
// or its own line; the whole voucher for a distribution allowance and on a
// return).
#include "demo/support/DemoTestSupport.h"

#include <gtest/gtest.h>

using namespace demotest;

namespace {

// What a voucher's rebate row R (on voucher H) is earned on, excluding VAT.
#define DEMO_REBATE_BASE                                                                                                       \
    "CASE WHEN R.RebateCode = 'DISTR' OR H.TxTp = 'STKRTD' THEN H.GRVTotalExcl ELSE (SELECT ISNULL(SUM(CASE WHEN "             \
    "D.TaxIndicator = 'I' THEN D.RecvTotal - D.RecvTax ELSE D.RecvTotal END), 0) FROM STKGRVDetl D WHERE D.CO = R.CO AND "    \
    "D.Branch = R.Branch AND D.TxTp = H.TxTp AND D.GRVNo = R.GRVNo AND D.StockCode = R.StockCode AND D.LinkCode = R.LinkCode " \
    "AND D.ReturnLine <> 'Y' AND (R.[LineNo] = 0 OR D.[LineNo] = R.[LineNo])) END"
#define DEMO_REBATE_VOUCHER \
    "STKGRVDREB R INNER JOIN STKGRVHead H ON H.CO = R.CO AND H.Branch = R.Branch AND H.TxTp = R.TxTp AND H.GRVNo = R.GRVNo"

const DemoRule kRules[] = {
    {"voucher rebates of no voucher of their type",
     "SELECT R.Branch, R.TxTp, R.GRVNo FROM STKGRVDREB R WHERE NOT EXISTS (SELECT 1 FROM STKGRVHead H WHERE H.CO = R.CO AND "
     "H.Branch = R.Branch AND H.TxTp = R.TxTp AND H.GRVNo = R.GRVNo)"},
    {"active rebate agreements that ended before the current period",
     "SELECT M.Account, M.RebateNo, M.ToDate FROM CRDRebateMst M WHERE M.Status = 'A' AND M.ToDate < (SELECT P.FromDate FROM SysAP P "
     "WHERE P.CO = M.CO AND P.AP = (SELECT MAX(Q.AP) FROM SysAP Q WHERE Q.CO = M.CO))"},
    // Of the vouchers of the demo's periods: a receipt from before them came
    // under the agreements of its own time.
    {"voucher rebates whose percentage is not their supplier's active agreement's for the code",
     "SELECT H.Account, R.GRVNo, R.RebateCode, R.RebatePerc FROM " DEMO_REBATE_VOUCHER " WHERE H.GRVDate >= (SELECT MIN(P.FromDate) "
     "FROM SysAP P WHERE P.CO = H.CO) AND NOT EXISTS (SELECT 1 FROM "
     "CRDRebateMst M INNER JOIN CRDRebateDet A ON A.CO = M.CO AND A.Account = M.Account AND A.RebateNo = M.RebateNo WHERE M.CO = "
     "H.CO AND M.Account = H.Account AND M.Status = 'A' AND M.FromDate <= H.GRVDate AND M.ToDate >= H.GRVDate AND A.RebateCode = "
     "R.RebateCode AND A.RebatePerc = R.RebatePerc)"},
    {"voucher rebates that are not their percentage of what they are earned on",
     "SELECT H.Account, R.GRVNo, R.StockCode, R.RebateCode, SUM(R.RebateTotal) FROM " DEMO_REBATE_VOUCHER " GROUP BY R.CO, R.Branch, "
     "R.GRVNo, H.TxTp, H.Account, H.GRVTotalExcl, R.StockCode, R.LinkCode, R.RebateCode, R.RebatePerc, R.[LineNo] HAVING "
     "ABS(SUM(R.RebateTotal) - R.RebatePerc / 100 * " DEMO_REBATE_BASE ") > 0.006 * COUNT(*)"},
};

// The rules hold on the cases that matter: rebates on some lines of a
// voucher only, on a line of a voucher's item, on the whole voucher, and a
// closed agreement beside the active ones.
const DemoRule kCases[] = {
    {"voucher whose rebate is earned on some of its lines",
     "SELECT R.GRVNo FROM " DEMO_REBATE_VOUCHER " WHERE R.RebateCode <> 'DISTR' AND H.TxTp = 'STKGRV' GROUP BY R.GRVNo, R.RebateCode, "
     "R.RebatePerc, H.GRVTotalExcl HAVING ABS(SUM(R.RebateTotal) - R.RebatePerc / 100 * H.GRVTotalExcl) > 1"},
    {"rebate of one line of its item", "SELECT GRVNo FROM STKGRVDREB WHERE [LineNo] > 0 AND Rebate > 0"},
    {"distribution allowance", "SELECT GRVNo FROM STKGRVDREB WHERE RebateCode = 'DISTR'"},
    {"rebate given back on a return", "SELECT GRVNo FROM STKGRVDREB WHERE TxTp = 'STKRTD'"},
    {"closed agreement", "SELECT RebateNo FROM CRDRebateMst WHERE Status = 'C'"},
};

TEST(DemoRebateRows, AgreementsAndVoucherRebatesHoldTogether) {
    expectRulesHold(sharedDemoDir(), kRules);
    expectPresent(sharedDemoDir(), kCases);
}

TEST(DemoRebateRows, ALargerScaleKeepsThem) { expectRulesHold(largerDemoDir(), kRules); }

}  // namespace
