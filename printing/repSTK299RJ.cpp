// The GRV full report (F9 of the GRV print utility): the GRV print's header
// and item rows with the header discounts and charges as totals, the list
// of charges, the claims raised on the GRV and the split of the document
// over several suppliers; in local currency or in the GRV's own. Templates
// STK299J and STK299JA.
#include "printing/GrvItemRows.h"
#include "printing/GrvPrint.h"
#include "printing/PrintRegistry.h"

#include "core/SqlBatch.h"
#include "core/SysFuncText.h"
#include "reporting/lookups/SysCrd.h"

namespace {

const QString kUnit = QStringLiteral("repSTK299RJ");

// The AddRow in rep_STK299RJ_Print fills these by position. WHName, BuyerCode and BuyerName are
// written blank.
const std::vector<WorkColumn> kHeader = {
    {"Account", "C", 10},        {"Name", "C", 50},           {"Addr1", "C", 50},           {"Addr2", "C", 50},          {"Addr3", "C", 50},
    {"Addr4", "C", 50},          {"Addr5", "C", 50},          {"GRVNo", "C", 10},           {"GRVDate", "C", 10},        {"DocNo", "C", 20},
    {"DocDate", "C", 10},        {"DocType", "C", 1},         {"DocReference", "C", 20},    {"DocTotalExcl", "F", 0},    {"DocTotalIncl", "F", 0},
    {"DocTax", "F", 0},          {"OrderNo", "C", 10},        {"GRVStatus", "C", 1},        {"TaxIndicator", "C", 1},    {"WH", "C", 10},
    {"WHName", "C", 20},         {"BuyerCode", "C", 10},      {"BuyerName", "C", 50},       {"AuthDate", "C", 10},       {"AuthUser", "C", 10},
    {"GRVTotalExcl", "F", 0},    {"GRVTotalIncl", "F", 0},    {"GRVTax", "F", 0},           {"GRVDiscountExcl", "F", 0}, {"GRVDiscountVAT", "F", 0},
    {"GRVDiscountIncl", "F", 0}, {"GRVChargesExcl", "F", 0},  {"GRVChargesVAT", "F", 0},    {"GRVChargesIncl", "F", 0},  {"GRVLineDiscounts", "F", 0},
    {"GRVLines", "I", 0},        {"CCYCode", "C", 5},
};
const std::vector<WorkColumn> kSplit = {{"Supplier", "C", 20},     {"SupplierName", "C", 100}, {"DocNo", "C", 20}, {"PrtLines", "C", 1},
                                        {"DocTotalExcl", "F", 0}, {"DocTotalIncl", "F", 0},   {"DocTax", "F", 0}};
const std::vector<WorkColumn> kClaims = {{"ClmCode", "C", 10}, {"Description", "C", 50}, {"PrtLines", "C", 1},
                                         {"Amount", "F", 0},   {"VAT", "F", 0},          {"TotalIncl", "F", 0}};
const std::vector<WorkColumn> kCharges = {{"ChargeType", "C", 50}, {"ChargeTotal", "F", 0}, {"ChargeVAT", "F", 0},
                                          {"ChargeIncl", "F", 0},  {"Costed", "C", 1},      {"PrtLines", "C", 1}};

}  // namespace

// Adds one discount to a running total. In currency mode the total is already in the GRV's
// currency and only the new amount is divided by the rate: 10 plus 50 at rate 20 gives 12.5.
// Rounding happens at every step, so two discounts of 1 at rate 3 give 0.33 and then 0.66, where
// converting their sum would give 0.67. A rate of zero or less gives 0 and drops the total so far.
double rep_STK299RJ_AddDiscount(double total, double amount, bool inCurrency, double rate) {
    if (!inCurrency) return total + amount;
    return rate > 0 ? sg_RoundTo(2, total + amount / rate) : 0.0;
}

