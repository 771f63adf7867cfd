#include "tools/accounts/SysDEBDocDeAllocate.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "tools/accounts/AccountsLedger.h"

#include <algorithm>

QString gSddaAccount, gSddaSourceTxTp, gSddaSourceDocNo, gSddaTxTp, gSddaDocNo;
double gSddaAmount = 0;
QString gSddaError;

namespace {

int gOrigRecID = 0, gDetailRecID = 0, gAllocRecID = 0, gLowestAP = 0;

const QString kUnit = QStringLiteral("SysDEBDocDeAllocate");

QString where() {
    return QStringLiteral(" WHERE CO = ") + sg_Quoted(gCO) + QStringLiteral(" AND Branch = ") + sg_Quoted(gDebtorBranch) +
           QStringLiteral(" AND Account = ") + sg_Quoted(gSddaAccount);
}

// The first row of a read; false (shown) on an SQL error.
bool first(const QString& sql, const QString& table, const char* routine, brt::db::ResultSet& rs) {
    try {
        rs = gData.Brantel.OpenDataSet(sql);
        return true;
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: ") + table + QStringLiteral(" :-") + kCR + e.message(),
                     kUnit, QLatin1String(routine));
        return false;
    }
}

}  // namespace

bool sdda_GetOrigTxan() {
    brt::db::ResultSet rs;
    if (!first(QStringLiteral("SELECT * FROM DEBTxan WITH (NOLOCK) ") + where() + QStringLiteral(" AND TxTp = ") + sg_Quoted(gSddaSourceTxTp) +
                   QStringLiteral(" AND DocNo = ") + sg_Quoted(gSddaSourceDocNo),
               QStringLiteral("DEBTxan"), "sdda_GetOrigTxan", rs))
        return false;
    if (rs.rowCount() == 0) {
        gSddaError = QStringLiteral("Original Transaction was NOT FOUND ");
        return false;
    }
    gOrigRecID = rs.value(0, QStringLiteral("RecID")).toInt();
    gLowestAP = rs.value(0, QStringLiteral("AP")).toInt();
    return true;
}

bool sdda_Get_Allocation() {
    brt::db::ResultSet rs;
    if (!first(QStringLiteral("SELECT * FROM DEBTxanDetail WITH (NOLOCK) ") + where() + QStringLiteral(" AND TxTp = ") + sg_Quoted(gSddaTxTp) +
                   QStringLiteral(" AND DocNo = ") + sg_Quoted(gSddaDocNo) + QStringLiteral(" AND SourceTxTp = ") +
                   sg_Quoted(gSddaSourceTxTp) + QStringLiteral(" AND SourceDocNo = ") + sg_Quoted(gSddaSourceDocNo) +
                   QStringLiteral(" ORDER BY RecID"),
               QStringLiteral("DEBTxanDetail"), "sdda_Get_Allocation", rs))
        return false;
    if (rs.rowCount() == 0) {
        gSddaError = QStringLiteral("Allocation Detail Record was NOT FOUND ");
        return false;
    }
    gDetailRecID = rs.value(0, QStringLiteral("RecID")).toInt();
    // What the allocation took from both documents: the row's Amount (kept
    // positive); AllocAmount is not written by the allocation.
    gSddaAmount = acc_Cents(rs.value(0, QStringLiteral("Amount")).toDouble());
    return true;
}

bool sdda_Get_Allocated_Txan() {
    brt::db::ResultSet rs;
    if (!first(QStringLiteral("SELECT * FROM DEBTxan WITH (NOLOCK) ") + where() + QStringLiteral(" AND TxTp = ") + sg_Quoted(gSddaTxTp) +
                   QStringLiteral(" AND DocNo = ") + sg_Quoted(gSddaDocNo),
               QStringLiteral("DEBTxan"), "sdda_Get_Allocated_Txan", rs))
        return false;
    if (rs.rowCount() == 0) {
        gSddaError = QStringLiteral("Allocated Transaction was NOT FOUND ");
        return false;
    }
    gAllocRecID = rs.value(0, QStringLiteral("RecID")).toInt();
    gLowestAP = std::min(gLowestAP, rs.value(0, QStringLiteral("AP")).toInt());
    return true;
}

LedgerPlan sdda_DeAllocatePlan(const ToolSession& s, const DebtorDeAllocation& d) {
    if (d.detailRecID <= 0 || d.source.recID <= 0 || d.target.recID <= 0) return acc_Refuse(QStringLiteral("Allocation Detail Record was NOT FOUND "));
    LedgerPlan plan;
    acc_UndoAllocationSteps(plan.change, s, d.account, d.source, d.target, d.detailRecID, d.amount);
    acc_FollowDebtorAccount(plan.change, s, d.account, d.lowestAP);
    return plan;
}

bool sdda_Write_DeAllocation() {
    const LedgerPlan plan = sdda_DeAllocatePlan(acc_ToolSession(), {gSddaAccount, {gOrigRecID, gSddaSourceTxTp, gSddaSourceDocNo},
                                                                     {gAllocRecID, gSddaTxTp, gSddaDocNo}, gDetailRecID, gLowestAP, gSddaAmount});
    if (plan.refused()) {
        gSddaError = plan.refusal;
        return false;
    }
    const LedgerOutcome done = acc_ApplyLedgerChange(plan.change);
    if (done.applied()) {
        gRefreshEnquiry = 1;
        return true;
    }
    gSddaError = done.message;
    return false;
}

bool sdda_DeAllocate_Document() {
    gSddaError.clear();
    if (!acc_CheckRight(QStringLiteral("DEB"), accright::kDebDeAllocate)) {
        gSddaError = QStringLiteral("No Access to de-allocate Documents");
        return false;
    }
    return sdda_GetOrigTxan() && sdda_Get_Allocation() && sdda_Get_Allocated_Txan() && sdda_Write_DeAllocation();
}
