/*
 * Reads the current date through the common connection and derives the other date texts from it:
 * shifted dates, time stamps and the DTO column assignments. While a ServerDateOnce object exists,
 * the first date found is kept and reused, which saves further queries.
 */
#include "core/SysServerDate.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"

#include <QTime>

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

int gOnceDepth = 0;
QString gOnceDate;

}  // namespace

ServerDateOnce::ServerDateOnce() { ++gOnceDepth; }

// Guards may nest: going from 2 to 1 keeps the date, and only the last one to end clears it.
ServerDateOnce::~ServerDateOnce() {
    if (--gOnceDepth == 0) gOnceDate.clear();
}

void sg_GetServerDate(QString& date) {
    if (gOnceDepth > 0 && !gOnceDate.isEmpty()) {
        date = gOnceDate;
        return;
    }
    BrtQuery q(QStringLiteral("qryServerDate"), &cData.BrantelCommon);
    q.SetSQL(QStringLiteral("SELECT current_timestamp as SDate"));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        // Shown here and then rethrown, so the caller still has to handle the failure.
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: XXXXX :-") + kLineBreak + e.message(),
                     QStringLiteral("SysFuncGlobal"), QString());
        throw;
    }
    if (q.Eof()) {
        date = QStringLiteral("Not Found");
        return;
    }
    // The date part, in the program's date format whatever the engine's
    // text form of a timestamp is.
    QString text = q.FieldByName(QStringLiteral("SDate")).AsString();
    // "2024-03-07 10:15:00" is cut to "2024-03-07" before parsing.
    const int blank = text.indexOf(QLatin1Char(' '));
    if (blank >= 0) text = text.left(blank);
    const QDate d = sg_ParseDate(text);
    date = d.isValid() ? sg_FormatDate(d) : text;
    if (gOnceDepth > 0) gOnceDate = date;
}

QString sg_GetServerDate() {
    QString d;
    sg_GetServerDate(d);
    return d;
}

QString sg_GetDate(int days) {
    const QDate d = sg_ParseDate(sg_GetServerDate());
    // Text that does not parse as a date ends as an empty string.
    if (!d.isValid()) return QString();
    return sg_FormatDate(d.addDays(days));
}

void sg_GetDate(int days, QString& date) { date = sg_GetDate(days); }

// Cuts by position, so "2024-03-07" becomes "20240307"; an empty argument means today.
QString sg_DateToYMD(const QString& date) {
    const QString d = date.isEmpty() ? sg_GetDate(0) : date;
    return d.mid(0, 4) + d.mid(5, 2) + d.right(2);
}

QString sg_GetTimeStamp() {
    return sg_DateToYMD(sg_GetDate(0)) + QLatin1Char('-') + QTime::currentTime().toString(QStringLiteral("HHmmss"));
}

// Gives four assignments without a leading or trailing comma, to be placed in a SET list.
QString sg_GetDTOFields() {
    return QLatin1String("[DTODate]  = ") + sg_Quoted(sg_GetDate(0)) + QLatin1Char(',') + QLatin1String("[DTOTime]  = ")
           + sg_Quoted(sg_GetTime()) + QLatin1Char(',') + QLatin1String("[DTOUser]  = ") + sg_Quoted(gUserCode)
           + QLatin1Char(',') + QLatin1String("[DTOMacID] = ") + sg_Quoted(gMacID);
}

