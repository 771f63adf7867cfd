#include "tools/accounts/CreditorAllocation.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/SysServerDate.h"
#include "core/db/DbError.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/accounts/TypedInput.h"

#include <algorithm>
#include <cmath>

CrdAllocHandOver gAllocWorkGrid;

namespace {

bool isD(const QString& s) { return s == QLatin1String("D"); }

}  // namespace

QString crd_OpenItemsSQL(const CrdAllocInput& in) {
    QString sql = QStringLiteral("SELECT * FROM CRDTxans WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) + QStringLiteral(" AND [Branch] = ") +
                  sg_Quoted(gCreditorBranch) + QStringLiteral(" AND [Account] = ") + sg_Quoted(in.account) + QStringLiteral("   AND [DrCr] <> ") +
                  sg_Quoted(in.drCr) + QStringLiteral("   AND ROUND([Balance],2) > 0");
    if (in.txTp.left(5) == QLatin1String("CRDPM")) sql += QStringLiteral(" AND [TxTp] NOT IN ('CRDPMT','CRDPMX')");
    return sql + QStringLiteral(" ORDER BY [TranDate], [RecID]");
}

bool CreditorAllocation::Open(const CrdAllocInput& input) {
    in_ = input;
    in_.amount = std::fabs(in_.amount);
    in_.discount = std::fabs(in_.discount);
    sDiscPerc_ = in_.discount != 0 && in_.amount != 0 ? sg_RoundTo(3, in_.discount / in_.amount * 100.0) : 0;
    lines_.clear();
    openMessage_.clear();
    if (!gAllocWorkGrid.empty()) {
        if (gAllocWorkGrid.account == in_.account && gAllocWorkGrid.txTp == in_.txTp && gAllocWorkGrid.docNo == in_.docNo) {
            lines_ = gAllocWorkGrid.lines;
            return true;
        }
        gAllocWorkGrid.clear();
    }
    brt::db::ResultSet rs;
    try {
        rs = gData.Brantel.OpenDataSet(crd_OpenItemsSQL(in_));
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("099-002"), QStringLiteral("SQL Error reading object \"CRDTxans\".") + kCR + e.message(),
                     QStringLiteral("CRD099"), QStringLiteral("BuildGrid"));
        return false;
    }
    for (int r = 0; r < rs.rowCount(); ++r) {
        const auto v = [&](const char* c) { return rs.value(r, QLatin1String(c)); };
        if (in_.ignoreRecID > 0 && v("RecID").toInt() == in_.ignoreRecID) continue;
        CrdAllocLine l;
        l.date = v("TranDate").toString();
        l.docNo = v("DocNo").toString();
        l.txTp = v("TxTp").toString();
        l.details = v("Details").toString();
        l.amount = acc_Cents(v("Amount").toDouble());
        l.drCr = v("DrCr").toString();
        (isD(l.drCr) ? l.debit : l.credit) = l.amount;
        l.balance = acc_Cents(v("Balance").toDouble());
        l.recID = v("RecID").toInt();
        l.txNo = v("TxNo").toInt();
        l.reference = v("Reference").toString();
        l.paymentDue = v("PaymentDue").toString();
        l.paid = acc_Cents(v("PaidAmount").toDouble());
        l.ap = v("AP").toInt();
        l.grvNo = v("GRVNo").toInt();
        l.docAge = sld_GetAGE(QString(), l.ap);
        lines_.push_back(l);
    }
    if (lines_.empty()) openMessage_ = QStringLiteral("NO UnAllocated Transaction Exist for this account");
    return true;
}

CrdAllocTotals CreditorAllocation::Totals() const {
    CrdAllocTotals t;
    double nettA = 0, nettD = 0;
    const bool docC = in_.drCr == QLatin1String("C");
    for (const CrdAllocLine& l : lines_) {
        if (l.alloc == 0) continue;
        const double sign = isD(l.drCr) == docC ? 1 : -1;
        (isD(l.drCr) ? t.debitAlloc : t.creditAlloc) += l.alloc;
        (isD(l.drCr) ? t.debitDisc : t.creditDisc) += l.disc;
        nettA += sign * l.alloc;
        nettD += sign * l.disc;
    }
    for (double* v : {&t.debitAlloc, &t.creditAlloc, &t.debitDisc, &t.creditDisc}) *v = acc_Cents(*v);
    t.nettDisc = acc_Cents(nettD);
    t.nettAlloc = acc_Cents(nettA + nettD);
    t.toAllocate = acc_Cents(in_.amount - t.nettAlloc);
    return t;
}

bool CreditorAllocation::DiscountEditable() const {
    return in_.txTp == QLatin1String("CRDPMT") || in_.txTp == QLatin1String("CRDPMC");
}

QString CreditorAllocation::TypeAllocation(int i, double value, bool discount) {
    if (i < 0 || i >= int(lines_.size())) return QString();
    CrdAllocLine& l = lines_[size_t(i)];
    if (discount) {
        l.disc = DiscountEditable() ? acc_Cents(std::fabs(value)) : l.disc;
        return QString();
    }
    QString message;
    double a = acc_Cents(value);
    // A "D" line's amount may be typed with the sign of its side.
    if (isD(l.drCr) && a < 0) a = -a;
    if (a < 0) a = 0;
    const double bound = std::max(0.0, l.balance);
    if (a > bound) {
        message = QStringLiteral("Allocated Amount Exceeds Balance Amount.   Allocated Amount Reset to Balance Amount");
        a = bound;
    }
    l.alloc = a;
    if (a > 0 && in_.termDiscount > 0 && in_.discount > 0) l.disc = sg_RoundTo(2, a * (in_.termDiscount / 100.0));
    if (a == 0) l.disc = 0;
    return message;
}

