#pragma once
// What screens call for their grids: the user's layout in SysSaveGrids (per
// company, user and screen), the customisation and saved-filter dialogs, the
// print preview and the Excel export, and the launcher that opens the
// exported workbook.
#include <QString>
#include <functional>

class BrtGrid;
class QDialog;

// Restores the user's saved layout of the screen when there is one; nothing
// happens otherwise. Database errors reach the caller as brt::db::DbError.
void sfbrt_LoadGridLayout(BrtGrid& grid, const QString& screenId);
// Inserts or replaces the row of gCO, gUserCode and the screen, at once on
// the company connection. Raises std::runtime_error
// "SysFuncBrantel.sgrd_SaveGrids - Failed to save grid layout for "<id>". Reason: <message>".
void sgrd_SaveGrids(const QString& screenId, const QString& layoutText);
// Deletes the row through the company batch, so the designed layout applies
// the next time the screen opens.
void sfbrt_DeleteGridLayout(const QString& screenId);

// The "Grid Customisation Settings" dialog: applies, saves or deletes as the
// user chose.
void sfbrt_CustomiseGrid(BrtGrid& grid, const QString& screenId);
// The "Data Grid Filters" dialog; true when the user applied a filter.
bool sfbrt_GridFilters(const QString& formCode, const QString& formName, const QString& subKey, BrtGrid& grid);

// Shows the print preview of the grid with the suite's page header.
void sfbrt_PrintGrid(BrtGrid& grid, const QString& title, const QString& extra);

// Exports the grid to gRootDir + "Temp/" + name + "-" + time stamp + ".xlsx"
// and, when the file is there, opens it with the file launcher and says
// where it is. Returns the file (empty when none was written, which is said
// as well).
QString sfbrt_ExportGridToExcel(BrtGrid& grid, const QString& name);
// Registers the grid's workbook writer and the launcher with the suite
// helpers (sfbrt_SetGridExporter), for callers that hold a grid only as the
// helpers' handle. Called at start-up.
void sfbrt_RegisterGridOutput();

// The shell's "open" of a file: the platform's openFile
// (core/PlatformServices.h), else the desktop's handler for its type.
void sg_OpenFile(const QString& path);
// The file shown selected in its folder: the desktop's file manager through
// org.freedesktop.FileManager1 (ShowItems) on the session bus where one
// answers, else the folder opened as sg_OpenFile opens it. False when
// neither could be done.
bool sg_ShowInFolder(const QString& file);

// How the grid dialogs are run: exec() unless a test drives them. The
// runner gets the dialog after it is filled and must leave it closed.

void sg_RunGridDialog(QDialog& dialog);
