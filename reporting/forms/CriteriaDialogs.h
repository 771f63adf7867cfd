#pragma once
// The additional-criteria dialogs by kind. A form names its kind and alias
// (ReportFormSpec::criteria); the dialog of that kind returns a condition on
// the alias and its criteria lines, which the form keeps as its own.
#include "reporting/engine/ReportScriptFunctions.h"
#include "reporting/forms/ReportFormSpec.h"

#include <QString>
#include <functional>
#include <vector>

struct CriteriaChoice {
    bool selected = false;  // the dialog returned criteria
    QString sql;            // " AND ..." terms, every column qualified with the alias
    QString order;          // " ORDER BY ..." the dialog chose, where it offers one
    std::vector<brt::report::ReportCriterionLine> lines;
};

using CriteriaDialogFn = std::function<CriteriaChoice(const CriteriaSpec& spec)>;

// Shows the dialog of the spec's kind (modal); an empty choice for None.
CriteriaChoice sr_RunCriteriaDialog(const CriteriaSpec& spec);
// Replaces the dialog of a kind (tests; later families add theirs).
void sr_SetCriteriaDialog(CriteriaKind kind, CriteriaDialogFn dialog);
// Puts the program's own dialogs back.
void sr_ResetCriteriaDialogs();

// The stock dialog's two ends: its prefixes from the spec, and its answer.
class TfrmBRT100;
void sr_PrepareStockDialog(TfrmBRT100& dialog, const CriteriaSpec& spec);
CriteriaChoice sr_StockCriteriaChoice(const TfrmBRT100& dialog);
// The debtor dialogs' two ends (TfrmBRT101 and its route twin TfrmBRT103).
class TfrmBRT101;
void sr_PrepareDebtorDialog(TfrmBRT101& dialog, const CriteriaSpec& spec);
CriteriaChoice sr_DebtorCriteriaChoice(const TfrmBRT101& dialog);
