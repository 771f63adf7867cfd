#pragma once
// "GRV Print Utility": one goods-received voucher, its document activity
// log (STKGLOG) and the prints of the voucher, each a print unit of its own
// (F2 .. F9, "S/Orders Items"). A print that came out writes its print-audit
// row and, for the receiving sheet, the GRV print and the recon sheet (and
// the prints that count as one of them), stamps the log; one that found
// nothing to print says on the status bar what it did not find. Opening the
// dialog writes nothing.
//
//   TfrmSTK299A f;
//   f.xAccount = "ABR001"; f.xTxTp = "STKGRV"; f.xGRVNo = 69000001; ...
//   f.exec();
#include <QDialog>
#include <QString>

class MessageStatusBar;
class QCheckBox;
class QLineEdit;

class TfrmSTK299A : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSTK299A(QWidget* parent = nullptr);
    ~TfrmSTK299A() override;

    QString xAccount, xName, xSuppDocNo, xGRVDate, xTxTp, xBranch, xCCYCode;
    int xGRVNo = 0;
    double xCCYRate = 0;
    // The report output of the prints: "N" preview, "P" PDF.
    QString xOutputType = QStringLiteral("N");

    // The boxes from the inputs, the size-item box, the log.
    void FormShow();
    // The print of a key ("F2" .. "F9", "F11"); true when it came out.
    bool Print(const QString& key);

    // What the form shows, for its callers and tests.
    QString LogText(const QString& box) const;  // "Recv", "Print", "Recon", "Auth", "Post", "Scan"
    bool SizeItemsShown() const;
    QCheckBox& SizeItems() const { return *chkPrintSizeItems; }
    QCheckBox& Serials() const { return *chkPrintSerials; }
    QString StatusText() const;
    const MessageStatusBar& StatusBar() const { return *StatusBar1; }
    QStringList LastPdfFiles() const { return lastPdf_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    int Check_GRVSizeItems();
    void Get_GLOGData();
    bool stk299a_WriteAudit(const QString& key, const QString& logKind);
    QString logWhere() const;

    QLineEdit *edAccount, *edName, *edGRVNo, *edSuppDocNo, *edGRVDate, *edTxTp;
    QLineEdit *edRecv, *edPrint, *edRecon, *edAuth, *edPost, *edScan;
    QCheckBox *chkPrintSizeItems, *chkPrintSerials;
    MessageStatusBar* StatusBar1 = nullptr;
    QString sSourceBranch, sGRVType;
    QStringList lastPdf_;
    bool shown_ = false;
};
