#pragma once
// One debtor allocation as the SQL that records it in DEBTxanDetail: the
// row as set (seen from the source, the paying document) and its mirror
// (seen from the target), so the allocations of any document are the rows
// whose source it is.
#include <QString>
#include <QStringList>

class TDebTxanDetail {
public:
    TDebTxanDetail() = default;

    // Clears every property and the generated text.
    void Prepare();
    // Result "0" with the two statements in ReturnSQL (one per line, the row
    // first), or code + " - " + message of the last failing check.
    void GenerateSQL(QString& result);
    const QString& ReturnSQL() const { return zReturnSQL; }

    QString CO, Branch, Account, SourceBranch, TranDate, SourceTxTp, SourceDocNo, TxTp, DocNo, Reference, DrCr, Status,
        DocDate, DTODate, DTOTime, DTOUser, DTOMacID, Details, SourceDetails;
    double Amount = 0, VATAmount = 0, Discount = 0, DiscVATAmount = 0;
    int GLTrace = 0;

private:
    QString zErrorCode, zErrorMessage, zReturnSQL;
    int zFoundRecID = 0;
};
