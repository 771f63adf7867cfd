#pragma once
// "General Ledger : Transaction Posting Trace": the general-ledger lines of
// one posting (its trace number), with the reversal of the whole trace into
// a new trace, the administrator's clearing of the trace, its print
// ("GLG302R") and the corrections of its lines. The utilities and
// corrections are the routines of GLTraceCorrections.h; the window binds its
// layout (forms/TfrmGLG302.ui) to the trace and shows their refusals.
// Opened through the return area (gRetInteger01 trace, gRetInteger02
// period, 0 = any; gRetText01 source branch, "*ALL*" = any; gRetText02 type,
// blank = any) as a new window each time.
#include "reporting/forms/ReportFormRegistry.h"
#include "tools/ledger/GLTraceCorrections.h"

#include <QString>
#include <QVariant>
#include <QWidget>
#include <memory>

class BrtComboBox;
class BrtGrid;
class QLineEdit;
namespace Ui {
class TfrmGLG302;
}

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

    // The corrections, on the line `row` of the grid (0 the first): each
    // checks the right, runs its routine and applies its change. True when
    // something was written.
    bool RemoveVAT(int row);
    // "Change Branch" (the item): checks the selected line and enables the
    // branch box; choosing a branch in the box (or F4) then moves the trace.
    bool ChangeBranchItem();
    bool BranchBoxEnabled() const;
    bool ChangeBranch(int row, const QString& newBranch);
    bool ChangeLineDetail(int row, const QString& typedAccount, const QString& newVATCode);
    bool ChangeLineDetail(int row, int newGLAccNo, const QString& newVATCode) {
        return ChangeLineDetail(row, QString::number(newGLAccNo), newVATCode);
    }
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
    // Esc: an open panel first (the focus back to the grid), then an
    // enabled branch box, then the window.
    void EscapeKey();
    QLineEdit* AccountEdit() const;
    QLineEdit* AccountNameEdit() const;
    QLineEdit* NewDateEdit() const;
    BrtComboBox* VATCodeBox() const;
    BrtComboBox* BranchBox() const;

    int RowCount() const;
    QVariant Value(int row, const QString& column) const;
    QString StatusText() const;
    bool ReversedShown() const;
    bool UtilitiesShown() const;
    BrtGrid& Grid() const;
    int SelectedRow() const;
    // Selects a row (0 the first); false when there is none.
    bool SelectRow(int row);

    int sGLTrace = 0;  // the new trace of a reversal
    int sAP = 0;
    QString sSourceBranch, sTxTp;

    QString toolbarFlags() const override { return QStringLiteral("YYYYNYNNNN"); }
    void toolbarKeyPress(QObject* sender, int key) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    int trace() const;
    RowImage line(int row) const;
    TraceView view() const;
    void setStatus(const QString& kind, const QString& text);
    bool correctionAllowed();
    // The trace as the corrections check it; false (shown) on a read error.
    bool facts(TraceFacts& f);
    // Applies a correction's change; says what came of it.
    bool apply(const LedgerPlan& plan, const QString& done);
    void accountLeft();
    void branchChosen();
    std::unique_ptr<Ui::TfrmGLG302> ui;
    int panelRow_ = 0;
    QString lastPdf_;
    int openTrace_ = 0;
    bool shown_ = false, reversed_ = false, fillingBranches_ = false;
};
