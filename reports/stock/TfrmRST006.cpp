// "Reports : Stock Transaction List": the stock transactions of a range of
// periods, one line each, with the item, its supplier, the debit and credit
// as quantities or values and the item's on-hand in the warehouse.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/StockReports.h"

namespace {

// Copies one query on the stock transactions into a work table, splitting the amount of a
// transaction into a debit and a credit column and adding their difference. OnShow resets the type
// and the periods, ReadCriteria stores the sequence and on-hand option, and Extract builds the SQL
// from these and the widgets, so ReadCriteria has to run first. While the SQL grows, line()
// records the choices as criteria text, which is why a condition and its line stand together. A
// failed or empty query ends the run before the work table is begun.
const ReportFormSpec kSpec{.code = "RST006",
                           .caption = "Reports : Stock Transaction List",
                           .memo = "The report will print Stock Transactions for a selected \n"
                                   "Date Range and by the Selecttion Criteria",
                           .title = "Stock Transaction List",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::StockAll, .alias = "T1"}};

// The source query's column of each of the work table's first eleven
// columns, in the table's order (its DocNo is the query's eleventh).
constexpr int kSourceColumn[] = {0, 1, 10, 2, 3, 4, 5, 6, 7, 8, 9};

class TfrmRST006 : public TfrmReportBase {
public:
    TfrmRST006() : TfrmReportBase(kSpec) {
        cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence", stk_SequenceItems());
        cmbOptions = addCombo("cmbOptions", "Report Options", stk_OnhandOptionItems());
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        cmbWH = addWarehouseCombo("WareHouse");
        edAPFrom = addPeriodEdit("edAPFrom", "From Period", "Select the Period");
        edApTo = addPeriodEdit("edApTo", "To Period", "Select the Period");
        periodRange(edAPFrom, edApTo);
        cmbType = addCombo("cmbType", "Type", {"Q - Quantity", "V - Value"});
    }

private:
    BrtComboBox *cmbSortSeq, *cmbOptions, *cmbBranch, *cmbWH, *cmbType;
    QLineEdit *edAPFrom, *edApTo;
    QString sSortSeq, sRepOptions;

