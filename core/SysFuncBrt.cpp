/*
 * Answers the suite programs' common questions from the company's SQL tables and hands results
 * back partly through globals. Reads are built as text with sg_Quoted values and, apart from the
 * progress check, go through openOrShow, so a failed read shows a dialog and then leaves the
 * caller by exception. Letterhead values land in the gLetterhead globals, while level and period
 * look-ups fill numbered slots of gRetInteger and gRetText that the next look-up overwrites.
 * Starting programs, exporting grids and opening files run through replaceable function objects,
 * which keeps this code free of the user interface.
 */
#include "core/SysFuncBrt.h"

#include "core/LineBreak.h"
#include "core/PlatformServices.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysAccess.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/SysServerDate.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTime>

QString gProfitCalcCost;
// Reset to "N" at the start of every End_Of_Day_Check and raised to "Y" there once the request row
// is written.
QString gDayEndRunning;
QString gLetterheadMode, gLetterheadName, gLetterheadCOName, gLetterheadAddress1, gLetterheadAddress2,
    gLetterheadAddress3, gLetterheadAddress4, gLetterheadTel, gLetterheadFax, gLetterheadEMail, gLetterheadImage;

namespace {


// Runs a read; an SQL error shows the helper's dialog and goes on up.
void openOrShow(BrtQuery& q, const char* errorNo, const char* table, const char* routine) {
    // The rethrow matters: callers read fields straight after this call, and without it they would
    // go on with a query that never opened. Globals a caller set before the call keep their new
    // values when the exception passes through.
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QLatin1String(errorNo),
                     QStringLiteral("SQL Error on Table: %1 :-").arg(QLatin1String(table)) + kCR + e.message(),
                     QLatin1String(kUnitSysFuncBrantel), QLatin1String(routine));
        throw;
    }
}

// The name is appended to gRootDir directly, which works because sg_ProgramFolder ends the folder
// with a slash. A missing or non-executable file answers false without any dialog.
bool defaultStarter(const QString& program, const QStringList& parameters) {
    const QString path = gRootDir + program;
    if (!QFileInfo(path).isExecutable()) return false;
    return sg_StartProcess(path, parameters);
}

// Holding the starter in a function-local static means it is built on first use, so code that runs
// during static initialisation of another unit can already call it. Returning a reference lets
// sfbrt_SetProgramStarter replace it in place.
ProgramStarter& starter() {
    static ProgramStarter s = &defaultStarter;
    return s;
}

// Both stay empty until sfbrt_SetGridExporter is called, so every use tests them first; calling an
// empty std::function would throw.
GridExporter sExporter;
FileOpener sOpener;

}  // namespace

QByteArray sfbrt_BranchLogo(const QString& fallback) {
    // Parameter 148 wins over the fallback; both are trimmed, so a value of blanks counts as not
    // set.
    QString code = sfbrt_GetParamValue(QStringLiteral("BRANCH"), 148).trimmed();
    if (code.isEmpty()) code = fallback.trimmed();
    QByteArray logo;
    if (code.isEmpty()) return logo;
    try {
        // The look-up delivers the picture in gSharedStream, so it must be copied here before the
        // stream is cleared below.
        if (sld_LoadSmallImage(code)) logo = gSharedStream;
    } catch (const std::exception&) {
        logo.clear();  // shown by the look-up; the document prints without it
    }
    // Reached after success and after a caught failure alike, so that a half-read or old picture
    // does not stay behind for the next user of the shared stream.
    gSharedStream.clear();
    return logo;
}

