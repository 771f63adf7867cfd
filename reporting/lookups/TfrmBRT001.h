#pragma once
// "Select a Creditor": the modal creditor pick list over the creditor master
// of the creditor-share branch, with account and name searches.
#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;

class TfrmBRT001 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBRT001(QWidget* parent = nullptr);
    ~TfrmBRT001() override;

    // Inputs.
    QString xTrade;  // "T" trade only, "N" non-trade only
    QString xStart;  // name contains it in the first list; used up there
    // Outputs.
    QString xAccount, xName, xCorvanAccNo, xStatus, xVATInd;
    int xRecID = 0;
    QString xReturn = QStringLiteral("START");

    void FormShow();
    // The list; false when its query failed (reported, the dialog closes).
    bool BuildGrid(const QString& condition, const char* errorNo, const char* firstLine, const char* routine);
    // F2 "Account No.", F3 "Creditor Name".
    void ShowSearch(const QString& key);
    void btnSearchClick();
    void dxRestoreClick();
    // Enter, double click, "Select Creditor".
    void dxSelectClick();
    void dxExitClick();

    QTableWidget* Grid() const { return grid_; }
    bool SearchShown() const;
    QLineEdit* SearchEdit() const { return searchEdit_; }

    // Shows the dialog modally (tests work it instead).

    static QString StatusText(const QString& status);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTableWidget* grid_ = nullptr;
    QWidget* searchPanel_ = nullptr;
    QLabel* searchLabel_ = nullptr;
    QLineEdit* searchEdit_ = nullptr;
    bool shown_ = false;
};
