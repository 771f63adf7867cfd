#pragma once
// "Select a Stock Item": a search grid over the stock master of the
// stock-share branch (at most 1,000 items per query), with searches by stock
// code, description, generic description, department, barcode, supplier's
// code and maker's (OEM) number. A parent opens its linked items.
#include "reporting/lookups/PickDialog.h"

#include <memory>

namespace Ui {
class TfrmBRT010;
}
class BrtGrid;
class QLineEdit;

class TfrmBRT010 : public PickDialog<TfrmBRT010> {
    Q_OBJECT
public:
    explicit TfrmBRT010(QWidget* parent = nullptr);
    ~TfrmBRT010() override;

    // Inputs.
    QString xStartText;       // initial filter; "?" counts as none
    QString xSpecialStkType;  // one stock type; blank: every type but parents
    QString xShowCosts;       // "Y" shows the cost columns
    QString xSupplier;        // items of this supplier only; blank: all
    // Outputs.
    int xRecID = 0;
    QString xStockCode, xLinkCode, xDescription1, xDescription2, xStockType;
    int xUnits = 0;
    double xSQMBox = 0;

    static constexpr int kMaxRows = 1000;

    void FormShow();
    // The main query and the filter, grouped and ordered; false when the
    // query failed ("800001", the grid emptied, the form stays open).
    bool BuildGrid(const QString& filter = QString());
    // The search panel with the mode's label ("Stock Code", "Description",
    // "Generic Desc.", "Department.", "Barcode", "Suppliers Code",
    // "OEM Number").
    void ShowSearch(const QString& label);
    void btnSearchClick();
    void btnCancelClick();
    void dxRestoreClick();
    void dxCustomiseClick();
    // Enter, double click, "Select".
    void dxSelectClick();
    // Esc, "Exit": hides the search panel when it shows, else closes.
    void dxExitClick();

    // The filter a search appends for a mode and a typed text.
    QString SearchFilter(const QString& label, const QString& text) const;
    const QString& MainSQL() const { return sMainSQL; }
    BrtGrid& Grid() const;
    bool SearchShown() const;
    QLineEdit* SearchEdit() const;
    QString SearchLabel() const;
    bool HintShown() const;


protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void takeRow(int dataRow);
    bool showChildren();
    QString oemFilter(const QString& text) const;
    void clearOutputs();

    std::unique_ptr<Ui::TfrmBRT010> ui;
    QString sMainSQL, sGroupBy, sOrderBy;
    bool upperCase_ = true;
    bool shown_ = false;
};
