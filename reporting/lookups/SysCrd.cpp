/*
 * Reads creditor, buyer, claim, rebate and balance data, and runs the creditor pick lists. Each
 * read builds its statement with quoted values, opens it through openOrRaise and copies the first
 * row, or a sum over the rows, into its result and the global gRet arrays. Those arrays are shared
 * by the look-ups, so a caller has to take its values out before making the next call. The pickers
 * run a dialog modally and then copy its public fields.
 */
#include "reporting/lookups/SysCrd.h"

#include "core/ui/ModalRunner.h"
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/SessionState.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/lookups/TfrmBRT001.h"
#include "reporting/lookups/TfrmCodePick.h"

namespace {

// Opens the statement; a server error becomes the routine's message.
void openOrRaise(BrtQuery& q, const char* routine, const char* table) {
    // Only DbError is translated; any other exception passes through unchanged. Callers therefore
    // need no error check after this call, because a failed open never returns to them.
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        // The three values go in with a single arg call, so a percent sign followed by a digit in
        // the server's message is not taken for a placeholder.
        throw CrdLookupError(QStringLiteral("[SysCrd.%1] SQL Error reading object \"%2\".\r%3")
                                 .arg(QLatin1String(routine), QLatin1String(table), QString::fromUtf8(e.what())));
    }
}

QString co() { return sg_Quoted(gCO); }

}  // namespace

void crd_GetCreditorName(const QString& account, QString& name) {
    // Both outputs are emptied before the read, so a missing row or a raised error cannot leave
    // the previous creditor's values behind.
    name.clear();
    sg_ClearReturnVars(QString());
    BrtQuery q(QStringLiteral("qryCrd"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT [Name], [VATNumber], [CorvanAccNo], [GRVProcess], [CrossOrder], [OrderMandatory], "
                            "[DCSupplier], [Trade], [Status], [Consolidate], [Transporter] FROM CRDMaster WITH (NOLOCK) "
                            "WHERE [CO] = ") +
             co() + QStringLiteral(" AND [Branch] = ") + sg_Quoted(gCreditorBranch) + QStringLiteral(" AND [Account] = ") +
             sg_Quoted(account));
    openOrRaise(q, "crd_GetCreditorName", "CRDMaster");
    if (q.IsEmpty()) return;
    name = q.Fields(0).AsString();
    // The order of the select list fixes the slots: field 1, VATNumber, goes to gRetText[1] and
    // field 10, Transporter, to gRetText[10]. A column inserted in the middle would shift the ones
    // after it.
    for (int i = 1; i <= 10; ++i) gRetText[i] = q.Fields(i).AsString();
}

void crd_GetAccountBuyer(const QString& account, QString& buyer) {
    buyer.clear();
    sg_ClearReturnVars(QString());
    BrtQuery q(QStringLiteral("qryCrd"), &gData.Brantel);
    // The left join keeps the creditor's row when CrdBuyers has no match, so the buyer code is
    // returned even without a name.
    q.SetSQL(QStringLiteral("SELECT T0.Buyer, T1.BuyerName FROM CRDMaster T0 WITH (NOLOCK) LEFT OUTER JOIN CrdBuyers T1 "
                            "WITH (NOLOCK) ON T0.CO = T1.CO AND T0.Buyer = T1.BuyerCode WHERE T0.CO = ") +
             co() + QStringLiteral(" AND T0.Account = ") + sg_Quoted(account));
    openOrRaise(q, "crd_GetAccountBuyer", "CRDMaster");
    if (q.IsEmpty()) return;
    buyer = q.Fields(0).AsString();
    gRetText[1] = q.Fields(1).AsString();
    gRetText[2] = buyer + QStringLiteral(" - ") + gRetText[1];
}

