/*
 * Builds the pair of INSERTs that record one debtor allocation, the row as set and its mirror with
 * the two documents exchanged. Prepare empties the object, the caller sets the fields, and
 * GenerateSQL checks them, fills in missing stamps and stores both statements for ReturnSQL to
 * hand out. Nothing is executed here, and the two statements belong together: one alone would show
 * the allocation from a single document only.
 */
#include "tools/accounts/vtDebTxanDetail.h"

#include "core/SysFuncText.h"

#include <QDateTime>

namespace {

const QString kColumns = QStringLiteral(
    "INSERT INTO DebTxanDetail ( [CO], [Branch], [Account], [SourceBranch], [TranDate], [SourceTxTp], [SourceDocNo],  "
    "[TxTp], [DocNo], [Reference], [Details], [Amount], [VATAmount], [Discount],  "
    "[DiscVATAmount], [DrCr], [Status], [GLTrace], [DocDate], [DTODate], [DTOTime],  [DTOUser], [DTOMacID]    ) VALUES ( ");

// The list must hold 23 texts in the order of kColumns, as nothing here checks the count.
QString values(const QStringList& v) {
    QStringList q;
    for (const QString& s : v) q << sg_Quoted(s);
    return kColumns + q.join(QLatin1Char(',')) + QStringLiteral(");");
}

}  // namespace

void TDebTxanDetail::Prepare() {
    for (QString* s : {&CO, &Branch, &Account, &SourceBranch, &TranDate, &SourceTxTp, &SourceDocNo, &TxTp, &DocNo, &Reference,
                       &DrCr, &Status, &DocDate, &DTODate, &DTOTime, &DTOUser, &DTOMacID, &Details, &SourceDetails})
        s->clear();
    Amount = VATAmount = Discount = DiscVATAmount = 0;
    GLTrace = 0;
    zReturnSQL.clear();
    zFoundRecID = 0;
}

void TDebTxanDetail::GenerateSQL(QString& result) {
    result = QStringLiteral("0");
    zErrorCode = QStringLiteral("0");
    zErrorMessage.clear();
    const struct {
        bool failed;
        const char *code, *message;
    } checks[] = {
        {CO.trimmed().isEmpty(), "1", "Company Code is Blank"},
        {Branch.trimmed().isEmpty(), "2", "Branch Code is Blank"},
        {Account.trimmed().isEmpty(), "3", "Debtor Account Code is Blank"},
        {SourceDocNo.trimmed().isEmpty(), "4", "Source Document Number is Blank"},
        {SourceTxTp.trimmed().isEmpty(), "5", "Source Txan Type is Blank"},
        {DocNo.trimmed().isEmpty(), "6", "Document Number is Blank"},
        {TxTp.trimmed().isEmpty(), "7", "Transaction Type is Blank"},
        {Amount == 0, "8", "Allocation Amount is Zero"},
    };
    // The last failing check wins: a blank company and a zero amount together give "8 - Allocation
    // Amount is Zero".
    for (const auto& c : checks)
        if (c.failed) zErrorCode = QLatin1String(c.code), zErrorMessage = QLatin1String(c.message);
    if (DTODate.trimmed().isEmpty()) DTODate = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    if (DTOTime.trimmed().isEmpty()) DTOTime = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    // A missing user or machine is filled in here, whereas the creditor allocation refuses the row
    // for it.
    if (DTOUser.trimmed().isEmpty()) DTOUser = QStringLiteral("SYSTEM");
    if (DTOMacID.trimmed().isEmpty()) DTOMacID = QStringLiteral("00000000");
    if (zErrorCode != QLatin1String("0")) {
        result = zErrorCode + QStringLiteral(" - ") + zErrorMessage;
        return;
    }
    const QStringList amounts{sg_SqlNumber(Amount), sg_SqlNumber(VATAmount), sg_SqlNumber(Discount), sg_SqlNumber(DiscVATAmount)};
    const QString trace = QString::number(GLTrace);
    // SourceDetails, when given, describes this row only; the mirror takes Details.
    const QString row = values(QStringList{CO, Branch, Account, SourceBranch, TranDate, SourceTxTp, SourceDocNo, TxTp, DocNo, Reference,
                                           SourceDetails.trimmed().isEmpty() ? Details : SourceDetails} +
                               amounts + QStringList{DrCr, Status, trace, DocDate, DTODate, DTOTime, DTOUser, DTOMacID});
    // The two documents change places and the side flips, while the amounts keep their sign.
    // Source R 100 against I 200 on side "C" is mirrored as source I 200 against R 100 on side
    // "D". A side other than "C", blank included, is mirrored as "C".
    const QString mirror = values(QStringList{CO, Branch, Account, SourceBranch, TranDate, TxTp, DocNo, SourceTxTp, SourceDocNo, Reference,
                                              Details} +
                                  amounts +
                                  QStringList{DrCr == QLatin1String("C") ? QStringLiteral("D") : QStringLiteral("C"), Status, trace,
                                              DocDate, DTODate, DTOTime, DTOUser, DTOMacID});
    zReturnSQL = row + QLatin1Char('\n') + mirror;
}
