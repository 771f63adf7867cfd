/*
 * Queues work for the server processes as rows of the SvrTrig table, in two ways. A TSvrTrig is
 * filled through its public fields, and GenerateSQL turns them into INSERT text that the caller
 * fetches with ReturnSQL and runs. The offline-till functions take their request from the gOtl
 * globals and write the rows themselves: otltrig_Write checks the request, then handles one branch
 * or walks the branches, and the tills of a branch go out as one batch. The order is
 * otltrig_Clear, then the caller's values, then otltrig_Write. The globals and the failure flag
 * are shared, so they serve one request at a time.
 */
#include "core/SysTrig.h"
#include "core/LineBreak.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"

#include <QDate>
#include <QTime>

// Values left from an earlier request stay in force until otltrig_Clear, which also puts the two
// defaults back: AllBranches "N" and TxTp "OTLSVR".
QString gOtlCO, gOtlBranch, gOtlTxTp, gOtlStockCode, gOtlLinkCode, gOtlDescription1, gOtlPriceCode, gOtlAccount,
    gOtlSubAccount, gOtlDocNo, gOtlTillNo, gOtlText1, gOtlText2, gOtlText3, gOtlAllBranches;
int gOtlRetryCnt = 0;
QString gOtlError;

namespace {
// Set by the readers on a real failure. Their false result cannot tell otltrig_Write this, because
// they also return false when a branch has no offline tills.
bool sOtlFailed = false;

// The text is cut before it is quoted; cutting the quoted form could lose the closing quote and
// break the whole statement.
QString q(const QString& v, int width) { return sg_Quoted(v.left(width)); }
}  // namespace

// The connection is kept as a plain pointer and not owned. It must stay alive until the last
// GenerateSQL, which reads the branch list through it.
TSvrTrig::TSvrTrig(BrtConnection* database) : zDatabase(database) { Prepare(); }

// Makes the object ready for another row. Without it the previous row's texts and its creating
// stamp would be carried into the next one. The error code and message are left to GenerateSQL,
// which resets them at its start.
void TSvrTrig::Prepare() {
    zStatus = QStringLiteral("0");
    AllBranches = QStringLiteral("N");
    ExcludeBranch.clear();
    Priority = 9;
    for (QString* s : {&CO, &Branch, &TxTp, &StockCode, &LinkCode, &Description1, &PriceCode, &Account, &SubAccount,
                       &DocNo, &TillNo, &Text1, &Text2, &Text3, &CreateDate, &CreateTime, &CreateUser, &CreateMacID,
                       &ProcessDate, &ProcessTime, &ProcessUser, &ProcessMacID, &ReturnMsg, &APIRequest, &APIResponse})
        s->clear();
    RetryCnt = 0;
    zReturnSQL.clear();
    zFoundRecID = 0;
}

