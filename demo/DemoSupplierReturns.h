#pragma once
// What the supplier-return print reads: two posted supplier returns ("STKRTD")
// of the retailer's branch 01 in the current period, each with the debit
// note that carries it in the creditor ledger. The first, in local currency,
// has a line by sizes, one by serial numbers, one with two line discounts and
// one discounted without discount rows, two charges (one described beyond
// fifty characters), two header discounts and a split between two suppliers;
// the second is priced in US dollars, tax inclusive, with one charge.
#include "demo/DemoGenerators.h"

#include <QDate>
#include <QString>
#include <vector>

namespace brt::demo {

inline constexpr int kDemoReturnLocal = 68000001;
inline constexpr int kDemoReturnForeign = 68000002;

// The debit note of a return as the creditor ledger books it.
struct DemoReturnNote {
    int grvNo = 0;
    QString branch, account, docNo, reference;
    QDate date;
    double incl = 0;
};
std::vector<DemoReturnNote> demoReturnNotes(const QDate& today);

void generateSupplierReturns(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
