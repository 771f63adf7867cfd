#pragma once
// The report form: the one shape every report form of the program takes.
// A member declares only what is its own in its constructor (its texts, its
// criteria controls) and overrides the steps of its print run (criteria
// lines, extraction into the plan); the window, navigation bar, keys, status
// bar, progress, the print flow (reporting/forms/ReportPrintFlow.h), the
// criteria dialog by kind, the branch and warehouse conventions and the
// period edits live here. The criteria are one list in screen order
// (reporting/forms/FormCriteria.h): shown, prepared and checked in a loop.
//
//   class TfrmRST013 : public TfrmReportBase {
//       TfrmRST013() : TfrmReportBase(kSpec) {
//           cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence", {...});
//           cmbBranch = addBranchCombo("Source Branch", BranchPreset::StockOwnOrAll);
//       }
//       void AddCriteriaLines() override { line("Selected Branch", cmbBranch); }
//       bool Extract() override { return UseSelect(sql); }
//   };
//   BRT_REPORT_FORM(TfrmRST013)
//
// Everything a test needs is a plain method: FormShow, dxPrintClick,
// dxSTKCriteriaClick, the controls by name, the last plan. Tests stand in
// for the run (sr_ReportServices().run) and the dialogs (sr_SetCriteriaDialog).
#include "core/ui/BrtComboBox.h"

#include "reporting/forms/CriteriaDialogs.h"
#include "reporting/forms/FormCriteria.h"
#include "reporting/forms/ReportFormRegistry.h"
#include "reporting/forms/ReportFormSpec.h"
#include "reporting/forms/ReportPrintFlow.h"

#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QCheckBox;
class QFormLayout;
class QRadioButton;
class QTextEdit;
class QProgressBar;
class QToolButton;
class MessageStatusBar;
class QGroupBox;

class TfrmReportBase : public QWidget {
    Q_OBJECT
public:
    explicit TfrmReportBase(const ReportFormSpec& spec, QWidget* parent = nullptr);
    ~TfrmReportBase() override;

    const ReportFormSpec& Spec() const { return spec_; }
    QString ReportCode() const { return QString::fromLatin1(spec_.code); }

    // ---- handlers (also bound to the navigation items and keys) ----
    void FormShow();
    void FormActivate();
    void FormDeactivate();
    // F10: read, validate, confirm, reset, criteria lines, extract, run.
    // True when the report was handed to the runner.
    bool dxPrintClick();
    void dxExitClick();
    // F5: the additional criteria dialog; nothing when the form has none.
    void dxSTKCriteriaClick();
    void cmbBranchChange();

    bool Running() const { return running_; }
    // The exit handler of the named period edit, as leaving it runs it.
    void periodExitFor(const QString& name) { if (QLineEdit* e = Edit(name)) periodExit(e); }
    // The exit and button handlers of the named look-up edit.
    void lookupExitFor(const QString& name);
    void lookupButtonFor(const QString& name);

    // ---- state every member shares ----
    // The additional criteria this form's dialog returned; no other form's
    // dialog changes them.
    QString sCriteria = QStringLiteral("N");
    QString sCriteriaSQL;
    const CriteriaChoice& Criteria() const { return criteria_; }
    QString sSourceBranch;
    QString sWH;
    QString sAP, sAPFrom, sAPTo;
    QString sTempFileName;

    // ---- controls ----
    QWidget* Control(const QString& name) const;
    BrtComboBox* Combo(const QString& name) const;
    QLineEdit* Edit(const QString& name) const;
    MessageStatusBar* StatusBar1() const { return statusBar_; }
    QLabel* lblCnt() const { return lblCnt_; }
    // What the row counter reads at a row of a loop over rowCount rows.
    QString ProgressText(int row, int rowCount) const;
    QProgressBar* Progress() const { return progress_; }
    // The form's criteria in screen order.
    const std::vector<std::unique_ptr<FormCriterion>>& CriteriaList() const { return criteriaList_; }

    // The plan of the last run (its data sets, lines and work tables).
    const ReportPlan& LastPlan() const { return flow_.Plan(); }
    // What the runner answered for the last run (Failed when none ran).
    const ReportResult& LastResult() const { return lastResult_; }
    QLabel* lblCriteria() const { return lblCriteria_; }

