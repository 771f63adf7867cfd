// The GRV claim sheet (F5 "Claim Sheet" of the GRV print utility): the claim
// lines of a GRV with its totals and the creditor's payment terms, template
// STK299D. The print unit "repSTK299RD": the job's account, type
// ("STKGRV"), GRV number (docNo) and source branch.
#include "printing/GrvSheets.h"
#include "printing/PrintRegistry.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SqlBatch.h"
#include "core/SysFuncText.h"

namespace {

const char* const kUnit = "repSTK299RD";
const char* const kRead = "rep_STK299RD_ReadGRV";

// Filled by position from the single hdr.AddRow call below, so the two lists must keep the same
// order. GRVDISCOUNT receives the discount after rep_STK299RD_Discount, not the stored one.
const std::vector<WorkColumn> kHeader = {
    {"ACCOUNT", "C", 10},      {"NAME", "C", 50},         {"GRVNO", "C", 10},       {"GRVDATE", "C", 10},       {"DOCNO", "C", 20},
    {"DOCDATE", "C", 10},      {"DOCTYPE", "C", 1},       {"DOCREFERENCE", "C", 20}, {"ORDERNO", "C", 10},      {"DOCTOTALEXCL", "F", 0},
    {"DOCTOTALINCL", "F", 0},  {"DOCTAX", "F", 0},        {"GRVTOTALEXCL", "F", 0}, {"GRVTOTALINCL", "F", 0},   {"GRVTAX", "F", 0},
    {"GRVDISCOUNT", "F", 0},   {"CLAIMTOTAL", "F", 0},    {"REBATETOTAL", "F", 0},  {"NOTORDERED", "F", 0},     {"DIFFERENCE", "F", 0},
    {"TERMS", "C", 50},        {"DUEDATE", "C", 10},
};
// This sheet lists claimed quantities without amounts, one row per claim line and not grouped by
// claim code.
const std::vector<WorkColumn> kClaims = {{"STOCKCODE", "C", 25}, {"LINKCODE", "C", 25}, {"DESCRIPTION1", "C", 150},
                                         {"QUANTITY", "F", 0},   {"CLAIMCODE", "C", 10}, {"CLAIMDESC", "C", 50}};

}  // namespace

// The discount as the sheet prints it: stored for a tax-inclusive GRV, else
// with VAT at the rate (a percentage) added, to 3 decimals.
double rep_STK299RD_Discount(const QString& taxIndicator, double grvDiscount, double vatRate) {
    // Any indicator other than I, a blank one included, takes the VAT branch.
    if (taxIndicator == QLatin1String("I")) return grvDiscount;
    // The rate is expected as 15 and not 0.15: a stored discount of 200 at 15 becomes 200 * 1.15 =
    // 230.
    return sg_RoundTo(3, grvDiscount * (vatRate / 100 + 1));
}

