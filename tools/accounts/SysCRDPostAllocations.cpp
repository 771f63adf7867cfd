#include "tools/accounts/SysCRDPostAllocations.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/db/DbError.h"
#include "reporting/balances/SysCRDCalcBalances.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/accounts/CreditorAllocation.h"
#include "tools/accounts/SysCRDBalance_ReCalc.h"
#include "tools/accounts/vtCrdTxanDetails.h"

#include <algorithm>
#include <cmath>
#include <set>

int gScpaRecID = 0;
int gScpaAP = 0;
QString gScpaAccount, gScpaTxTp, gScpaDocNo;
QString gScpaError;

namespace {

const QString kProgram = QStringLiteral("SysCRDPostAllocations");

bool scpa_Read_CRDTxan(CreditorDocument& doc) {
    QString sql = QStringLiteral("SELECT * FROM CRDTxans WITH (NOLOCK) ");
    if (gScpaRecID != 0)
        sql += QStringLiteral(" WHERE [RecID] = ") + sg_Quoted(QString::number(gScpaRecID));
    else
        sql += QStringLiteral(" WHERE [CO] = ") + sg_Quoted(gCO) + QStringLiteral(" AND [Branch] = ") + sg_Quoted(gCreditorBranch) +
               QStringLiteral(" AND [Account] = ") + sg_Quoted(gScpaAccount) + QStringLiteral(" AND [TxTp] = ") + sg_Quoted(gScpaTxTp) +
               QStringLiteral(" AND [DocNo] = ") + sg_Quoted(gScpaDocNo);
    try {
        const brt::db::ResultSet rs = gData.Brantel.OpenDataSet(sql);
        if (rs.rowCount() == 0) {
            gScpaError = QStringLiteral("System Error : Main Transaction Record NOT FOUND");
            return false;
        }
        const auto v = [&](const char* c) { return rs.value(0, QLatin1String(c)); };
        doc.recID = v("RecID").toInt();
        doc.account = v("Account").toString();
        doc.docNo = v("DocNo").toString();
        doc.txTp = v("TxTp").toString();
        doc.txNo = v("TxNo").toInt();
        doc.ap = v("AP").toInt();
        doc.drCr = v("DrCr").toString();
        doc.sourceBranch = v("SourceBranch").toString();
        doc.tranDate = v("TranDate").toString();
        doc.reference = v("Reference").toString();
        doc.details = v("Details").toString();
        return true;
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999-01"), QStringLiteral("SQL Error on Table: CRDTxans :-") + kCR + e.message(), kProgram,
                     QStringLiteral("scpa_Read_CRDTxan"));
        gScpaError = e.message();
        return false;
    }
}

}  // namespace

