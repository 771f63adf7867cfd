#pragma once
// "System Audit Trail": the audit rows of one object, newest first, on the
// program's grid (the user's layout of screen "BRT021", customise, print,
// export), with the details of the current row. The header names the stock
// item or the account when there is one.
#include "core/SysAudit.h"

#include <QDialog>
#include <functional>

class BrtGrid;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmBRT021 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBRT021(QWidget* parent = nullptr);

    QString xBranch, xModCode, xFormCode, xAccount, xFieldName, xStockCode, xLinkCode, xDescription1;
    QString sMainSQL;
    int sCostDecimal = 2, sSellDecimal = 2;

    // Shown: header, query text, rows (in the user's layout), the current
    // row's details.
    void FormShow();
    void BuildGrid();
    // Details of the Row-th row as shown (0 the first).
    void ShowDetails(int row);
    int RowCount() const;
    bool HeaderVisible() const;
    QString HeaderText(const QString& caption) const;
    QString DetailText(const QString& caption) const;
    BrtGrid& Grid() const { return *grid_; }

    // The navigation bar's items.
    void acCustomise();
    void acPrintGrid();
    QString acExportToExcel();  // the workbook written, empty when none

protected:
    void showEvent(QShowEvent* e) override;

private:
    void setupHeader();
    void loadStockDescription();
    void showCurrent();
    BrtGrid* grid_ = nullptr;
    QWidget* header_ = nullptr;
    QLineEdit *edStock_ = nullptr, *edLink_ = nullptr, *edDesc_ = nullptr, *edAccount_ = nullptr, *edName_ = nullptr;
    QLabel *lblStock_ = nullptr, *lblLink_ = nullptr;
    QList<QPair<QString, QLineEdit*>> details_;
    QList<QPair<QString, QLineEdit*>> headerEdits_;
};

// Installs the viewer for audit_ShowTrail.
void sg_InstallAuditTrailViewer();

// The creditor names of module "CRD" come from the creditor look-ups, which
// live above this layer; the program installs crd_GetCreditorName here at
// start-up. Without one the name stays blank.
using AccountNameLookup = std::function<void(const QString& account, QString& name)>;
void sg_SetCreditorNameLookup(AccountNameLookup lookup);
