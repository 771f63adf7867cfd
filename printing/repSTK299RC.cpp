// The GRV reconciliation sheet (F4 of the GRV print utility): the
// supplier's invoice against the GRV, its claims, the value not ordered,
// charges, discount and returns, and the difference; the creditor's terms,
// the claims by claim code and the rebates by rebate. Templates STK299C
// (local currency) and STK299CA (the document's currency).
#include "printing/GrvPrint.h"
#include "printing/PrintRegistry.h"

#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "reporting/lookups/SysCrd.h"

namespace {

const QString kUnit = QStringLiteral("repSTK299RC");

// The header row near the end of rep_STK299RC_Print fills these columns by position, so both lists
// must change together. MAINACCOUNT and MAINACCNAME stay blank for a creditor without a main
// account.
const std::vector<WorkColumn> kHeader = {
    {"ACCOUNT", "C", 10},     {"NAME", "C", 50},        {"MAINACCOUNT", "C", 10},  {"MAINACCNAME", "C", 50},  {"GRVNO", "C", 10},
    {"GRVDATE", "C", 10},     {"DOCNO", "C", 20},       {"DOCDATE", "C", 10},      {"DOCTYPE", "C", 1},       {"DOCREFERENCE", "C", 20},
    {"ORDERNO", "C", 10},     {"DOCTOTALEXCL", "F", 0}, {"DOCTOTALINCL", "F", 0},  {"DOCTAX", "F", 0},        {"GRVTOTALEXCL", "F", 0},
    {"GRVTOTALINCL", "F", 0}, {"GRVTAX", "F", 0},       {"GRVDISCOUNT", "F", 0},   {"CLAIMTOTAL", "F", 0},    {"REBATETOTAL", "F", 0},
    {"NOTORDERED", "F", 0},   {"CHARGES", "F", 0},      {"DIFFERENCE", "F", 0},    {"RETURNVALUE", "F", 0},   {"TERMS", "C", 50},
    {"DUEDATE", "C", 10},     {"CCYCODE", "C", 5},
};
// REBTYPE holds the claim frequency code as stored and REBTYPEDESC its wording from rebateType.
const std::vector<WorkColumn> kRebates = {{"REBCODE", "C", 10}, {"REBDESC", "C", 50}, {"REBPERC", "F", 0},
                                          {"REBTYPE", "C", 10}, {"REBTYPEDESC", "C", 50}, {"REBTOTAL", "F", 0}};
const std::vector<WorkColumn> kClaims = {{"CLMCODE", "C", 10}, {"DESCRIPTION", "C", 150}, {"AMOUNT", "F", 0}, {"VAT", "F", 0}, {"TOTALINCL", "F", 0}};

// How a rebate is claimed, by its claim frequency.
QString rebateType(const QString& freq) {
    static const std::pair<const char*, const char*> kTypes[] = {{"I", "Off Invoice"},      {"A", "Claimed Annually"}, {"B", "Claimed Bi-Annually"},
                                                                 {"Q", "Claimed Quarterly"}, {"M", "Claimed Monthly"}};
    for (const auto& [code, text] : kTypes)
        if (freq == QLatin1String(code)) return QLatin1String(text);
    // A code outside the table, or one in lower case, gives an empty text; the rebate is still
    // listed and counted, with its description blank.
    return QString();
}

}  // namespace

// Value 30 with type D and from S gives "30 Days  from Statement", with two spaces because both
// pieces bring their own. An unknown type or starting point adds nothing, so 30 alone can be the
// whole text. It stands outside the unnamed namespace because the claim sheet calls it as well.
QString rep_STK299RC_TermsText(const QString& value, const QString& type, const QString& from) {
    QString t = value;
    if (type == QLatin1String("D")) t += QStringLiteral(" Days ");
    else if (type == QLatin1String("W")) t += QStringLiteral(" Weeks ");
    if (from == QLatin1String("I")) t += QStringLiteral(" from Invoice");
    else if (from == QLatin1String("S")) t += QStringLiteral(" from Statement");
    return t;
}

