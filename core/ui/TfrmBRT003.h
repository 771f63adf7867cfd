#pragma once
// "Select an Accounting Period": the company's periods, newest first, with
// the current one selected. A plain table of the periods (the screens'
// shared grid is not needed for a read-only pick list).
#include <QDialog>
#include <QStandardItemModel>
#include <memory>

namespace Ui {
class TfrmBRT003;
}

class TfrmBRT003 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBRT003(QWidget* parent = nullptr);
    ~TfrmBRT003() override;

    int xAP = 0;
    QString xAPFrom, xAPTo, xAPDates;

    // What the form does, callable without showing it.
    void FormShow();   // clears the outputs and builds the grid
    void BuildGrid();  // an SQL error shows error 900001 and leaves the grid empty
    void Select();     // takes the current row and closes; nothing without rows
    void Exit();
    int RowCount() const { return model_.rowCount(); }
    int CurrentRow() const;
    void SetCurrentRow(int row);

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::TfrmBRT003> ui;
    QStandardItemModel model_;
};

// Installs the period picker for sld_SelectAP.
void sg_InstallPeriodPicker();
