#include "reporting/forms/CriteriaDialogs.h"

#include "core/ui/ModalRunner.h"
#include "core/SessionState.h"
#include "reporting/forms/TfrmBRT100.h"

#include <map>

namespace {

CriteriaChoice stockDialog(const CriteriaSpec& spec) {
    TfrmBRT100 dlg;
    sr_PrepareStockDialog(dlg, spec);
    sg_RunModal(dlg);
    return sr_StockCriteriaChoice(dlg);
}

std::map<CriteriaKind, CriteriaDialogFn>& dialogs() {
    static std::map<CriteriaKind, CriteriaDialogFn> d;
    return d;
}

}  // namespace

void sr_PrepareStockDialog(TfrmBRT100& dlg, const CriteriaSpec& spec) {
    const QString alias = QString::fromLatin1(spec.alias);
    if (spec.kind == CriteriaKind::StockAll)
        dlg.xPFAll = alias;
    else
        dlg.SetAllPrefixes(alias);
}

// TfrmBRT100 leaves its lines in the extra-criteria list; the form takes a
// copy, so another form's dialog cannot change what this form prints.
CriteriaChoice sr_StockCriteriaChoice(const TfrmBRT100& dlg) {
    CriteriaChoice c;
    c.selected = dlg.xSelected == QLatin1String("Y");
    if (!c.selected) return c;
    c.sql = dlg.xReturnSQL;
    c.order = dlg.xReturnOrder;
    for (const auto& e : gExtraCriteria) c.lines.push_back({e->Criterion, e->Value});
    return c;
}

void sr_ResetCriteriaDialogs() {
    dialogs() = {{CriteriaKind::Stock, &stockDialog}, {CriteriaKind::StockAll, &stockDialog}};
}

void sr_SetCriteriaDialog(CriteriaKind kind, CriteriaDialogFn dialog) {
    if (dialogs().empty()) sr_ResetCriteriaDialogs();
    dialogs()[kind] = std::move(dialog);
}

CriteriaChoice sr_RunCriteriaDialog(const CriteriaSpec& spec) {
    if (dialogs().empty()) sr_ResetCriteriaDialogs();
    const auto it = dialogs().find(spec.kind);
    if (it == dialogs().end() || !it->second) return {};
    return it->second(spec);
}
