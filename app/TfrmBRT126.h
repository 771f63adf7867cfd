#pragma once
// "View Day-End Processes": the day-end list of the current company and
// branch, a child window of the main window.
#include <QString>
#include <QWidget>

class QTableWidget;

// The display of a SysEODLog status in the list: "X", blank, "0" pending,
// "1" running, "9" completed; other values as they are (the detail view
// shows them blank).
QString sg_DayEndStatusText(const QString& status, bool detail);

class TfrmBRT126 : public QWidget {
    Q_OBJECT
public:
    explicit TfrmBRT126(QWidget* parent = nullptr);
    QTableWidget* grdMain;
    void BuildGrid();
    void dxViewLogsClick();
    void acDeleteExecute();
    // The RecID of the current row, 0 when none.
    int currentRecID() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool built_ = false;
};
