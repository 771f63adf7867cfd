#pragma once
// "Debtors : Open Item Document Allocations": one debtor document and the
// documents allocated to it with what is left of it after each; Ctrl+U
// reverses every allocation of the document at once, giving back to each
// side exactly what its allocations took, in one transaction.
#include <QDialog>
#include <QString>

class MessageStatusBar;
class QLineEdit;
class QTableWidget;

class TfrmDEB199 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDEB199(QWidget* parent = nullptr);
    ~TfrmDEB199() override;

    QString xAccount, xName, xDocNo, xDocDate, xTxTp, xTxDesc;
    double xBalance = 0;
    int xSourceRecID = 0, xSourceTxNo = 0;

    void FormShow();
    void BuildGrid();
    // Ctrl+U; true when reversed (the form then closes).
    bool Reverse();

    QTableWidget& Grid() const { return *grid_; }
    QString StatusText() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QTableWidget* grid_ = nullptr;
    QLineEdit *edAccount_, *edName_, *edDocNo_, *edTranDate_, *edTxDesc_, *edBalance_;
    MessageStatusBar* status_ = nullptr;
    bool shown_ = false;
    int docRecID_ = 0;
    int docAP_ = 0;
    double openBalance_ = 0;
};
