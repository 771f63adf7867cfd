#pragma once
// "STOCK MASTER : Select a LINKED Item": the packs (link codes) of one stock
// code of the stock-share branch, largest first, from which the user picks
// the item of a parent.
#include "reporting/lookups/PickDialog.h"

#include <QStandardItemModel>
#include <memory>

namespace Ui {
class TfrmBRT012;
}

class TfrmBRT012 : public PickDialog<TfrmBRT012> {
    Q_OBJECT
public:
    explicit TfrmBRT012(QWidget* parent = nullptr);
    ~TfrmBRT012() override;

    QString xStockCode, xDescription1;
    QString xReturnCode;     // the chosen link code
    int xReturnRecID = 0;    // 0: none chosen
    int xReturnUnits = 1;

    void FormShow();
    // False when the list could not be read: reported ("999999"), and the
    // dialog closes with nothing chosen.
    bool BuildGrid();
    void Select();  // without a row the outputs are cleared and the list stays
    void Exit();
    int RowCount() const { return model_.rowCount(); }
    QString Cell(int row, const QString& column) const;
    void SetCurrentRow(int row);
    QString HeaderStockCode() const;
    QString HeaderDescription() const;


protected:
    void showEvent(QShowEvent* e) override;
    void enterKey() override { Select(); }
    void escapeKey() override { Exit(); }

private:
    std::unique_ptr<Ui::TfrmBRT012> ui;
    QStandardItemModel model_;
    bool shown_ = false;
};