    // Status panel 1 messages of the member's steps.
    void ShowStatus(const QString& kind, const QString& text);
    void ClearStatus();
    // The form's message while its report runs (spec waitMessage), as the
    // print run shows it; a form whose own print unit runs the report shows
    // it before the unit starts.
    void ShowWaitMessage();

protected:
    // ---- declaration helpers (member constructors) ----
    BrtComboBox* addCombo(const QString& name, const QString& caption, const QStringList& items, int startIndex = 0);
    // A combo that sld_LoadCombo fills at show from a key (and its first
    // filter), set to its first item.
    BrtComboBox* addLoadedCombo(const QString& name, const QString& caption, const QString& key, const QString& firstEntry,
                                const QString& filter1 = QString());
    // A criteria row of the member's own making (check boxes, radio groups,
    // button edits); each named control is reachable by its object name.
    void addField(const QString& caption, QWidget* field, std::initializer_list<QWidget*> controls);
    // A function of the member's own: a button of the navigation bar's
    // "Functions" group and the key that runs it (an action of the form with
    // the caption as its text).
    void addFunction(const char* name, const QString& caption, const QKeySequence& key, std::function<void()> slot);
    // The branch combo, filled at show. Home: the code preselected for a user
    // outside head office. Head-office users get the first item and, with
    // addGSM, "*GSM* - Global Stock Master" at the end. The first one is the
    // form's source branch (sSourceBranch, the warehouses); a second one
    // (a transfer's receiving branch) takes its own name.
    BrtComboBox* addBranchCombo(const QString& caption, const BranchRule& rule,
                                const QString& name = QStringLiteral("cmbBranch"));
    // The warehouse combo of the branch combo: "All Warehouses" first, then
    // the branch's warehouses; refilled on every branch change.
    BrtComboBox* addWarehouseCombo(const QString& caption);
    // A period edit (digits) and its companion showing the period's dates.
    QLineEdit* addPeriodEdit(const QString& name, const QString& caption, const QString& invalidMessage);
    // The account criterion (AccountRule, of the creditors or the debtors):
    // the account edit; its name edit is AccountName(edit). onExit, when
    // given, is the form's own rule on leaving the edit in place of the
    // rule's, built from the steps below.
    QLineEdit* addAccountEdit(const QString& name, const QString& caption, const AccountRule& rule = {},
                              std::function<void()> onExit = {});
    QLineEdit* AccountName(const QLineEdit* account) const;
    // The account to report on: trimmed; for AccountLookup::NameOnly an
    // account without a name is cleared first and counts as none.
    QString accountCriterion(QLineEdit* account);
    // The steps of the rules. The pick list of the edit's ledger at a start
    // text: true when an account was picked (edit and name set). The name
    // of the typed account into the name edit (empty: not on file).
    // kAccountNotFound on the status bar and the focus back on the edit.
    // Account + " - " + name: the criteria line of the account.
    bool accountPick(QLineEdit* account, const QString& startText);
    QString accountLookUp(QLineEdit* account);
    void accountNotFound(QLineEdit* account);
    QString accountLine(const QLineEdit* account) const;
    // A text edit for a number, starting at "0"; a text that is not a number
    // refuses the run naming the field. number() reads it (0 when empty).
    QLineEdit* addNumberEdit(const QString& name, const QString& caption);
    static double number(const QLineEdit* edit);
    // A "yyyy/mm/dd" date edit; empty means no date. "20261205" reads as
    // 2026/12/05; an incomplete or impossible date is refused with the
    // field's message as soon as the field is left.
    QLineEdit* addDateEdit(const QString& name, const QString& caption);
    // Two date edits whose first may not come after the second.
    void dateRange(QLineEdit* from, QLineEdit* to);
    // Two period edits whose first may not come after the second: a
    // reversed range is refused as such ("To Period Cannot be Before From
    // Period") instead of finding no data.
    void periodRange(QLineEdit* from, QLineEdit* to);
    // The usual defaults of a date range: the first day of this month (the
    // workstation's clock) to today (the server's).
    static void setMonthToDate(QLineEdit* from, QLineEdit* to);
    // An extraction that found nothing to report: kNoDataFound in status
    // panel 1; always false. The base says it too after a report or grid
    // that had no row to show.
    bool noData();
    // A check of the form's own that refuses the run: the message on the
    // status bar, the focus on the field (when given); always false.
    bool refuse(QWidget* field, const QString& message);
    // The criteria every balance form has: the period, whether zero and
    // negative balances are in, and the balance options.
    struct BalanceCriteria {
        QLineEdit* period = nullptr;     // "edAP"
        QCheckBox* zero = nullptr;       // "chkZeroBals"
        QCheckBox* negative = nullptr;   // "chkNegBals"
        BrtComboBox* options = nullptr;  // "cmbBalOptions"
    };
    // The four in that order (a form that lays them out otherwise adds
    // them itself).
    BalanceCriteria addBalanceCriteria(const QStringList& optionItems);
    // As a balance form shows: negative balances in, the current period
    // and its dates.
    void showBalanceCriteria(const BalanceCriteria& c);
    // The balance forms' check: a period ("Enter the Period") and a balance
    // option ("Select the Balance Options") must be given.
    bool requirePeriodAndBalanceOption(const BalanceCriteria& c);
    // The description memo rewritten at show (a text naming the company's
    // own terms); the caption of a declared field likewise.
    void setMemoText(const QString& text);
    void setCaption(QWidget* field, const QString& caption);
    // Shows or hides a criteria field together with its caption.
    void showField(QWidget* field, bool shown);
    // Room for a grid a screen run has just filled: the window (its MDI
    // frame, when it has one) at least `width` wide and as tall as the screen
    // less 250, no taller than the workspace and moved inside it, so the
    // options stay reachable.
    void growForGrid(int width);
    // A free-text edit (a number, a count; its member sets what it accepts);
    // a read-only one shows what a check worked out.
    QLineEdit* addTextEdit(const QString& name, const QString& caption, bool readOnly = false);
    // A tick box (not ticked at show). With a text, the box carries it beside
    // the caption; without, the box carries the caption.
    QCheckBox* addCheckBox(const QString& name, const QString& caption, const QString& text = QString());
    // An upper-case code edit with a pick button and, when a companion name
    // is given, a read-only edit beside it for what the code names (account
    // and name, CRM code and name), captioned by companionCaption when one is
    // given. Leaving the edit runs onExit, the button onButton.
    QLineEdit* addLookupEdit(const QString& name, const QString& caption, const QString& companion,
                             std::function<void()> onButton, std::function<void()> onExit,
                             const QString& companionCaption = QString());
    // A line of guidance under the fields before it ("[ Blank For All
    // Accounts ]"), no caption of its own.
    QLabel* addHint(const QString& name, const QString& text);
    // Radio buttons of one choice in a row, by name and caption; the one at
    // `checked` is checked at show.
    std::vector<QRadioButton*> addRadioButtons(const QString& caption,
                                               const std::vector<std::pair<QString, QString>>& buttons, int checked = 0);

