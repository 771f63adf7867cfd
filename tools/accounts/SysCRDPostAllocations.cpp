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

namespace {

const QString kProgram = QStringLiteral("SysCRDPostAllocations");

struct Document {
    int recID = 0, txNo = 0, ap = 0;
    QString account, docNo, txTp, drCr, sourceBranch, tranDate, reference, details;
};

bool scpa_Read_CRDTxan(Document& doc) {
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
            gLastError = QStringLiteral("System Error : Main Transaction Record NOT FOUND");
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
        gLastError = e.message();
        return false;
    }
}

}  // namespace

bool scpa_Post_Allocations() {
    gLastError.clear();
    Document doc;
    if (!scpa_Read_CRDTxan(doc)) return false;
    if (gAllocWorkGrid.account != doc.account || gAllocWorkGrid.txTp != doc.txTp || gAllocWorkGrid.docNo != doc.docNo) {
        gLastError = QStringLiteral("The allocation lines are not those of ") + doc.txTp + QLatin1Char(' ') + doc.docNo;
        return false;
    }
    // The rebuild starts at the earliest period a posted line or the
    // document is in; lines that post nothing change no balance.
    int fromAP = gScpaAP > 0 ? gScpaAP : doc.ap;
    LedgerChange change;
    std::vector<CrdTxanKey> touched{{doc.txTp, doc.docNo, doc.txNo}};
    TCrdTxanDetails row;
    for (const CrdAllocLine& l : gAllocWorkGrid.lines) {
        if (l.remainder() || l.alloc == 0) continue;
        const double a = std::fabs(l.alloc), d = std::fabs(l.disc);
        const QString lineSide = l.drCr == QLatin1String("D") && doc.drCr == QLatin1String("D") ? QStringLiteral("C") : l.drCr;
        const QString discNo = QString::number(doc.txNo);
        struct Spec {
            const char* name;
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
            {"A", doc.txTp, doc.docNo, doc.txNo, l.txTp, l.docNo, l.txNo, doc.reference, doc.details, a, doc.drCr, true, true},
            {"B", QStringLiteral("CRDDIS"), discNo, doc.txNo, l.txTp, l.docNo, l.txNo, l.reference, l.details, d, QStringLiteral("D"), d > 0,
             false},
            {"C", l.txTp, l.docNo, l.txNo, doc.txTp, doc.docNo, doc.txNo, l.reference, l.details, a, lineSide, true, true},
            {"D", l.txTp, l.docNo, l.txNo, QStringLiteral("CRDDIS"), discNo, doc.txNo, l.reference, l.details, d, QStringLiteral("D"), d > 0,
             false},
        };
        for (const Spec& s : specs) {
            if (!s.write) continue;
            row.Prepare();
            row.CO = gCO;
            row.Branch = gCreditorBranch;
            row.Account = doc.account;
            row.SourceBranch = doc.sourceBranch;
            row.TranDate = doc.tranDate;
            row.DTODate = sg_GetDate(0);
            row.DTOTime = sg_GetTime();
            row.DTOUser = gUserCode;
            row.DTOMacID = gMacID;
            row.SuppDocNo = l.docNo;
            row.DocDate = l.date;
            row.TxTp = s.txTp;
            row.DocNo = s.docNo;
            row.TxNo = s.txNo;
            row.SourceTxTp = s.srcTxTp;
            row.SourceDocNo = s.srcDocNo;
            row.SourceTxNo = s.srcTxNo;
            row.Reference = s.reference;
            row.Details = s.details;
            row.Amount = s.amount;
            row.DrCr = s.drCr;
            if (s.report) row.PostDetails = doc.details;
            QString result;
            row.GenerateSQL(result);
            if (result != QLatin1String("0")) {
                const QString message = QStringLiteral("Error Generating SQL CrdTxanDetails ") + kCR + result;
                if (s.report) sg_ShowError(QStringLiteral("100012"), message, kProgram, QStringLiteral("scpa_Apply_Allocation"));
                gLastError = message;
                return false;
            }
            change.add(row.ReturnSQL);
        }
        if (l.ap > 0) fromAP = std::min(fromAP, l.ap);
        const CrdTxanKey key{l.txTp, l.docNo, l.txNo};
        if (std::none_of(touched.begin(), touched.end(),
                         [&](const CrdTxanKey& k) { return k.txTp == key.txTp && k.docNo == key.docNo && k.txNo == key.txNo; }))
            touched.push_back(key);
    }
    for (const CrdTxanKey& k : touched) scbc_AddAllocBalance(change, doc.account, k, true);
    const QString account = doc.account;
    const bool ok = acc_RunLedgerChange(change, [&](LedgerChange& more) { return scbc_AddAgedBalances(more, account, fromAP); });
    if (!ok) return false;
    gAllocWorkGrid.clear();
    gRefreshEnquiry = 1;
    return true;
}
