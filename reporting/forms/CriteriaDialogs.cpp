#include "reporting/forms/CriteriaDialogs.h"

#include "core/ui/ModalRunner.h"
#include "reporting/forms/TfrmBRT100.h"
#include "reporting/forms/TfrmBRT101.h"

#include <map>

namespace {

CriteriaChoice stockDialog(const CriteriaSpec& spec) {
    TfrmBRT100 dlg;
    sr_PrepareStockDialog(dlg, spec);
    sg_RunModal(dlg);
    return sr_StockCriteriaChoice(dlg);
}

CriteriaChoice debtorDialog(const CriteriaSpec& spec) {
    TfrmBRT101 dlg(spec.kind == CriteriaKind::DebtorRoute ? TfrmBRT101::Variant::Route : TfrmBRT101::Variant::Current, nullptr);
    sr_PrepareDebtorDialog(dlg, spec);
    sg_RunModal(dlg);
    return sr_DebtorCriteriaChoice(dlg);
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

CriteriaChoice sr_StockCriteriaChoice(const TfrmBRT100& dlg) {
    CriteriaChoice c;
    c.selected = dlg.xSelected == QLatin1String("Y");
    if (!c.selected) return c;
    c.sql = dlg.xReturnSQL;
    c.order = dlg.xReturnOrder;
    c.lines = dlg.xCriteriaLines;
    return c;
}

void sr_PrepareDebtorDialog(TfrmBRT101& dlg, const CriteriaSpec& spec) {
    const QString alias = QString::fromLatin1(spec.alias);
    // Every filter on the form's alias, the route dialog's as well.
    dlg.xPDArea = dlg.xPDRegion = dlg.xPDCustGrp = dlg.xPDCat1 = dlg.xPDCat2 = dlg.xPDSalesRep = dlg.xPDAccType = dlg.xPDCRM =
        dlg.xPDMail = dlg.xPDSMS = dlg.xPDVIP = dlg.xPDRoute = alias;
    if (spec.salesRepAlias && *spec.salesRepAlias) dlg.xPDSalesRep = QString::fromLatin1(spec.salesRepAlias);
}

CriteriaChoice sr_DebtorCriteriaChoice(const TfrmBRT101& dlg) {
    CriteriaChoice c;
    c.selected = dlg.xSelected == QLatin1String("Y");
    if (!c.selected) return c;
    c.sql = dlg.xReturnSQL;
    c.lines = dlg.xCriteriaLines;
    return c;
}

void sr_ResetCriteriaDialogs() {
    dialogs() = {{CriteriaKind::Stock, &stockDialog},
                 {CriteriaKind::StockAll, &stockDialog},
                 {CriteriaKind::Debtor, &debtorDialog},
                 {CriteriaKind::DebtorRoute, &debtorDialog}};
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
