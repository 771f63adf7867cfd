// Slip "DISB": the till disbursement (two copies) and the till
// replenishment (one copy) of the pay-out table, and the frame every
// pay-out slip prints per copy.
#include "printing/SysPrtDisb.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "printing/FormatFloat.h"
#include "printing/PrintRegistry.h"
#include "printing/SlipBlocks.h"

namespace {

const QString kUnit = QStringLiteral("SysPrtDisb");

QString rtrim(QString s) {
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

const QString* currencyCode(int n) {
    static const QString* const codes[] = {&gCCYCode, &gForeignCCY1, &gForeignCCY2, &gForeignCCY3, &gForeignCCY4, &gForeignCCY5};
    return codes[n];
}

// The pay-out row as the slip prints it.
struct Payout {
    QString payDate, payTime, tillNo, payee, details, reference, account;
    double amount = 0;
    QString cashier, debtorName;
};

bool readCurrencies(const QString& branch, const QString& txTp, const QString& docNo, const PayoutSlipKind& kind,
                    PayoutCurrencies& c) {
    c = PayoutCurrencies();
    BrtQuery& q = gData.vQuery4;
    if (!slp_LookupText(q,
                        QStringLiteral("SELECT * FROM POSTillCCYTxans WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) +
                            QStringLiteral(" AND [Branch] = ") + sg_Quoted(branch) + QStringLiteral(" AND [TxTp] = ") +
                            sg_Quoted(kind.currencyTxTp.isEmpty() ? txTp : kind.currencyTxTp) + QStringLiteral(" AND [DocNo] = ") +
                            sg_Quoted(docNo),
                        QStringLiteral("999999"), QStringLiteral("SQL Error on Table: POSTillCCYTxans"), kind.unit,
                        kind.routine))
        return false;
    for (; !q.Eof(); q.Next()) {
        const QString code = slp_Text(q, "CCYCode");
        const double amount = slp_Number(q, "CCYAmount");
        c.sum += amount;
        for (int n = 0; n < 6; ++n)
            if (!code.trimmed().isEmpty() && code == *currencyCode(n)) {
                c.code[n] = code;
                c.amount[n] = amount;
            }
    }
    q.Close();
    return true;
}

void printCopy(SlipWriter& w, const PayoutSlipKind& kind, const PayoutSlipKind::Copy& copy, const QString& docNo, const Payout& p,
               const PayoutCurrencies& c) {
    w.blank();
    w.raw(escpos::kReset);
    w.raw(escpos::kTitleMode);
    w.raw(escpos::kReverseOn);
    for (const QString& title : copy.titles) w.line(sg_CentreText(title, kSlipTitleWidth));
    w.raw(escpos::kReverseOff);
    w.line(gBRName.left(30));
    w.raw(escpos::kReset);
    w.rule('=');
    w.line(QStringLiteral("Date  : ") + p.payDate + QStringLiteral("  ") + p.payTime);
    w.line(QStringLiteral("Till  : ") + p.tillNo + QLatin1Char('/') + rtrim(p.cashier));
    w.rule('=');
    w.line(QStringLiteral("Doc.No.: ") + docNo);
    if (!kind.refund) w.line(QStringLiteral("Payee  : ") + p.payee.trimmed());
    w.line(QStringLiteral("Ref No.: ") + p.reference.trimmed());
    w.line(QStringLiteral("Details: ") + p.details.trimmed());
    if (kind.refund) {
        w.line(QStringLiteral("Account: ") + p.account.trimmed());
        w.line(p.debtorName.left(40));
    }
    w.rule('=');
    w.raw(escpos::kTitleMode);
    w.line(kind.amountTitle);
    w.line(gCCYCode + QLatin1Char(' ') + fmt_Float(QStringLiteral("%-10.2f"), p.amount));
    w.raw(escpos::kReset);
    w.rule('-');
    if (gMultiCurrency == QLatin1String("Y") && c.sum > 0) {
        w.line(kind.valuesTitle);
        for (int n = 0; n < 6; ++n)
            if (c.amount[n] > 0) w.line(c.code[n] + fmt_Float(QStringLiteral("%12.2f"), c.amount[n]));
        w.rule('-');
    }
    w.blank(2);
    w.line(copy.signature);
    slp_Cut(w, 6);
}

}  // namespace

SlipResult spo_PrintPayout(const PayoutSlipJob& job, const PayoutSlipKind& kind) {
    const QString branch = job.branch.trimmed().isEmpty() ? gBranch : job.branch;
    SlipResult none;
    BrtQuery& q = gData.vQuery3;
    QString sql = QStringLiteral("SELECT * FROM POSPayouts WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) +
                  QStringLiteral(" AND [Branch] = ") + sg_Quoted(branch) + QStringLiteral(" AND [TxTp] = ") + sg_Quoted(job.txTp) +
                  QStringLiteral(" AND [DocNo] = ") + sg_Quoted(job.docNo);
    if (!kind.glAccount.isEmpty()) sql += QStringLiteral(" AND [GLAcNo] = ") + sg_Quoted(kind.glAccount);
    if (!slp_LookupText(q, sql, QStringLiteral("100398"), QStringLiteral("SQL Error on Local Table: ") + kind.payoutTable, kind.unit,
                        kind.routine)) {
        none.error = QStringLiteral("The pay-out could not be read");
        return none;
    }
    if (q.Eof()) {
        q.Close();
        none.error = kind.notFound + job.docNo;
        sg_ShowError(QStringLiteral("100397"), none.error, kind.unit, kind.routine);
        return none;
    }
    Payout p;
    p.payDate = slp_Text(q, "PayDate");
    p.payTime = slp_Text(q, "PayTime");
    p.tillNo = slp_Text(q, "TillNo");
    p.amount = slp_Number(q, "Amount");
    p.details = slp_Text(q, "Details");
    p.reference = slp_Text(q, "Reference");
    if (kind.refund) p.account = slp_Text(q, "SAPGLAcNo");
    else p.payee = slp_Text(q, "Payee");
    q.Close();
    PayoutCurrencies c;
    if (gMultiCurrency == QLatin1String("Y") && !readCurrencies(branch, job.txTp, job.docNo, kind, c)) {
        none.error = QStringLiteral("The currency amounts could not be read");
        return none;
    }
    slp_Safely(kind.unit, kind.routine, [&] { sld_GetCashierName(branch, p.tillNo, QString(), p.cashier); });
    if (kind.refund) slp_Safely(kind.unit, kind.routine, [&] { deb_GetDebtorName(p.account, p.debtorName); });
    return slp_RunJob(job.printerName, kind.unit, kind.routine, [&](SlipWriter& w) {
        for (const auto& copy : kind.copies) printCopy(w, kind, copy, job.docNo, p, c);
    });
}

SlipResult sdbp_PrintDisbursement(const PayoutSlipJob& job) {
    PayoutSlipKind kind;
    kind.unit = kUnit;
    kind.routine = QStringLiteral("sdbp_PrintDisbursement");
    kind.amountTitle = QStringLiteral("PAYOUT AMOUNT");
    kind.valuesTitle = QStringLiteral("PAYOUT VALUES :");
    kind.notFound = QStringLiteral("No Disbursement Found for : ");
    kind.payoutTable = QStringLiteral("POSPAYOUTS");
    const QString recipient = QStringLiteral("Recipient Signature:_________________");
    if (job.txTp == QLatin1String("POSDSR")) {
        kind.copies = {{{QStringLiteral("TILL REPLENISHMENT")}, recipient}};
    } else {
        kind.copies = {{{QStringLiteral("DISBURSEMENT"), QStringLiteral("CASHIERS COPY")}, recipient},
                       {{QStringLiteral("DISBURSEMENT"), QStringLiteral("RECEIPIENT COPY")},
                        QStringLiteral("Supervisor Signature:_________________")}};
    }
    return spo_PrintPayout(job, kind);
}

BRT_PRINTS(SysPrtDisb) {
    prt_RegisterSlip(QStringLiteral("DISB"), SlipKind::Other,
                     [](const SlipJob& j) { return sdbp_PrintDisbursement({j.branch, j.txTp, j.docNo, j.request.printerName}); });
}
