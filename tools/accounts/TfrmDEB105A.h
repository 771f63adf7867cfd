#pragma once
// "Debtors : Transaction Detail Enquiry": every stored column of one debtor
// transaction; Ctrl+U lets a user with the right correct its Paid Amount
// and Balance, F10 saves: checked (neither negative, together the amount,
// an open period), stamped and audited in one transaction.
#include "tools/accounts/ToolFormParts.h"

#include <QDialog>
#include <QHash>
#include <QString>

class MessageStatusBar;
class QLineEdit;
class QPlainTextEdit;

class TfrmDEB105A : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDEB105A(QWidget* parent = nullptr);
    ~TfrmDEB105A() override;

    QString xAccount, xName;
    int xRecID = 0;

    void FormShow();
    void ExtractData();
    // Ctrl+U.
    void EditMode();
    bool Editing() const { return editing_; }
    // F10: false when refused or not written (the reason in status panel 1).
    bool Save();

    // The shown text of a field by its caption ("Paid Amount", "Txan.Balance").
    QString Field(const QString& caption) const;
    void SetField(const QString& caption, const QString& text);
    QString StatusText() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void setEditable(bool on);
    FieldEdits fields_;
    QPlainTextEdit* notes_ = nullptr;
    MessageStatusBar* status_ = nullptr;
    bool editing_ = false;
    bool shown_ = false;
    // The row as read.
    double amount_ = 0, paid_ = 0, balance_ = 0;
    int ap_ = 0;
    QString txTp_, docNo_;
};
