#pragma once
// "View Print Audit": the audited prints of one document at the log-in
// branch, newest first; "Show ALL" (F5) lists every audited print of the
// document's transaction type there. The transaction type shows as its
// description.
#include <QDialog>
#include <QHash>
#include <QString>
#include <memory>

class BrtGrid;
class MessageStatusBar;

namespace Ui {
class TfrmBRT033;
}

class TfrmBRT033 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBRT033(QWidget* parent = nullptr);
    ~TfrmBRT033() override;

    QString xTxTp, xDocNo;

    // What the form does, callable without showing it.
    void FormShow();
    // Blank: the document's rows; a transaction type: every row of it.
    void BuildGrid(const QString& xSQL);
    void dxShowAllClick();
    void dxExitClick();
    // [TxTpDesc] of the company's SysTxTp row of the type; blank when none.
    QString GetTxTpDesc(const QString& txTp);

    BrtGrid& Grid() const;
    MessageStatusBar& StatusBar() const;
    int RowCount() const;
    // The shown text of a row (0 the first shown) under a column caption.
    QString CellText(int row, const QString& caption) const;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    std::unique_ptr<Ui::TfrmBRT033> ui;
    QHash<QString, QString> txTpDesc_;  // for one grid build
};