// Builds the row for the branch passed in, not for the Branch field, so that the all-branches loop
// can reuse the other fields unchanged.
QString TSvrTrig::insertFor(const QString& branch) const {
    using W = TrigColumnWidths;
    // The values stand in the order of the column list below, 27 of each; a column added to one
    // must be added at the same place in the other. ReturnMsg and the two API texts are quoted at
    // full length.
    const QStringList values = {
        q(zStatus, W::Status),         q(CO, W::CO),
        q(branch, W::Branch),          q(TxTp, W::TxTp),
        q(StockCode, W::StockCode),    q(LinkCode, W::LinkCode),
        q(Description1, W::Description1), q(PriceCode, W::PriceCode),
        q(Account, W::Account),        q(SubAccount, W::SubAccount),
        q(DocNo, W::DocNo),            q(TillNo, W::TillNo),
        q(Text1, W::Text),             q(Text2, W::Text),
        q(Text3, W::Text),             q(CreateDate, W::Date),
        q(CreateTime, W::Time),        q(CreateUser, W::User),
        q(CreateMacID, W::MacID),      q(ProcessDate, W::Date),
        q(ProcessTime, W::Time),       q(ProcessUser, W::User),
        q(ProcessMacID, W::MacID),     sg_Quoted(ReturnMsg),
        sg_Quoted(QString::number(RetryCnt)), sg_Quoted(APIRequest),
        sg_Quoted(APIResponse),
    };
    return QStringLiteral("INSERT INTO SvrTrig ( "
                          "[Status], [CO], [Branch], [TxTp], [StockCode], [LinkCode], [Description1], [PriceCode], "
                          "[Account], [SubAccount], [DocNo], [TillNo], [Text1], [Text2], [Text3], "
                          "[CreateDate], [CreateTime], [CreateUser], [CreateMacID], "
                          "[ProcessDate], [ProcessTime], [ProcessUser], [ProcessMacID], "
                          "[ReturnMSG], [RetryCnt], [APIRequest], [APIResponse]"
                          " ) VALUES ( ") +
           values.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Checks the fields, fills a missing creating stamp and leaves the INSERT text in zReturnSQL. The
// result is "0" on success, otherwise code and message, as in "1 - Company Code is Blank", with no
// SQL text.
void TSvrTrig::GenerateSQL(QString& result) {
    result = QStringLiteral("0");
    zErrorCode = QStringLiteral("0");
    zErrorMessage.clear();
    zReturnSQL.clear();
    // Each failure replaces the one before it, and the checks run on to the end, so the last one
    // that fails is reported: with company and transaction type both blank the result is "3 -
    // Transaction Type is Blank".
    const auto fail = [this](const char* code, const char* message) {
        zErrorCode = QLatin1String(code);
        zErrorMessage = QLatin1String(message);
    };
    if (CO.trimmed().isEmpty()) fail("1", "Company Code is Blank");
    if (AllBranches == QLatin1String("N")) {
        if (Branch.trimmed().isEmpty()) fail("2", "Branch Code is Blank");
        // An exclusion has a meaning only for the all-branches run, so a single-branch row drops
        // it.
        ExcludeBranch.clear();
    }
    if (TxTp.trimmed().isEmpty()) fail("3", "Transaction Type is Blank");
    // The workstation's clock and the suite's stand-in identity, as the
    // server processes expect a creating stamp on every row.
    if (CreateDate.trimmed().isEmpty()) CreateDate = sg_FormatDate(QDate::currentDate());
    // The stamp is stored in the fields themselves, so a second GenerateSQL without Prepare
    // repeats the first one's date and time.
    if (CreateTime.trimmed().isEmpty()) CreateTime = sg_FormatTime(QTime::currentTime());
    if (CreateUser.trimmed().isEmpty()) CreateUser = QStringLiteral("DIVEZED");
    if (CreateMacID.trimmed().isEmpty()) CreateMacID = QStringLiteral("00-00-00-00");
    // Tested after the stamps are filled, so a refused row still has its creating fields set.
    if (zErrorCode != QLatin1String("0")) {
        result = zErrorCode + QStringLiteral(" - ") + zErrorMessage;
        return;
    }
    // One branch gives one statement without a closing semicolon; the all-branches text below ends
    // each statement with " ;".
    if (AllBranches == QLatin1String("N")) {
        zReturnSQL = insertFor(Branch);
        return;
    }
    BrtQuery branches(QStringLiteral("zQryBranch"), zDatabase);
    // Takes the company's trading branches outside category H. A NULL category is left out too,
    // since in SQL a comparison with NULL is not true.
    branches.SetSQL(QStringLiteral("SELECT [Branch] FROM SYSBranch WITH (NOLOCK)  WHERE [CO] = ") + sg_Quoted(CO) +
                    QStringLiteral("   AND [TradingBranch] = ") + sg_Quoted(QStringLiteral("Y")) +
                    QStringLiteral("   AND [BranchCategory] <> ") + sg_Quoted(QStringLiteral("H")) +
                    QStringLiteral(" ORDER BY [Branch]"));
    try {
        branches.Open();
    } catch (const brt::db::DbError& e) {
        zErrorCode = QStringLiteral("9");
        zErrorMessage = QStringLiteral("SQL Error on Table: SYSBranch:-") + kCR + e.message();
        result = zErrorCode + QStringLiteral(" - ") + zErrorMessage;
        return;
    }
    for (; !branches.Eof(); branches.Next()) {
        const QString b = branches.FieldByName(QStringLiteral("Branch")).AsString();
        // The exclusion must match the stored code exactly, case and spaces included. If no branch
        // remains, the result is still "0" and the SQL text is empty, so a caller has to allow for
        // an empty ReturnSQL.
        if (!ExcludeBranch.trimmed().isEmpty() && b == ExcludeBranch) continue;
        zReturnSQL += insertFor(b) + QStringLiteral(" ;");
    }
}

// ---- offline tills ----

void otltrig_Clear() {
    gOtlCO.clear();
    gOtlBranch.clear();
    gOtlAllBranches = QStringLiteral("N");
    gOtlTxTp = QStringLiteral("OTLSVR");
    for (QString* s : {&gOtlStockCode, &gOtlLinkCode, &gOtlDescription1, &gOtlPriceCode, &gOtlAccount, &gOtlSubAccount,
                       &gOtlDocNo, &gOtlTillNo, &gOtlText1, &gOtlText2, &gOtlText3})
        s->clear();
    gOtlRetryCnt = 0;
    gOtlError.clear();
}

// Refuses an incomplete request before any table is read. After that, finding nothing to write
// counts as success: the result is true and gOtlError tells what was not found.
bool otltrig_Write() {
    const auto refuse = [](const char* message) {
        gOtlError = QLatin1String(message);
        gLastError = gOtlError;
        return false;
    };
    if (gOtlCO.trimmed().isEmpty()) return refuse("Company Code is Blank");
    if (gOtlAllBranches == QLatin1String("N") && gOtlBranch.trimmed().isEmpty()) return refuse("Branch Code is Blank");
    if (gOtlTxTp.trimmed().isEmpty()) return refuse("Transaction Type is Blank");
    if (gOtlSubAccount.trimmed().isEmpty()) return refuse("Sub-Account Transaction Action CANNOT be Blank");
    // Both are reset here because the readers only ever set them; a failure of an earlier request
    // would otherwise be reported for this one.
    sOtlFailed = false;
    gLastError.clear();
    // The readers' results are not looked at; what went wrong arrives through sOtlFailed and
    // gLastError.
    if (gOtlAllBranches != QLatin1String("Y"))
        otltrig_Read_Offline_Tills(gOtlBranch, QString());
    else
        otltrig_Read_Branches();
    if (sOtlFailed) {
        if (gLastError.isEmpty()) gLastError = gOtlError;
        return false;
    }
    return true;
}

bool otltrig_Read_Branches() {
    BrtQuery qb(QStringLiteral("otlBranches"), &gData.Brantel);
    // Unlike the branch list of TSvrTrig, this one does not ask for TradingBranch, so non-trading
    // branches are searched for offline tills as well.
    qb.SetSQL(QStringLiteral("SELECT [Branch], [BranchCategory], [BranchType]   FROM SYSBranch WITH (NOLOCK)  WHERE [CO] = ") +
              sg_Quoted(gOtlCO) + QStringLiteral("   AND [BranchCategory] <> ") + sg_Quoted(QStringLiteral("H")) +
              QStringLiteral(" ORDER BY [Branch] "));
    try {
        qb.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: SYSBranch :-") + kCR + e.message(),
                     QStringLiteral("SysOTLTriggers"), QStringLiteral("otltrig_Read_Branches"));
        gOtlError = QStringLiteral("SQL Error on Table: SYSBranch :-") + e.message();
        gLastError = gOtlError;
        sOtlFailed = true;
        return false;
    }
    if (qb.Eof()) {
        gOtlError = QStringLiteral("NO Branch Records FOUND");
        return false;
    }
    // A branch that fails does not stop the walk; its failure stays in sOtlFailed while the later
    // branches are still handled.
    for (; !qb.Eof(); qb.Next()) otltrig_Read_Offline_Tills(qb.FieldByName(QStringLiteral("Branch")).AsString(), QString());
    return true;
}

