#pragma once
// "Select a General Ledger Account": the modal pick list over the company's
// general-ledger chart, limited to account types (one code or several
// joined by ",") and a description fragment, with account-number and
// account-name searches.
#include "reporting/lookups/PickDialog.h"

#include <QString>

class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;

class TfrmBRT007 : public PickDialog<TfrmBRT007> {
    Q_OBJECT
public:
    explicit TfrmBRT007(QWidget* parent = nullptr);
    ~TfrmBRT007() override;

    // Inputs.
    QString xAccType, xDescription;
    // Outputs (xAccNo 0: nothing chosen).
    int xAccNo = 0;
    QString xGroupDescription, xGLCategory, xAllowJnls, xAllowVAT, xVATCode, xControlAcc, xGLAccType;

    void FormShow();
    // F2 "Account No.", F3 "Account Name".
    void ShowSearch(const QString& label);
    void btnSearchClick();
    void dxGridRestoreClick();
    // Enter, double click, "Select".
    void dxSelectClick();
    // Esc: the search panel first, then the form.
    void acExitClick();

    QTableWidget* Grid() const { return grid_; }
    bool SearchShown() const;
    QLineEdit* SearchEdit() const { return searchEdit_; }
    QString MainSQL() const { return sMainSQL; }

    static QString TypeText(const QString& accType);

protected:
    void showEvent(QShowEvent* event) override;
    void enterKey() override { dxSelectClick(); }
    void escapeKey() override { acExitClick(); }
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool load(const QString& filter, const char* errorNo, const char* firstLine, const char* routine);
    QString sMainSQL;
    const QString sMainOrdBy = QStringLiteral(" ORDER BY [GLAccNo] ");
    QTableWidget* grid_ = nullptr;
    QWidget* searchPanel_ = nullptr;
    QLabel* searchLabel_ = nullptr;
    QLineEdit* searchEdit_ = nullptr;
    bool shown_ = false;
};