LedgerPlan scpa_PostPlan(const ToolSession& s, const CreditorDocument& doc, const CrdAllocHandOver& lines, int fromAPLimit) {
    if (lines.account != doc.account || lines.txTp != doc.txTp || lines.docNo != doc.docNo)
        return acc_Refuse(QStringLiteral("The allocation lines are not those of ") + doc.txTp + QLatin1Char(' ') + doc.docNo);
    // The rebuild starts at the earliest period a posted line or the
    // document is in; lines that post nothing change no balance.
    int fromAP = fromAPLimit > 0 ? fromAPLimit : doc.ap;
    LedgerPlan plan;
    LedgerChange& change = plan.change;
    std::vector<CrdTxanKey> touched{{doc.txTp, doc.docNo, doc.txNo}};
    TCrdTxanDetails row;
    for (const CrdAllocLine& l : lines.lines) {
        if (l.remainder() || l.alloc == 0) continue;
        const double a = std::fabs(l.alloc), d = std::fabs(l.disc);
        const QString lineSide = l.drCr == QLatin1String("D") && doc.drCr == QLatin1String("D") ? QStringLiteral("C") : l.drCr;
        const QString discNo = QString::number(doc.txNo);
        struct Spec {
            QString txTp, docNo;
            int txNo;
            QString srcTxTp, srcDocNo;
            int srcTxNo;
            QString reference, details;
            double amount;
            QString drCr;
            bool write, report;
        };
        const Spec specs[] = {
            {doc.txTp, doc.docNo, doc.txNo, l.txTp, l.docNo, l.txNo, doc.reference, doc.details, a, doc.drCr, true, true},
            {QStringLiteral("CRDDIS"), discNo, doc.txNo, l.txTp, l.docNo, l.txNo, l.reference, l.details, d, QStringLiteral("D"), d > 0, false},
            {l.txTp, l.docNo, l.txNo, doc.txTp, doc.docNo, doc.txNo, l.reference, l.details, a, lineSide, true, true},
            {l.txTp, l.docNo, l.txNo, QStringLiteral("CRDDIS"), discNo, doc.txNo, l.reference, l.details, d, QStringLiteral("D"), d > 0, false},
        };
        for (const Spec& sp : specs) {
            if (!sp.write) continue;
            row.Prepare();
            row.CO = s.co;
            row.Branch = s.creditorBranch;
            row.Account = doc.account;
            row.SourceBranch = doc.sourceBranch;
            row.TranDate = doc.tranDate;
            row.DTODate = s.date;
            row.DTOTime = s.time;
            row.DTOUser = s.userCode;
            row.DTOMacID = s.macID;
            row.SuppDocNo = l.docNo;
            row.DocDate = l.date;
            row.TxTp = sp.txTp;
            row.DocNo = sp.docNo;
            row.TxNo = sp.txNo;
            row.SourceTxTp = sp.srcTxTp;
            row.SourceDocNo = sp.srcDocNo;
            row.SourceTxNo = sp.srcTxNo;
            row.Reference = sp.reference;
            row.Details = sp.details;
            row.Amount = sp.amount;
            row.DrCr = sp.drCr;
            if (sp.report) row.PostDetails = doc.details;
            QString result;
            row.GenerateSQL(result);
            if (result != QLatin1String("0")) {
                LedgerPlan refused = acc_Refuse(QStringLiteral("Error Generating SQL CrdTxanDetails ") + kCR + result);
                // The allocation rows' own checks are reported; the discount
                // rows' only refuse.
                refused.field = sp.report ? QStringLiteral("100012") : QString();
                return refused;
            }
            change.add(row.ReturnSQL);
        }
        if (l.ap > 0) fromAP = std::min(fromAP, l.ap);
        const CrdTxanKey key{l.txTp, l.docNo, l.txNo};
        if (std::none_of(touched.begin(), touched.end(),
                         [&](const CrdTxanKey& k) { return k.txTp == key.txTp && k.docNo == key.docNo && k.txNo == key.txNo; }))
            touched.push_back(key);
    }
    for (const CrdTxanKey& k : touched) scbc_AddAllocBalance(change, s, doc.account, k, true);
    scbc_FollowAgedBalances(change, s, doc.account, fromAP);
    return plan;
}

bool scpa_Post_Allocations() {
    gScpaError.clear();
    CreditorDocument doc;
    if (!scpa_Read_CRDTxan(doc)) return false;
    const LedgerPlan plan = scpa_PostPlan(acc_ToolSession(), doc, gAllocWorkGrid, gScpaAP);
    if (plan.refused()) {
        if (plan.field == QLatin1String("100012"))
            sg_ShowError(QStringLiteral("100012"), plan.refusal, kProgram, QStringLiteral("scpa_Apply_Allocation"));
        gScpaError = plan.refusal;
        return false;
    }
    const LedgerOutcome done = acc_ApplyLedgerChange(plan.change);
    if (!done.applied()) {
        gScpaError = done.message;
        return false;
    }
    gAllocWorkGrid.clear();
    gRefreshEnquiry = 1;
    return true;
}
