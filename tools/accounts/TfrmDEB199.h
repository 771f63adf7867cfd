#pragma once
// "Debtors : Open Item Document Allocations": one debtor document and the
// documents allocated to it with what is left of it after each; Ctrl+U
// reverses every allocation of the document at once, giving back to each
// side exactly what its allocations took, in one transaction
// (deb199_Reverse, DebtorAllocation.h); laid out in forms/TfrmDEB199.ui.
#include <QDialog>
#include <QString>
#include <memory>

class MessageStatusBar;
class QTableWidget;
class TGridSearchBar;
namespace Ui {
class TfrmDEB199;
}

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
    // Ctrl+S: the search under the grid opens or closes; Esc closes it
    // first, then the form.
    void GridSearch();
    bool GridSearchShown() const;
    void EscapeKey();

    QTableWidget& Grid() const { return *grid_; }
    QString StatusText() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::TfrmDEB199> ui;
    QTableWidget* grid_ = nullptr;
    TGridSearchBar* search_ = nullptr;
    MessageStatusBar* status_ = nullptr;
    bool shown_ = false;
    int docRecID_ = 0;
    int docAP_ = 0;
    double docBalance_ = 0;
    double openBalance_ = 0;
};
