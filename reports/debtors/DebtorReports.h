#pragma once
// What several debtor report forms share: the account-status items and the
// post-dated cheque list. The debtor account edit is the forms' account
// edit (AccountLookup::Debtor, reporting/forms/ReportFormSpec.h); the shapes
// of every family (cost and profit columns, date ranges, today's date
// edits) are reporting/forms/ReportShapes.h.
#include <QString>
#include <QStringList>

// "O - Open", "C - Closed", "H - On Hold", "I  - In-Active".
QStringList deb_StatusItems();

// The open or all post-dated cheques of the debtor-share branch with the
// debtor's name: "SELECT T0.*, T1.NAME FROM DEBPDC T0 ..." with the company,
// branch and (when given) account conditions.
QString deb_PDCSelect(const QString& account);
