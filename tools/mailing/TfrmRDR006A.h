#pragma once
// "Debtor Statements : Extracted Debtor Accounts": fills the statement
// mailing table with one row per debtor contact who is to receive a
// statement, and lets the user tick the rows to send, edit each row's
// message, look at the account's statement and list the accounts with a
// balance but no e-mail contact. Opened by the mailing form through the
// return area: gRetText01 source branch, gRetText02 the message,
// gRetText03 "EMAIL" or "WHATSAPP", gRetText04 the mailing table,
// gRetInteger01/02 the period range.
#include <QString>
#include <QSize>
#include <QWidget>

class BrtGrid;
class MessageStatusBar;
class QLabel;
class QPushButton;
class QTextEdit;

class TfrmRDR006A : public QWidget {
    Q_OBJECT
public:
    explicit TfrmRDR006A(QWidget* parent = nullptr);
    ~TfrmRDR006A() override;

    void FormShow();
    // F12: the rows again, then the count line.
    void BuildGrid();
    void DisplayRecordCount();

    // "Extract ALL Debtors" (Ctrl+1): asks first unless `ask` is false.
    void ExtractAll(bool ask = true);
    // "Selection Criteria" (Ctrl+2): the debtor criteria dialog, then the
    // extraction with them.
    void SelectionCriteria();
    // "Clear ALL Accounts" (Ctrl+3).
    void ClearAll();
    // The Send tick of a grid row (data-model row).
    void ToggleSend(int dataRow);
    // "Select ALL Lines" / "De-Select ALL Lines" (F5).
    void SelectAll(bool send);
    // "Mark Selection": the selected grid rows to send.
    void MarkSelection();

    // The message panel: "View/Upd Message", its picker, Save and Cancel.
    void ViewMessage();
    void PickMessage();
    void SaveMessage();
    void CancelMessage();
    bool MessagePanelOpen() const;
    QTextEdit* Memo() const { return memStmtMessage_; }
    // The "Save" item and Exit (Esc): the message panel first, else the form.
    void SaveItem();
    void ExitKey();

    // "View Statement" of the current row; "Missing E-mail" (F11).
    void ViewStatement();
    void MissingEmail();
    // Status panel 1: the grid's filter dialog.
    void GridFilterClick();

    BrtGrid& Grid() const { return *grid_; }
    MessageStatusBar& StatusBar() const { return *status_; }
    const QString& TempTable() const { return sTempTable; }
    int Count() const { return sCount; }
    int CountSelected() const { return sCountSelected; }

    // Wide enough for the grid's columns.
    QSize sizeHint() const override { return QSize(1180, 620); }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // The rows of the contacts to receive a statement, written into the
    // mailing table in one transaction (existing rows keep Send and Name).
    void Extract();
    bool exec(const QString& statement);
    int currentRecID() const;

    QString sSourceBranch, sStmtMessage, sCommsMthd, sTempTable;
    int sAPFrom = 0, sAPTo = 0;
    QString sCriteria = QStringLiteral("N"), sCriteriaSQL;
    int sLineRecID = 0, sCount = 0, sCountSelected = 0;
    BrtGrid* grid_ = nullptr;
    MessageStatusBar* status_ = nullptr;
    QWidget* pnlMessage_ = nullptr;
    QTextEdit* memStmtMessage_ = nullptr;
    QLabel* lblRecID_ = nullptr;
    bool shown_ = false;
};
