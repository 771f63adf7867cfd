/*
 * Configures the shared code pick list for DEBCRMMaster and reports a failed read of that table.
 */
#include "reporting/lookups/TfrmBRT102.h"

#include "core/Dialogs.h"

namespace {

// The first two columns supply xCode and xDesc, so CRMCode and CRMName must stay first. RecID and
// CO are loaded but hidden.
const TfrmCodePick::Spec kSpec{"BRT102", "Select a CRM Manager", "DEBCRMMaster", "CRMCode", "CRMCode",
                               {{"CRM Code", "CRMCode"}, {"CRM Name", "CRMName"}, {"RecID", "RecID", false, true},
                                {"CO", "CO", false, true}}};

}  // namespace

TfrmBRT102::TfrmBRT102(QWidget* parent) : TfrmCodePick(kSpec, parent) {}

void TfrmBRT102::ListFailed(const QString& serverMessage) {
    sg_ShowError(QStringLiteral("BRT102"), QStringLiteral("SQL Error on Table: DEBCRMMaster\r") + serverMessage, QStringLiteral("BRT102"),
                 QStringLiteral("BuildGrid"));
}
