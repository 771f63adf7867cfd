#pragma once
// The routines that ask the common server for its date: "today" of the
// whole suite is the server's, whatever a workstation's clock says.
#include <QString>

void sg_GetServerDate(QString& date);  // "Not Found" when no row
QString sg_GetServerDate();
QString sg_GetDate(int days = 0);
void sg_GetDate(int days, QString& date);
QString sg_DateToYMD(const QString& date);  // empty date: today
QString sg_GetTimeStamp();                  // yyyymmdd-hhnnss, the date from the server
// The change stamp of a row: "[DTODate] = .., [DTOTime] = .., [DTOUser] = ..,
// [DTOMacID] = ..", the date from the server.
QString sg_GetDTOFields();

// While one of these lives, the server is asked for its date once and the
// answer kept: a sequence of steps (the log-in) sees one day and costs one
// question. Nested ones share the first answer.
class ServerDateOnce {
public:
    ServerDateOnce();
    ~ServerDateOnce();
    ServerDateOnce(const ServerDateOnce&) = delete;
    ServerDateOnce& operator=(const ServerDateOnce&) = delete;
};
