#pragma once
// "Reverse Allocated Line": the allocations of one creditor document; on
// "Reverse" (F10) every listed allocation is undone in one transaction:
// both its rows and its settlement-discount rows deleted, the paid amounts
// and balances of both sides recomputed, an audit row written and the
// account's aged balances rebuilt from the earliest period touched.
#include "tools/accounts/CreditorAllocationRows.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmCRD199A;
}
#include <QString>
#include <vector>

class MessageStatusBar;
class QLineEdit;
class QTableWidget;

class TfrmCRD199A : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCRD199A(QWidget* parent = nullptr);
    ~TfrmCRD199A() override;

    QString xAccount, xTxTp, xDocNo;
    int xTxNo = 0;
    QString xReturn = QStringLiteral("START");

    // Reads the document and its allocations; false when there is none to
    // list (the form then closes).
    bool FormShow();
    // F10; true when reversed (the form then closes).
    bool Reverse();
    void Cancel();

    QTableWidget& Grid() const { return *grid_; }
    QString StatusText() const;
    QString FooterText(int column) const;

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    std::unique_ptr<Ui::TfrmCRD199A> ui;
    std::vector<CreditorAllocationRow> lines_;
    QTableWidget* grid_ = nullptr;
    QTableWidget* footer_ = nullptr;
    double balance_ = 0;  // the document's as read
    MessageStatusBar* status_ = nullptr;
    int sMainTxanAP = 0;
    bool shown_ = false, found_ = false;
};
