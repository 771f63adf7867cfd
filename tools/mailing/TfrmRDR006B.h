#pragma once
// "Accounts with Balances/No Email": the accounts of the debtor-share branch
// with a balance in the current period and no contact marked for mailed
// statements that has an e-mail address.
#include <QSize>
#include <QWidget>

class MessageStatusBar;
class QTableWidget;

class TfrmRDR006B : public QWidget {
    Q_OBJECT
public:
    explicit TfrmRDR006B(QWidget* parent = nullptr);
    ~TfrmRDR006B() override;

    void FormShow();
    QTableWidget& Grid() const { return *grdDebtors_; }

    // Wide enough for the grid's columns.
    QSize sizeHint() const override { return QSize(760, 480); }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QTableWidget* grdDebtors_ = nullptr;
    MessageStatusBar* status_ = nullptr;
    bool shown_ = false;
};
