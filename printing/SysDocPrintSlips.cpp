#include "printing/SysDocPrintSlips.h"

#include "core/Dialogs.h"
#include "printing/SysDocPrintControl.h"
#include "printing/SysPrtSlip01.h"
#include "printing/repDEB105RB.h"

#include <QHash>

namespace {

const char* const kLayouts[] = {"SLIP1", "SLIP2", "SLIP3", "SLIP4", "SLIP5", "SLIP6", "SLIP7",
                                "SLIP8", "SLIP9", "SLIP12", "SLIP20", "CASHREFUND"};

QHash<QString, SlipEntry> installed() {
    return {
        {QStringLiteral("SLIP1"), [](const SlipJob& j) { return sps1_PrintSlip(j.request); }},
        {QStringLiteral("CASHREFUND"),
         [](const SlipJob& j) { return rep_DEB105RB_PrintRefundSlip(j.branch, j.txTp, j.docNo, j.request.printerName); }},
    };
}

QHash<QString, SlipEntry>& entries() {
    static QHash<QString, SlipEntry> e = installed();
    return e;
}

}  // namespace

SlipResult sdpc_PrintSlip(const SlipJob& job) {
    const auto it = entries().constFind(job.entry.trimmed());
    if (it != entries().constEnd() && it.value()) return it.value()(job);
    SlipResult r;
    r.error = QStringLiteral("Slip layout ") + job.entry.trimmed() + QStringLiteral(" is not installed on this workstation");
    sg_ShowError(QStringLiteral("999999"), r.error, QLatin1String(kProgramPrintControl), QStringLiteral("sdpc_PrintSlip"));
    return r;
}

bool sdpc_HasSlip(const QString& entry) { return entries().contains(entry.trimmed()); }

void sdpc_SetSlip(const QString& entry, SlipEntry print) {
    if (print)
        entries().insert(entry.trimmed(), std::move(print));
    else
        entries().remove(entry.trimmed());
}

void sdpc_ResetSlips() { entries() = installed(); }

bool sdpc_IsSlipLayout(const QString& formCode) {
    const QString code = formCode.trimmed();
    for (const char* l : kLayouts)
        if (code == QLatin1String(l)) return true;
    return false;
}
