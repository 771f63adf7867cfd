#pragma once
// Suite helpers shared by the suite's programs: the slip letterhead, loyalty
// points and levels, the day-end request and its progress, the accounting
// period of a date, the idle-lock minutes, the page header of printed grids,
// the Excel export of a grid and the description of a table column.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// The user's profile globals beside those of the session.
extern QString gProfitCalcCost;
extern QString gDayEndRunning;

// The slip letterhead ("N" branch, "W" warehouse).
extern QString gLetterheadMode, gLetterheadName, gLetterheadCOName, gLetterheadAddress1, gLetterheadAddress2,
    gLetterheadAddress3, gLetterheadAddress4, gLetterheadTel, gLetterheadFax, gLetterheadEMail, gLetterheadImage;

void su_Get_Slip_Titles();
// The branch's small logo for a printed document: the picture of the image
// code in parameter BRANCH 148, or of `fallback` when that is blank (no
// picture when both are blank). Empty when there is none or the read failed
// (the look-up shows its error); the shared picture stream is left empty.
QByteArray sfbrt_BranchLogo(const QString& fallback);
int su_SumMemberPoints(int vipNo);
void sfbrt_Get_VIPMember_Level(int vipNo, QString& description);

// Inserts yesterday's day-end request when it is missing and starts the
// day-end program. False when the request could not be written (nothing is
// started then, and gDayEndRunning stays "N").
bool End_Of_Day_Check();
bool sfbrt_Check_DayEnd_Progress();
int sfbrt_GetPeriodOfDate(const QString& date);
int sfbrt_Get_LockAppTimer(const QString& pgmName);
// The column's MS_Description property on SQL Server; blank on the embedded
// engine, which has no such catalogue.
void sfbrt_GetColDesc(const QString& table, const QString& column, QString& description);

// Other programs of the suite, started by name with their parameters. The
// default starts gRootDir + name when that file exists; tests install a
// recorder. True when the program was started.
using ProgramStarter = std::function<bool(const QString& program, const QStringList& parameters)>;
void sfbrt_SetProgramStarter(ProgramStarter starter);
bool sfbrt_StartProgram(const QString& program, const QStringList& parameters);
inline constexpr const char* kDayEndProgram = "brtEOD";

// The page set-up and titles of a printed grid (the grid printer applies
// them): margins in thousandths of a millimetre, the page-header font and
// the left and right title lines.
struct GridPrintHeader {
    int headerDistance = 5000, marginLeft = 10000, marginTop = 20000, marginRight = 10000, marginBottom = 10000;
    QString fontName = QStringLiteral("Lucida Console");
    int fontSize = 8;
    QStringList leftTitle, rightTitle;  // "[Page #]" stands for the page number
};
GridPrintHeader sfbrt_SetGridPrintHeader(const QString& title, const QString& extra);
inline constexpr const char* kGridPagePlaceholder = "[Page #]";

// The grid layer registers its exporter and the file opener at start-up
// (sfbrt_RegisterGridOutput in core/ui). The export writes
// gRootDir + "Temp/" + name + "-" + time stamp + ".xlsx" and opens it when
// the file exists. Returns the file name, empty when none was written or no
// exporter is registered.
using GridExporter = std::function<bool(void* grid, const QString& fileName)>;
using FileOpener = std::function<void(const QString& fileName)>;
void sfbrt_SetGridExporter(GridExporter exporter, FileOpener opener);
bool sfbrt_HasGridExporter();
QString sfbrt_ExportGridToExcel(void* grid, const QString& name);
// Opens a file the program wrote with the registered opener (none: nothing).
void sfbrt_OpenFile(const QString& fileName);

// Headers and widths of the hidden work grids of the account tools.
struct WorkGridLayout {
    QStringList headers;
    QList<int> widths;
};
const WorkGridLayout& sfbrt_WorkGridTxans();
const WorkGridLayout& sfbrt_WorkGridAgeing();