// Fills in the branch letterhead first and then replaces it with the warehouse's when all
// conditions hold. Each early return therefore leaves a complete branch letterhead, and so does an
// exception from the warehouse read.
void su_Get_Slip_Titles() {
    gLetterheadMode = QStringLiteral("N");
    gLetterheadName = gCOName;
    gLetterheadCOName.clear();
    gLetterheadAddress1 = gBRBusAddress1;
    gLetterheadAddress2 = gBRBusAddress2;
    gLetterheadAddress3 = gBRBusAddress3;
    gLetterheadAddress4 = gBRBusAddress4;
    gLetterheadTel = gBRTel;
    gLetterheadFax = gBRFax;
    gLetterheadEMail = gBREmail;
    const QString image = sfbrt_GetParamValue(QStringLiteral("BRANCH"), 148).trimmed();
    // Trimming serves only the blank test; a code that is set is stored as the parameter holds it.
    // A blank one falls back to the fixed code IMAGESMALL.
    gLetterheadImage = image.isEmpty() ? QStringLiteral("IMAGESMALL") : sfbrt_GetParamValue(QStringLiteral("BRANCH"), 148);
    // The warehouse letterhead needs "Y" in parameter 140 and a user whose warehouse differs from
    // the one in parameter 1; otherwise the slip keeps the branch's details.
    if (sfbrt_GetParamValue(QStringLiteral("BRANCH"), 140) != QLatin1String("Y")) return;
    if (gUserWH.trimmed() == sfbrt_GetParamValue(QStringLiteral("BRANCH"), 1).trimmed()) return;
    BrtQuery q(QStringLiteral("qrySlipWH"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM SysWH WITH (NOLOCK)  WHERE [CO] = ") + sg_Quoted(gCO) +
             QStringLiteral(" AND [WH] = ") + sg_Quoted(gUserWH));
    openOrShow(q, "SFBRT-06", "SysWH", "su_Get_Slip_Titles");
    // A warehouse without a first address line counts as having no letterhead of its own, even
    // when its other fields are filled.
    if (q.Eof() || q.FieldByName(QStringLiteral("WHAddress1")).AsString().trimmed().isEmpty()) return;
    gLetterheadMode = QStringLiteral("W");
    gLetterheadName = q.FieldByName(QStringLiteral("WHName")).AsString();
    // The name field now holds the warehouse, so the company name moves to this separate field,
    // which stays blank in mode "N".
    gLetterheadCOName = gCOName;
    gLetterheadAddress1 = q.FieldByName(QStringLiteral("WHAddress1")).AsString();
    gLetterheadAddress2 = q.FieldByName(QStringLiteral("WHAddress2")).AsString();
    gLetterheadAddress3 = q.FieldByName(QStringLiteral("WHAddress3")).AsString();
    gLetterheadAddress4 = q.FieldByName(QStringLiteral("WHAddress4")).AsString();
    gLetterheadTel = q.FieldByName(QStringLiteral("WHTel")).AsString();
    gLetterheadFax = q.FieldByName(QStringLiteral("WHFax")).AsString();
    gLetterheadEMail = q.FieldByName(QStringLiteral("WHEMail")).AsString();
    const QString whImage = q.FieldByName(QStringLiteral("WHImageCode")).AsString();
    // Unlike the address fields, the image is replaced only when the warehouse has one, so the
    // branch image chosen above remains as the default.
    if (!whImage.trimmed().isEmpty()) gLetterheadImage = whImage;
}

// Rows marked "D" add their points and rows with any other mark subtract them: 120 on a "D" row
// and 50 on another row give 70. A SUM without GROUP BY returns one row even when no transaction
// matches, so that case arrives as a NULL Points and not as Eof.
int su_SumMemberPoints(int vipNo) {
    BrtQuery q(QStringLiteral("qryPoints"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT SUM(CASE WHEN DrCr = ") + sg_Quoted(QStringLiteral("D")) +
             QStringLiteral(" THEN Points ELSE (Points * -1) END) AS Points FROM POSVIPTxan  WITH (NOLOCK) WHERE VIPNo = ") +
             sg_Quoted(QString::number(vipNo)));
    openOrShow(q, "SFBRT-07", "POSVIPTxan", "su_SumMemberPoints");
    return q.Eof() ? 0 : q.FieldByName(QStringLiteral("Points")).AsInteger();
}

// The level is the row whose range, both ends included, holds the member's current points. With
// 250 points and a level running from 100 to 499, gRetInteger[2] becomes 100, [3] becomes 499 and
// [4] becomes 250, while [1] takes SeqNo. The ranges should not overlap, because the query has no
// order and just the first row is read.
void sfbrt_Get_VIPMember_Level(int vipNo, QString& description) {
    description.clear();
    const int points = su_SumMemberPoints(vipNo);
    BrtQuery q(QStringLiteral("qryLevel"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT SeqNo, Description, Level, MaxLevel  FROM POSVIPProgress WITH (NOLOCK) WHERE ") +
             sg_Quoted(QString::number(points)) + QStringLiteral(" BETWEEN Level AND MaxLevel "));
    openOrShow(q, "SFBRT-08", "POSVIPProgress", "sfbrt_Get_VIPMember_Level");
    // Set after the read and before the Eof test, so a member outside every range gets zeros and a
    // blank description but still the points in slot 4.
    gRetInteger[1] = gRetInteger[2] = gRetInteger[3] = 0;
    gRetInteger[4] = points;
    if (q.Eof()) return;
    gRetInteger[1] = q.FieldByName(QStringLiteral("SeqNo")).AsInteger();
    gRetInteger[2] = q.FieldByName(QStringLiteral("Level")).AsInteger();
    gRetInteger[3] = q.FieldByName(QStringLiteral("MaxLevel")).AsInteger();
    description = q.FieldByName(QStringLiteral("Description")).AsString();
}

bool End_Of_Day_Check() {
    gDayEndRunning = QStringLiteral("N");
    // These modules neither check nor request a day-end; the answer is true and gDayEndRunning
    // stays "N".
    if (gModCode == QLatin1String("SEC") || gModCode == QLatin1String("RTN") || gModCode == QLatin1String("UTL"))
        return true;
    const QString yesterday = sg_GetDate(-1);
    BrtQuery q(QStringLiteral("qryEOD"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM SYSEODLog WITH (NOLOCK)  WHERE [CO] = ") + sg_Quoted(gCO) +
             QStringLiteral("   AND [Branch] = ") + sg_Quoted(gBranch) + QStringLiteral("   AND [RunDate] = ") +
             sg_Quoted(yesterday));
    openOrShow(q, "SFBRT-10", "SYSEODLog", "End_Of_Day_Check");
    // Any row for yesterday counts, whatever its status, so a request is not inserted a second
    // time once one exists for this company and branch.
    if (!q.Eof()) return true;
    // Called for its side effect: it puts the period's last date in gRetText[2], which the next
    // line needs. The number it returns is not used.
    sfbrt_GetPeriodOfDate(yesterday);
    // The dates are compared as text, so sg_GetDate and the ToDate column must use the same
    // format. If the period ends on the 31st and yesterday was the 31st, the row is marked "Y".
    const QString monthEnd = yesterday == gRetText[2] ? QStringLiteral("Y") : QStringLiteral("N");
    // The order must match the column list of the INSERT below, fourteen values for fourteen
    // columns. The four blanks are the start and end date and time, and the last blank is LogData.
    const QStringList values = {gCO, gBranch, yesterday, monthEnd, QString(), QString(), QString(), QString(),
                                sg_GetDate(0), sg_GetTime(), gUserCode, gMacID, QStringLiteral("X"), QString()};
    QStringList quoted;
    for (const QString& v : values) quoted << sg_Quoted(v);
    sg_AddSQL(QStringLiteral("INSERT INTO SYSEODLog ( "
                             "[CO], [Branch], [RunDate], [MonthEnd], [StartDate], [StartTime], [EndDate],  "
                             "[EndTime], [DTODate], [DTOTime], [DTOUser], [DTOMacID], [Status], [LogData]   "
                             " ) VALUES ( ") +
                  quoted.join(QLatin1Char(',')) + QLatin1Char(')'),
              QStringLiteral("NEW"));
    // Without its request row the day-end program has nothing to run, and
    // the indicator would show a day-end that was never asked for.
    if (!gData.brt_ExecSQL(1)) return false;
    // "Y" records that the request row was written. The result of the start does not enter the
    // return value, so true does not tell a caller that the program is running.
    gDayEndRunning = QStringLiteral("Y");
    sfbrt_StartProgram(QLatin1String(kDayEndProgram), {gCO, gBranch});
    return true;
}

// Looks for requests made from this workstation, for any run date, whose status sorts below "9" as
// text. The "X" of a new request sorts after the digits, so a row counts here only once its status
// has changed from that.
bool sfbrt_Check_DayEnd_Progress() {
    BrtQuery q(QStringLiteral("qryEODProgress"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM SysEODLog WITH (NOLOCK)  WHERE [CO] = ") + sg_Quoted(gCO) +
             QStringLiteral("   AND [Branch] = ") + sg_Quoted(gBranch) + QStringLiteral("   AND [Status] < ") +
             sg_Quoted(QStringLiteral("9")) + QStringLiteral("   AND [DTOMacID] = ") + sg_Quoted(gMacID));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("SFBRT-11"), QStringLiteral("SQL Error on Table: SysEODLog :-") + kCR + e.message(),
                     QLatin1String(kUnitSysFuncBrantel), QStringLiteral("sfbrt_Check_DayEnd_Progress"));
        // Here the error ends in the answer false instead of being passed on, so a caller cannot
        // tell a failed read from no day-end in progress.
        return false;
    }
    return !q.Eof();
}

// Returns the AP number of the period that holds the date, both ends included, or 0 when there is
// none. The details go to gRetText[1] to [4]: first date, last date, active flag and open flag.
// Since the return variables are reset before the read, a caller must save anything it still needs
// from them first.
int sfbrt_GetPeriodOfDate(const QString& date) {
    sg_ClearReturnVars();
    BrtQuery q(QStringLiteral("qryPeriodOfDate"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM SYSAP WITH (NOLOCK)  WHERE [CO] = ") + sg_Quoted(gCO) +
             QStringLiteral("   AND [FromDate] <= ") + sg_Quoted(date) + QStringLiteral("   AND [ToDate] >= ") +
             sg_Quoted(date));
    openOrShow(q, "SFBRT-14", "SYSAP", "sld_GetPeriod");
    if (q.Eof()) return 0;
    gRetText[1] = q.FieldByName(QStringLiteral("FromDate")).AsString();
    gRetText[2] = q.FieldByName(QStringLiteral("ToDate")).AsString();
    gRetText[3] = q.FieldByName(QStringLiteral("APActive")).AsString();
    gRetText[4] = q.FieldByName(QStringLiteral("APOpen")).AsString();
    return q.FieldByName(QStringLiteral("AP")).AsInteger();
}

// A row for the user's group overrides the program's own time, even with 0, but the group table is
// consulted only when the program has a row. With 10 for the program, a group value of 5 gives 5,
// a group value of 999 gives 0, and no group row gives 10.
int sfbrt_Get_LockAppTimer(const QString& pgmName) {
    // The table holds names without the extension, so "brtPOS.exe" is looked up as "brtPOS". The
    // test is case-sensitive; ".EXE" would stay on the name.
    const QString name = pgmName.endsWith(QLatin1String(".exe")) ? pgmName.left(pgmName.size() - 4) : pgmName;
    const QString where = QStringLiteral(" WHERE [CO] = ") + sg_Quoted(gCO) + QStringLiteral(" AND [Branch] = ") +
                          sg_Quoted(gBranch) + QStringLiteral(" AND [PgmName] = ") + sg_Quoted(name);
    BrtQuery q(QStringLiteral("qryLockTimer"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT [LockTime] FROM SYSLockAppTimers WITH (NOLOCK) ") + where);
    openOrShow(q, "SFBRT-12", "SYSLockAppTimers", "sfbrt_Get_LockAppTimer");
    if (q.Eof()) return 0;
    // Must be read before the same query object is given the group's statement below.
    const int program = q.FieldByName(QStringLiteral("LockTime")).AsInteger();
    q.SetSQL(QStringLiteral("SELECT [LockTime] FROM SYSGrpLockAppTimers WITH (NOLOCK) ") + where +
             QStringLiteral(" AND [UserGroup] = ") + sg_Quoted(gUserGroup));
    openOrShow(q, "SFBRT-13", "SYSGrpLockAppTimers", "sfbrt_Get_LockAppTimer");
    if (q.Eof()) return program;
    const int group = q.FieldByName(QStringLiteral("LockTime")).AsInteger();
    // Only the group value has this upper limit: 999 and above mean 0, the same answer as for a
    // program without a row.
    return group > 998 ? 0 : group;
}

void sfbrt_GetColDesc(const QString& table, const QString& column, QString& description) {
    description.clear();
    // Column descriptions are SQL Server's extended properties; the embedded
    // engine keeps none, so its columns have no description.
    if (gData.Brantel.Params().dialect != brt::db::DialectKind::PassThrough) return;
    BrtQuery q(QStringLiteral("qryColDesc"), &gData.Brantel);
    // The description hangs on the table's object id and the column's number, so the inner SELECT
    // turns the column name into its column_id first. An unknown table or column matches no row
    // and leaves the description blank.
    q.SetSQL(QStringLiteral("SELECT Value FROM SYS.EXTENDED_PROPERTIES  WHERE [major_id] = OBJECT_ID(") + sg_Quoted(table) +
             QStringLiteral(") AND [name] = N") + sg_Quoted(QStringLiteral("MS_Description")) +
             QStringLiteral(" AND [minor_id] =    (SELECT [column_id] FROM SYS.COLUMNS  WHERE [name] = ") + sg_Quoted(column) +
             QStringLiteral(" AND [object_id] = OBJECT_ID(") + sg_Quoted(table) + QStringLiteral("))"));
    openOrShow(q, "SFBRT-03", "EXTENDED_PROPERTIES", "sfbrt_GetColDesc");
    if (!q.Eof()) description = q.FieldByName(QStringLiteral("Value")).AsString();
}

// An empty function restores the default starter, so starter() always holds something that
// sfbrt_StartProgram can call.
void sfbrt_SetProgramStarter(ProgramStarter s) { starter() = s ? std::move(s) : ProgramStarter(&defaultStarter); }

bool sfbrt_StartProgram(const QString& program, const QStringList& parameters) { return starter()(program, parameters); }

// Sets the title lines and leaves margins and font at the defaults of the structure. Both sides
// have four lines, so each left line has a partner on the right; the date and time are those of
// this call, not of the printing.
GridPrintHeader sfbrt_SetGridPrintHeader(const QString& title, const QString& extra) {
    GridPrintHeader h;
    h.leftTitle = {QStringLiteral(" Company : [") + gCO.trimmed() + QStringLiteral("]  ") + gBRName.trimmed(),
                   QStringLiteral(" Program : [Version: ") + gProgramVersion.trimmed() + QStringLiteral("] ") + title.trimmed(),
                   QStringLiteral(" User    : ") + gUserCode.trimmed(), QStringLiteral(" ") + extra};
    h.rightTitle = {QStringLiteral("Date : ") + sg_GetDate(0) + QStringLiteral("   "),
                    QStringLiteral("Time : ") + sg_GetTime() + QStringLiteral("     "),
                    QStringLiteral("Page : ") + QLatin1String(kGridPagePlaceholder) + QStringLiteral("           "), QStringLiteral(" ")};
    return h;
}

// Replaces both functions together, so passing an empty one removes the earlier registration.
void sfbrt_SetGridExporter(GridExporter exporter, FileOpener opener) {
    sExporter = std::move(exporter);
    sOpener = std::move(opener);
}

bool sfbrt_HasGridExporter() { return bool(sExporter); }

void sfbrt_OpenFile(const QString& fileName) {
    if (sOpener) sOpener(fileName);
}

// The grid is passed on untouched as an opaque pointer, so it must be of the type the registered
// exporter expects.
QString sfbrt_ExportGridToExcel(void* grid, const QString& name) {
    if (!sExporter || !grid) return QString();
    const QString folder = gRootDir + QLatin1String(kTempFolder);
    QDir().mkpath(folder);
    // The name becomes part of a path: no folder steps out of Temp.
    QString safe = name;
    // Works on a copy, so the caller's name is unchanged. Separators, wildcards, quotes and
    // control characters become "_": "Stock/Value: May" gives "Stock_Value_ May".
    for (QChar& c : safe)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c < QChar(32)) c = QLatin1Char('_');
    if (safe.isEmpty()) safe = QStringLiteral("Grid");
    const QString file = QDir(folder).filePath(safe + QLatin1Char('-') + sg_GetTimeStamp() + QStringLiteral(".xlsx"));
    sExporter(grid, file);
    // Success is judged by the file on disk; the exporter's own result is not used. A Temp folder
    // that could not be created shows up here too, as a missing file.
    if (!QFileInfo::exists(file)) return QString();
    if (sOpener) sOpener(file);
    return file;
}

// Headers and widths pair up by position, 21 of each, so a column must be added to or removed from
// both lists. The layout is built once on the first call, and the reference stays valid while the
// program runs.
const WorkGridLayout& sfbrt_WorkGridTxans() {
    static const WorkGridLayout l{
        {"Date", "Doc.No.", "TxTp", "Details", "Doc.Amount", "Debit", "Credit", "Balance", "Alloc.Amnt.", "Alloc.Disc.",
         "Allocate", "RecID", "DrCr", "TxNo", "Reference", "Payment Due", "Paid Amount", "Period", "GRV No.", "Doc.Age",
         "TickBox"},
        {70, 90, 60, 135, 80, 75, 75, 75, 75, 75, 80, 75, 45, 95, 150, 90, 100, 60, 85, 60, 45}};
    return l;
}

// Five headers and five widths, paired by position as in the layout above.
const WorkGridLayout& sfbrt_WorkGridAgeing() {
    static const WorkGridLayout l{{"AP", "Age", "Debits", "Credits", "Balance"}, {80, 80, 120, 120, 120}};
    return l;
}