    // ---- print steps of the member ----
    virtual void ReadCriteria() {}
    // False stops the run (the member showed its message).
    virtual bool Validate() { return true; }
    virtual void AddCriteriaLines() {}
    // Fills the plan through the path helpers and says whether to run the report.
    virtual bool Extract() = 0;
    // After the viewer closed (the plan's work tables are dropped here).
    virtual void AfterReport();
    // A plan marked for the grid: the member shows data set 1 itself.
    virtual void ShowGrid(const std::shared_ptr<const brt::db::ResultSet>& rows) {}
    // Members' extra show steps (defaults, focus).
    virtual void OnShow() {}
    // Asked by Exit (the nav item and Esc) before it closes the form; false
    // keeps the form open.
    virtual bool ExitAllowed() { return true; }

    // ---- helpers of the steps ----
    // A criteria line with the whole item text of a combo.
    void line(const QString& label, const BrtComboBox* combo);
    void line(const QString& label, const QString& value);
    // " AND " + column + " = " the chosen branch, nothing for all branches;
    // with a label also the branch's criteria line.
    QString branchCondition(const QString& column, const QString& label = QString());
    // " AND column >= from" and " AND column <= to" for the dates given,
    // each with its line "From Date" / "To Date"; an empty date no bound.
    QString dateConditions(const QString& fromColumn, const QString& toColumn, const QLineEdit* from, const QLineEdit* to);
    // The additional criteria's condition (when chosen); its lines join the
    // plan's criteria.
    QString criteriaSQL();
    ReportPlan& plan() { return flow_.Plan(); }
    ReportPrintFlow& flow() { return flow_; }
    // Path a: one SELECT for data set n.
    bool UseSelect(const QString& sql, int set = 1) { return flow_.UseSelect(sql, set); }
    // Path b: a work table of this form, filled in one transaction.
    using WorkColumn = ReportPrintFlow::WorkColumn;
    bool BeginWorkTable(std::initializer_list<WorkColumn> columns) { return flow_.BeginWorkTable(columns); }
    // One statement per source row through batch 1, sent every thousand rows.
    bool AddWorkRow(const QString& statement) { return flow_.AddWorkRow(statement); }
    // One row of values in the work table's column order.
    bool AddWorkValues(const std::vector<QVariant>& values) { return flow_.AddWorkValues(values); }
    bool AddWorkValues(const QString& table, const std::vector<WorkColumn>& columns, const std::vector<QVariant>& values) {
        return flow_.AddWorkValues(table, columns, values);
    }
    bool EndWorkTable(const QString& orderBy = QString(), int set = 1) { return flow_.EndWorkTable(orderBy, set); }
    // Path c: a stored procedure opened by the form; start, end and failure
    // go to the report's log file.
    bool UseProcedure(const QString& procedure, const std::vector<std::pair<QString, QString>>& params, int set = 1) {
        return flow_.UseProcedure(procedure, params, set);
    }
    // The exit handler of a period edit: its dates, or the member's message.
    void periodExit(QLineEdit* edit);
    void accountExit(QLineEdit* edit);
    void accountButton(QLineEdit* edit);
    // Row loop feedback: "Processing : n" and the progress percentage.
    void StartProgress();
    void StepProgress(int row, int rowCount);
    void EndProgress();