QString CreditorAllocation::TypeCell(int i, const QString& text, bool discount) {
    if (i < 0 || i >= int(lines_.size())) return QString();
    CrdAllocLine& l = lines_[size_t(i)];
    const TypedAmount a = acc_ReadAmount(discount ? QStringLiteral("Alloc.Disc.") : QStringLiteral("Alloc.Amnt"), text,
                                         {2, !discount && isD(l.drCr), true});
    QString& rejected = discount ? l.rejectedDisc : l.rejectedAlloc;
    if (!a.ok) {
        rejected = text;
        (discount ? l.disc : l.alloc) = 0;
        return a.refusal;
    }
    rejected.clear();
    return TypeAllocation(i, a.value, discount);
}

void CreditorAllocation::tickWith(CrdAllocLine& l, double percent) {
    l.rejectedAlloc.clear();
    l.rejectedDisc.clear();
    double value = l.balance;
    const double left = Totals().toAllocate;
    if (left != 0 && left < value) value = std::max(0.0, left);
    double disc = 0;
    if (percent > 0 && in_.discount > 0) {
        disc = sg_RoundTo(2, percent / 100.0 * value);
        value = acc_Cents(value - disc);
    }
    l.alloc = value;
    l.disc = disc;
    l.allocated = true;
    l.ticked = true;
}

void CreditorAllocation::Tick(int i, bool on) {
    if (i < 0 || i >= int(lines_.size())) return;
    CrdAllocLine& l = lines_[size_t(i)];
    l.rejectedAlloc.clear();
    l.rejectedDisc.clear();
    if (!on) {
        l.alloc = l.disc = 0;
        l.allocated = l.ticked = false;
        return;
    }
    l.ticked = true;
    if (l.balance != 0) tickWith(l, sDiscPerc_);
}

void CreditorAllocation::AllocateLine(int i) {
    if (i < 0 || i >= int(lines_.size())) return;
    CrdAllocLine& l = lines_[size_t(i)];
    if (l.ticked) {
        Tick(i, false);
        return;
    }
    if (l.balance > 0) tickWith(l, in_.termDiscount);
}

void CreditorAllocation::AutoAllocate() {
    double remainder = Totals().toAllocate;
    for (int i = int(lines_.size()) - 1; i >= 0; --i) {
        CrdAllocLine& l = lines_[size_t(i)];
        l.alloc = 0;
        l.rejectedAlloc.clear();
        l.rejectedDisc.clear();
        const double bal = l.balance;
        const bool whole = remainder >= bal;
        l.alloc = whole ? bal : std::max(0.0, remainder);
        l.disc = l.alloc > 0 && in_.termDiscount > 0 ? sg_RoundTo(2, l.alloc * (in_.termDiscount / 100.0)) : 0;
        l.allocated = l.ticked = true;
        if (!whole) break;
        remainder = acc_Cents(remainder - bal);
    }
}

void CreditorAllocation::ClearAllocations() {
    for (CrdAllocLine& l : lines_) {
        l.rejectedAlloc.clear();
        l.rejectedDisc.clear();
        l.alloc = l.disc = 0;
        l.allocated = l.ticked = false;
    }
}

bool CreditorAllocation::AddRemainder() {
    const double r = Totals().toAllocate;
    if (r == 0) return false;
    CrdAllocLine l;
    l.date = sg_GetDate(0);
    l.docNo = QStringLiteral("UA/99999");
    l.txTp = QStringLiteral("UNAL");
    l.details = QStringLiteral("UNALLOCATED");
    l.amount = r;
    // On the other side of the document, as an open line is, so that it
    // takes up exactly what remains.
    l.drCr = in_.drCr == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D");
    (isD(l.drCr) ? l.debit : l.credit) = r;
    l.balance = r;
    l.alloc = r;
    l.ticked = true;
    lines_.push_back(l);
    return true;
}

QString CreditorAllocation::SaveRefusal(bool& askPartial) const {
    askPartial = false;
    for (const CrdAllocLine& l : lines_)
        for (const auto& [text, discount] : {std::pair{l.rejectedAlloc, false}, std::pair{l.rejectedDisc, true}})
            if (!text.isEmpty())
                return acc_ReadAmount(discount ? QStringLiteral("Alloc.Disc.") : QStringLiteral("Alloc.Amnt"), text, {2, !discount && isD(l.drCr), true})
                    .refusal;
    const CrdAllocTotals t = Totals();
    double value = t.nettAlloc;
    if (in_.drCr == QLatin1String("C")) value = std::fabs(value);
    if (in_.allowPartial == QLatin1String("N")) {
        if (acc_Cents(value) != acc_Cents(in_.amount)) return QStringLiteral("Allocation Amounts do not match the transaction amount");
        return QString();
    }
    const double most = acc_Cents(in_.amount + in_.discount);
    if (acc_Cents(value) > most) return QStringLiteral("Allocation Value is Greater than Txan Value");
    askPartial = acc_Cents(value) < most;
    return QString();
}

void CreditorAllocation::Save(double& value, double& discount) {
    const CrdAllocTotals t = Totals();
    value = t.nettAlloc;
    discount = t.nettDisc;
    if (in_.drCr == QLatin1String("C")) value = std::fabs(value), discount = std::fabs(discount);
    gAllocWorkGrid.account = in_.account;
    gAllocWorkGrid.txTp = in_.txTp;
    gAllocWorkGrid.docNo = in_.docNo;
    gAllocWorkGrid.lines = lines_;
}

void CreditorAllocation::Abort() { gAllocWorkGrid.clear(); }
