// Slip "DISPATCH1": a debtor's dispatch note on the receipt printer. The
// title with the branch's short name, the customer, dispatch, invoice,
// warehouse and date lines, the delivery address, a block per item to
// dispatch with its quantity in large reverse print, the number of lines
// dispatched, the notes and two signature lines.
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "printing/FormatFloat.h"
#include "printing/PrintRegistry.h"
#include "printing/SlipBlocks.h"

namespace {

using escpos::bytes;

const QString kUnit = QStringLiteral("SysPrtSlip_Dispatch1");
const QString kReadRoutine = QStringLiteral("ss_Disp1_ReadDocument");

// The header of gData.vQuery1 and the lines of gData.vQuery2, by the
// caller's filters; false when there is no header or a read failed (shown).
bool readDocument(const QString& headerFilter, const QString& lineFilter) {
    BrtQuery& h = gData.vQuery1;
    BrtQuery& d = gData.vQuery2;
    if (!slp_LookupText(h, QStringLiteral("SELECT * FROM DEBDispHdr WITH (NOLOCK)") + headerFilter, QStringLiteral("999999"),
                        QStringLiteral("SQL Error on Table: DEBDispHdr :-"), kUnit, kReadRoutine))
        return false;
    if (!slp_LookupText(d, QStringLiteral("SELECT * FROM DEBDispDet WITH (NOLOCK)") + lineFilter, QStringLiteral("999999"),
                        QStringLiteral("SQL Error on Table: DEBDispDet :-"), kUnit, kReadRoutine))
        return false;
    return !h.Eof();
}

void printHeader(SlipWriter& w, BrtQuery& h) {
    const auto t = [&](const char* f) { return slp_Text(h, f); };
    QString whName;
    slp_Safely(kUnit, QStringLiteral("ss_Disp1_PrintHeader"), [&] { sld_GetWHName(t("WH"), gStockBranch, gCO, whName); });
    w.raw(escpos::kReset);
    w.raw(escpos::kTitleMode);
    w.raw(escpos::kReverseOn);
    w.line(sg_CentreText(QStringLiteral("DISPATCH NOTE"), kSlipTitleWidth));
    w.raw(escpos::kReverseOff);
    w.line(gBRShortName.left(kSlipTitleWidth));
    w.raw(escpos::kReset);
    w.rule('=');
    w.line(QStringLiteral("Account     : ") + t("Account"));
    w.line(escpos::kBoldOn + T(t("Name").left(40)) + escpos::kBoldOff);
    w.line(QStringLiteral("Dispatch No.: ") + t("DispatchNo").trimmed());
    w.line(QStringLiteral("Invoice No. : ") + t("DocNo").trimmed());
    w.line(QStringLiteral("Warehouse   : ") + t("WH").trimmed() + QStringLiteral(" - ") + whName.left(16));
    w.line(QStringLiteral("Date        : ") + t("DispDate") + QLatin1Char(' ') + t("DTOTime"));
    if (!t("Address1").trimmed().isEmpty()) {
        w.rule('-');
        w.line(QStringLiteral("Delivery Address:"));
        w.line(t("Address1"));
    }
    for (const char* a : {"Address2", "Address3", "Address4"})
        if (!t(a).trimmed().isEmpty()) w.line(t(a));
    w.rule('=');
}

void printLines(SlipWriter& w, BrtQuery& d) {
    int count = 0;
    for (d.First(); !d.Eof(); d.Next()) {
        const double qty = slp_Number(d, "Quantity");
        if (qty <= 0) continue;
        ++count;
        const QString link = slp_Text(d, "LinkCode");
        w.line(slp_Text(d, "Description1").left(40));
        w.line(QStringLiteral("Item Code : ") + (link.trimmed().isEmpty() ? slp_Text(d, "StockCode") : link).trimmed());
        w.raw(escpos::kEmphasised);
        w.line(T(QString(13, QLatin1Char(' ')) + QStringLiteral("DISPATCH NOW :") + QString(6, QLatin1Char(' '))) + escpos::kReverseOn +
               T(QStringLiteral("  ") + fmt_Float(QStringLiteral("%8.0f"), qty).trimmed() + QStringLiteral("  ")) +
               escpos::kReverseOff);
        w.raw(escpos::kReset);
        w.rule('-');
    }
    w.line(T(QStringLiteral("Lines Dispatched : ")) + escpos::kBoldReverseOn + T(QLatin1Char(' ') + QString::number(count) + QLatin1Char(' ')) +
           escpos::kBoldOff);
}

void printFooter(SlipWriter& w, BrtQuery& h) {
    w.raw(escpos::kReset);
    const QString notes = slp_Text(h, "Notes");
    if (!notes.trimmed().isEmpty()) {
        w.line(QStringLiteral("NOTES: "));
        w.line(notes);
        w.blank();
    }
    w.blank(2);
    w.line(QStringLiteral("Dispatched By:_____________________"));
    w.blank(2);
    w.line(QStringLiteral("Signature:_________________________"));
    slp_Cut(w, 5);
    w.blank();
}

}  // namespace

SlipResult ss_Disp1_PrintDispatchNote(const QString& headerFilter, const QString& lineFilter, const QString& printerName) {
    if (!readDocument(headerFilter, lineFilter)) {
        SlipResult none;
        none.error = QStringLiteral("No dispatch note");
        return none;
    }
    return slp_RunJob(printerName, kUnit, QStringLiteral("ss_Disp1_PrintDispatchNote"), [&](SlipWriter& w) {
        printHeader(w, gData.vQuery1);
        printLines(w, gData.vQuery2);
        printFooter(w, gData.vQuery1);
    });
}

BRT_PRINTS(SysPrtSlip_Dispatch1) {
    prt_RegisterSlip(QStringLiteral("DISPATCH1"), SlipKind::Other, [](const SlipJob& j) {
        return ss_Disp1_PrintDispatchNote(j.headerFilter, j.lineFilter, j.request.printerName);
    });
}