namespace {

// Reads all six result sets before it creates a work table, so a failed read ends the print with
// nothing to undo. A missing header or a GRV without lines gives the grv_Nothing answer; charges,
// discounts, supplier split and claims may each be empty.
PrintOutcome rep_STK299RJ_Print(const PrintJob& job) {
    const GrvPrintInputs in = grv_Inputs(job);
    const bool ccy = in.inCurrency();
    const QString readGrv = QStringLiteral("rep_STK299RJ_ReadGRV");
    brt::db::ResultSet head, lines, charges, discounts, split, claims;
    if (!grv_Read(grv_AddressedHeadSQL(in), QStringLiteral("900001"), QStringLiteral("STKGRVHEAD"), kUnit, readGrv, head)) return {};
    if (head.rowCount() == 0) return grv_Nothing(kGrvNoHeader);
    if (!grv_Read(QStringLiteral("SELECT T0.* FROM STKGRVDetl T0 WITH (NOLOCK)") + grv_Where(in, false, QStringLiteral("T0.")) +
                      QStringLiteral(" ORDER BY T0.[LineNo]"),
                  QStringLiteral("900002"), QStringLiteral("STKGRVDETL"), kUnit, readGrv, lines)) return {};
    if (lines.rowCount() == 0) return grv_Nothing(kGrvNoLines);
    const auto h = [&](const char* c) { return head.value(0, QLatin1String(c)); };
    const QString taxIndicator = h("TaxIndicator").toString();
    const double rate = h("CCYRate").toDouble();
    // Every amount this routine writes to the charge, split, claim and header rows passes through
    // here or through rep_STK299RJ_AddDiscount, so one report never mixes local currency with the
    // GRV's own.
    const auto money = [&](double v) { return ccy ? grv_Convert(v, rate) : v; };
    const QString where = grv_Where(in, false);
    // The chain stops at the first read that fails and skips the rest. For claims the tax
    // indicator decides the total: with E the amounts are without tax, so 100 and tax 15 give 115;
    // otherwise Total already includes the tax and is taken as it is.
    if (!grv_Read(QStringLiteral("SELECT CHGDesc, CHGType, ChgIncl, ChgTotal, ChgVAT, Costed FROM STKGRVHCHG WITH (NOLOCK)") + where + QStringLiteral(" ORDER BY RecID"),
                  QStringLiteral("900002"), QStringLiteral("STKGRVHCHG"), kUnit, QStringLiteral("rep_STK299RJ_Create_Charges"), charges) ||
        !grv_Read(QStringLiteral("SELECT Description, Discount, DiscountVAT, DiscountIncl FROM STKGRVHDisc WITH (NOLOCK)") + where + QStringLiteral(" ORDER BY RecID"),
                  QStringLiteral("900002"), QStringLiteral("STKGRVHDisc"), kUnit, QStringLiteral("rep_STK299RJ_Sum_HeaderDiscounts"), discounts) ||
        !grv_Read(QStringLiteral("SELECT Supplier, Name, DocNo, DocTotalIncl, DocTotalExcl, DocTax FROM STKGRVHSupp WITH (NOLOCK)") + where + QStringLiteral(" ORDER BY RecID"),
                  QStringLiteral("900002"), QStringLiteral("STKGRVHSUPP"), kUnit, QStringLiteral("rep_STK299RJ_Create_SupplierSplit"), split) ||
        !grv_Read(QStringLiteral("SELECT ClaimCode, ClaimDesc, Total, TaxAmount, ") +
                      (taxIndicator == QLatin1String("E") ? QStringLiteral("(Total+TaxAmount) AS TotalIncl ") : QStringLiteral("(TOTAL) AS TotalIncl ")) +
                      QStringLiteral("FROM STKGRVDClm WITH (NOLOCK)") + where + QStringLiteral(" ORDER BY RecID"),
                  QStringLiteral("900002"), QStringLiteral("STKGRVDClm"), kUnit, QStringLiteral("rep_STK299RJ_Create_Claims"), claims))
        return {};
    // The positions are used as plain indexes below: 0 header, 1 items, 2 supplier split, 3
    // claims, 4 charges. The item columns must be asked for with the same kind that GrvItemRows is
    // given.
    GrvWorkTables t{{"STK299RJHD", &kHeader}, {"STK299RJDT", &grv_ItemColumns(GrvItemKind::Full)}, {"STK299RJSUP", &kSplit},
                    {"STK299RJCLM", &kClaims}, {"STK299RJCHG", &kCharges}};
    sg_ClearSQL();
    if (!t.create()) return {};
    // Returned lines count in the totals and print no row.
    GrvItemRows items(in, GrvItemKind::Full, kUnit, taxIndicator, rate, t[1]);
    // Fills the item table and gathers the line count and line discounts that the header row reads
    // later. A failure is only noted in ok; the sums below still run, and the check after the name
    // look-up ends the print.
    bool ok = items.walk(lines, nullptr);
    double chgExcl = 0, chgVat = 0, chgIncl = 0, discExcl = 0, discVat = 0, discIncl = 0;
    for (int r = 0; r < charges.rowCount(); ++r) {
        const auto v = [&](const char* c) { return charges.value(r, QLatin1String(c)); };
        const double total = money(v("ChgTotal").toDouble()), vat = money(v("ChgVAT").toDouble()), incl = money(v("ChgIncl").toDouble());
        // The description is cut to the 50 characters that the ChargeType column holds.
        t[4].AddRow({v("CHGDesc").toString().left(50), total, vat, incl, v("Costed"), QStringLiteral("Y")});
        // Adds the amounts as converted for the rows, so the header totals agree with the charges
        // listed.
        chgExcl += total, chgVat += vat, chgIncl += incl;
    }
    // Discounts have no table of their own; they reach the report only as the three totals in the
    // header row.
    for (int r = 0; r < discounts.rowCount(); ++r) {
        const auto v = [&](const char* c) { return discounts.value(r, QLatin1String(c)).toDouble(); };
        discExcl = rep_STK299RJ_AddDiscount(discExcl, v("Discount"), ccy, rate);
        discVat = rep_STK299RJ_AddDiscount(discVat, v("DiscountVAT"), ccy, rate);
        discIncl = rep_STK299RJ_AddDiscount(discIncl, v("DiscountIncl"), ccy, rate);
    }
    QString name;
    // The look-up throws when it fails, so it runs inside grv_Guard, which reports the outcome as
    // a bool. It is skipped when the item rows have already failed.
    ok = ok && grv_Guard(kUnit, QStringLiteral("rep_STK299RJ_Create_Header"), [&] { crd_GetCreditorName(h("Account").toString(), name); });
    if (!ok) {
        sg_ClearSQL();
        return {};
    }
    // Has to come after the item walk and the charge and discount loops, because it carries their
    // results. The currency code is written in local mode too.
    t[0].AddRow({h("Account"), name, h("BusAddress1"), h("BusAddress2"), h("BusAddress3"), h("BusAddress4"), h("BusPostCode"), h("GRVNo").toString(),
                 h("GRVDate"), h("DocNo"), h("DocDate"), h("DocType"), h("DocReference"), money(h("DocTotalExcl").toDouble()), money(h("DocTotalIncl").toDouble()),
                 money(h("DocTax").toDouble()), h("OrderNo").toString(), h("GRVStatus"), taxIndicator, h("WH"), QString(), QString(), QString(), h("AuthDate"),
                 h("AuthUser"), money(h("GRVTotalExcl").toDouble()), money(h("GRVTotalIncl").toDouble()), money(h("GRVTax").toDouble()), discExcl, discVat,
                 discIncl, chgExcl, chgVat, chgIncl, items.lineDiscounts(), items.lineCount(), h("CCYCode")});
    for (int r = 0; r < split.rowCount(); ++r) {
        const auto v = [&](const char* c) { return split.value(r, QLatin1String(c)); };
        t[2].AddRow({v("Supplier"), v("Name"), v("DocNo"), QStringLiteral("Y"), money(v("DocTotalExcl").toDouble()), money(v("DocTotalIncl").toDouble()),
                     money(v("DocTax").toDouble())});
    }
    // TotalIncl was already settled by the query, so only the currency conversion is left to do
    // here.
    for (int r = 0; r < claims.rowCount(); ++r) {
        const auto v = [&](const char* c) { return claims.value(r, QLatin1String(c)); };
        t[3].AddRow({v("ClaimCode"), v("ClaimDesc"), QStringLiteral("Y"), money(v("Total").toDouble()), money(v("TaxAmount").toDouble()),
                     money(v("TotalIncl").toDouble())});
    }
    // Both templates get the same five tables; the mode changes only the amounts in them and the
    // template name.
    return grv_RunReport(job, ccy ? QStringLiteral("STK299JA") : QStringLiteral("STK299J"), t, {0, 1, 2, 3, 4}, QStringLiteral("GRV Full Report"));
}

}  // namespace

BRT_PRINTS(repSTK299RJ) { prt_RegisterPrintUnit(QStringLiteral("repSTK299RJ"), rep_STK299RJ_Print); }
