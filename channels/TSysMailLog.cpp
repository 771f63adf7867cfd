#include "channels/TSysMailLog.h"

#include "core/SysFuncText.h"

void TSysMailLog::Prepare() {
    CO.clear(), Branch.clear(), ModCode.clear(), Email.clear(), Account.clear();
    DTODate.clear(), DTOTime.clear(), DTOUser.clear(), DTOMacID.clear();
    zReturnSQL.clear();
    Status = 0;
    zFoundRecID = 0;
}

void TSysMailLog::GenerateSQL(QString& result) {
    result = QStringLiteral("0");
    zErrorCode = QStringLiteral("0");
    zErrorMessage.clear();
    const struct {
        const QString& value;
        const char *code, *message;
    } checks[] = {
        {CO, "1", "Company Code is Blank"},         {Branch, "2", "Branch Code is Blank"},
        {Email, "3", "Email address is Blank"},     {Account, "4", "Account is Blank"},
        {DTOUser, "92", "TimeStamp User Code Blank"}, {DTOMacID, "93", "TimeStamp Machine Address is Blank"},
    };
    for (const auto& c : checks)
        if (c.value.trimmed().isEmpty()) {
            zErrorCode = QLatin1String(c.code);
            zErrorMessage = QLatin1String(c.message);
        }
    if (DTODate.trimmed().isEmpty()) DTODate = sg_FormatDate(QDate::currentDate());
    if (DTOTime.trimmed().isEmpty()) DTOTime = sg_FormatTime(QTime::currentTime());
    if (zErrorCode != QLatin1String("0")) {
        result = zErrorCode + QStringLiteral(" - ") + zErrorMessage;
        return;
    }
    const QString values[] = {CO, Branch, ModCode, Email, Account, QString::number(Status), DTODate, DTOTime, DTOUser, DTOMacID};
    QStringList quoted;
    for (const QString& v : values) quoted << sg_Quoted(v);
    zReturnSQL = QStringLiteral("INSERT INTO SysMailLog ( ") +
                 QStringLiteral("[CO], [Branch], [ModCode], [Email], [Account], [Status], [DTODate], [DTOTime], ") +
                 QStringLiteral("[DTOUser], [DTOMacID]") + QStringLiteral(" ) VALUES ( ") + quoted.join(QLatin1Char(',')) +
                 QLatin1Char(')');
}
