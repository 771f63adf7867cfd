#pragma once
// The report form: the one shape every report form of the program takes.
// A member declares only what is its own in its constructor (its texts, its
// criteria controls) and overrides the steps of its print run (criteria
// lines, extraction); the window, navigation bar, keys, status bar,
// progress, the print flow with its three data paths, the criteria dialog,
// the branch and warehouse conventions and the period edits live here.
//
//   class TfrmRST013 : public TfrmReportBase {
//       TfrmRST013() : TfrmReportBase(kSpec) {
//           cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence", {...});
//           cmbBranch = addBranchCombo(...);
//       }
//       void AddCriteriaLines() override { line("Selected Branch", cmbBranch); }
//       bool Extract() override { return UseSelect(sql); }
//   };
//
// Everything a test needs is a plain method: FormShow, dxPrintClick,
// dxSTKCriteriaClick, the controls by name. No dialog opens where a test
// installs its stand-ins (SetReportRunner, SetCriteriaDialog).
#include "core/ui/BrtComboBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

class QFormLayout;
class QPlainTextEdit;
class QProgressBar;
class QToolButton;
class MessageStatusBar;

// A form's own texts. Empty texts leave out what they name.
struct ReportFormSpec {
    const char* code;          // report code, template name and status panel 0: "RST013"
    const char* caption;       // window caption
    const char* memo;          // description memo
    const char* title;         // status panel 1
    const char* confirm;       // "Begin Report?" / "Begin Printing Report ?"
    const char* waitMessage;   // shown while the viewer runs; empty for none
    const char* criteriaItem;  // "Selection Criteria" / "Additional Criteria"; empty: no item
    // Alias of the stock master for the criteria dialog; empty: the item has
    // no action (F5 does nothing).
    const char* criteriaAlias;
    // The alias goes to xPFAll rather than to the ten usual prefixes.
    bool criteriaAllAlias = false;
};

// The criteria dialog's answer.
struct CriteriaDialogResult {
    QString xSelected;   // "Y" when criteria were chosen
    QString xReturnSQL;  // " AND ..." terms on the stock master alias
};

// How a branch combo is filled (sld_LoadCombo conventions).
enum class BranchItems {
    TradingWithAll,  // "SysBranch", "All Branches", head office left out
    EveryWithAll,    // "SysBranch", the caller's first entry, every branch
    NoAll,           // "SYSBRANCH", "N": the branches only
};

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

    // ---- state every member shares ----
    QString sCriteria = QStringLiteral("N");
    QString sCriteriaSQL;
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
    QProgressBar* Progress() const { return progress_; }

    // ---- stand-ins for tests and the shell ----
    // What runs the report (default sr_PrintReport).
    using ReportRunner = std::function<void(const QString& modCode, const QString& repName)>;
    static void SetReportRunner(ReportRunner runner);
    // What shows the criteria dialog (default TfrmBRT100, modal).
    using CriteriaDialog = std::function<CriteriaDialogResult(const QString& alias, bool allAlias)>;
    static void SetCriteriaDialog(CriteriaDialog dialog);
    static CriteriaDialogResult RunCriteriaDialog(const QString& alias, bool allAlias);

    // Status panel 1 messages of the member's steps.
    void ShowStatus(const QString& kind, const QString& text);
    void ClearStatus();

