#include "printing/repDEB105RB.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "printing/PrintRegistry.h"
#include "printing/SysDocPrintPaths.h"

#include <QRegularExpression>

QString rep_DEB105RB_Branch, rep_DEB105RB_TxTp, rep_DEB105RB_DocNo;

namespace {

const QString kUnit = QLatin1String(kUnitRefundReprint);

QString q(const QString& v) { return sg_Quoted(v); }

bool openOrShow(BrtQuery& query, const QString& sql, const char* table, const char* routine) {
    query.SetSQL(sql);
    try {
        query.Open();
        return true;
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("100073"),
                     QStringLiteral("SQL Error on Table: ") + QLatin1String(table) + QStringLiteral(" :-") + kCR + e.message(), kUnit,
                     QLatin1String(routine));
        return false;
    }
}

QString firstValue(const QString& sql, const char* table, const char* routine, const char* column) {
    BrtQuery query(QStringLiteral("qryRefundLookup"), &gData.Brantel);
    if (!openOrShow(query, sql, table, routine) || query.Eof()) return QString();
    return query.FieldByName(QLatin1String(column)).AsString();
}

// The refund's fields as the slip prints them.
struct Refund {
    QString payDate, payTime, tillNo, account, details, reference, docNo;
    double amount = 0;
};

// One part of the slip: the title, the internal copy's mark under it, the
// refund, the signature line and the cut.
void slipPart(SlipWriter& w, const Refund& r, const QString& cashier, const QString& debtor, bool internal) {
    w.raw(escpos::kReset);
    w.raw(escpos::kTitleMode);
    w.raw(escpos::kReverseOn);
    w.line(sg_CentreText(QStringLiteral("DEBTOR CASH REFUND"), kSlipTitleWidth));
    if (internal) w.line(sg_CentreText(QStringLiteral("INTERNAL COPY"), kSlipTitleWidth));
    w.raw(escpos::kReverseOff);
    w.line(gBRName.left(30));
    w.raw(escpos::kReset);
    w.rule('=');
    w.line(QStringLiteral("Date  : ") + r.payDate + QStringLiteral("  ") + r.payTime);
    w.line(QStringLiteral("Till  : ") + r.tillNo + QLatin1Char('/') + QString(cashier).remove(QRegularExpression(QStringLiteral("\\s+$"))));
    w.rule('=');
    w.line(QStringLiteral("Doc.No.: ") + r.docNo);
    w.line(QStringLiteral("Ref No.: ") + r.reference.trimmed());
    w.line(QStringLiteral("Details: ") + r.details.trimmed());
    w.line(QStringLiteral("Account: ") + r.account.trimmed());
    w.line(debtor.left(40));
    w.rule('=');
    w.raw(escpos::kTitleMode);
    w.line(QStringLiteral("REFUND AMOUNT : R ") + QString::asprintf("%-10.2f", r.amount));
    w.raw(escpos::kReset);
    w.rule('-');
    w.line(QStringLiteral(" "));
    w.line(QStringLiteral(" "));
    w.line(QStringLiteral("Receipient Signature:_________________"));
    for (int i = 0; i < 6; ++i) w.line(QStringLiteral(" "));
    w.raw(escpos::kPreCut);
    w.raw(escpos::kPartialCut);
}

}  // namespace

void rep_DEB105RB_GetCashierName(const QString& branch, const QString& tillNo, QString& name) {
    name = firstValue(QStringLiteral("SELECT [Name] FROM POSTillMaster WITH (NOLOCK) WHERE [CO] = ") + q(gCO) +
                          QStringLiteral(" AND [Branch] = ") + q(branch) + QStringLiteral(" AND [TillNo] = ") + q(tillNo),
                      "POSTillMaster", "rep_DEB105RB_GetCashierName", "Name");
}

void rep_DEB105RB_ReadDebMst(const QString& account, QString& name) {
    name = firstValue(QStringLiteral("SELECT * FROM DEBMaster WITH (NOLOCK) WHERE [CO] = ") + q(gCO) + QStringLiteral(" AND [Branch] = ") +
                          q(gDebtorBranch) + QStringLiteral(" AND [Account] = ") + q(account),
                      "DEBMaster", "rep_DEB105RB_ReadDebMst", "Name");
}

