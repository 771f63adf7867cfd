#pragma once
// What the dispatch reports share: the statuses of a dispatch invoice ("O"
// open, "P" partly dispatched, "C" closed; "B" open or partly dispatched)
// as the invoice lists offer them, as a condition and as a word.
#include <QString>
#include <QStringList>

// "A - All Dispatch Invoices", "O - Open Invoices", ...
QStringList dsp_StatusItems();
// " AND column ..." for a status code; nothing for all ("A", "*ALL*").
QString dsp_StatusCondition(const QString& column, const QString& code);
// "Open", "Partial", "Closed"; any other code as it is.
QString dsp_StatusWord(const QString& status);