// Writes one row for each offline till of the branch, or for the one till named; a blank tillNo
// means all of them.
bool otltrig_Read_Offline_Tills(const QString& branch, const QString& tillNo) {
    BrtQuery qt(QStringLiteral("otlTills"), &gData.Brantel);
    QString sql = QStringLiteral("SELECT TillNo FROM POSTillMaster WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gOtlCO) +
                  QStringLiteral("   AND [Branch] = ") + sg_Quoted(branch) + QStringLiteral("   AND [OfflineTill] = ") +
                  sg_Quoted(QStringLiteral("Y"));
    if (!tillNo.trimmed().isEmpty()) sql += QStringLiteral(" AND [TillNo] = ") + sg_Quoted(tillNo);
    sql += QStringLiteral(" ORDER BY [TillNo] ");
    qt.SetSQL(sql);
    try {
        qt.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: POSTillMaster :-") + kCR + e.message(),
                     QStringLiteral("SysOTLTriggers"), QStringLiteral("otltrig_Read_Offline_Tills"));
        gLastError = QStringLiteral("SQL Error on Table: POSTillMaster :-") + kCR + e.message();
        sOtlFailed = true;
        return false;
    }
    // Not a failure for otltrig_Write, so sOtlFailed and gLastError are left alone.
    if (qt.Eof()) {
        gOtlError = QStringLiteral("NO Offline TILLS FOUND ");
        return false;
    }
    using W = TrigColumnWidths;
    // Taken once before the loop, so that all rows of a branch carry the same stamp.
    const QString today = sg_GetDate(0), now = sg_GetTime();
    // The batch must start empty, or statements left from earlier work would be run with this
    // branch's rows.
    sg_ClearSQL();
    for (; !qt.Eof(); qt.Next()) {
        const QString till = qt.FieldByName(QStringLiteral("TillNo")).AsString();
        // The till number goes into TillNo, cut to 5 characters, and into Text3, cut to 250:
        // "TILL012" is stored as "TILL0" and "TILL012". The eight empty values fill the four
        // Process columns, ReturnMsg and the three SAP columns, in the order of the column list.
        const QStringList values = {
            sg_Quoted(QStringLiteral("0")), q(gOtlCO, W::CO), q(branch, W::Branch), q(gOtlTxTp, W::TxTp),
            q(gOtlStockCode, W::StockCode), q(gOtlLinkCode, W::LinkCode), q(gOtlDescription1, W::Description1),
            q(gOtlPriceCode, W::PriceCode), q(gOtlAccount, W::Account), q(gOtlSubAccount, W::SubAccount),
            q(gOtlDocNo, W::DocNo), q(till, W::TillNo), q(gOtlText1, W::Text), q(gOtlText2, W::Text),
            q(till, W::Text), q(today, W::Date), q(now, W::Time), q(gUserCode, W::User), q(gMacID, W::MacID),
            // ProcessDate .. SAPKey
            sg_Quoted(QString()), sg_Quoted(QString()), sg_Quoted(QString()), sg_Quoted(QString()),
            sg_Quoted(QString()), sg_Quoted(QString()), sg_Quoted(QString()), sg_Quoted(QString()),
            sg_Quoted(QString::number(gOtlRetryCnt)),
        };
        sg_AddSQL(QStringLiteral("INSERT INTO SVRTrig ( "
                                 "[Status], [CO], [Branch], [TxTp], [StockCode], [LinkCode], [Description1], [PriceCode],  "
                                 "[Account], [SubAccount], [DocNo], [TillNo], [Text1], [Text2], [Text3], "
                                 "[CreateDate], [CreateTime], [CreateUser], [CreateMacID], "
                                 "[ProcessDate], [ProcessTime], [ProcessUser], [ProcessMacID],  "
                                 "[ReturnMsg], [SAPRetnCode], [SAPRetnMsg], [SAPKey], [RetryCnt] "
                                 " ) VALUES ( ") +
                  values.join(QLatin1Char(',')) + QLatin1Char(')'));
    }
    if (!gData.brt_ExecSQL(1)) {
        sOtlFailed = true;
        // A message that is already there is kept, as it says more than this general one.
        if (gLastError.isEmpty()) gLastError = QStringLiteral("SvrTrig rows of branch %1 were not written").arg(branch);
    }
    return true;
}
