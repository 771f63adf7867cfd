#pragma once
// "Debtors : Transaction Detail Enquiry": every stored column of one debtor
// transaction; Ctrl+U lets a user with the right correct its Paid Amount
// and Balance, F10 saves through deb105a_CorrectBalance
// (TransactionCorrection.h). The window binds its layout
// (forms/TfrmDEB105A.ui) to the row and shows the refusal.
#include "tools/accounts/LedgerAction.h"

#include <QDialog>
#include <QString>
#include <memory>

class QLineEdit;
namespace Ui {
class TfrmDEB105A;
}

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
    bool SaveShown() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void setEditable(bool on);
    QLineEdit* edit(const QString& caption) const;
    std::unique_ptr<Ui::TfrmDEB105A> ui;
    bool editing_ = false;
    bool shown_ = false;
    RowImage read_;
};
