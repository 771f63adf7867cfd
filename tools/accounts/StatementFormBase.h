#pragma once
// The window shape the debtor and the creditor transaction statements
// share: account and name, the From and To periods with their dates, the
// current balance, the type filter and "View UnAllocated Lines", the grid
// of the statement's own work table, the status bar, period navigation and
// the main toolbar's grid keys. The statements give their texts and build
// their rows.
#include "reporting/forms/ReportFormRegistry.h"
#include "reporting/run/SysTempTables.h"
#include "tools/accounts/StatementStep.h"

#include <QString>
#include <QWidget>
#include <memory>

class BrtComboBox;
class BrtGrid;
class MessageStatusBar;
class QGroupBox;
class QCheckBox;
class QLabel;
class QLineEdit;

// The texts of one statement.
struct StatementTexts {
    const char* code;            // "DEB105"
    const char* caption;         // window caption
    const char* apErrorNo;       // SYSAP read error number
    const char* fromInvalid;     // navigation: the From period does not exist
    const char* toInvalidBack;   // ... the To period, going back
    const char* toInvalidNext;   // ... going forward
    const char* printTitle;      // the grid print's page header
    const char* printAuditTxTp;  // the print-audit enquiry's starting type ("" none)
};

// The widgets of a statement's form (its .ui) that the shared behaviour
// works on.
struct StatementWidgets {
    QLineEdit *account, *name, *apFrom, *apTo, *balance;
    QLabel *apFromDates, *apToDates, *balanceCaption;
    BrtComboBox* txTp;
    QCheckBox* unallocated;
    BrtGrid* grid;
    QWidget* navigation;
    MessageStatusBar* status;
};

class StatementFormBase : public QWidget, public ToolbarClient {
    Q_OBJECT
public:
    StatementFormBase(const StatementTexts& texts, std::vector<WorkColumn> columns, QWidget* parent = nullptr);
    ~StatementFormBase() override;

    // ---- what the window does, callable headless ----
    // Reads the period row of the From ("F") or To ("T") field.
    bool ValidateAP(const QString& which);
    // Prev.Period / Next Period.
    void PrevPeriod();
    void NextPeriod();
    virtual bool BuildGrid() = 0;
    // The window became active: once a tool changed an account's rows
    // (gRefreshEnquiry), a shown statement rebuilds and lowers the flag.
    void Activated();
    // The print-audit enquiry, modal (the window's system menu item "View
    // Print Audit Enquiry").
    void ShowPrintAuditEnquiry();

    // Grid rows as the work table holds them, and the selected one.
    int RowCount() const;
    QVariant Value(int row, const QString& column) const;
    // Selects a row (0 the first); false when there is none.
    bool SelectRow(int row);
    int SelectedRow() const;
    QVariant SelectedValue(const QString& column) const;
    // Status panel text (1 messages, 2 hints).
    QString StatusText(int panel = 1) const;
    const QString& WorkTableName() const { return table_.Name(); }

    QLineEdit* edAccount = nullptr;
    QLineEdit* edName = nullptr;
    QLineEdit* edAPFrom = nullptr;
    QLineEdit* edAPTo = nullptr;
    QLabel* lblAPFrom = nullptr;
    QLabel* lblAPTo = nullptr;
    QLineEdit* edBalance = nullptr;
    QLabel* lblBalance = nullptr;
    BrtComboBox* cmbTxTp = nullptr;
    QCheckBox* chkUnAllocated = nullptr;

    QString toolbarFlags() const override { return QStringLiteral("YYYYNYNNNN"); }
    void toolbarKeyPress(QObject* sender, int key) override;

    BrtGrid& Grid() const { return *grid_; }
    MessageStatusBar& StatusBar() const { return *status_; }
    // The navigation column: its groups and items.
    QWidget& Navigation() const { return *nav_; }

    // Period state: the period last read and the From and To trios.
    QString sAP, sAPFrom, sAPTo, sFAP, sFAPFrom, sFAPTo, sTAP, sTAPFrom, sTAPTo;
    int sPrevAP = 0;
    QString sPAPFrom, sPAPTo;
    double sOpenBal = 0;

protected:
    bool event(QEvent* e) override;
    // What an activation after a change rebuilds.
    virtual void Refresh() { BuildGrid(); }
    bool shown_ = false;
    void setStatus(const QString& kind, const QString& text, int panel = 1);
    void clearStatus(int panel = 1);
    // The row action of the grid (Enter, double click).
    virtual void RowActivated() {}
    // Shows the period fields, their dates and the Balance column.
    void showPeriodControls(bool on);
    // Loads the work table into the grid with the statement's captions.
    void loadGrid(const std::vector<std::pair<const char*, const char*>>& captions);
    // The account check: once the account field names another account than
    // the grid's lines belong to, the grid empties (no line of one account
    // under another's header, nor an action on it) until the periods build
    // the new account's statement.
    void forgetOtherAccountsLines();
    // Sets the From or To dates text after ValidateAP.
    void showDates(const QString& which);
    // The previous period of From with its dates.
    void readPreviousPeriod();
    // The statement's form binds its widgets once it is set up; the window's
    // actions (ac...) drive their items (dx...).
    void bindWidgets(const StatementWidgets& w);
    StatementTexts texts_;
    WindowWorkTable table_;

private:
    void stepPeriods(int from, int to, bool forward);
    void addSystemMenuItem();
    BrtGrid* grid_ = nullptr;
    QString linesAccount_;
    MessageStatusBar* status_ = nullptr;
    QWidget* nav_ = nullptr;
};
