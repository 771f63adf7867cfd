// Layout "SLIP6": the bulk pick-up slip and its picking slip. The pick-up
// number is the till followed by a number of the document-number series
// "POSPIK", drawn the first time the document prints here and kept with the
// copy's print-audit row (as the sub-document "POSPIK"), so every later
// copy and re-print of the document carries the same number.
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/db/DbError.h"
#include "printing/FormatFloat.h"
#include "printing/PrintRegistry.h"
#include "printing/SlipBlocks.h"
#include "printing/SysPrtSlip05.h"

namespace {

using namespace slip_layout;

const QString kUnit = QStringLiteral("SysPrtSlip06");
const QString kPickupType = QStringLiteral("POSPIK");

QString f0(double v) { return fmt_Float(QStringLiteral("%6.0f"), v).trimmed(); }

// The number an earlier print of the document kept; blank when none.
QString keptPickupNo(const SlipHead& h) {
    BrtQuery q(QStringLiteral("qryPickupNo"), &gData.Brantel);
    if (!slp_Lookup(q,
                    QStringLiteral("SELECT [PrtDocNo] FROM SYSPrintAudit WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) +
                        QStringLiteral(" AND [Branch] = ") + sg_Quoted(h.sourceBranch) + QStringLiteral(" AND [TxTp] = ") +
                        sg_Quoted(h.txTp) + QStringLiteral(" AND [DocNo] = ") + sg_Quoted(h.docNo) +
                        QStringLiteral(" AND [PrtTxTp] = ") + sg_Quoted(kPickupType) + QStringLiteral(" ORDER BY [RecID] DESC"),
                    QStringLiteral("999999"), QStringLiteral("SYSPrintAudit"), kUnit, QStringLiteral("sps6_PrintSlip")) ||
        q.Eof())
        return QString();
    return slp_Text(q, "PrtDocNo").trimmed();
}

void printPickingSlip(SlipWriter& w, BrtQuery& lines, const QString& pickupNo) {
    w.blank();
    w.raw(escpos::kReset);
    w.raw(escpos::kTitleMode);
    w.raw(escpos::kReverseOff);
    w.line(sg_CentreText(QStringLiteral("P I C K I N G   S L I P"), kSlipTitleWidth));
    w.raw(escpos::kReverseOn);
    w.line(sg_CentreText(QStringLiteral("Number : ") + pickupNo, kSlipTitleWidth));
    w.raw(escpos::kReverseOff);
    w.raw(escpos::kReset);
    w.rule('=');
    double total = 0;
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const auto l = [&](const char* field) { return slp_Text(lines, field); };
        const double qty = slp_Number(lines, "Quantity");
        total += qty;
        w.line(l("Description1").left(40));
        w.line(kItemCode + (l("LinkCode").trimmed().isEmpty() ? l("StockCode").trimmed() : l("LinkCode").trimmed()));
        w.raw(escpos::bytes({0x1B, 0x45, 0x31}));
        if (l("FreeLineInd") == QLatin1String("Y"))
            w.line(kFreeStock + f0(qty));
        else
            w.line((l("PackSize") + QLatin1Char('-') + l("Units")).trimmed() + QStringLiteral("         Pick Qty :  ") + f0(qty));
        w.raw(escpos::kReset);
        w.rule('-');
    }
    w.line(kTotalItems + fmt_Float(QStringLiteral("%8.0f"), total).trimmed());
    w.rule('-');
    w.raw(escpos::kLeft);
    slp_Cut(w, 7);
    w.blank();
}

}  // namespace

SlipResult sps6_PrintSlip(const SlipRequest& request) {
    try {
        su_Get_Slip_Titles();
    } catch (const std::exception&) {
        // Shown by the look-up; the slip goes on with the branch letterhead.
    }
    BrtQuery& header = slp_Header(request);
    SlipHead h;
    h.sourceBranch = slp_Text(header, "SourceBranch");
    h.txTp = slp_Text(header, "TxTp");
    h.docNo = slp_Text(header, "DocNo");
    QString pickupNo = keptPickupNo(h);
    if (pickupNo.isEmpty()) {
        try {
            pickupNo = slp_Text(header, "TillNo").trimmed() +
                       sld_GenerateDocNo(gCO, gBranch, QStringLiteral("POS"), kPickupType).trimmed();
        } catch (const std::exception& e) {
            // No number, no slip: nothing reaches the printer for this copy.
            const auto* lookup = dynamic_cast<const LookupError*>(&e);
            const auto* db = dynamic_cast<const brt::db::DbError*>(&e);
            SlipResult r;
            r.error = lookup ? lookup->message() : db ? db->message() : QString::fromUtf8(e.what());
            sg_ShowError(QStringLiteral("999999"), r.error, kUnit, QStringLiteral("sps6_PrintSlip"));
            return r;
        }
    }
    BrtQuery& lines = slp_Lines(request);
    ExitSlipVariant v{kUnit, QStringLiteral("sps6_PrintSlip"), true, pickupNo,
                      [&](SlipWriter& w) { printPickingSlip(w, lines, pickupNo); }};
    SlipResult r = sps5_PrintVariant(request, v);
    r.subTxTp = kPickupType;
    r.subDocNo = pickupNo;
    return r;
}

BRT_PRINTS(SysPrtSlip06) {
    prt_RegisterSlip(QStringLiteral("SLIP6"), SlipKind::TillLayout, [](const SlipJob& j) { return sps6_PrintSlip(j.request); });
}
