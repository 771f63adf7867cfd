// "Debtors Report : Group Sales Profitability": every stock line sold to
// the selected accounts over a date range with its profit against cost (or
// against the item's base price), optionally only the accounts whose GP
// passes a threshold.
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/debtors/DebtorReports.h"

#include <QCheckBox>
#include <map>
#include <string_view>

namespace {

// Computes the profit of each stock line sold in a date range and stores the lines in a work table
// that the report then reads. Validate has to run first, since it leaves the GP filter code and
// threshold in members that Extract uses. Extract reads the document lines, works out signed
// totals and profits row by row, and adds up profit and sales per account on the way. Those sums
// decide which accounts are deleted from the table again. AfterReport drops the table once the
// report is done with it.
const ReportFormSpec kSpec{.code = "RDR017",
                           .caption = "Debtors Report : Group Sales Profitability",
                           .memo = "This report prints a list of Items sold by Debtors Account and the \n"
                                   "profitability or each item based on a selected cost.",
                           .title = "Customer Group : Profitibility",
                           .printItem = "Print Report",
                           .waitMessage = "Printing Report....",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Debtor, .alias = "T1"},
                           .toolbar = "NNN"};

// Trading branches under "*ALL*": head office starts on all of them, any
// other user keeps its debtor branch.
constexpr BranchRule kBranch{.home = HomeBranch::Debtor, .disabledUnlessHO = true};

// The order is a contract with the WriteRow call in Extract, which passes its values by position.
// A column added or moved here needs the same change there.
const std::vector<WorkColumn> kColumns = {
    {"Account", "C", 10},       {"Name", "C", 50},          {"TranDate", "C", 10},      {"DocNo", "C", 25},
    {"StockCode", "C", 25},     {"LinkCode", "C", 25},      {"Description1", "C", 150}, {"Quantity", "F", 0},
    {"PriceExcl", "F", 0},      {"PriceIncl", "F", 0},      {"LineTotalExcl", "F", 0},  {"LineTotalIncl", "F", 0},
    {"BasePriceExcl", "F", 0},  {"BasePriceIncl", "F", 0},  {"BaseTotalExcl", "F", 0},  {"BaseTotalIncl", "F", 0},
    {"CostExcl", "F", 0},       {"CostIncl", "F", 0},       {"RebAmnt", "F", 0},        {"RebAvgAmnt", "F", 0},
    {"Profit", "F", 0},         {"GP", "F", 0},             {"NetProfit", "F", 0},      {"NetGP", "F", 0},
};

// The GP filter codes and how an account's GP compares with the threshold.
const std::map<QString, std::pair<const char*, bool (*)(double, double)>> kGPFilters = {
    {QStringLiteral("A"), {"Net GP > ", [](double gp, double t) { return gp > t; }}},
    {QStringLiteral("B"), {"Net GP < ", [](double gp, double t) { return gp < t; }}},
    {QStringLiteral("C"), {"Net GP = ", [](double gp, double t) { return gp == t; }}},
    {QStringLiteral("D"), {"Net GP >= ", [](double gp, double t) { return gp >= t; }}},
    {QStringLiteral("E"), {"Net GP <= ", [](double gp, double t) { return gp <= t; }}},
};

// The work table is a member because it has to outlive Extract: the select given to UseSelect
// still reads from it, and AfterReport drops it.
class TfrmRDR017 : public TfrmReportBase {
public:
    TfrmRDR017() : TfrmReportBase(kSpec), table_(QStringLiteral("RDR017"), kColumns) {
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbBranch = addBranchCombo("Source Branch", kBranch);
        chkUseBasePrice = addCheckBox("chkUseBasePrice", "Use Base Price");
        cmbGP = addCombo("cmbGP", "Filter By Net GP %",
                         {"A - Net GP Greater Than", "B - Net GP Less Than", "C - Net GP Equals",
                          "D - Net GP Greater Than And Equal To", "E - Net GP Less Than And Equal To"},
                         -1);
        edGP = addTextEdit("edGP", "Net GP <");
        edGP->setPlaceholderText(QStringLiteral("Optional..."));
        edGP->setAlignment(Qt::AlignRight);
        addHint("lblNote", "NOTE: Use the Additioanl Criteria to Filter the Accounts by Groups or Categories");
        // Connected last, when edGP already exists, because the handler changes the caption of
        // edGP.
        connect(cmbGP, &QComboBox::currentIndexChanged, this, [this] { cmbGPChange(); });
    }