    // The list is rebuilt at each showing, as the constructor put both types in it. Both periods
    // start at 0, which period() reads as the current one.
    void OnShow() override {
        // Values are at cost: only for users who may view cost.
        cmbType->clear();
        cmbType->addItem(QStringLiteral("Q - Quantity"));
        if (gAllowViewCost.trimmed() == QLatin1String("Y")) cmbType->addItem(QStringLiteral("V - Value"));
        cmbType->setCurrentIndex(0);
        edAPFrom->setText(QStringLiteral("0"));
        edApTo->setText(QStringLiteral("0"));
    }
    void ReadCriteria() override {
        sSortSeq = code(cmbSortSeq);
        sRepOptions = code(cmbOptions);
    }
    // The period bound a period edit gives, and its criteria line.
    QString period(QLineEdit* edit, const char* comparison, const char* label) {
        // Empty, 0 and the current period number all mean the current period: with gAP at 45, a
        // typed 0 becomes AND T0.AP >= '45' for the lower bound. Any other entry goes into the
        // condition as typed.
        QString typed = edit->text().trimmed();
        if (typed.isEmpty() || typed == QLatin1String("0") || typed == QString::number(gAP)) {
            line(QLatin1String(label), QStringLiteral("Current AP"));
            typed = QString::number(gAP);
        } else {
            line(QLatin1String(label), typed);
        }
        return QStringLiteral(" AND T0.AP ") + QLatin1String(comparison) + QLatin1Char(' ') + sg_Quoted(typed);
    }
    bool Extract() override {
        const bool value = code(cmbType) == QLatin1String("V");
        // The leading space is needed, as the name is joined directly to THEN below.
        const QString amount = value ? QStringLiteral(" T0.AMOUNT") : QStringLiteral(" T0.QTY");
        // A DRCR of D fills DEBIT and one of C fills CREDIT, with 0 in the other column. The left
        // joins keep a transaction whose item, supplier or balance row is absent, with nulls in
        // those columns, unless a later condition tests them.
        QString sql = QStringLiteral(
                          "SELECT T0.StockCode, T0.LinkCode, T1.Description1, T1.Supplier, T2.Name, T0.TranDate, T0.TxTp, "
                          "T0.AP, T0.Details, T0.RefNo, T0.DocNo, CASE WHEN T0.DRCR = 'D' THEN") +
                      amount + QStringLiteral(" ELSE 0 End AS DEBIT, CASE WHEN T0.DRCR = 'C' THEN") + amount +
                      QStringLiteral(
                          " ELSE 0 End AS CREDIT, T3.ONHAND FROM STKTxan T0 WITH (NOLOCK) LEFT OUTER JOIN STKMaster T1 WITH "
                          "(NOLOCK) ON (T1.CO = T0.CO) AND (T1.Branch = T0.Branch) AND (T1.StockCode = T0.StockCode) AND "
                          "(T1.LinkCode = T0.LinkCode) LEFT OUTER JOIN CRDMASTER T2 WITH (NOLOCK) ON (T2.CO = T1.CO) AND "
                          "(T2.ACCOUNT = T1.SUPPLIER) LEFT OUTER JOIN STKBALANCE T3 WITH (NOLOCK) ON (T3.CO = T0.CO) AND "
                          "(T3.BRANCH = T0.BRANCH) AND (T3.STOCKCODE = T0.STOCKCODE) AND (T3.WH = T0.WH) WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        if (sSourceBranch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.BRANCH = ") + sg_Quoted(sSourceBranch);
        line("Branch", sSourceBranch == QLatin1String("*ALL*") ? QStringLiteral("All Branches") : cmbBranch->currentText());
        line("Type", value ? QStringLiteral("Value") : QStringLiteral("Quantity"));
        // An empty comparison means no filter. With a filter, a transaction without a balance row
        // drops out, since a null ONHAND passes no ordinary comparison.
        if (const QString comparison = stk_OnhandComparison(sRepOptions); !comparison.isEmpty()) {
            sql += QStringLiteral(" AND T3.ONHAND ") + comparison;
            line("ONHAND", comparison);
        }
        sql += period(edAPFrom, ">=", "FROM AP");
        sql += period(edApTo, "<=", "TO AP");
        if (sWH != QLatin1String("*ALL*")) {
            // T3.WH is tested too, so with one warehouse chosen a transaction prints only if its
            // item has a balance row there.
            sql += QStringLiteral(" AND T0.WH = ") + sg_Quoted(sWH) + QStringLiteral(" AND T3.WH = ") + sg_Quoted(sWH);
            line("Warehouse", cmbWH);
        } else {
            line("Warehouse", "ALL Warehouses");
        }
        sql += criteriaSQL();
        // The department, food and category columns are not selected; grouping by them lets SQL
        // Server accept them in the ORDER BY below.
        sql += QStringLiteral(
            " GROUP BY T0.STOCKCODE, T0.LINKCODE, T1.DESCRIPTION1, T1.SUPPLIER, T2.[Name], T0.TRANDATE, T0.TXTP, T0.AP, "
            "T0.DETAILS, T0.REFNO, T0.DRCR, T0.AMOUNT, T0.QTY, T3.ONHAND, T0.DOCNO, T1.DEPTCODE, T1.FOOD, T1.CATEGORY1, "
            "T1.CATEGORY2, T1.CATEGORY3, T1.CATEGORY4");
        // The stock code is the transaction's; the other keys the item's.
        if (const QString column = stk_SequenceColumn(sSortSeq); !column.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + (sSortSeq == QLatin1String("S") ? QStringLiteral("T0.") : QStringLiteral("T1.")) + column;

        brt::db::ResultSet source;
        try {
            source = gData.Brantel.OpenDataSet(sql);
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("300005"), QStringLiteral("SQL Error on Table: STKMASTER :-\r") + e.message(),
                         QStringLiteral("TBrtQuery"), QStringLiteral("PrintReport"));
            return false;
        }
        if (source.rowCount() == 0) {
            ClearStatus();
            ShowStatus(QStringLiteral("Error"), QStringLiteral("NO Data Found for Selection"));
            return false;
        }
        // The first eleven columns are filled through kSourceColumn and the last four one by one;
        // the values carry no names, so both sides must keep this order.
        if (!BeginWorkTable({{"StockCode", "C", 20}, {"LinkCode", "C", 20}, {"DocNo", "C", 30}, {"Description1", "C", 150},
                             {"Supplier", "C", 30}, {"Name", "C", 150}, {"TranDate", "C", 10}, {"TxTp", "C", 8},
                             {"AP", "I", 0}, {"Details", "C", 80}, {"RefNo", "C", 50}, {"Debit", "F", 0},
                             {"Credit", "F", 0}, {"Onhand", "F", 0}, {"Balance", "F", 0}}))
            return false;
        ClearStatus();
        StartProgress();
        const int rows = source.rowCount();
        for (int r = 0; r < rows; ++r) {
            StepProgress(r + 1, rows);
            const auto& row = source.row(r);
            std::vector<QVariant> values;
            values.reserve(15);
            // Entry 2 of the map is 10, so DocNo lands third; from entry 3 on, the source column
            // is one lower than its target.
            for (int c : kSourceColumn) values.push_back(row[size_t(c)]);
            const double debit = row[11].toDouble(), credit = row[12].toDouble();
            // Balance is this line's own movement, not a running total: a credit of 5 gives 0 - 5
            // = -5. A null on-hand becomes 0 here.
            values.insert(values.end(), {debit, credit, row[13].toDouble(), debit - credit});
            if (!AddWorkValues(values)) return false;
        }
        EndProgress();
        if (!EndWorkTable()) return false;
        // Said, then gone before the viewer opens.
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Report Printing Complete."));
        ClearStatus();
        return true;
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST006)
