#pragma once
// The statement mailing's work table: one row per debtor contact to receive
// a statement (the mailing form creates it; the extraction window fills it).
// A row is keyed by its branch, account and the address the method sends
// to: the e-mail for "EMAIL", the cell number for "WHATSAPP", both for any
// other method, so two WhatsApp contacts of one account without e-mail stay
// two rows while one address met twice stays one.
#include "reporting/run/SysTempTables.h"

#include <QString>
#include <vector>

// Send C 1, Branch C 5, Account C 10, Name C 50, NumOfTxans I, Balance F,
// ContactName C 50, ContactEmail C 70, ContactCell C 20, Message C 1024.
const std::vector<WorkColumn>& rdr006_MailingColumns();
// Drops and creates the table; false when the server refused it.
bool rdr006_CreateMailingTable(const QString& table);

// The key columns of a row under the communication method.
QStringList rdr006_KeyColumns(const QString& commsMethod);