// Checks the GRV header, the creditor and the VAT rate in that order, and only then creates tables
// and adds rows.
PrintOutcome rep_STK299RD_Print(const PrintJob& job) {
    const GrvPrintInputs g = grv_Inputs(job);
    const auto head = grv_Rows(QStringLiteral("SELECT * FROM STKGRVHEAD WITH (NOLOCK) ") + grv_Where(g, true),
                               {"900001", "STKGRVHEAD", kUnit, kRead});
    // A result that tests false is a failed read and gives an empty outcome; a result with no rows
    // is a successful read and gives the clerk a reason instead.
    if (!head) return {};
    if (head->rowCount() == 0) return grv_Nothing(kGrvNoHeader);
    const auto crd = grv_Rows(QStringLiteral("SELECT * FROM CRDMASTER WITH (NOLOCK)  WHERE CO = ") + sg_Quoted(gCO) +
                                  QStringLiteral(" AND Branch = ") + sg_Quoted(gCreditorBranch) + QStringLiteral(" AND ACCOUNT = ") +
                                  sg_Quoted(g.account),
                              {"900001", "CRDMASTER", kUnit, kRead});
    if (!crd) return {};
    if (crd->rowCount() == 0) return grv_Nothing(kGrvNoCreditor);

    // A VAT rate that is not a number stops the print before anything is written.
    const QString vatText = sfbrt_GetParamValue(QStringLiteral("CO"), 1).trimmed();
    bool vatOk = false;
    const double vatRate = vatText.toDouble(&vatOk);
    if (!vatOk) {
        sg_ShowError(QStringLiteral("900003"), QStringLiteral("Parameter CO 1 (VAT Rate) is not a number :- ") + vatText, QLatin1String(kUnit),
                     QStringLiteral("rep_STK299RD_Create_Header"));
        return {};
    }

    GrvWorkTables tables{{"STK299RDHDR", &kHeader}, {"STK299RDCLM", &kClaims}};
    if (!tables.create()) return {};
    // hdr and clm refer to tables held by the GrvWorkTables object, so they must not outlive it;
    // their order matches the indexes passed to grv_RunReport.
    WindowWorkTable& hdr = tables[0];
    WindowWorkTable& clm = tables[1];
    sg_ClearSQL();

    // Finding no claims is not an error: the loop adds nothing and the sheet prints with its
    // header alone.
    const auto claims = grv_Rows(QStringLiteral("SELECT * FROM STKGRVDCLM WITH (NOLOCK) ") + grv_Where(g, false) + QStringLiteral(" ORDER BY CLAIMDESC "),
                                 {"900002", "STKGRVDCLM", kUnit, kRead});
    if (!claims) {
        sg_ClearSQL();
        return {};
    }
    // Claims under the code of parameter CRD 6 are left off the sheet. The parameter is trimmed
    // before comparing, and when it is empty the claims without a code are the ones skipped.
    const QString skipCode = sfbrt_GetParamValue(QStringLiteral("CRD"), 6).trimmed();
    for (int r = 0; r < claims->rowCount(); ++r) {
        if (grv_Text(*claims, r, "CLAIMCODE") == skipCode) continue;
        clm.AddRow({grv_Text(*claims, r, "STOCKCODE"), grv_Text(*claims, r, "LINKCODE"), grv_Text(*claims, r, "DESCRIPTION1"),
                    grv_Number(*claims, r, "QUANTITY"), grv_Text(*claims, r, "CLAIMCODE"), grv_Text(*claims, r, "CLAIMDESC")});
    }

    const brt::db::ResultSet& h = *head;
    // Short readers for the first header row, t for text and n for numbers.
    const auto t = [&](const char* c) { return grv_Text(h, 0, c); };
    const auto n = [&](const char* c) { return grv_Number(h, 0, c); };
    // Claims, rebates and not-ordered stay 0 on this sheet.
    const double claimTotal = 0, rebateTotal = 0, notOrdered = 0;
    const double discount = rep_STK299RD_Discount(t("TAXINDICATOR"), n("GRVDISCOUNT"), vatRate);
    // The discount already carries VAT here, so it can be set against inclusive totals. With a
    // stored discount of 100 at 15 percent it is 115; a GRV of 1265 and an invoice of 1150 then
    // give 1150 - (1265 - 115) = 0. Unlike the reconciliation sheet, charges and returns do not
    // enter the sum.
    const double difference = n("DOCTOTALINCL") - (n("GRVTOTALINCL") + claimTotal + notOrdered - discount);
    hdr.AddRow({g.account, grv_Text(*crd, 0, "NAME"), t("GRVNO"), t("GRVDATE"), t("DOCNO"), t("DOCDATE"), t("DOCTYPE"), t("DOCREFERENCE"),
                t("ORDERNO"), n("DOCTOTALEXCL"), n("DOCTOTALINCL"), n("DOCTAX"), n("GRVTOTALEXCL"), n("GRVTOTALINCL"), n("GRVTAX"), discount,
                claimTotal, rebateTotal, notOrdered, difference, rep_STK299RC_TermsText(grv_Text(*crd, 0, "TERMFROMVALUE"), grv_Text(*crd, 0, "TERMFROMTYPE"), grv_Text(*crd, 0, "TERMFROM")), t("DUEDATE")});
    return grv_RunReport(job, QStringLiteral("STK299D"), tables, {0, 1});
}

BRT_PRINTS(repSTK299RD) { prt_RegisterPrintUnit(QLatin1String(kUnit), &rep_STK299RD_Print); }
