/*
 * Sends two INSERT statements to the sink: one for the numbered claim reasons, one for six
 * supplier claims. The claims take their branch, dates, voucher and document from invoices already
 * in CRDTxans, so the ledger has to be filled first. An account without an invoice that has a due
 * date gets no claim.
 */
#include "demo/DemoCreditorClaims.h"

#include "demo/DemoSql.h"

namespace brt::demo {

void generateCreditorClaims(const GenContext& ctx, const StatementSink& sink) {
    const QString coq = sqlText(ctx.database == QLatin1String("wholesale") ? QStringLiteral("02") : QStringLiteral("01"));
    // The reasons by the numbers the claim headers carry.
    sink(QStringLiteral("INSERT INTO CRDCLAIMRSN (CO, ClaimCode, Description, ShortName, GLAcNo) VALUES (%1, '001', 'Short delivered "
                        "goods', 'Short', '5000'), (%1, '002', 'Damaged on delivery', 'Damaged', '5000'), (%1, '003', 'Pricing error on "
                        "invoice', 'Pricing', '6100'), (%1, '005', 'Expired stock returned', 'Expired', '5000'), (%1, '007', 'Price "
                        "difference to order', 'Price', '6100'), (%1, '016', 'Advertising contribution', 'Advert', '4200'), (%1, '017', "
                        "'Returns allowance', 'Returns', '5000')")
             .arg(coq));
    // On each supplier's latest invoice: its claim date that of the invoice,
    // due when the invoice falls due.
    const QString columns = QStringLiteral(
        "INSERT INTO CRDClaimHdr (CO, Branch, SourceBranch, Account, ClaimNo, ClaimDate, ClaimDueDate, ClaimCode, GRVNo, SuppDocNo, "
        "Reference, TotalExcl, TotalIncl, VATAmount, Status, PostDate, DTOUser, DTODate) ");
    // The amounts include VAT at 15% and are split in the SQL: 230.00 gives ROUND(230.00 / 1.15,
    // 2) = 200.00 without VAT, and the VAT is the difference, 30.00, so the parts add up to the
    // cent. The inner select takes the highest RecID of the account, so the three claims of CAP001
    // hang on one invoice. Status C alone gets a post date.
    sink(columns + QStringLiteral(
                       "SELECT T.CO, T.Branch, C.Src, T.Account, C.No, T.TranDate, T.PaymentDue, C.Code, T.GRVNo, T.BaseDocNo, "
                       "C.Ref, ROUND(C.Amt / 1.15, 2), C.Amt, C.Amt - ROUND(C.Amt / 1.15, 2), C.St, CASE WHEN C.St = 'C' THEN "
                       "T.TranDate ELSE '' END, 'BUYER2', T.TranDate FROM CRDTxans T INNER JOIN (SELECT 'CAP001' AS Acc, '02' AS "
                       "Src, 'CLM9001' AS No, '002' AS Code, 'Split boards' AS Ref, 230.00 AS Amt, 'O' AS St UNION ALL SELECT "
                       "'CAP001', '02', 'CLM9002', '007', 'Cancelled: price agreed', 57.50, 'D' UNION ALL SELECT 'CAP001', '02', "
                       "'CLM9003', '001', 'Posted, not in the ledger', 92.00, 'C' UNION ALL SELECT 'ABR001', '03', 'CLM9004', "
                       "'005', 'Bags of cement expired', 161.00, 'O' UNION ALL SELECT 'ELC001', '01', 'CLM9005', '003', "
                       "'O''Brien cable priced twice', 48.30, 'O' UNION ALL SELECT 'BOL001', 'HO', 'CLM9006', '016', 'Head office: shelf "
                       "promotion', 126.50, 'O') C ON C.Acc = T.Account WHERE T.CO = %1 AND T.RecID = (SELECT "
                       "MAX(I.RecID) FROM CRDTxans I WHERE I.CO = T.CO AND I.Account = T.Account AND I.TxTp = 'CRDINV' AND "
                       "I.PaymentDue <> '')")
                       .arg(coq));
}

}  // namespace brt::demo

// CRDTxans is listed apart because it is read here; the other two tables are filled.
BRT_DEMO_GENERATORS(DemoCreditorClaims) {
    registerGenerator({"creditor_claims", &generateCreditorClaims, {"company"}, {"CRDClaimHdr", "CRDCLAIMRSN"}, {"CRDTxans"}});
}