SlipResult rep_DEB105RB_PrintRefundSlip(const QString& branch, const QString& txTp, const QString& docNo, const QString& printerName) {
    // The refund of the branch the caller names (the statement row's), as
    // the report path reads it.
    BrtQuery query(QStringLiteral("qryRefund"), &gData.Brantel);
    if (!openOrShow(query,
                    QStringLiteral("SELECT * FROM POSPayouts WITH (NOLOCK) WHERE CO = ") + q(gCO) + QStringLiteral(" AND Branch = ") +
                        q(branch) + QStringLiteral(" AND TxTp = ") + q(txTp) + QStringLiteral(" AND DocNo = ") + q(docNo) +
                        QStringLiteral(" AND GLAcNo = ") + q(QStringLiteral("DEBPAY")),
                    "POSPayOuts", "rep_DEB105RB_Get_RefundDetail"))
        return {false, QStringLiteral("the refund could not be read")};
    if (query.Eof()) {
        const QString text = QStringLiteral("Document NOT FOUND : [") + txTp + QStringLiteral("] : ") + docNo;
        sg_ShowError(QStringLiteral("900002"), text, kUnit, QStringLiteral("rep_DEB105RB_Get_RefundDetail"));
        return {false, text};
    }
    const auto f = [&](const char* name) { return query.FieldByName(QLatin1String(name)).AsString(); };
    Refund r{f("PayDate"), f("PayTime"), f("TillNo"), f("SAPGLAcNo"), f("Details"), f("Reference"), f("DocNo"),
             query.FieldByName(QStringLiteral("Amount")).AsFloat()};
    QString cashier, debtor;
    rep_DEB105RB_GetCashierName(branch, r.tillNo, cashier);
    rep_DEB105RB_ReadDebMst(r.account, debtor);

    SlipRequest request;
    request.printerName = printerName;
    return slp_RunSlip(request, kUnit, QStringLiteral("rep_DEB105RB_PrintSlip"), [&](SlipWriter& w) {
        w.line(QStringLiteral(" "));
        slipPart(w, r, cashier, debtor, false);
        w.line(QStringLiteral(" "));
        slipPart(w, r, cashier, debtor, true);
    });
}

PrintOutcome rep_DEB105RB_Print(const PrintJob& job) {
    // The refund's own print: no document number or account of an earlier
    // run reaches its report.
    SdpcCall c(job);
    c.reportDocNo.clear();
    c.reportAccount.clear();
    c.prtTxTp = QStringLiteral("DEBRFN");
    if (!sr_ResolvePrintForm(c.prtTxTp, QString(), c.form)) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("Error Reading Form Details") + kCR + gLastError,
                     QLatin1String(kProgramPrintControl), QStringLiteral("sp_PrintControl"));
        c.failed = true;
        return c.outcome();
    }
    sdpc_TakeFormForSlips(c.form);
    const QString where = QStringLiteral(" WHERE T0.CO = ") + q(gCO) + QStringLiteral(" AND T0.Branch = ") + q(job.branch) +
                          QStringLiteral(" AND T0.TxTp = ") + q(job.txTp) + QStringLiteral(" AND T0.DocNo = ") + q(job.docNo) +
                          QStringLiteral(" AND T0.PayoutCode = ") + q(QStringLiteral("DEBRFN"));
    bool printed = false;
    if (sdpc_ReportNotSlip(c)) {
        SdpcReportRun run;
        run.where01 = where;
        printed = sdpc_RunReport(c, QStringLiteral("TIL"), c.form.formCode, run);
    } else {
        printed = rep_DEB105RB_PrintRefundSlip(job.branch, job.txTp, job.docNo).printed;
    }
    if (printed)
        sdpc_AuditPrinted(c, {job.branch, QStringLiteral("DEBRFN"), job.docNo, QString(), QString(), QStringLiteral("POS"), kRefundAuditComment});
    else
        c.failed = true;
    return c.outcome();
}

namespace repDEB105RB {

bool sp_PrintControl() {
    PrintJob job;
    job.branch = rep_DEB105RB_Branch;
    job.txTp = rep_DEB105RB_TxTp;
    job.docNo = rep_DEB105RB_DocNo;
    return rep_DEB105RB_Print(job).ok;
}

}  // namespace repDEB105RB

BRT_PRINTS(repDEB105RB) {
    prt_RegisterSlip(QStringLiteral("CASHREFUND"), SlipKind::TillLayout, [](const SlipJob& j) {
        return rep_DEB105RB_PrintRefundSlip(j.branch, j.txTp, j.docNo, j.request.printerName);
    });
    prt_RegisterPrintUnit(QStringLiteral("repDEB105RB"), &rep_DEB105RB_Print);
}
