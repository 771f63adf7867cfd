#pragma once
// "Select a Laybye Customer": the modal list of the log-in branch's laybye
// customers (the first 500 by name until a search is made), searched by
// customer number (F2, numbers that begin with the text) or name (F3,
// names that contain it). The text is matched as typed: "%" and "_" are
// letters, not wildcards.
#include "reporting/lookups/PickDialog.h"

#include <QString>

class QTableWidget;
class QLineEdit;
class QLabel;
class QWidget;

class TfrmBRT116 : public PickDialog<TfrmBRT116> {
    Q_OBJECT
public:
    static constexpr int kFirstListCap = 500;

    explicit TfrmBRT116(QWidget* parent = nullptr);
    ~TfrmBRT116() override;

    QString xStartSearch;               // in: names that begin with it
    QString xAccount, xName, xDefBranch;  // out: blank account when none was chosen

    void FormShow();
    void dxF2Click();     // search by customer number
    void dxF3Click();     // search by name
    void btnSearchClick();
    void btnSearchExitClick();
    void dxSelectClick();  // while the search panel is shown, the search
    void dxExitClick();
    void dxRestoreClick();  // hides a shown search panel, else Exit

    QTableWidget* Grid() const { return grid_; }
    QLineEdit* SearchEdit() const { return edSearchText_; }
    QString SearchLabel() const;
    bool SearchShown() const;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void enterKey() override { dxSelectClick(); }
    void escapeKey() override { dxExitClick(); }

private:
    // The list for a condition (blank or one " AND ..."); an SQL error is
    // shown and the grid keeps what it showed.
    void BuildGrid(const QString& condition);
    void showSearch(const QString& label);

    QTableWidget* grid_;
    QWidget* pnlSearch_;
    QLabel* lblSearch_;
    QLineEdit* edSearchText_;
    bool shown_ = false;
};

// The picker at a start text; true when a customer was chosen (account,
// name and branch set), and the name and branch also in gRetText01 and
// gRetText02.
bool lby_PickCustomer(const QString& startText, QString& account, QString& name);
