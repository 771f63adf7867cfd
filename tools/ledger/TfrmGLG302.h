#pragma once
// "General Ledger : Transaction Posting Trace": the general-ledger lines of
// one posting (its trace number), with the reversal of the whole trace into
// a new trace, the administrator's clearing of the trace and its print
// ("GLG302R"). Opened through the return area (gRetInteger01 trace,
// gRetInteger02 period, 0 = any; gRetText01 source branch, "*ALL*" = any;
// gRetText02 type, blank = any) as a new window each time.
#include "reporting/forms/ReportFormRegistry.h"

#include <QString>
#include <QVariant>
#include <QWidget>

class BrtComboBox;
class BrtGrid;
class MessageStatusBar;
class NavBar;
class QGroupBox;
class QLabel;
class QLineEdit;

class TfrmGLG302 : public QWidget, public ToolbarClient {
    Q_OBJECT
public:
    explicit TfrmGLG302(QWidget* parent = nullptr);
    ~TfrmGLG302() override;
    // The workspace sizes a window to its hint: wide enough for every column of the trace.
    QSize sizeHint() const override { return {1100, 480}; }

    void FormShow();
    // The trace's lines into the grid (also the grid restore).
    bool Load();
    // Ctrl+R: true when a new trace was written (the form then closes).
    bool ReverseEntry();
    // Ctrl+Del, the administrator's: true when the trace was cleared.
    bool ClearTrace();
    // Ctrl+P: true when the report ran.
    bool PrintTrace();
    // The PDF of the last print (output type "P").
    QString LastPdf() const;

    // The corrections, on the line `row` of the grid; each checks the right,
    // the periods the trace leaves and enters, and writes its change with
    // its audit rows in one transaction. True when something was written.
    bool RemoveVAT(int row);
    bool ChangeBranch(int row, const QString& newBranch);
    bool ChangeLineDetail(int row, int newGLAccNo, const QString& newVATCode);
    bool ChangeDate(int row, const QString& newDate);
    // F12: the amendment audit rows of the trace.
    bool ViewAudit();
    // F2 "Amend GL Account Number" and F3 "Change Transaction Date" on the
    // selected line: false when the line does not allow it (said on the
    // status bar). Their "Update" runs the correction with the panel's values.
    bool OpenLineDetail();
    bool OpenChangeDate();
    bool UpdateLineDetail();
    bool UpdateDate();
    bool LineDetailShown() const;
    bool ChangeDateShown() const;
    QLineEdit* AccountEdit() const { return edGLAccNo; }
    QLineEdit* NewDateEdit() const { return edTranDate; }
    BrtComboBox* VATCodeBox() const { return cmbVATCode; }

    int RowCount() const;
    QVariant Value(int row, const QString& column) const;
    QString StatusText() const;
    bool ReversedShown() const;
    bool UtilitiesShown() const;
    BrtGrid& Grid() const { return *grid_; }

    int sGLTrace = 0;  // the new trace of a reversal
    int sAP = 0;
    QString sSourceBranch, sTxTp;

    QString toolbarFlags() const override { return QStringLiteral("YYYYNYNNNN"); }
    void toolbarKeyPress(QObject* sender, int key) override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    int trace() const;
    int selectedRow() const;
    QString traceFilter(const QString& prefix) const;
    void setStatus(const QString& kind, const QString& text);
    bool correctionAllowed();
    bool tracePeriodsOpen();
    bool isJournalType(const QString& txTp, bool* failed);
    bool isCashBookType(const QString& txTp, bool* failed);
    bool lineAccountAmendable(int row);
    bool lineDateChangeable(int row);
    QString auditRow(const QString& fieldDesc, const QString& account, const QString& description1, const QString& oldText,
                     const QString& newText, double oldValue, double newValue) const;
    bool runCorrection(const class LedgerChange& change);
    QLineEdit* edGLTrace = nullptr;
    void buildPanels(class QBoxLayout* layout);
    void accountLeft();
    QGroupBox *pnlUpdate = nullptr, *pnlChangeDate = nullptr;
    QLineEdit *edGLAccNo = nullptr, *edGLAccName = nullptr, *edDetails = nullptr, *edAmount = nullptr, *edOldTranDate = nullptr,
              *edTranDate = nullptr;
    QLabel* lblDrCr = nullptr;
    BrtComboBox* cmbVATCode = nullptr;
    int panelRow_ = 0;
    BrtComboBox* cmbBranch = nullptr;
    QLabel* lblReversal = nullptr;
    BrtGrid* grid_ = nullptr;
    NavBar* nav_ = nullptr;
    QGroupBox* utilities_ = nullptr;
    MessageStatusBar* status_ = nullptr;
    QString lastPdf_;
    int openTrace_ = 0;
    bool shown_ = false, reversed_ = false;
};