    // The code in front of " - " of a combo's current item.
    static QString code(const BrtComboBox* combo);

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // ---- the criteria list ----
    // Adds a criterion to the form's list: at the end (screen order), or
    // right after the criterion that holds `after` (a range after its later
    // edit). Every control it holds takes the form's keys (Enter).
    FormCriterion* addCriterion(std::unique_ptr<FormCriterion> criterion, const QWidget* after = nullptr);
    // The criterion of the kind that holds the control, or none.
    template <class Kind>
    Kind* criterion(const QObject* control) const {
        for (const auto& c : criteriaList_)
            if (c->holds(control))
                if (auto* k = dynamic_cast<Kind*>(c.get())) return k;
        return nullptr;
    }

private:
    // A row of the panel: the caption's label and the field; the criterion
    // that reads it goes into the list.
    QLabel* addRow(const QString& caption, QWidget* field);
    template <class Kind, class... Args>
    Kind* addKind(const QString& caption, QWidget* field, Args&&... args) {
        addRow(caption, field);
        return static_cast<Kind*>(addCriterion(std::make_unique<Kind>(std::forward<Args>(args)...)));
    }
    // A look-up edit's row and its criterion (an account's with its rule).
    QLineEdit* addLookup(const QString& name, const QString& caption, const QString& companion, std::function<void()> onButton,
                         std::function<void()> onExit, const QString& companionCaption, const AccountRule* account);
    void periodButton(QLineEdit* edit);
    void showCriteria();
    bool showPlanGrid();
    // The criteria's own checks in screen order. False after the message,
    // with the focus on the field.
    bool validateDeclared();
    // Enter in a criteria control: on to the next control (the default),
    // nothing, or the run, as the form's spec names the control.
    bool enterKey(QObject* control);
    // The label the row counter writes into.
    QLabel* counter() const;

    ReportFormSpec spec_;
    ReportPrintFlow flow_;
    ReportResult lastResult_;
    CriteriaChoice criteria_;
    QLabel* lblCriteria_ = nullptr;
    QFormLayout* criteriaLayout_ = nullptr;
    QTextEdit* memo_ = nullptr;
    MessageStatusBar* statusBar_ = nullptr;
    QLabel* lblCnt_ = nullptr;
    QProgressBar* progress_ = nullptr;
    class NavBar* nav_ = nullptr;
    QGroupBox* functions_ = nullptr;
    // The controls by name (Control, Edit, Combo).
    std::map<QString, QWidget*> controls_;
    std::vector<std::unique_ptr<FormCriterion>> criteriaList_;
    QCheckBox* gridOutput_ = nullptr;
    BrtComboBox* branch_ = nullptr;
    WarehouseCriterion* warehouse_ = nullptr;
    void accountRule(QLineEdit* account, AccountCriterion& a);
    bool running_ = false;
    bool shown_ = false;
    bool empty_ = false;   // the last run's report or grid had no row
    bool warned_ = false;  // the run showed an error or a warning of its own
};

// Registers a report form class under its code (the class name without
// "Tfrm"); one line at the end of each form file. The build collects the
// registrations of every form file, so a new form needs no other edit.
#define BRT_REPORT_FORM(Class)                                                               \
    void brt_Register##Class() {                                                           \
        sg_RegisterReportForm(QStringLiteral(#Class).mid(4), [] {                           \
            QWidget* w = new Class;                                                         \
            w->setAttribute(Qt::WA_DeleteOnClose);                                          \
            return w;                                                                       \
        });                                                                                 \
    }
