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
    QString traceFilter(const QString& prefix) const;
    void setStatus(const QString& kind, const QString& text);
    QLineEdit* edGLTrace = nullptr;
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
