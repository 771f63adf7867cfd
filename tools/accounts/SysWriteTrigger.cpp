#include "tools/accounts/SysWriteTrigger.h"

#include "core/DataModules.h"
#include "core/SysServerDate.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysFuncText.h"
#include "core/SysTrig.h"

QString gSvrtCO, gSvrtBranch, gSvrtTxTp, gSvrtStockCode, gSvrtLinkCode, gSvrtDescription1, gSvrtPriceCode, gSvrtAccount, gSvrtDocNo;

void svrt_PrepareTrigger() {
    gSvrtCO = gCO;
    gSvrtBranch = gBranch;
    for (QString* s : {&gSvrtTxTp, &gSvrtStockCode, &gSvrtLinkCode, &gSvrtDescription1, &gSvrtPriceCode, &gSvrtAccount, &gSvrtDocNo})
        s->clear();
}

bool svrt_TriggerSQL(QString& sql) {
    TSvrTrig trig(&gData.Brantel);
    trig.Prepare();
    trig.CO = gSvrtCO;
    trig.Branch = gSvrtBranch;
    trig.TxTp = gSvrtTxTp;
    trig.StockCode = gSvrtStockCode;
    trig.LinkCode = gSvrtLinkCode;
    trig.Description1 = gSvrtDescription1;
    trig.PriceCode = gSvrtPriceCode;
    trig.DocNo = gSvrtDocNo;
    trig.Account = gSvrtAccount;
    trig.CreateDate = sg_GetDate(0);
    trig.CreateTime = sg_GetTime();
    trig.CreateUser = gUserCode;
    trig.CreateMacID = gMacID;
    if (gBranchCategory == QLatin1String("H")) trig.AllBranches = QStringLiteral("Y");
    QString result;
    trig.GenerateSQL(result);
    if (result != QLatin1String("0")) {
        sg_ShowError(QStringLiteral("600007"), QStringLiteral("Error Writing SvrTrig : ") + kCR + result, QStringLiteral("SysWriteTrigger"),
                     QStringLiteral("svrt_WriteTrigger"));
        return false;
    }
    sql = trig.ReturnSQL();
    return true;
}

bool svrt_WriteTrigger() {
    QString sql;
    if (!svrt_TriggerSQL(sql)) return false;
    sg_ClearSQL();
    for (const QString& statement : sg_StatementLines(sql)) sg_AddSQL(statement);
    return gData.brt_ExecSQL(1);
}