void crd_GetClaimDesc(const QString& claimCode, QString& description) {
    description.clear();
    sg_ClearReturnVars(QString());
    BrtQuery q(QStringLiteral("qryCrd"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM CRDClaimRsn WITH (NOLOCK) WHERE [CO] = ") + co() +
             QStringLiteral(" AND [ClaimCode] = ") + sg_Quoted(claimCode));
    openOrRaise(q, "crd_GetClaimDesc", "CRDClaimRsn");
    if (q.IsEmpty()) return;
    // FindField is asked first because the statement selects all columns: a column the table lacks
    // then reads as empty instead of being fetched by a name that is not there.
    const auto field = [&](const char* n) {
        return q.FindField(QLatin1String(n)) ? q.FieldByName(QLatin1String(n)).AsString() : QString();
    };
    description = field("Description");
    const char* columns[] = {"ShortName", "UpdateStockValue", "UpdateRebate", "PriceDifference", "OtherIncome", "SettlementDisc"};
    // The position in columns decides the slot, one higher than the index: ShortName at index 0
    // goes to gRetText[1], SettlementDisc at index 5 to gRetText[6].
    for (int i = 0; i < 6; ++i) gRetText[i + 1] = field(columns[i]);
    // A blank account number leaves the slot as the clearing left it. Text that is not a whole
    // number converts to 0, while " 4100 " gives 4100.
    if (!field("GLAcNo").trimmed().isEmpty()) gRetInteger[1] = field("GLAcNo").trimmed().toInt();
}

void crd_GetRebateDesc(const QString& rebateCode, QString& description) {
    description.clear();
    sg_ClearReturnVars(QString());
    BrtQuery q(QStringLiteral("qryCrd"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM CRDRebateCode WITH (NOLOCK) WHERE [CO] = ") + co() +
             QStringLiteral(" AND [RebateCode] = ") + sg_Quoted(rebateCode));
    openOrRaise(q, "crd_GetRebateDesc", "CRDRebateCode");
    if (q.IsEmpty()) return;
    const auto field = [&](const char* n) {
        return q.FindField(QLatin1String(n)) ? q.FieldByName(QLatin1String(n)).AsString() : QString();
    };
    description = field("Description");
    gRetText[1] = field("ShortName");
    if (!field("GLAcNo").trimmed().isEmpty()) gRetInteger[1] = field("GLAcNo").trimmed().toInt();
}

// Resets just the two slots it fills and leaves the rest of the return area alone. The result is
// true whenever it returns, also with no rows, when both sums are 0; a failed open leaves by
// exception.
bool crd_GetRebateSummed(const QString& account) {
    gRetValue[1] = 0;
    gRetValue[2] = 0;
    BrtQuery q(QStringLiteral("qryCrd"), &gData.Brantel);
    // In SQL a comparison with NULL is not true, so a detail row without a RebateType is left out
    // along with those of type S.
    q.SetSQL(QStringLiteral("SELECT T1.RebatePerc, T1.ClaimFreq, T1.ClaimMethod, T1.Department, T1.Product FROM "
                            "CRDRebateMst T0 WITH (NOLOCK) INNER JOIN CRDRebateDet T1 WITH (NOLOCK) ON T1.CO = T0.CO AND "
                            "T1.Account = T0.Account AND T1.RebateNo = T0.RebateNo WHERE T0.CO = ") +
             co() + QStringLiteral(" AND T0.Account = ") + sg_Quoted(account) +
             QStringLiteral(" AND T0.Status = 'A' AND T1.RebateType <> 'S'"));
    openOrRaise(q, "crd_GetRebateSummed", "CRDRebateMst");
    for (; !q.Eof(); q.Next()) {
        const bool onInvoice = q.Fields(1).AsString() == QLatin1String("I") && q.Fields(2).AsString() == QLatin1String("I");
        gRetValue[onInvoice ? 1 : 2] += q.Fields(0).AsFloat();
    }
    return true;
}

double crd_GetCRDBalance(const QString& account, int ap) {
    BrtQuery q(QStringLiteral("qryCrd"), &gData.Brantel);
    // Each bucket has its own ISNULL, since one NULL bucket would otherwise turn the whole sum
    // into NULL.
    q.SetSQL(QStringLiteral("SELECT ISNULL(DCurr,0) + ISNULL(D030,0) + ISNULL(D060,0) + ISNULL(D090,0) + ISNULL(D120,0) + "
                            "ISNULL(D150,0) + ISNULL(D180,0) + ISNULL(DOver,0) AS TotalBalance FROM CRDBalances WITH (NOLOCK) "
                            "WHERE [CO] = ") +
             co() + QStringLiteral(" AND [Branch] = ") + sg_Quoted(gCreditorBranch) + QStringLiteral(" AND [Account] = ") +
             sg_Quoted(account) + QStringLiteral(" AND [AP] = ") + sg_Quoted(QString::number(ap)));
    openOrRaise(q, "crd_GetCRDBalance", "CRDBalances");
    // A period without a balance row gives 0, which the caller cannot tell from a balance that
    // really is zero.
    return q.IsEmpty() ? 0.0 : q.Fields(0).AsFloat();
}

// Account and name are overwritten however the dialog ended, so the caller should use them only
// when the result is true. The return area is not touched.
bool crd_PickCreditor(const QString& trade, QString& account, QString& name, const QString& startText) {
    TfrmBRT001 dlg;
    dlg.xTrade = trade;
    dlg.xStart = startText;
    sg_RunModal(dlg);
    account = dlg.xAccount;
    name = dlg.xName;
    return dlg.xReturn == QLatin1String("OK");
}

bool crd_SelectCreditor(const QString& startText) {
    sg_ClearReturnVars(QString());
    TfrmBRT001 dlg;
    dlg.xStart = startText == QLatin1String(">") ? QString() : startText;
    sg_RunModal(dlg);
    // Leaving without a choice returns with the return area still as cleared above, so no earlier
    // creditor remains in it.
    if (dlg.xReturn != QLatin1String("OK")) return false;
    gRetText[1] = dlg.xAccount;
    gRetText[2] = dlg.xName;
    gRetText[3] = dlg.xCorvanAccNo;
    gRetText[4] = dlg.xTrade;
    // Slots 5 to 7 are skipped and keep their cleared state; callers rely on the fixed numbers, so
    // the later values must not be moved up.
    gRetText[8] = dlg.xStatus;
    gRetText[9] = dlg.xVATInd;
    return true;
}

void crd_SelectClaimReason(QString& claimCode) {
    TfrmCRD904 dlg;
    sg_RunModal(dlg);
    claimCode = dlg.xClaimCode;
    gRetText[1] = dlg.xClaimDesc;
}

void crd_SelectRebateCode(QString& rebateCode) {
    TfrmCRD906 dlg;
    sg_RunModal(dlg);
    rebateCode = dlg.xRebateCode;
    gRetText[1] = dlg.xRebateDesc;
}
