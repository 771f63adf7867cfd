#pragma once
// "Creditor Allocations": allocates one creditor document against the
// account's open transactions of the other side, line by line, by ticking
// or automatically, with settlement discounts and a remainder left open.
// Writes nothing: "Save && Exit" hands the lines to the posting through
// gAllocWorkGrid. Modal; the caller sets the x fields before showing it.
#include "tools/accounts/CreditorAllocation.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmCRD099;
}

class MessageStatusBar;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;

class TfrmCRD099 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCRD099(QWidget* parent = nullptr);
    ~TfrmCRD099() override;

    QString xAccount, xName, xTxTp, xDocNo, xTranDate, xDrCr, xAllowPartial = QStringLiteral("Y");
    double xAmount = 0, xDiscount = 0, xVAT = 0, xTermDiscount = 0;
    int xIgnoreRecID = 0;
    QString xAllocSaved = QStringLiteral("N");
    double xAllocatedValue = 0, xAllocDiscount = 0;

    void FormShow();
    // The grid's actions (row 0 the first line).
    void TypeCell(int row, int column, const QString& text);
    void TickLine(int row, bool on);
    void AllocateLine(int row);
    void AutoAlloc();
    void ClearAllocations();
    void UnAllocRemainder();
    // F10; true when saved (the form then closes).
    bool SaveAndExit();
    // Esc; true when aborted (the form then closes).
    bool Abort();

    CreditorAllocation& Model() { return model_; }
    QTableWidget& Grid() const { return *grid_; }
    QString StatusText() const;
    QString TotalText(const QString& caption) const;

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    void fillGrid();
    void calcTotals();
    std::unique_ptr<Ui::TfrmCRD099> ui;
    CreditorAllocation model_;
    QTableWidget* grid_ = nullptr;
    MessageStatusBar* status_ = nullptr;
    bool shown_ = false, filling_ = false;
};
