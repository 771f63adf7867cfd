#pragma once
// The SvrTrig queue of the suite's server processes: the row class for one
// branch or every trading branch (its INSERT text joins the caller's batch),
// and the offline-till requests that write one row per offline till.
#include <QString>

class BrtConnection;

// Widths of the SvrTrig text columns as the suite lays the table out; every
// value is cut to them so that an over-long text cannot fail the batch.
struct TrigColumnWidths {
    static constexpr int Status = 1, CO = 10, Branch = 10, TxTp = 6, StockCode = 50, LinkCode = 50, Description1 = 200,
                         PriceCode = 5, Account = 50, SubAccount = 50, DocNo = 50, TillNo = 5, Text = 250, Date = 10,
                         Time = 8, User = 10, MacID = 20, SAPRetnCode = 10, SAPRetnMsg = 200, SAPKey = 20;
};

class TSvrTrig {
public:
    explicit TSvrTrig(BrtConnection* database);

    void Prepare();
    void GenerateSQL(QString& result);

    const QString& ReturnSQL() const { return zReturnSQL; }
    const QString& ErrorCode() const { return zErrorCode; }
    const QString& ErrorMessage() const { return zErrorMessage; }

    QString AllBranches, ExcludeBranch, CO, Branch;
    int Priority = 9;
    QString TxTp, StockCode, LinkCode, Description1, PriceCode, Account, SubAccount, DocNo, TillNo, Text1, Text2, Text3,
        CreateDate, CreateTime, CreateUser, CreateMacID, ProcessDate, ProcessTime, ProcessUser, ProcessMacID, ReturnMsg;
    int RetryCnt = 0;
    QString APIRequest, APIResponse;

private:
    QString insertFor(const QString& branch) const;
    BrtConnection* zDatabase;
    QString zErrorCode, zErrorMessage, zReturnSQL;
    int zFoundRecID = 0;
    QString zStatus;
};

// The offline-till request.
extern QString gOtlCO, gOtlBranch, gOtlTxTp, gOtlStockCode, gOtlLinkCode, gOtlDescription1, gOtlPriceCode,
    gOtlAccount, gOtlSubAccount, gOtlDocNo, gOtlTillNo, gOtlText1, gOtlText2, gOtlText3, gOtlAllBranches;
extern int gOtlRetryCnt;
extern QString gOtlError;

void otltrig_Clear();
// False with gLastError set when the request is incomplete, or when a
// branch or till list could not be read or a branch's rows could not be
// written (the other branches are still written). A branch without offline
// tills is not a failure.
bool otltrig_Write();
bool otltrig_Read_Branches();
bool otltrig_Read_Offline_Tills(const QString& branch, const QString& tillNo);
