/*
 * Defines the columns of the statement mailing's work table, creates the table from them and picks
 * its key columns for a communication method.
 */
#include "tools/mailing/StatementMailing.h"

#include <QStringList>

const std::vector<WorkColumn>& rdr006_MailingColumns() {
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    static const std::vector<WorkColumn> columns = {
        {"Send", "C", 1},         {"Branch", "C", 5},       {"Account", "C", 10},     {"Name", "C", 50},
        {"NumOfTxans", "I", 0},   {"Balance", "F", 0},      {"ContactName", "C", 50}, {"ContactEmail", "C", 70},
        {"ContactCell", "C", 20}, {"Message", "C", 1024},
    };
    return columns;
}

bool rdr006_CreateMailingTable(const QString& table) { return stt_CreateWorkTable(table, rdr006_MailingColumns()); }

QStringList rdr006_KeyColumns(const QString& commsMethod) {
    // The comparison is case-sensitive: "email" matches neither method and gets both columns.
    if (commsMethod == QLatin1String("EMAIL")) return {QStringLiteral("ContactEmail")};
    if (commsMethod == QLatin1String("WHATSAPP")) return {QStringLiteral("ContactCell")};
    return {QStringLiteral("ContactEmail"), QStringLiteral("ContactCell")};
}
