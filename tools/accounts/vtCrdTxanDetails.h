#pragma once
// One creditor allocation row (CrdTxanDetails) as its INSERT: an amount of
// the transaction (TxTp, DocNo, TxNo) settled against the source
// transaction, on the side DrCr. Every allocation is written twice, once
// from each transaction's side.
#include <QString>

class TCrdTxanDetails {
public:
    TCrdTxanDetails() = default;
    virtual ~TCrdTxanDetails() = default;

    // Clears every field: texts empty, numbers 0; no defaults.
    void Prepare();
    // Result "0" with the INSERT in ReturnSQL, or code + " - " + message of
    // the last failing check and no statement.
    void GenerateSQL(QString& result);

    QString ReturnSQL, CO, Branch, Account, SubAccount, SourceBranch, SourceTxTp, SourceDocNo, TranDate, TxTp, DocNo, DocDate,
        SuppDocNo, Reference, Details, PostDetails, DrCr, PayType, Status, DTODate, DTOTime, DTOUser, DTOMacID;
    int SourceTxNo = 0, TxNo = 0, GLTrace = 0;
    double Amount = 0, VATAmount = 0, Discount = 0, DiscVATAmount = 0;

private:
    QString zErrorCode, zErrorMessage;
    int zFoundRecID = 0;
};
