#pragma once
// "System Audit Trail": the audit rows of one object, newest first, with the
// details of the current row. A plain table view of the rows; the header
// names the stock item or the account when there is one.
#include "core/SysAudit.h"

#include <QDialog>
#include <QStandardItemModel>

class QLabel;
class QLineEdit;
class QTableView;

class TfrmBRT021 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBRT021(QWidget* parent = nullptr);

    QString xBranch, xModCode, xFormCode, xAccount, xFieldName, xStockCode, xLinkCode, xDescription1;
    QString sMainSQL;

    // Shown: header, query text, rows, the current row's details.
    void FormShow();
    void BuildGrid();
    void ShowDetails(int row);
    int RowCount() const { return model_.rowCount(); }
    bool HeaderVisible() const;
    QString DetailText(const QString& caption) const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void setupHeader();
    QStandardItemModel model_;
    QTableView* grid_ = nullptr;
    QWidget* header_ = nullptr;
    QLineEdit *edStock_ = nullptr, *edLink_ = nullptr, *edDesc_ = nullptr, *edAccount_ = nullptr, *edName_ = nullptr;
    QLabel* lblStock_ = nullptr;
    QList<QPair<QString, QLineEdit*>> details_;
};

// Installs the viewer for audit_ShowTrail.
void sg_InstallAuditTrailViewer();