    // Makes the caption of the threshold box follow the chosen comparison, so code B shows "Net GP
    // < ". A code that is not in kGPFilters leaves the caption as it was.
    void cmbGPChange() {
        const auto f = kGPFilters.find(code(cmbGP));
        if (f != kGPFilters.end()) setCaption(edGP, QLatin1String(f->second.first));
    }

private:
    QLineEdit *edFromDate, *edToDate, *edGP;
    BrtComboBox *cmbBranch, *cmbGP;
    QCheckBox* chkUseBasePrice;
    WindowWorkTable table_;
    // Empty means no GP filter. Validate sets it, and Extract uses this copy for both the criteria
    // line and the filter.
    QString sNetGPFilter;
    // A whole percentage, parsed by Validate only when a filter is chosen. Without a filter it may
    // hold the value of an earlier run, so it must be read only together with sNetGPFilter.
    int threshold_ = 0;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        edGP->setText(QStringLiteral("0"));
        edFromDate->setFocus();
    }
    bool Validate() override {
        ClearStatus();
        sNetGPFilter = code(cmbGP);
        if (edFromDate->text() > edToDate->text()) return refuse(edFromDate, QStringLiteral("From Date is Greater than Date"));
        // The threshold is compared as a number, never spliced as typed.
        if (!sNetGPFilter.isEmpty()) {
            bool ok = false;
            // toInt reports failure through ok, so an empty box, "12.5" or "abc" is refused, while
            // "0" and negative whole numbers pass.
            threshold_ = edGP->text().trimmed().toInt(&ok);
            if (!ok) return refuse(edGP, QStringLiteral("Filter By Net GP % must be a whole number"));
        }
        // Only a warning: a run without additional criteria goes ahead over the accounts of the
        // chosen branch.
        if (!Criteria().selected) ShowStatus(QStringLiteral("Warn"), QStringLiteral("NO Additional Criteria Selected."));
        return true;
    }
    bool Extract() override {
        line("Date Range", edFromDate->text() + QStringLiteral(" - ") + edToDate->text());
        if (chkUseBasePrice->isChecked()) line("Profit On", "Base Price");
        // The combo text is cut after its first dash. "A - Net GP Greater Than" with threshold 15
        // prints as "Net GP Greater Than 15 %".
        if (!sNetGPFilter.isEmpty())
            line("Net GP Filter", cmbGP->currentText().section(QLatin1Char('-'), 1).trimmed() + QLatin1Char(' ') +
                                      QString::number(threshold_) + QStringLiteral(" %"));
        if (!table_.Create()) return false;
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Data....."));
        // The inner joins keep a line only if its account is in DEBMaster and its item is in
        // STKMaster for the line's source branch. Items of stock type H are left out here, so they
        // count in no account's GP either.
        QString sql = QStringLiteral(
                          "SELECT T0.Account, T0.[Name], T0.TranDate, T0.DocNo, T0.TxTp, T3.StockCode, T3.LinkCode, T3.Description1, "
                          "T3.Quantity, T3.PriceExcl, T3.PriceIncl, T3.LineTotalExcl, T3.LineTotalIncl, T3.VATRate, T3.VATIndicator, "
                          "T3.BasePrice, T3.BasePriceCode, T3.StockType, T3.CostExcl, T3.CostIncl, T3.RebAmnt, T3.RebAvgAmnt, T3.Profit, "
                          "T3.SourceBranch FROM DOCHeader T0 WITH (NOLOCK) INNER JOIN DEBMaster T1 WITH (NOLOCK) ON T1.CO = T0.CO "
                          "AND T1.Branch = T0.Branch AND T1.Account = T0.Account INNER JOIN DOCDetails T3 WITH (NOLOCK) ON "
                          "T3.CO = T0.CO AND T3.Branch = T0.Branch AND T3.TxTp = T0.TxTp AND T3.DocNo = T0.DocNo INNER JOIN "
                          "STKMaster T4 WITH (NOLOCK) ON T4.CO = T3.CO AND T4.Branch = T3.SourceBranch AND T4.StockCode = T3.StockCode "
                          "AND T4.LinkCode = T3.LinkCode WHERE T0.CO = ") +
                      sg_Quoted(gCO) + branchCondition(QStringLiteral("T0.SourceBranch")) + QStringLiteral(" AND T0.TranDate >= ") +
                      sg_Quoted(edFromDate->text()) + QStringLiteral(" AND T0.TranDate <= ") + sg_Quoted(edToDate->text()) +
                      QStringLiteral(" AND T0.TxTp IN (") + QLatin1String(kDebSalesTypes) +
                      QStringLiteral(") AND T4.StockType <> 'H'") + criteriaSQL() + QStringLiteral(" ORDER BY T0.Account");
        brt::db::ResultSet rs;
        if (!deb_Open(*this, sql, QStringLiteral("SQL Error on Table: DocHeader :-"), QStringLiteral("PrintReport"), rs)) return false;
        const bool base = chkUseBasePrice->isChecked();
        StartProgress();
        // Per account its summed profit and sales, for the GP filter.
        std::map<QString, std::pair<double, double>> sums;
        // The selection's columns by name, looked up once.
        std::map<std::string_view, int> at;
        // The lookups in the row loop use the result of find unchecked, so each name asked for
        // through f or n must be in this list.
        for (const char* c : {"Account", "Name", "TranDate", "DocNo", "TxTp", "StockCode", "LinkCode", "Description1", "Quantity",
                              "PriceExcl", "PriceIncl", "LineTotalExcl", "LineTotalIncl", "VATRate", "VATIndicator", "BasePrice",
                              "CostExcl", "CostIncl", "RebAmnt", "RebAvgAmnt", "Profit"})
            at[c] = rs.indexOf(QLatin1String(c));
        for (int r = 0; r < rs.rowCount(); ++r) {
            StepProgress(r + 1, rs.rowCount());
            const auto f = [&](const char* c) { return rs.value(r, at.find(c)->second); };
            const auto n = [&](const char* c) { return f(c).toDouble(); };
            const double qty = n("Quantity"), priceExcl = n("PriceExcl"), priceIncl = n("PriceIncl"), reb = n("RebAmnt");
            // Without the base price option the base columns simply repeat the selling price, and
            // the profit stays the one stored on the line.
            DebPrices basePrice{priceExcl, priceIncl};
            double profit = n("Profit");
            if (base) {
                basePrice = deb_Prices(n("BasePrice"), f("VATIndicator").toString(), n("VATRate"), true);
                // Worked out on the unsigned quantity; the sign of a return follows below. Selling
                // 3 at 100 with a base price of 80 gives (100 - 80) * 3 = 60.
                profit = sg_RoundTo(2, (priceExcl - basePrice.excl) * qty);
            }
            // The rebate is added before the sign is applied, so a return reverses both parts. A
            // profit of 60 with a rebate of 5 gives 65, and -65 on a return.
            double netProfit = profit + reb;
            const double sign = deb_IsReturn(f("TxTp").toString()) ? -1 : 1;
            const double signedQty = qty * sign, totalExcl = n("LineTotalExcl") * sign, totalIncl = n("LineTotalIncl") * sign;
            profit *= sign;
            netProfit *= sign;
            // A first access creates the pair with both sums at zero. The key is cut to ten
            // characters, the width of the Account column, because it is later compared with the
            // stored account in the DELETE.
            auto& s = sums[f("Account").toString().left(10)];
            s.first += profit;
            s.second += totalExcl;
            // Quantity, totals and profits carry the sign, while unit prices, costs and rebates go
            // in as read. The base totals get their sign from the quantity: a base price of 80 on
            // a return of 3 gives -240.
            table_.WriteRow({f("Account"), f("Name"), f("TranDate"), f("DocNo"), f("StockCode"), f("LinkCode"), f("Description1"), signedQty,
                             priceExcl, priceIncl, totalExcl, totalIncl, basePrice.excl, basePrice.incl, basePrice.excl * signedQty,
                             basePrice.incl * signedQty, n("CostExcl"), n("CostIncl"), reb, n("RebAvgAmnt"), profit,
                             deb_GP(profit, totalExcl), netProfit, deb_GP(netProfit, totalExcl)});
        }
        // The GP filter keeps the accounts whose GP on Profit passes.
        if (const auto filter = kGPFilters.find(sNetGPFilter); filter != kGPFilters.end())
            for (const auto& [account, s] : sums) {
                // An account whose sales add up to zero counts as 0 percent, which avoids the
                // division. Otherwise a profit of 25 on sales of 200 gives 12.5.
                const double gp = s.second != 0 ? s.first / s.second * 100 : 0;
                // The account is removed when the comparison fails. With 12.5 percent, "greater
                // than 12" keeps it and "greater than 13" deletes all its lines. The DELETE is
                // issued after the last WriteRow and before Flush; issued earlier, it would miss
                // rows written later.
                if (!filter->second.second(gp, threshold_))
                    sg_AddSQL(QStringLiteral("DELETE FROM ") + table_.Name() + QStringLiteral(" WHERE [Account] = ") + sg_Quoted(account));
            }
        const bool filled = table_.Flush();
        // Called before the result of Flush is tested, so the progress display ends on failure
        // too.
        EndProgress();
        if (!filled) return false;
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extract Complete..."));
        return UseSelect(sr_WorkTableSelect(table_.Name(), deb_Names(kColumns), // The base price stands in for the cost.
                                            {"CostExcl", "CostIncl", "BasePriceExcl", "BasePriceIncl", "BaseTotalExcl", "BaseTotalIncl"},
                                            {"Profit", "GP", "NetProfit", "NetGP"}) +
                         QStringLiteral(" ORDER BY Account"));
    }
    void AfterReport() override {
        TfrmReportBase::AfterReport();
        table_.Drop();
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR017)
