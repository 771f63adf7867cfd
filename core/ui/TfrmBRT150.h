#pragma once
// "Data Grid Filters": the filter editor of a grid and the filters saved in
// SysGridFilter for a form (and sub-key), the user's own or every user's.
// The store operations are plain functions so that they run without a window.
#include "core/ui/GridFilter.h"

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <vector>

class BrtGrid;
class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;
class QPushButton;
class QComboBox;
class QCheckBox;

struct SavedGridFilter {
    int gridId = 0;
    QString userCode, formCode, subKey, description;
    QByteArray filterText;
};

// The list's SELECT: the user's own (or every user's) filters of the form,
// of one sub-key when it is not blank, by description.
QString gridFilterListSQL(const QString& formCode, const QString& subKey, bool allUsers);
// False (after error "999999") when the list cannot be read.
bool gridFilterLoad(const QString& formCode, const QString& subKey, bool allUsers, std::vector<SavedGridFilter>& out);
// Saves a new filter under a new number of the "UTL"/"UTLGRD" series; its
// number, or 0 when nothing was saved: a blank description shows the status
// error "Enter the Filter Description", a failed insert stops before the
// filter text is written.
int gridFilterSaveAs(const QString& formCode, const QString& subKey, const QString& description, const GridFilter& filter);
// Changes description, sub-key and filter text of a saved filter.
bool gridFilterUpdate(int gridId, const QString& subKey, const QString& description, const GridFilter& filter);
// Asks "Delete Filter ?" and deletes on yes.
bool gridFilterDelete(int gridId, const QString& description);
// The filter a saved row holds (empty when its text is empty or damaged).
GridFilter gridFilterOf(const SavedGridFilter& saved);

class TfrmBRT150 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBRT150(QWidget* parent = nullptr);

    // Inputs.
    BrtGrid* xDBTableView = nullptr;
    QString xFormCode, xFormName, xSubKey;
    // "START", "OK" or "CANCEL".
    QString xReturn = QStringLiteral("START");
    int sGridID = 0;
    QString sAllUsers = QStringLiteral("N");

    // Links the editor to the grid and loads the list.
    void start();
    const std::vector<SavedGridFilter>& savedFilters() const { return saved_; }
    void loadList();

    // The editor's filter.
    GridFilter editorFilter() const;
    void setEditorFilter(const GridFilter& filter);

    // The navigation bar's items and the save panel's buttons.
    void applyFilter();    // F10
    void exitForm();       // Esc
    void saveFilter();     // F9: shows the save panel
    void deleteFilter();
    void selectFilter(int listRow);
    void toggleAllUsers();
    void saveAs();
    void update();         // F8
    void cancelSave();

private:
    void addConditionRow(const GridCondition& c);
    QLabel* lblID_;
    QLineEdit* edtFormCode_;
    QLineEdit* edtFormName_;
    QLineEdit* edtSelected_;
    QTableWidget* conditions_;
    QCheckBox* matchAny_;
    QTableWidget* list_;
    QWidget* savePanel_;
    QLineEdit* edtDescription_;
    QPushButton* btnAllUsers_;
    std::vector<SavedGridFilter> saved_;
};
