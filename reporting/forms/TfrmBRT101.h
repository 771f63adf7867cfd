#pragma once
// "Debtors : Additional Selection Criteria" (TfrmBRT101) and its earlier
// twin "Debtors : Additional Selection Critera" (TfrmBRT103, with a route
// list in place of the CRM managers and no mail, SMS or VIP boxes): modal
// dialogs that narrow a debtor report by the debtor master's classification
// columns. Accept leaves " AND " conditions on the caller's aliases
// (xReturnSQL) and one criteria line per filter in the extra-criteria list.
//
// Every value in the text is a code read from the company database (or one
// of the fixed account-type codes), quoted; an item's code is the one stored
// with it, so a description that holds " - " cannot change it. Every ticked
// item counts, however many.
#include <QDialog>
#include "reporting/engine/ReportScriptFunctions.h"

#include <QString>
#include <map>
#include <memory>
#include <vector>

namespace Ui {
class TfrmBRT101;
}
class QCheckBox;
class QListWidget;

class TfrmBRT101 : public QDialog {
    Q_OBJECT
public:
    enum class Variant { Current, Route };
    explicit TfrmBRT101(QWidget* parent = nullptr) : TfrmBRT101(Variant::Current, parent) {}
    TfrmBRT101(Variant variant, QWidget* parent);
    ~TfrmBRT101() override;

    // Inputs: aliases without their dot. xALL (current dialog only) goes
    // into every one but xPDCRM.
    QString xALL, xPDArea, xPDRegion, xPDCustGrp, xPDCat1, xPDCat2, xPDSalesRep, xPDAccType, xPDCRM, xPDMail, xPDSMS,
        xPDVIP, xPDRoute;
    // Outputs.
    QString xReturnSQL;
    QString xSelected = QStringLiteral("N");
    // The criteria lines of the answer (also recorded in gExtraCriteria for
    // the callers of sr_MergeExtraCriteria).
    std::vector<brt::report::ReportCriterionLine> xCriteriaLines;

    void FormShow();  // also at the first show
    void dxAcceptClick();
    void dxExitClick();
    enum class ListCommand { SelectAll, DeselectAll, Invert };
    void ListCommandOn(QListWidget* list, ListCommand command);

    // clArea, clRegion, clRoute, clCustGroup, clCategory1, clCategory2,
    // clSalesrep, clAccountType, clCRM; chkMail, chkSMS, chkVIP.
    QListWidget* List(const QString& name) const;
    QCheckBox* Box(const QString& name) const;
    // Ticks the items whose code is one of the given ones.
    void Tick(const QString& list, const QStringList& codes);
    Variant DialogVariant() const { return variant_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addCriterion(const QString& criterion, const QString& value);
    QString alias(const QString& a) const;

    std::unique_ptr<Ui::TfrmBRT101> ui;
    Variant variant_;
    std::map<QString, QListWidget*> lists_;
    bool shown_ = false;
};

class TfrmBRT103 : public TfrmBRT101 {
    Q_OBJECT
public:
    explicit TfrmBRT103(QWidget* parent = nullptr) : TfrmBRT101(Variant::Route, parent) {}
};
