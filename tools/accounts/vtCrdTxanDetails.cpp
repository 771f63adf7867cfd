/*
 * Builds the INSERT for one creditor allocation from fields the caller sets on the object; nothing
 * is executed here. Prepare empties the object, the caller fills it, and GenerateSQL checks it,
 * stamps it and leaves the statement in ReturnSQL. An object used for several rows keeps its old
 * values, the time stamp among them, unless Prepare is called in between.
 */
#include "tools/accounts/vtCrdTxanDetails.h"

#include "core/SysFuncText.h"

#include <QDateTime>
#include <QStringList>

void TCrdTxanDetails::Prepare() {
    for (QString* s : {&ReturnSQL, &CO, &Branch, &Account, &SubAccount, &SourceBranch, &SourceTxTp, &SourceDocNo, &TranDate, &TxTp, &DocNo,
                       &DocDate, &SuppDocNo, &Reference, &Details, &PostDetails, &DrCr, &PayType, &Status, &DTODate, &DTOTime, &DTOUser,
                       &DTOMacID, &zErrorCode, &zErrorMessage})
        s->clear();
    SourceTxNo = TxNo = GLTrace = zFoundRecID = 0;
    Amount = VATAmount = Discount = DiscVATAmount = 0;
}

void TCrdTxanDetails::GenerateSQL(QString& result) {
    zErrorCode = QStringLiteral("0");
    zErrorMessage.clear();
    ReturnSQL.clear();
    const auto blank = [](const QString& s) { return s.trimmed().isEmpty(); };
    const struct {
        bool failed;
        const char *code, *message;
    } checks[] = {
        {blank(CO), "1", "Company Code is Blank"},
        {blank(Branch), "2", "Branch Code is Blank"},
        {blank(Account), "3", "Account Code is Blank"},
        {blank(TranDate), "4", "Transaction Date is Blank"},
        {blank(TxTp), "5", "Transaction Type is Blank"},
        {blank(DrCr), "7", "Debit/Credit Indicator is Blank"},
        {Amount == 0, "8", "Amount is Zero"},
        {blank(DocNo), "9", "Document Number is Blank"},
        {blank(SourceBranch), "10", "Source Branch is Blank"},
        {blank(SourceTxTp), "11", "Source TxTp is Blank"},
        {blank(SourceDocNo), "12", "Source Doc.No is Blank"},
    };
    // The loop does not stop at a failure, so a later check overwrites an earlier one: a blank
    // company together with a zero amount reports "8 - Amount is Zero".
    for (const auto& c : checks)
        if (c.failed) zErrorCode = QLatin1String(c.code), zErrorMessage = QLatin1String(c.message);
    // Date and time are filled in on the object itself, so they stay set for a following call.
    if (blank(DTODate)) DTODate = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    if (blank(DTOTime)) DTOTime = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    // User and machine have no default. Their checks run last and so take precedence over the
    // failures found above.
    if (blank(DTOUser)) zErrorCode = QStringLiteral("92"), zErrorMessage = QStringLiteral("TimeStamp User Code Blank");
    if (blank(DTOMacID)) zErrorCode = QStringLiteral("93"), zErrorMessage = QStringLiteral("TimeStamp MacID is Blank");
    // ReturnSQL was emptied at the start, so a refused row leaves no statement behind.
    if (zErrorCode != QLatin1String("0")) {
        result = zErrorCode + QStringLiteral(" - ") + zErrorMessage;
        return;
    }
    // The values must stand in the order of the column list below, 28 of each; the fields' order
    // in the class differs. Numbers are turned into text and quoted like the rest.
    QStringList v;
    for (const QString& s : {CO, Branch, Account, SubAccount, SourceBranch, SourceTxTp, SourceDocNo, QString::number(SourceTxNo), TranDate,
                             QString::number(TxNo), TxTp, DocNo, Reference, Details, sg_SqlNumber(Amount), sg_SqlNumber(VATAmount),
                             sg_SqlNumber(Discount), sg_SqlNumber(DiscVATAmount), DrCr, PayType, Status, QString::number(GLTrace), DTODate,
                             DTOTime, DTOUser, DTOMacID, SuppDocNo, DocDate})
        v << sg_Quoted(s);
    ReturnSQL = QStringLiteral(
                    "INSERT INTO CrdTxanDetails ( [CO], [Branch], [Account], [SubAccount], [SourceBranch], [SourceTxTp], [SourceDocNo],  "
                    "[SourceTxNo], [TranDate], [Txno], [TxTp], [DocNo], [Reference], [Details], [Amount],  "
                    "[VATAmount], [Discount], [DiscVATAmount], [DrCr], [PayType], [Status], [Gltrace],  "
                    "[DTODate], [DTOTime], [DTOUser], [DTOMacID], [SuppDocNo], [DocDate]   ) VALUES ( ") +
                v.join(QLatin1Char(',')) + QLatin1Char(')');
    result = QStringLiteral("0");
}
