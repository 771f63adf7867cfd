#include "core/ui/CoreUiServices.h"

#include "core/ui/GridLayouts.h"

void sg_InstallCoreUiServices(AccountNameLookup creditorName) {
    sfbrt_RegisterGridOutput();
    sg_InstallAuditTrailViewer();
    sg_SetCreditorNameLookup(std::move(creditorName));
}
