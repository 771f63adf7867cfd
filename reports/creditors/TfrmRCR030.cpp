// "Reports : Stock Financial Ratio": per supplier, the stock bought from it
// at average cost net of rebates against what is owed to it this period,
// the difference as plus or minus finance with its share of the stock value,
// and the average monthly sales of its goods over a range of periods with
// the stock held above that average.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/db/DbError.h"
#include "core/db/ResultSet.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

#include <QHash>
#include <QLabel>

namespace {

// AddWorkValues in Extract passes its values by position, so this order and the order of that list
// must change together. The names also feed the final select, which picks out the cost columns by
// name.
const std::vector<WorkColumn> kColumns = {{"Account", "C", 10},    {"Name", "C", 50},        {"CRDBalance", "F", 0}, {"STKBalance", "F", 0},
                                          {"PlusFinance", "F", 0}, {"MinusFinance", "F", 0}, {"LinePerc", "F", 0},   {"AvgSales", "F", 0},
                                          {"OverStock", "F", 0},   {"BuyerName", "C", 30}};

}  // namespace

// One supplier's line from its stock value, balance, sales and the number
// of months: the average is 0 over no months.
struct Rcr030Line {
    // minus keeps its sign: a shortfall of 250 is held as -250. At most one of plus and minus
    // differs from zero.
    double plus = 0, minus = 0, perc = 0, avgSales = 0, overStock = 0;
};
// With stock 1000, balance 1250, sales 900 and 3 months, the average is 300, the overstock 700,
// the difference -250 (so it goes to minus) and the percentage -25.
Rcr030Line rcr030_Line(double stock, double balance, double sales, int months) {
    Rcr030Line l;
    l.avgSales = months > 0 ? sales / months : 0.0;
    // Goes negative when the stock is worth less than one average month of sales.
    l.overStock = stock - l.avgSales;
    // A difference of exactly 0 takes the minus branch, which leaves both fields at 0.
    const double diff = stock - balance;
    (diff > 0 ? l.plus : l.minus) = diff;
    // The test on stock prevents a division by zero, so a supplier with a balance but no stock
    // shows 0 percent beside its minus finance.
    l.perc = diff != 0 && stock != 0 ? sg_RoundTo(2, diff / stock * 100.0) : 0.0;
    return l;
}

namespace {

// OnShow proposes the periods, Validate checks them and fixes the month count, and Extract divides
// by that count while it fills the work table. Extract itself doesn't recount, so it depends on
// Validate having passed first.
class TfrmRCR030 : public TfrmReportBase {
public:
    TfrmRCR030()
        : TfrmReportBase(crd_FormSpec("RCR030", {.memo = "Print a Stock Financial Ratio Report", .title = "Stock Financial Ratio",
                                                 .progress = {.total = true}})) {
        cmbBuyer = addLoadedCombo("cmbBuyer", "Buyer", "CRDBUYERS", "All Buyers", "H");
        edAPFrom = addPeriodEdit("edAPFrom", "From Period", "From Period is Invalid");
        edApTo = addPeriodEdit("edApTo", "To Period", "To Period is Invalid");
        // The label follows the To box. A later change to the From box reaches sMonths through
        // Validate, which counts again.
        connect(edApTo, &QLineEdit::editingFinished, this, [this] { countMonths(); });
        lblMonths = addHint("lblMonths", QStringLiteral("Selected Months : 0"));
        // Starts on the second entry, so suppliers without stock and balance are left out unless
        // the user asks for them.
        cmbZeroBal = addCombo("cmbZeroBal", "Inlcude Zero Balances", {"Y - Yes", "N - No"}, 1);
        cmbPrintSeq = addCombo("cmbPrintSeq", "Print Sequence", {"A - Account Number", "B - Buyer and Account"});
        lblAccount = addHint("lblAccount", QString());
    }

private:
    BrtComboBox *cmbBuyer, *cmbZeroBal, *cmbPrintSeq;
    QLineEdit *edAPFrom, *edApTo;
    QLabel *lblMonths, *lblAccount;
    // Divisor of the average sales, set by countMonths alone; 0 makes every average 0.
    int sMonths = 0;

