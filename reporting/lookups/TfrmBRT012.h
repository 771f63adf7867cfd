#pragma once
// "STOCK MASTER : Select a LINKED Item": the packs (link codes) of one stock
// code of the stock-share branch, largest first, from which the user picks
// the item of a parent.
#include "reporting/lookups/ModalSeam.h"

#include <QDialog>
#include <QStandardItemModel>
#include <memory>

namespace Ui {
class TfrmBRT012;
}

class TfrmBRT012 : public QDialog {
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

    static void RunModal(TfrmBRT012& dialog) { ModalSeam<TfrmBRT012>::run(dialog); }
    static void SetModalRunner(ModalSeam<TfrmBRT012>::Runner runner) { ModalSeam<TfrmBRT012>::runner() = std::move(runner); }

    // The dialog has ended (by a choice or by leaving).
    bool Closed() const { return closed_; }

protected:
    void done(int result) override {
        closed_ = true;
        QDialog::done(result);
    }
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::unique_ptr<Ui::TfrmBRT012> ui;
    QStandardItemModel model_;
    bool shown_ = false;
    bool closed_ = false;
};
