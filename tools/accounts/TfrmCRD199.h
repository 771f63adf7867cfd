#pragma once
// "View Transaction Allocations": one creditor transaction and the
// allocation rows whose source it is, with a running balance. A row's
// details can be corrected, a row's side switched (Alt+C, Alt+D), the grid
// exported (F5) and the allocations of the selected row's document reversed
// (F9) in "Reverse Allocated Line". Every change is one transaction of this
// account's rows with the balances it affects recomputed. Modal; the
// caller sets the x fields and rebuilds when xReversal comes back "Y".
// The changes are the routines of CreditorAllocationRows.h; laid out in
// forms/TfrmCRD199.ui.
#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class TfrmCRD199;
}
#include <QString>

class MessageStatusBar;
class QLabel;
class QLineEdit;
class QTableWidget;

class TfrmCRD199 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCRD199(QWidget* parent = nullptr);
    ~TfrmCRD199() override;

    QString xAccount, xName, xDocNo, xDocDate, xTxTp, xTxDesc;
    double xBalance = 0;
    int xSourceRecID = 0, xSourceTxNo = 0, xSourceAP = 0, xAllocNo = 0;
    QString xReversal = QStringLiteral("NO");

    void FormShow();
    void LoadGrid();
    // The "Details" of grid row `row` edited (row 0 the transaction).
    bool EditDetails(int row, const QString& details);
    // Alt+C / Alt+D on a detail row.
    bool SetDrCr(int row, const QString& side);
    // F9 on a row; true when something was reversed or reset.
    bool ReverseAllocation(int row);
    QString ExcelExport();

    QTableWidget& Grid() const { return *grid_; }
    QString StatusText() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString cell(int row, int column) const;
    bool run(const struct LedgerPlan& plan);
    std::unique_ptr<Ui::TfrmCRD199> ui;
    QTableWidget* grid_ = nullptr;
    QStringList readDetails_, readDrCr_;  // each row's as read
    MessageStatusBar* status_ = nullptr;
    bool shown_ = false, loading_ = false, closeAfter_ = false;
    int sMainRecID = 0, sTxNo = 0, sAP = 0;
    QString sTxTp, sDrCr;
    double sMainTxanAmnt = 0, sOpenBalance = 0;
};
