#pragma once
// "Select a Bin Location": the bins of the log-in branch (of one bin type
// when asked) with the item each holds, by bin and warehouse.
#include "reporting/lookups/PickDialog.h"

#include <QStandardItemModel>
#include <memory>

namespace Ui {
class TfrmBRT106;
}
class MessageStatusBar;

class TfrmBRT106 : public PickDialog<TfrmBRT106> {
    Q_OBJECT
public:
    explicit TfrmBRT106(QWidget* parent = nullptr);
    ~TfrmBRT106() override;

    QString xBinType;  // "P", "R", "B" or blank for every type
    QString xBinLoc, xWH;

    // What the form does, callable without showing it.
    void FormShow();   // clears the outputs, names the bin type, builds the grid
    void BuildGrid();  // an SQL error shows "999999" and leaves the grid empty
    void Select();     // the current row's bin and warehouse, then closes; nothing without rows
    void Exit();       // closes with both outputs blank
    int RowCount() const { return model_.rowCount(); }
    QString Cell(int row, int column) const;
    void SetCurrentRow(int row);
    MessageStatusBar* StatusBar() const;

    // "Pick Bin", "Receive Bin", "Bulk Bin"; other types as stored.
    static QString BinTypeText(const QString& type);


protected:
    void showEvent(QShowEvent* e) override;
    void enterKey() override { Select(); }
    void escapeKey() override { Exit(); }

private:
    std::unique_ptr<Ui::TfrmBRT106> ui;
    QStandardItemModel model_;
    bool shown_ = false;
};
