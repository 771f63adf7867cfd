#pragma once
// What the creditor report forms share: the table of the family's members
// (identity, menu item, right, confirmation, template, data path, toolbar,
// open-forms entry) from which each form takes its spec, the master-file
// criteria and the signed-amount and date
// conditions of the transaction reports.
#include "core/SysFuncText.h"
#include "reporting/forms/ReportFormSpec.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace brt::db {
class ResultSet;
}
class BrtComboBox;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QWidget;
class ReportPrintFlow;
class TfrmReportBase;

// Where a member's printed data comes from.
enum class CrdPath {
    Select,      // SELECTs into data sets 1.. of the plan
    WorkTable,   // rows written into the form's work table(s)
    Definition,  // the definition's own SQL01 with a condition
    Grid,        // shown in a grid of the form, no report
};

struct CreditorMember {
    const char* code;
    const char* caption;    // window caption
    const char* menuItem;   // main-menu item ("" for a drill-down form)
    const char* itemText;   // its text
    int right;              // access number in module "REP" (0: no menu item)
    const char* title;      // open-forms title
    const char* confirm;    // the print question ("" none)
    const char* templates;  // report definitions, comma-separated ("" none)
    CrdPath path;
    int dataSets;           // data sets the run fills
    const char* toolbar;    // main-toolbar flags while the form is active
    bool keepOpenEntry;     // closing leaves the form in the open-forms list
};

// Every creditor and VAT report form in menu order, with the drill-downs.
const std::vector<CreditorMember>& crd_Members();
// Null when the code is not a member.
const CreditorMember* crd_FindMember(const QString& code);

inline constexpr const char* kCrdWaitMessage = "Please wait while report loads...";

// What only the form knows of its spec.
struct CreditorFormText {
    const char* memo = "";
    const char* title = "";  // status panel 1
    // Null: the frame's, kCrdWaitMessage on a member that hands the viewer
    // its SELECTs, none on the others (what their extraction said stays).
    const char* waitMessage = nullptr;
    CriteriaSpec criteria{};
    EnterKeys enter{};
    ProgressSpec progress{};
};
// The spec of a member: caption, confirmation, toolbar and open-forms entry
// from the member table, the rest from the form.
ReportFormSpec crd_FormSpec(const char* code, const CreditorFormText& text);

// "CASE WHEN <alias>.DrCr = 'C' THEN x ELSE x * -1 END": credits positive,
// debits negative.
QString crd_Signed(const QString& alias, const QString& column);

// " AND column >= 'from'" and " AND column <= 'to'" for the dates given, with
// the lines "From Date" and "To Date".
QString crd_DateRange(ReportPrintFlow& flow, const QString& column, const QString& from, const QString& to);

// The pay-method combo of the payment lists: "*ALL* - " + firstEntry, then
// every pay method of SysCrdPayMthd (the method alone); the first selected.
void crd_LoadPayMethods(BrtComboBox& combo, const QString& firstEntry);

// " AND column = 'account'" with the line "Supplier" (account - name) when
// an account is entered in the edit, nothing otherwise.
QString crd_SupplierCondition(ReportPrintFlow& flow, const QString& column, const QString& account, const QString& lineText);

// The creditor-master criteria of the master listings on alias T0, each
// active one with its criteria line, in the listings' order.
struct CreditorMasterChoice {
    QString trade;               // "B" trade only, "C" non-trade only, else all
    QString status, statusText;  // "" all
    QString stockDay{};          // "" any
    // Code combos whose "*ALL*" item is all.
    const BrtComboBox* buyer = nullptr;
    const BrtComboBox* group = nullptr;
    const BrtComboBox* category = nullptr;
};
QString crd_MasterConditions(ReportPrintFlow& flow, const CreditorMasterChoice& c);
// The master listings' sequences: "A" account, "N" name, "S" the supplier's
// account number.
QString crd_MasterOrder(const QString& sequence);

// A bank account number of the audit trail shown by its last four
// characters only: the expression for a text column of the row whose
// FieldName column names it.
QString crd_MaskedBankAccNo(const QString& alias, const QString& column);

// A check box row of its own: the consolidation box of the transaction
// reports, shown and ticked at show when parameter CRD 35 is "Y", hidden
// (and so unticked) otherwise.
QCheckBox* crd_ConsolidateBox(QWidget* parent);
void crd_ShowConsolidateBox(QCheckBox* box);

// A titled group of radio buttons, each named; the first is checked.
QWidget* crd_RadioGroup(QWidget* parent, const QString& title,
                          std::initializer_list<std::pair<const char*, const char*>> buttons,
                          std::vector<QRadioButton*>& out);

// The newest transaction (by date, then entry) of every creditor of the
// company (its share branch and account) dated on or before `date` ("" any)
// and with no later one, from the source branch ("*ALL*" every one), with the
// creditor's name: the creditors without transactions since the date.
QString crd_LastTransactionsSQL(const QString& sourceBranch, const QString& date);

// ---- work-table rows ----
// Opens a SELECT on the company database into rows. A failure shows
// errorNo with "SQL Error on Table: <table> :-", a line break and the
// server's message, under the form's code and the routine; false.
bool crd_Open(brt::db::ResultSet& rows, const QString& sql, const QString& errorNo, const QString& table,
              const QString& program, const QString& routine);
// The same with a message of the form's own wording before the line break
// ("SQL Error Reading CRDBALANCES ").
bool crd_OpenWith(brt::db::ResultSet& rows, const QString& sql, const QString& errorNo, const QString& message,
                  const QString& program, const QString& routine);
// The sum of the eight age buckets of a balance row (NULL buckets count 0).
inline constexpr const char* kCrdBucketSum =
    "(ISNULL(DCurr, 0) + ISNULL(D030, 0) + ISNULL(D060, 0) + ISNULL(D090, 0) + ISNULL(D120, 0) + ISNULL(D150, 0) + ISNULL(D180, 0) + "
    "ISNULL(DOver, 0))";
