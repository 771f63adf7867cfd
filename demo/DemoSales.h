#pragma once
// The sales data of the retailer: a year of point-of-sale documents at every
// branch and till (cash sales, returns, laybye payments, voids,
// cash-office disbursements and replenishments; line discounts, sales below
// cost, value-added-services lines, service items, kits and child packs),
// one cash-up per till and day (the till's open one today). The account
// sales at the tills come with the debtors' ledger (the debtor generator).
#include "demo/DemoGenerators.h"

#include <QDate>

namespace brt::demo {

void generateSales(const GenContext& ctx, const StatementSink& sink);
// The tills' year: one cash-up a day per till, the last of them today's
// open one.
inline constexpr int kDemoCashupDays = 365;
// The sequence of the day's cash-up in the tills' year (1 its first day),
// or 0 for a day outside it.
int demoCashupSeq(const QDate& today, const QDate& day);
// The number of a till's cash-up: the branch, the till and the cash-up's
// sequence.
QString demoCashupNo(const QString& branch, const QString& till, int seq);
// The same number as a T-SQL expression of a branch, a till and a date
// (text yyyy/mm/dd) of the tills' year.
QString demoCashupNoSql(const QString& branch, const QString& till, const QString& date, const QDate& today);

// The laybye account (company parameter 42) and the account of a cash sale
// at each branch.
inline constexpr const char* kDemoLaybyeAccount = "LAY001";

}  // namespace brt::demo
