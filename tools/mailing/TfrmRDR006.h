#pragma once
// "Debtor Transaction Statements (eMail Utility)": prepares a statement
// mailing. It creates the session's mailing table, takes the period range,
// the method (e-mail or WhatsApp) with its message and options and the
// attached documents' date range, opens the extraction window that fills
// the table (F2) and starts the mailing run (F10). Opened from the menu's
// "Statements (E-Mail)" under report code "RDR006".
#include <QSize>
#include <QString>
#include <QWidget>

class BrtComboBox;
class MessageStatusBar;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QTextEdit;

class TfrmRDR006 : public QWidget {
    Q_OBJECT
public:
    explicit TfrmRDR006(QWidget* parent = nullptr);
    ~TfrmRDR006() override;

    void FormShow();
    // Leaving a period field ("F" From, "T" To): its dates, or the error.
    bool CheckPeriod(const QString& which);
    // The From Period's button and a click into To Period: the period
    // picker; a chosen period goes into the field, which takes the focus.
    void PickPeriod(QLineEdit* field);
    // "Extract Debtors" (F2) and "Print/Preview" (F10).
    void ExtractDebtors();
    bool PrintPreview();
    bool ValidateCriteria();
    // Esc: absorbed once after a window was opened, then closes.
    void ExitKey();

    const QString& TempTable() const { return sTempTable; }
    QString StatusText() const;
    // As tall as the criteria, but no taller than the main window's
    // workspace leaves on the screen; the criteria scroll below that.
    QSize sizeHint() const override;

    BrtComboBox* cmbBranch = nullptr;
    QPushButton* btnAPFrom = nullptr;
    QLineEdit *edAPFrom = nullptr, *edAPFromDates = nullptr, *edAPTo = nullptr, *edAPToDates = nullptr;
    QCheckBox *chkIgnoreNegative = nullptr, *chkIgnoreZero = nullptr;
    QRadioButton *rbEMail = nullptr, *rbWhatsApp = nullptr;
    QGroupBox* grdDocuments = nullptr;
    QLineEdit *edFromDate = nullptr, *edToDate = nullptr;
    QTextEdit *memEmail = nullptr, *memWhatsApp = nullptr;
    QCheckBox *chkEmailOption = nullptr, *chkSendSMS = nullptr, *chkNoMail = nullptr;
    QComboBox* cmbPause = nullptr;
    QLineEdit* edMailCC = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QString commsMethod() const;
    void error(const QString& text, QWidget* focus = nullptr);
    QString sPDFPath, sTempTable, sStmtMessage, sFAPFrom, sFAPTo, sTAPFrom, sTAPTo;
    int sPauseCount = 0;
    bool sDoExit = true, shown_ = false;
    QTabWidget* pages_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    MessageStatusBar* status_ = nullptr;
};
