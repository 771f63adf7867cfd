#pragma once
// The mail log: one SysMailLog row per statement mailed. The row class
// checks a row and produces its INSERT text for the caller's SQL batch.
#include <QString>

// Status of a row: the statement was sent; or a run holds the contact while
// it sends (the row becomes "sent" after the send and goes when it failed,
// so a row left "sending" is a send that a stopped run did not finish).
inline constexpr int kMailLogSent = 1;
inline constexpr int kMailLogSending = 2;

class TSysMailLog {
public:
    TSysMailLog() = default;

    // Clears the data and time-stamp fields and ReturnSQL; status and found
    // record id 0.
    void Prepare();
    // Result "0" with the INSERT in ReturnSQL; else code + " - " + message of
    // the last failing check, and no statement. A blank date or time becomes
    // the local date or time.
    void GenerateSQL(QString& result);

    const QString& ReturnSQL() const { return zReturnSQL; }
    const QString& ErrorCode() const { return zErrorCode; }
    const QString& ErrorMessage() const { return zErrorMessage; }
    int FoundRecID() const { return zFoundRecID; }

    QString CO, Branch, ModCode, Email, Account, DTODate, DTOTime, DTOUser, DTOMacID;
    int Status = 0;

private:
    QString zErrorCode, zErrorMessage, zReturnSQL;
    int zFoundRecID = 0;
};
