// "POS Reports : Till Price Changes by Debtor": the selling prices changed at
// the tills on sales to debtor accounts, against the old price and against
// the base price.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/TillReports.h"

#include <map>

namespace {

// Reads the changed sale lines, works out their old, base and variance figures in code, and prints
// them from a work table that belongs to the window. Extract needs its steps in order: create the
// table, read the lines, write and flush the rows, then select from the table. AfterReport drops
// the table once the report is done with it. kColumns ties the steps together, as it defines the
// table, the order of the values in a row and the columns of the final select.
const ReportFormSpec kSpec{.code = "RPS040",
                           .caption = "POS Reports : Till Price Changes by Debtor",
                           .memo = "This Report will print a list of Selling Price Changes made at the\n"
                                   "till point for a selected Debtor or based on Debtors Selection\nCriteria",
                           .title = "Price Changes by Debtor",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Deb.Criteria", .kind = CriteriaKind::Debtor, .alias = "T3"}};

// WriteRow in Extract is given bare values without names, so their order must stay that of this
// list. Add, move or remove a column in both places together. RecID is not listed here, though the
// final select reads it from the table.
const std::vector<WorkColumn> kColumns = {
    {"Account", "C", 20},       {"Name", "C", 50},          {"TranDate", "C", 10},      {"TranTime", "C", 8},
    {"DTOUser", "C", 10},       {"TillNo", "C", 5},         {"DocNo", "C", 20},         {"Supervisor", "C", 10},
    {"StockCode", "C", 25},     {"LinkCode", "C", 25},      {"PrintCode", "C", 25},     {"Description1", "C", 150},
    {"PromotionType", "C", 1},  {"AuthoriseCode", "C", 10}, {"CostExcl", "F", 0},       {"CostIncl", "F", 0},
    {"Quantity", "F", 0},       {"PriceExcl", "F", 0},      {"PriceIncl", "F", 0},      {"Profit", "F", 0},
    {"OldPriceExcl", "F", 0},   {"OldPriceIncl", "F", 0},   {"OldLineTotExcl", "F", 0}, {"OldLineTotIncl", "F", 0},
    {"RebAmnt", "F", 0},        {"VarianceExcl", "F", 0},   {"VarianceIncl", "F", 0},   {"TotalVarExcl", "F", 0},
    {"TotalVarIncl", "F", 0},   {"MUP", "F", 0},            {"VarGP", "F", 0},          {"BasePriceExcl", "F", 0},
    {"BasePriceIncl", "F", 0},  {"BaseVarExcl", "F", 0},    {"BaseVarIncl", "F", 0},    {"BaseTotVarExcl", "F", 0},
    {"BaseTotVarIncl", "F", 0}, {"BaseGP", "F", 0},         {"BaseMUP", "F", 0},
};

// A price stored inclusive ("I") or exclusive, both ways round.
std::pair<double, double> exclIncl(double price, const QString& vat, double rate) {
    // The rate is a fraction here, so 15 percent comes in as 0.15. An inclusive 115 gives 115 /
    // 1.15 = 100.00 as the exclusive side. The side that was stored is returned untouched and only
    // the derived one is rounded.
    if (vat.trimmed().toUpper() == QLatin1String("I")) return {sg_RoundTo(2, price / (1 + rate)), price};
    // Any indicator other than "I", a blank one included, is taken as exclusive: 100 at 0.15 gives
    // the pair 100 and 115.
    return {price, sg_RoundTo(2, price * (1 + rate))};
}

class TfrmRPS040 : public TfrmReportBase {
public:
    TfrmRPS040() : TfrmReportBase(kSpec), table_(QStringLiteral("RPS040"), kColumns) {
        addBranchCombo("Source Branch", BranchPreset::LoginHeadOfficeY);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        edAccount = addAccountEdit("edAccount", "Account No.",
                                   {.lookup = AccountLookup::Debtor, .nameCaption = "Debtors Name", .clearPanel = true});
    }

private:
    QLineEdit *edFromDate, *edToDate, *edAccount;
    // Filled by Extract and read by the report afterwards, so it must outlive Extract; AfterReport
    // drops it.
    WindowWorkTable table_;

    void OnShow() override { sr_Today({edFromDate, edToDate}); }
    bool Extract() override {
        if (!table_.Create()) return false;
        // The inner joins leave out a line without a header and a sale whose account is not in
        // DEBMaster under the branch of the document. DEBMaster must keep the alias T3, which is
        // the one kSpec names for the debtor criteria.
        QString sql = QStringLiteral("SELECT T1.Account, T1.[Name], T1.TranDate, T1.TranTime, T1.DTOUser, T0.TillNo, T0.DocNo, "
                                     "T0.Supervisor, T0.PromotionType, T0.AuthoriseCode, T0.StockCode, T0.LinkCode, T0.Description1, "
                                     "T0.Quantity, T0.Price, T0.PriceExcl, T0.PriceIncl, T0.Profit, T0.CostExcl, T0.CostIncl, T0.RebAmnt, "
                                     "T0.VATIndicator, T0.VATRate, T0.OldPrice, T0.BasePriceCode, T0.BasePrice FROM DOCDetails T0 "
                                     "INNER JOIN DOCHeader T1 ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND T1.DocNo = T0.DocNo AND "
                                     "T1.TxTp = T0.TxTp INNER JOIN DEBMaster T3 ON T3.CO = T1.CO AND T3.Branch = T1.Branch AND "
                                     "T3.Account = T1.Account WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T1.SOURCEBRANCH"), QStringLiteral("Branch"));
        sql += sr_DateRange(flow(), QStringLiteral("T0.TranDate"), edFromDate, edToDate);
        const QString account = edAccount->text().trimmed();
        // A blank account adds no condition, so the report then covers every debtor that passes
        // the other criteria.
        if (!account.isEmpty()) {
            sql += QStringLiteral(" AND T1.Account = ") + sg_Quoted(account);
            line("Selected Account", account + QLatin1Char('/') + AccountName(edAccount)->text().trimmed());
        }
        // The rows are written to the work table in this order, by account and then document, and
        // the final select sorts on RecID to keep it. ISNULL keeps the lines whose promotion type
        // is NULL, which NOT IN alone would drop.
        sql += QStringLiteral(" AND T1.TxTp IN ('POSCSH','POSASL') AND ISNULL(T0.PromotionType, '') NOT IN ('C','V') AND T0.BasePrice "
                              "<> T0.Price AND T0.BasePrice <> 0") +
               criteriaSQL() + QStringLiteral(" ORDER BY T1.Account, T0.DocNo");
        brt::db::ResultSet rs;
        // A failed read stops the run: no report of an empty table.
        if (!til_Open(*this, sql, QStringLiteral("DOCDetails"), QStringLiteral("ExtractData"), rs, QStringLiteral(":-"))) return false;
        // Progress starts only after the read has succeeded, so the returns above have none to
        // close.
        StartProgress();
        for (int r = 0; r < rs.rowCount(); ++r) {
            StepProgress(r + 1, rs.rowCount());
            const auto f = [&](const char* c) { return rs.value(r, QLatin1String(c)); };
            // A NULL or non-numeric value reads as 0 here, so it takes part in the sums as zero.
            const auto n = [&](const char* c) { return rs.value(r, QLatin1String(c)).toDouble(); };
            const QString vat = f("VATIndicator").toString(), link = f("LinkCode").toString().trimmed();
            // VATRate is held as a percentage and exclIncl wants a fraction, hence the division by
            // 100.
            const double rate = n("VATRate") / 100, qty = n("Quantity"), excl = n("PriceExcl"), incl = n("PriceIncl");
            const auto [oldExcl, oldIncl] = exclIncl(n("OldPrice"), vat, rate);
            const auto [baseExcl, baseIncl] = exclIncl(n("BasePrice"), vat, rate);
            // A variance is the charged price less the old or base one. With PriceExcl 80, an old
            // exclusive price of 100 and a base of 120, varExcl is -20 and baseVarExcl is -40; for
            // a quantity of 3 the totals become -60 and -120.
            const double varExcl = excl - oldExcl, varIncl = incl - oldIncl, baseVarExcl = excl - baseExcl, baseVarIncl = incl - baseIncl;
            // Percentages over a zero divisor are blanked as the rows are read.
            const auto pct = [](double a, double b) { return b != 0 ? sg_RoundTo(2, a / b * 100) : 0.0; };
            // PrintCode is the link code, or the stock code when the link code is blank. MUP
            // divides by the old or base price and GP by the charged price: a variance of -20 on
            // an old price of 100 and a charged price of 80 gives MUP -20 and VarGP -25.
            table_.WriteRow({f("Account"), f("Name"), f("TranDate"), f("TranTime"), f("DTOUser"), f("TillNo"), f("DocNo"), f("Supervisor"),
                             f("StockCode"), f("LinkCode"), link.isEmpty() ? f("StockCode") : QVariant(link), f("Description1"),
                             f("PromotionType"), f("AuthoriseCode"), f("CostExcl"), f("CostIncl"), qty, excl, incl, varExcl, oldExcl,
                             oldIncl, qty * oldExcl, qty * oldIncl, f("RebAmnt"), varExcl, varIncl, qty * varExcl, qty * varIncl,
                             pct(varExcl, oldExcl), pct(varExcl, excl), baseExcl, baseIncl, baseVarExcl, baseVarIncl, qty * baseVarExcl,
                             qty * baseVarIncl, pct(baseVarExcl, excl), pct(baseVarExcl, baseExcl)});
        }
        // The result of Flush is held until progress has ended, so a failed write does not leave
        // the progress showing.
        const bool filled = table_.Flush();
        EndProgress();
        if (!filled) return false;
        // A percentage over a zero divisor prints blank.
        const std::map<QString, const char*> divisors = {
            {QStringLiteral("MUP"), "OldPriceExcl"}, {QStringLiteral("VarGP"), "PriceExcl"},
            {QStringLiteral("BaseGP"), "PriceExcl"}, {QStringLiteral("BaseMUP"), "BasePriceExcl"}};
        // RecID goes into the inner select only: it is there to sort on and is not among the
        // report's columns.
        QStringList names, inner{QStringLiteral("[RecID]")};
        for (const WorkColumn& c : kColumns) {
            const QString name = QLatin1String(c.name);
            names << name;
            const auto d = divisors.find(name);
            // For MUP this gives CASE WHEN [OldPriceExcl] = 0 THEN NULL ELSE [MUP] END AS [MUP].
            // It is needed because pct stored a 0 for such rows, which could not be told from a
            // true 0 percent. The other columns pass through by name.
            inner << (d == divisors.end() ? QLatin1Char('[') + name + QLatin1Char(']')
                                          : QStringLiteral("CASE WHEN [%1] = 0 THEN NULL ELSE [%2] END AS [%2]").arg(QLatin1String(d->second), name));
        }
        const QString rowsOf = QStringLiteral("(SELECT ") + inner.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table_.Name() +
                               QStringLiteral(") W");
        return UseSelect(sr_WorkTableSelect(rowsOf, names, {"CostExcl", "CostIncl"}, {"Profit", "MUP", "VarGP", "BaseGP", "BaseMUP"}) +
                         QStringLiteral(" ORDER BY RecID"));
    }
    void AfterReport() override {
        // The base class finishes first and the table goes last, since the report's select reads
        // from it.
        TfrmReportBase::AfterReport();
        table_.Drop();
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS040)