protected:
    // ---- declaration helpers (member constructors) ----
    BrtComboBox* addCombo(const QString& name, const QString& caption, const QStringList& items, int startIndex = 0);
    // A combo that sld_LoadCombo fills at show from a key, set to its first item.
    BrtComboBox* addLoadedCombo(const QString& name, const QString& caption, const QString& key, const QString& firstEntry);
    // The branch combo, filled at show. Home: the code preselected for a user
    // outside head office. Head-office users get the first item and, with
    // addGSM, "*GSM* - Global Stock Master" at the end.
    struct BranchRule {
        BranchItems items = BranchItems::TradingWithAll;
        QString firstEntry;  // EveryWithAll only
        QString home;        // gStockBranch, gBranch, ...
        bool headOfficeItems = false;  // a head-office user gets TradingWithAll instead (RST013)
        bool addGSM = false;
        bool disabled = false;           // always disabled
        bool disabledUnlessHO = false;   // disabled for users outside head office
        bool focusForHO = true;
        bool alwaysHome = false;         // the home branch also for head office
    };
    BrtComboBox* addBranchCombo(const QString& caption, const BranchRule& rule);
    // The warehouse combo of the branch combo: "All Warehouses" first, then
    // the branch's warehouses; refilled on every branch change.
    BrtComboBox* addWarehouseCombo(const QString& caption);
    // A period edit (digits) and its companion showing the period's dates.
    QLineEdit* addPeriodEdit(const QString& name, const QString& caption, const QString& invalidMessage);
    // A "yyyy/mm/dd" date edit; empty means no date.
    QLineEdit* addDateEdit(const QString& name, const QString& caption);

    // ---- print steps of the member ----
    virtual void ReadCriteria() {}
    // False stops the run (the member showed its message).
    virtual bool Validate() { return true; }
    virtual void AddCriteriaLines() {}
    // Fills gData.cds01 (or the work table) and says whether to run the report.
    virtual bool Extract() = 0;
    // After the viewer closed (work tables are dropped here).
    virtual void AfterReport();
    // Members' extra show steps (defaults, focus).
    virtual void OnShow() {}

    // ---- helpers of the steps ----
    // A criteria line with the whole item text of a combo.
    void line(const QString& label, const BrtComboBox* combo);
    void line(const QString& label, const QString& value);
    // " AND " + column + " = " the chosen branch, nothing for all branches;
    // with a label also the branch's criteria line.
    QString branchCondition(const QString& column, const QString& label = QString());
    // Appends the additional criteria (when chosen) and merges its lines.
    QString criteriaSQL();
    // Path a: one SELECT into cds01 for the viewer to open.
    bool UseSelect(const QString& sql);
    // Path b: a work table of this form.
    struct WorkColumn {
        const char* name;
        const char* type;
        int length;
    };
    bool BeginWorkTable(const std::initializer_list<WorkColumn>& columns);
    // One statement per source row through batch 1, run every thousand rows.
    bool AddWorkRow(const QString& statement);
    bool EndWorkTable(const QString& orderBy = QString());
    // Path c: a stored procedure opened into cds01 by the form; start, end
    // and failure go to the report's log file.
    bool UseProcedure(const QString& procedure, const std::vector<std::pair<QString, QString>>& params);
    // Row loop feedback: "Processing : n" and the progress percentage.
    // The exit handler of a period edit: its dates, or the member's message.
    void periodExit(QLineEdit* edit);
    void StartProgress();
    void StepProgress(int row, int rowCount);
    void EndProgress();

    // The code in front of " - " of a combo's current item.
    static QString code(const BrtComboBox* combo);

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* addRow(const QString& caption, QWidget* field);
    void fillBranchCombo();
    void periodButton(QLineEdit* edit);

    ReportFormSpec spec_;
    QFormLayout* criteriaLayout_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    MessageStatusBar* statusBar_ = nullptr;
    QLabel* lblCnt_ = nullptr;
    QProgressBar* progress_ = nullptr;
    std::map<QString, QWidget*> controls_;
    std::map<QString, std::pair<int, QStringList>> fixedItems_;
    std::map<QLineEdit*, QString> periodMessages_;
    std::vector<std::pair<BrtComboBox*, std::pair<QString, QString>>> loadedCombos_;
    BrtComboBox* branch_ = nullptr;
    BranchRule branchRule_;
    BrtComboBox* warehouse_ = nullptr;
    bool running_ = false;
    bool shown_ = false;
    int workRows_ = 0;
};
