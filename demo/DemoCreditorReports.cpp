#include "demo/DemoCreditorReports.h"

#include "demo/DemoSql.h"

namespace brt::demo {

namespace {

// The latest voucher invoiced by an account, at or before a claim's date.
const char* const kVoucherOfClaim =
    "ISNULL((SELECT MAX(I.GRVNo) FROM CRDTxans I WHERE I.CO = T.CO AND I.Account = T.Account AND I.TxTp = 'CRDINV' "
    "AND I.GRVNo > 0 AND I.TranDate <= T.TranDate), 0)";

void claims(const QString& coq, const StatementSink& sink) {
    const QString columns = QStringLiteral(
        "INSERT INTO CRDClaimHdr (CO, Branch, SourceBranch, Account, ClaimNo, ClaimDate, ClaimDueDate, ClaimCode, GRVNo, SuppDocNo, "
        "Reference, TotalExcl, TotalIncl, VATAmount, Status, PostDate, DTOUser, DTODate) ");
    // Each posted claim of the ledger, on the voucher it concerns, by the
    // number of its reason.
    sink(columns + QStringLiteral("SELECT T.CO, 'HO', T.SourceBranch, T.Account, T.DocNo, T.TranDate, T.TranDate, CASE T.ClaimCode "
                                  "WHEN 'SHORT' THEN '001' WHEN 'PRICE' THEN '007' WHEN 'ADVERT' THEN '016' ELSE '003' END, %2, '', "
                                  "T.Reference, T.Amount - T.VATAmount, T.Amount, T.VATAmount, 'C', T.TranDate, 'BUYER1', T.TranDate "
                                  "FROM CRDTxans T WHERE T.CO = %1 AND T.TxTp = 'CRDCLM'")
             .arg(coq, QLatin1String(kVoucherOfClaim)));
    // The claims of one voucher not yet posted: two of one reason that add
    // up, two of reasons whose column held one claim, and reasons of no
    // column of their own.
    sink(columns + QStringLiteral(
                       "SELECT T.CO, 'HO', T.SourceBranch, T.Account, CONCAT('OPN', C.Sfx), T.TranDate, T.TranDate, C.Code, T.GRVNo, "
                       "T.BaseDocNo, CONCAT('Open claim ', C.Sfx), ROUND(C.Amt / 1.15, 2), C.Amt, C.Amt - ROUND(C.Amt / 1.15, 2), 'O', "
                       "'', 'BUYER1', T.TranDate FROM CRDTxans T INNER JOIN (SELECT '001' AS Code, 110.00 AS Amt, '1' AS Sfx UNION "
                       "ALL SELECT '001', 45.50, '2' UNION ALL SELECT '007', 80.00, '3' UNION ALL SELECT '007', 20.00, '4' UNION ALL "
                       "SELECT '017', 33.00, '5' UNION ALL SELECT '002', 12.00, '6' UNION ALL SELECT '003', 7.50, '7' UNION ALL "
                       "SELECT '016', 14.00, '8' UNION ALL SELECT '005', 25.00, '9' UNION ALL SELECT '005', 15.00, '10') C ON 1 = 1 "
                       "WHERE T.RecID = (SELECT MAX(RecID) FROM CRDTxans WHERE CO = %1 AND Account = 'BOL001' AND TxTp = 'CRDINV' "
                       "AND GRVNo > 0)")
                       .arg(coq));
}

// The rebates of the vouchers' lines: the volume rebate of each rebated
// line as received, a growth rebate claimed back on one supplier's lines,
// another supplier's distribution allowance on its invoiced vouchers, and the volume rebate a return
// gives back.
void rebates(const QString& coq, const StatementSink& sink) {
    const QString columns = QStringLiteral(
        "INSERT INTO STKGRVDREB (CO, Branch, GRVNo, StockCode, LinkCode, RebateCode, Description, RebatePerc, RebateTotal, "
        "ClaimMethod, ClaimFreq) ");
    const QString lines = QStringLiteral(" FROM STKGRVDetl D INNER JOIN STKGRVHead H ON H.CO = D.CO AND H.Branch = D.Branch AND "
                                         "H.TxTp = D.TxTp AND H.GRVNo = D.GRVNo WHERE D.CO = %1 AND D.RebateCost > 0")
                              .arg(coq);
    sink(columns + QStringLiteral("SELECT D.CO, D.Branch, D.GRVNo, D.StockCode, D.LinkCode, 'VOL', 'Volume rebate', 2.5, "
                                  "D.RebateCost, 'I', 'M'") + lines);
    sink(columns + QStringLiteral("SELECT D.CO, D.Branch, D.GRVNo, D.StockCode, D.LinkCode, 'GROW', 'Growth rebate (year end)', 1.5, "
                                  "ROUND(D.RecvTotal * 0.015, 2), 'C', 'Y'") + lines + QStringLiteral(" AND H.Account = 'BOL001'"));
    // DUR001's distribution allowance on each voucher its ledger invoices,
    // claimed back quarterly. The invoiced vouchers are found once (no index
    // of the ledger leads with its voucher number: a test per voucher would
    // read the whole ledger each time).
    sink(columns + QStringLiteral("SELECT H.CO, H.Branch, H.GRVNo, (SELECT MIN(M.StockCode) FROM STKMaster M WHERE M.CO = H.CO AND "
                                  "M.Branch = H.Branch AND M.Supplier = H.Account AND M.LinkCode = ''), '', 'DISTR', "
                                  "'Distribution allowance', 3, ROUND(H.GRVTotalExcl * 0.03, 2), 'C', 'Q' FROM STKGRVHead H INNER "
                                  "JOIN (SELECT DISTINCT T.SourceBranch, T.GRVNo FROM CRDTxans T WHERE T.CO = %1 AND T.TxTp = 'CRDINV') I "
                                  "ON I.SourceBranch = H.Branch AND I.GRVNo = H.GRVNo WHERE H.CO = %1 AND H.TxTp = 'STKGRV' AND "
                                  "H.Account = 'DUR001' ORDER BY H.Branch, H.GRVNo")
             .arg(coq));
    // The volume rebate a return gives back, under the return.
    sink(QString(columns).replace(QStringLiteral("ClaimFreq) "), QStringLiteral("ClaimFreq, TxTp) ")) +
         QStringLiteral("SELECT H.CO, H.Branch, H.GRVNo, (SELECT MIN(M.StockCode) FROM STKMaster M WHERE M.CO = H.CO AND "
                                  "M.Branch = H.Branch AND M.Supplier = H.Account AND M.LinkCode = ''), '', 'VOL', "
                                  "'Volume rebate returned', 2, ROUND(H.GRVTotalExcl * 0.02, 2), 'I', 'M', H.TxTp FROM STKGRVHead H "
                                  "WHERE H.CO = %1 AND H.TxTp = 'STKRTD' AND H.Account = 'PLM001'")
             .arg(coq));
}

// The ledger accounts the creditors' payments are classed under that the
// ledger's chart (ledger_traces) does not hold.
void ledgerAccounts(const QString& coq, const StatementSink& sink) {
    sink(QStringLiteral("INSERT INTO GLGAccMaster (CO, GLAccNo, Description, AllowJnls, ControlAcc) VALUES "
                        "(%1, '6300', 'Courier & Freight', 'Y', 'N'), (%1, '8110', 'Purchases - Imports', 'Y', 'N')")
             .arg(coq));
}

}  // namespace

void generateCreditorReports(const GenContext& ctx, const StatementSink& sink) {
    const QString coq = sqlText(ctx.database == QLatin1String("wholesale") ? QStringLiteral("02") : QStringLiteral("01"));
    claims(coq, sink);
    rebates(coq, sink);
    ledgerAccounts(coq, sink);
}

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoCreditorReports) {
    registerGenerator({"creditor_reports", &generateCreditorReports, {"company"}, {"CRDClaimHdr", "GLGAccMaster", "STKGRVDREB"},
        {"CRDTxans", "STKGRVDetl", "STKGRVHead", "STKMaster"}});
}