namespace {

// Reads everything first, then creates the work tables, adds claims and rebates while totalling
// them, and ends with the header row, which needs those totals. A missing GRV header or creditor
// gives a reason through grv_Nothing; a failed step gives an empty outcome.
PrintOutcome rep_STK299RC_Print(const PrintJob& job) {
    const GrvPrintInputs in = grv_Inputs(job);
    const bool ccy = in.inCurrency();
    // Amounts stored in local currency pass through here, converted at the rate from the job's
    // inputs, or unchanged on a local print.
    const auto money = [&](double v) { return ccy ? grv_Convert(v, in.ccyRate) : v; };
    const QString readGrv = QStringLiteral("rep_STK299RC_ReadGRV");
    brt::db::ResultSet head, creditor, returns, claims, rebates, charges;
    if (!grv_Read(QStringLiteral("SELECT * FROM STKGRVHEAD T0 WITH (NOLOCK)") + grv_Where(in, true), QStringLiteral("900001"), QStringLiteral("STKGRVHEAD"),
                  kUnit, readGrv, head)) return {};
    if (head.rowCount() == 0) return grv_Nothing(kGrvNoHeader);
    const auto h = [&](const char* c) { return head.value(0, QLatin1String(c)); };
    const QString taxIndicator = h("TaxIndicator").toString();
    if (!grv_Read(QStringLiteral("SELECT * FROM CRDMASTER WITH (NOLOCK) WHERE CO = ") + sg_Quoted(gCO) + QStringLiteral(" AND Branch = ") +
                      sg_Quoted(gCreditorBranch) + QStringLiteral(" AND ACCOUNT = ") + sg_Quoted(in.account),
                  QStringLiteral("900001"), QStringLiteral("CRDMASTER"), kUnit, readGrv, creditor)) return {};
    // The creditor is required because its name and payment terms go into the header.
    if (creditor.rowCount() == 0) return grv_Nothing(kGrvNoCreditor);
    const auto cr = [&](const char* c) { return creditor.value(0, QLatin1String(c)).toString(); };
    if (!grv_Read(QStringLiteral("SELECT SUM(RecvTotalIncl) AS RecvTotalIncl, SUM(RecvCCYTotalIncl) AS RecvCCYTotalIncl FROM STKGRVDETL WITH (NOLOCK)") +
                      grv_Where(in, true) + QStringLiteral(" AND RETURNLINE = 'Y'"),
                  QStringLiteral("900001"), QStringLiteral("STKGRVDETL"), kUnit, readGrv, returns))
        return {};
    // Claims add their VAT only to exclusive prices, rebates unless the
    // prices are inclusive.
    if (!grv_Read(QStringLiteral("SELECT CLAIMCODE, CLAIMDESC, CCYRate, SUM(TOTAL) AS AMOUNT, SUM(TAXAMOUNT) AS VAT, ") +
                      (taxIndicator == QLatin1String("E") ? QStringLiteral("SUM(TOTAL+TAXAMOUNT) AS TOTALINCL ") : QStringLiteral("SUM(TOTAL) AS TOTALINCL ")) +
                      QStringLiteral("FROM STKGRVDCLM WITH (NOLOCK)") + grv_Where(in, false) +
                      QStringLiteral(" GROUP BY CLAIMCODE, CLAIMDESC, CCYRate ORDER BY CLAIMCODE, CLAIMDESC, CCYRate"),
                  QStringLiteral("900002"), QStringLiteral("STKGRVDCLM"), kUnit, QStringLiteral("rep_STK299RC_Create_Claims"), claims) ||
        !grv_Read(QStringLiteral("SELECT RebateCode, Description, RebatePerc, ClaimMethod, ClaimFreq, ") +
                      (taxIndicator == QLatin1String("I") ? QStringLiteral("SUM(REBATETOTAL) AS REBTOTAL ") : QStringLiteral("SUM(REBATETOTAL + REBATEVAT) AS REBTOTAL ")) +
                      QStringLiteral("FROM STKGRVDREB WITH (NOLOCK)") + grv_Where(in, false) +
                      QStringLiteral(" GROUP BY RebateCode, Description, RebatePerc, ClaimMethod, ClaimFreq ORDER BY RebateCode, Description, RebatePerc, ClaimMethod, ClaimFreq"),
                  QStringLiteral("900002"), QStringLiteral("STKGRVDREB"), kUnit, QStringLiteral("rep_STK299RC_Create_Rebates"), rebates) ||
        !grv_Read(QStringLiteral("SELECT SUM(CHGINCL) AS CHARGES FROM STKGRVHCHG WITH (NOLOCK)") + grv_Where(in, false), QStringLiteral("900002"),
                  QStringLiteral("STKGRVHCHG"), kUnit, QStringLiteral("rep_STK299RC_Create_Charges"), charges))
        return {};
    // The main account is looked up only when the creditor has one; otherwise mainName stays empty
    // and the print goes on.
    QString name = cr("NAME"), mainName;
    if (!cr("MainAccount").trimmed().isEmpty() &&
        !grv_Guard(kUnit, QStringLiteral("rep_STK299RC_ReadGRV"), [&] { crd_GetCreditorName(cr("MainAccount"), mainName); }))
        return {};
    // Index 1 is the rebate table and 2 the claim table, though the claims are filled first below.
    GrvWorkTables t{{"STK299RCHDR", &kHeader}, {"STK299RCREB", &kRebates}, {"STK299RCCLM", &kClaims}};
    sg_ClearSQL();
    if (!t.create()) return {};
    // A claim under the code of parameter CRD 19 is a value not ordered.
    const QString notOrderedCode = sfbrt_GetParamValue(QStringLiteral("CRD"), 19);
    double claimTotal = 0, notOrdered = 0, rebateTotal = 0;
    // Each group adds its inclusive total to exactly one of notOrdered and claimTotal. If the
    // parameter is 07, a claim 07 of 50 and a claim 03 of 20 give notOrdered 50 and claimTotal 20,
    // and both rows are listed. The codes are compared untrimmed, and an empty parameter would
    // match claims with an empty code. As the query also groups by CCYRate, one claim code can
    // fill several rows.
    for (int r = 0; r < claims.rowCount(); ++r) {
        const auto v = [&](const char* c) { return claims.value(r, QLatin1String(c)); };
        // Converted row by row before adding up, so the totals in the header are the sums of the
        // rows as listed.
        const double amount = money(v("AMOUNT").toDouble()), vat = money(v("VAT").toDouble()), incl = money(v("TOTALINCL").toDouble());
        (v("CLAIMCODE").toString() == notOrderedCode ? notOrdered : claimTotal) += incl;
        t[2].AddRow({v("CLAIMCODE"), v("CLAIMDESC"), amount, vat, incl});
    }
    // The rebate total is shown in the header but takes no part in the difference.
    for (int r = 0; r < rebates.rowCount(); ++r) {
        const auto v = [&](const char* c) { return rebates.value(r, QLatin1String(c)); };
        const double total = money(v("REBTOTAL").toDouble());
        rebateTotal += total;
        t[1].AddRow({v("RebateCode"), v("Description"), v("RebatePerc"), v("ClaimFreq"), rebateType(v("ClaimFreq").toString()), total});
    }
    // A GRV without charges gives a NULL sum, which counts as 0.
    const double chargeTotal = money(charges.rowCount() ? charges.value(0, QStringLiteral("CHARGES")).toDouble() : 0);
    // Not passed through money: the currency column already holds the currency amount, and
    // converting it would apply the rate twice.
    const double returnValue = returns.rowCount() ? returns.value(0, ccy ? QStringLiteral("RecvCCYTotalIncl") : QStringLiteral("RecvTotalIncl")).toDouble() : 0;
    const double docIncl = money(h("DocTotalIncl").toDouble()), grvIncl = money(h("GRVTotalIncl").toDouble()), discount = money(h("GRVDiscount").toDouble());
    // What the supplier's invoice holds beyond what the GRV explains; 0 means they reconcile. With
    // GRV 1000, claims 100, not ordered 50, charges 30, discount 20 and returns 10, the bracket is
    // 1000 + 100 + 50 + 30 - 30 = 1150, so an invoice of 1150 gives 0 and one of 1200 gives 50. A
    // negative result means the invoice is below that sum.
    const double difference = docIncl - (grvIncl + claimTotal + notOrdered + chargeTotal - (discount + returnValue));
    // ACCOUNT is the job's account, the one the creditor was read by, and not a field of the GRV
    // header.
    t[0].AddRow({in.account, name, cr("MainAccount"), mainName, h("GRVNo").toString(), h("GRVDate"), h("DocNo"), h("DocDate"), h("DocType"),
                 h("DocReference"), h("OrderNo").toString(), money(h("DocTotalExcl").toDouble()), docIncl, money(h("DocTax").toDouble()),
                 money(h("GRVTotalExcl").toDouble()), grvIncl, money(h("GRVTax").toDouble()), discount, claimTotal, rebateTotal, notOrdered, chargeTotal,
                 difference, returnValue, rep_STK299RC_TermsText(creditor.value(0, QStringLiteral("TERMFROMVALUE")).toString(), cr("TERMFROMTYPE"), cr("TERMFROM")),
                 h("DueDate"), h("CCYCode")});
    // The template follows the same ccy flag as money, so a currency layout cannot receive local
    // amounts.
    return grv_RunReport(job, ccy ? QStringLiteral("STK299CA") : QStringLiteral("STK299C"), t, {0, 1, 2}, QStringLiteral("Recon Sheet"));
}

}  // namespace

BRT_PRINTS(repSTK299RC) { prt_RegisterPrintUnit(QStringLiteral("repSTK299RC"), rep_STK299RC_Print); }
