/*
 * Lets the user pick a ledger account, or reads one account or cash-book transaction type by its
 * key, and puts the answer in the shared gRet slots. Each entry point clears those slots first and
 * returns whether something was found. The picker and glg_GetAccName use the same slots for the
 * same account details, so a caller can handle both alike.
 */
#include "reporting/lookups/SysGLG.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/SessionState.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "core/ui/ModalRunner.h"
#include "reporting/lookups/TfrmBRT007.h"

#include <QApplication>
#include <QWidget>

namespace {

// Opens the read; a server error becomes the unit's text.
void openOrRaise(BrtQuery& q, const char* routine, const char* table) {
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        // The new error keeps the kind of the original, so a handler that tells errors apart by
        // kind still can; only the text gains the routine and table.
        throw brt::db::DbError(e.kind(), QStringLiteral("[SysGLG.%1] SQL Error reading object \"%2\".\r")
                                             .arg(QLatin1String(routine), QLatin1String(table)) +
                                             e.message());
    }
}

// Takes the first top-level widget that derives from QMainWindow, tested by class name. With none,
// the null result leaves the picker without a parent.
QWidget* mainForm() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QMainWindow")) return w;
    return nullptr;
}

}  // namespace

bool glg_SelectAccount(const QString& accType, const QString& startText) {
    sg_ClearReturnVars(QString());
    TfrmBRT007 f(mainForm());
    f.xAccType = accType;
    f.xDescription = startText;
    sg_RunModal(f);
    // The fields are copied without asking how the dialog ended; account number 0 is what tells
    // the caller that nothing was chosen.
    gRetInteger[1] = f.xAccNo;
    gRetText[1] = f.xDescription;
    gRetText[2] = f.xGroupDescription;
    gRetText[3] = f.xGLCategory;
    gRetText[4] = f.xAllowJnls;
    gRetText[5] = f.xAllowVAT;
    gRetText[6] = f.xVATCode;
    gRetText[7] = f.xControlAcc;
    gRetText[8] = f.xGLAccType;
    return f.xAccNo != 0;
}

bool glg_GetAccName(int glAccNo) {
    sg_ClearReturnVars(QString());
    // 0 stands for no account, so it is answered without a query, but only after the clearing, so
    // that old values do not survive.
    if (glAccNo == 0) return false;
    BrtQuery q(QStringLiteral("qryGLGAcc"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM GLGAccMaster WITH (NOLOCK)") + QStringLiteral(" WHERE [CO] = ") + sg_Quoted(gCO) +
             QStringLiteral("   AND [GLAccNo] = ") + sg_Quoted(QString::number(glAccNo)));
    openOrRaise(q, "glg_GetAccName", "GLGAccMaster");
    if (q.Eof()) return false;
    gRetInteger[1] = q.FieldByName(QStringLiteral("GLAccNo")).AsInteger();
    // This order has to match the slots glg_SelectAccount fills: Description at index 0 goes to
    // gRetText[1], AccType at index 7 to gRetText[8].
    const char* const cols[] = {"Description", "GroupDescription", "GLCategory", "AllowJnls",
                                "AllowVAT",    "VATCode",          "ControlAcc", "AccType"};
    for (int i = 0; i < 8; ++i) gRetText[i + 1] = q.FieldByName(QLatin1String(cols[i])).AsString();
    return true;
}

bool glg_GetCBTxTp(const QString& txTp) {
    sg_ClearReturnVars(QString());
    BrtQuery q(QStringLiteral("qryGLGCBTxTp"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT [Description], [DrCr], [VATInd], [GLAccNo]") + QStringLiteral("  FROM GLGCBTxTp WITH (NOLOCK)") +
             QStringLiteral(" WHERE [TxTp] =") + sg_Quoted(txTp));
    openOrRaise(q, "glg_GetCBTxTp", "GLGCBTxTp");
    // An unknown type is not an error: it returns false with the slots still cleared.
    if (q.Eof()) return false;
    gRetText[1] = q.FieldByName(QStringLiteral("Description")).AsString();
    gRetText[2] = q.FieldByName(QStringLiteral("DrCr")).AsString();
    gRetText[3] = q.FieldByName(QStringLiteral("VATInd")).AsString();
    gRetInteger[1] = q.FieldByName(QStringLiteral("GLAccNo")).AsInteger();
    return true;
}
