#pragma once
// "Stock Control : Additional Selection Criteria": the modal dialog with
// which a report form narrows the stock items of its report. Accept leaves
// one text of " AND " conditions on the caller's stock-master alias
// (xReturnSQL), one criteria line per criterion in the extra-criteria list
// and a sort text.
//
// Every value in the text is a code read from the company database or one
// of the fixed status codes, quoted; typed texts (stock code, description,
// range, supplier) only ever appear quoted, LIKE words with their wildcards
// escaped.
#include <QDialog>
#include "reporting/engine/ReportScriptFunctions.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Ui {
class TfrmBRT100;
}
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTabWidget;
class MessageStatusBar;

class TfrmBRT100 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBRT100(QWidget* parent = nullptr);
    ~TfrmBRT100() override;

    // Inputs: aliases without their dot.
    QString xPFAll, xPFSupplier, xPFDept, xPFSubDept, xPFCat1, xPFCat2, xPFCat3, xPFCat4, xPFStatus, xPFHeadGrp,
        xPFProperty, xPFKVI, xPFTDSS, xPFExpress, xPFVariant, xPFDesc, xPFScale, xPFBinLoc, xPFDefWH, xPFDispWH,
        xPFTile;
    QString xNoSupp;
    // The ten prefixes most callers set.
    void SetUsualPrefixes(const QString& alias);
    // Every prefix: no column of the condition is left unqualified, so none
    // can be ambiguous in the caller's joins.
    void SetAllPrefixes(const QString& alias);

    // Outputs.
    QString xSelected = QStringLiteral("N");
    QString xReturnSQL, xReturnOrder, xAccount;
    // The criteria lines of the answer (also recorded in gExtraCriteria for
    // the callers of sr_MergeExtraCriteria).
    std::vector<brt::report::ReportCriterionLine> xCriteriaLines;

    // ---- handlers ----
    void FormShow();  // also at the first show
    // Builds the text; false (dialog stays open) on a validation message.
    bool btnAcceptClick();
    void btnExitClick();
    void edAccountExit();
    enum class ListCommand { SelectAll, DeselectAll, Invert };
    void ListCommandOn(QListWidget* list, ListCommand command);

    // ---- controls by name (clSupplier, edStockCode, "KVI Items", ...) ----
    QListWidget* List(const QString& name) const;
    QLineEdit* Edit(const QString& name) const;
    QCheckBox* Box(const QString& caption) const;
    QComboBox* cmbOrderBy() const { return cmbOrderBy_; }
    MessageStatusBar* StatusBar() const { return statusBar_; }
    // Ticks the items whose code is one of the given ones.
    void Tick(const QString& list, const QStringList& codes);

    // Codes per list in the condition at most; further ticked items only go
    // to the selection list.
    static constexpr int kCodeSlots = 300;

    // The supplier pick list (default TfrmBRT001); tests stand in.
    using SupplierPicker = std::function<bool(QString& account, QString& name)>;
    static void SetSupplierPicker(SupplierPicker picker);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addCriterion(const QString& criterion, const QString& value);
    struct ListDef;
    QString prefix(const QString& p) const;
    void fillList(QListWidget* list, const QString& sql);

    std::unique_ptr<Ui::TfrmBRT100> ui;
    QTabWidget* pages_ = nullptr;
    std::map<QString, QListWidget*> lists_;
    std::map<QString, QLineEdit*> edits_;
    std::map<QString, QCheckBox*> boxes_;
    std::map<QString, QString> flags_;
    QComboBox* cmbOrderBy_ = nullptr;
    MessageStatusBar* statusBar_ = nullptr;
    QString sPF[21];  // the prefixes with their dots, built at show
    bool shown_ = false;
};