    // Setting text from code doesn't fire editingFinished, so no months are counted here; that
    // waits for the user to leave the To box or for Validate.
    void OnShow() override {
        edAPFrom->setText(QString::number(sld_GetPrevAP(gAP, 3)));
        edApTo->setText(QString::number(sld_GetPrevAP(gAP, 1)));
    }
    // Blank or non-numeric text converts to 0, and the count is then 0 rather than a difference
    // taken from half a range.
    void countMonths() {
        const int from = edAPFrom->text().trimmed().toInt(), to = edApTo->text().trimmed().toInt();
        sMonths = from > 0 && to > 0 ? sld_GetAPDiff(from, to) : 0;
        lblMonths->setText(QStringLiteral("Selected Months : ") + QString::number(sMonths));
    }
    // Blank periods are refused before the two are compared, so each mistake gets its own message.
    // Equal periods pass, and the comparison is by number.
    bool Validate() override {
        const int from = edAPFrom->text().trimmed().toInt(), to = edApTo->text().trimmed().toInt();
        if (from == 0) return refuse(edAPFrom, QStringLiteral("Select the From Period"));
        if (to == 0) return refuse(edApTo, QStringLiteral("Select the To Period"));
        if (to < from) return refuse(edAPFrom, QStringLiteral("From Period CANNOT be after To Period"));
        // Counted last, on periods that have passed, so the averages match what both boxes hold
        // now.
        countMonths();
        return true;
    }
    void AddCriteriaLines() override {
        line(QStringLiteral("Selected Buyer"), cmbBuyer);
        // The dates in brackets come from boxes looked up by a string name, which the compiler
        // can't check if a box is renamed.
        line(QStringLiteral("From Period"), edAPFrom->text().trimmed() + QStringLiteral(" [") + Edit(QStringLiteral("edAPFromDates"))->text() +
                                                QStringLiteral("]"));
        line(QStringLiteral("To Period"), edApTo->text().trimmed() + QStringLiteral(" [") + Edit(QStringLiteral("edApToDates"))->text() +
                                              QStringLiteral("]"));
        if (code(cmbZeroBal) == QLatin1String("Y")) line(QStringLiteral("Include ZERO Balances"), QStringLiteral("YES"));
        line(QStringLiteral("Report Sequence"), cmbPrintSeq);
    }

