#pragma once
// "Stock Control : Print Supplier Return": one supplier return, opened from
// the creditor statement's debit note. It prints the return (print unit
// "repSTK213") with or without the size or serial-number breakdown, in the
// document's currency when it has one and the user says so, as often as
// asked; every print that came out writes its print-audit row.
//
//   sg_ClearReturnVars();
//   gRetText[1] = account; gRetText[2] = name; gRetText[3] = docNo; gRetText[4] = date;
//   gRetText[5] = "STKRTD"; gRetInteger[1] = grvNo;
//   OpenMDIChild("TfrmSTK213");
#include <QString>
#include <QStringList>
#include <QWidget>

class MessageStatusBar;
class QComboBox;
class QLineEdit;

class TfrmSTK213 : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSTK213(QWidget* parent = nullptr);
    ~TfrmSTK213() override;

    // The report output of the prints: "N" preview, "P" PDF.
    QString xOutputType = QStringLiteral("N");

    // The boxes from the return area (which it clears), both options "N - No".
    void FormShow();
    // "Print " (F10); true when the return came out.
    bool dxPrintClick();

    QString Field(const QString& edit) const;  // "edAccount", "edName", "edGRVNo", "edSuppDocNo", "edGRVDate"
    QComboBox& PrintSizes() const { return *cmbPrintSizes; }
    QComboBox& PrintSerials() const { return *cmbPrintSerials; }
    QString CurrencyCode() const { return sCCYCode; }
    QStringList LastPdfFiles() const { return lastPdf_; }

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool stk213_WriteAudit();

    QLineEdit *edAccount, *edName, *edGRVNo, *edSuppDocNo, *edGRVDate;
    QComboBox *cmbPrintSizes, *cmbPrintSerials;
    MessageStatusBar* StatusBar1 = nullptr;
    QString sCCYCode;
    double sCCYRate = 0;
    QStringList lastPdf_;
    bool shown_ = false;
};