    // Makes the three bulk reads first and begins the work table after them, so a failed read ends
    // the run before there is a table. Then it adds one row per supplier and hands over the select
    // for the report.
    bool Extract() override {
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Data....."));
        const QString co = sg_Quoted(gCO), buyer = code(cmbBuyer);
        // An empty code counts as all buyers too, so no buyer filter is added to the query.
        const bool allBuyers = buyer.isEmpty() || buyer == QLatin1String("*ALL*");
        QString sql = QStringLiteral("SELECT Account, Name, Buyer FROM CRDMaster  WHERE CO = ") + co + QStringLiteral(" AND Branch = ") +
                      sg_Quoted(gCreditorBranch);
        if (!allBuyers) sql += QStringLiteral(" AND Buyer = ") + sg_Quoted(buyer);
        // This order becomes the order of the report: rows are added to the work table in this
        // sequence and read back by RecID.
        sql += code(cmbPrintSeq) == QLatin1String("B") ? QStringLiteral(" ORDER BY Buyer, Account ") : QStringLiteral(" ORDER BY Account ");
        brt::db::ResultSet creditors, balances, stock;
        if (!crd_Open(creditors, sql, QStringLiteral("999999"), QStringLiteral("CRDMaster"), ReportCode(), QStringLiteral("ExtractData")))
            return false;
        if (creditors.rowCount() == 0) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("NO Creditor Master Data Found"));
            return false;
        }
        // The balances of the current period and every supplier's stock
        // value, each in one read.
        if (!crd_Open(balances,
                      QStringLiteral("SELECT Account, SUM") + QLatin1String(kCrdBucketSum) + QStringLiteral(" FROM CRDBalances WHERE CO = ") +
                          co + QStringLiteral(" AND Branch = ") + sg_Quoted(gCreditorBranch) + QStringLiteral(" AND AP = ") +
                          sg_Quoted(QString::number(gAP)) + QStringLiteral(" GROUP BY Account"),
                      QStringLiteral("999999"), QStringLiteral("CRDBalances"), ReportCode(), QStringLiteral("crd_GetCRDBalance")))
            return false;
        // An item with 10 on hand, an average cost of 50 and a rebate of 5 adds 450. The value is
        // summed over all branches of the company, whereas the creditors and balances are those of
        // one branch.
        if (!crd_Open(stock,
                      QStringLiteral("SELECT T0.SUPPLIER, SUM(T1.ONHAND * (T0.AVGCOSTEXCL - T0.REBATEAVGEXCL) ) AS STKVALUE  FROM STKMASTER T0  "
                                     "INNER JOIN STKBALANCE T1  ON T1.CO = T0.CO  AND T1.BRANCH = T0.BRANCH  AND T1.STOCKCODE = T0.STOCKCODE  "
                                     "WHERE T0.CO = ") +
                          co + QStringLiteral(" AND T0.STOCKTYPE IN ('P','N') GROUP BY T0.SUPPLIER"),
                      QStringLiteral("999999"), QStringLiteral("STKMASTER"), ReportCode(), QStringLiteral("GetSTKBalance")))
            return false;
        // Keys are trimmed here and at the lookup, so padding in one table can't keep an account
        // from matching.
        QHash<QString, double> balanceOf, stockOf;
        for (int r = 0; r < balances.rowCount(); ++r) balanceOf.insert(balances.value(r, 0).toString().trimmed(), balances.value(r, 1).toDouble());
        for (int r = 0; r < stock.rowCount(); ++r) stockOf.insert(stock.value(r, 0).toString().trimmed(), stock.value(r, 1).toDouble());
        const QString chosenBuyer = sg_GetTextAfter(cmbBuyer->currentText(), QStringLiteral("-"));
        const bool zeroBalances = code(cmbZeroBal) == QLatin1String("Y");
        const QString from = edAPFrom->text().trimmed(), to = edApTo->text().trimmed();
        if (!flow().BeginWorkTable(kColumns)) return false;
        QStringList names;
        for (const WorkColumn& c : kColumns) names << QLatin1String(c.name);
        // Names by buyer code, so a buyer with many suppliers is looked up once per run.
        QHash<QString, QString> buyerNames;
        StartProgress();
        for (int k = 0; k < creditors.rowCount(); ++k) {
            StepProgress(k + 1, creditors.rowCount());
            const QString account = creditors.value(k, 0).toString().trimmed(), name = creditors.value(k, 1).toString();
            lblAccount->setText(QStringLiteral("Processing Account : ") + account + QStringLiteral(" / ") + name);
            QString buyerName = chosenBuyer;
            if (allBuyers) {
                const QString b = creditors.value(k, 2).toString().trimmed();
                // The index operator creates the entry before the call fills it, so a code without
                // a name is also remembered and not asked for again.
                if (!buyerNames.contains(b)) sld_GetBuyerName(b, buyerNames[b]);
                buyerName = buyerNames.value(b);
            }
            // A supplier missing from either hash gets 0, which the zero-balance test below relies
            // on.
            const double crdBalance = balanceOf.value(account), stkBalance = stockOf.value(account);
            double sales = 0;
            try {
                const auto rs = gData.Brantel.OpenDataSet(QStringLiteral("EXEC SupplierSales ") + co + QStringLiteral(", ") + sg_Quoted(account) +
                                                          QStringLiteral(", ") + sg_Quoted(from) + QStringLiteral(", ") + sg_Quoted(to));
                // The procedure may return several rows, which are added up; no rows leave the
                // sales at 0. Rows of 100, 200 and 300 over 3 months give an average of 200.
                for (int r = 0; r < rs.rowCount(); ++r) sales += rs.value(r, QStringLiteral("SaleExcl")).toDouble();
            } catch (const brt::db::DbError& e) {
                EndProgress();
                sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on PROC: SupplierSales :-") + kCR + e.message(), ReportCode(),
                             QStringLiteral("GetSalesStats"));
                return false;
            }
            // Sales don't count here: a supplier that sold goods but has neither stock nor balance
            // is still dropped when zero balances are excluded.
            if (!zeroBalances && stkBalance == 0 && crdBalance == 0) continue;
            const Rcr030Line l = rcr030_Line(stkBalance, crdBalance, sales, sMonths);
            if (!AddWorkValues({account, name, crdBalance, stkBalance, l.plus, l.minus, l.perc, l.avgSales, l.overStock, buyerName}))
                return false;
        }
        EndProgress();
        // The table has to be completed before the select below is put to use.
        if (!EndWorkTable()) return false;
        // The stock at cost and what follows from it only for users who may view cost.
        return UseSelect(sr_WorkTableSelect(flow().WorkTable(), names, {"STKBalance", "PlusFinance", "MinusFinance", "LinePerc", "OverStock"}, {}) +
                         QStringLiteral(" ORDER BY RecID"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR030)
