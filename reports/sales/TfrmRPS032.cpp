// "Void Sales List": the slips and lines that cashiers voided at the tills
// of the log-in branch, in summary (one line a slip) or in detail. The
// cashier comes from the till's current state for today, from the day's
// cash-up for past days, and from either for a range that includes today.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/SalesReports.h"
#include "reports/sales/TenderReports.h"
#include "reports/sales/TillReports.h"

#include <QRadioButton>

namespace {

// Lists voided till documents by joining their headers to their lines and to a source for the
// cashier's name, then copying the result into a work table for the report. The constructor builds
// the criteria fields, ReadCriteria turns the choices into codes, and Extract puts those codes and
// the two dates into one SELECT. ReadCriteria therefore has to run before Extract, which reads
// sTill, sTxTp and sReportType as they stand. The summary or detail choice leaves the query alone
// and travels as a flag on the rows.
const ReportFormSpec kSpec{.code = "RPS032",
                           .caption = "Void Sales List",
                           .memo = "List of Sales Voided at the Tills",
                           .title = "Void Sales List",
                           .confirm = "",
                           .printItem = "Print Report",
                           .waitMessage = "Printing Report. Please wait....."};

// The item text is both the list entry and the key: Extract takes the code from it again with
// sg_GetCode and compares that with the code picked, so rewording the part before the dash changes
// the key.
struct TypeChoice {
    const char *item, *types;  // types quoted for IN (...); empty: every type
};
// The type strings go into the SQL unaltered, so the quotes and commas must be part of them. The
// codes A to D have to stay distinct, or two IN conditions would be added and only types in both
// would pass.
const TypeChoice kTypes[] = {{"A - All Documents", ""},
                             {"B - All Sales & Returns", "'POSCSH', 'POSASL', 'POSCSR', 'POSART'"},
                             {"C - Sales Only (Cash & Account)", "'POSCSH', 'POSASL'"},
                             {"D - Returns Only (Cash & Account) ", "'POSCSR', 'POSART'"}};

// After the summary flag, the columns of the query's row by their names.
const std::vector<WorkColumn> kColumns{{"Summary", "C", 1},        {"TxTp", "C", 6},      {"TillNo", "C", 5},     {"DocNo", "C", 15},
                                       {"Account", "C", 10},       {"TranDate", "C", 10}, {"TranTime", "C", 8},   {"TotalVat", "F", 0},
                                       {"TotalExcl", "F", 0},      {"TotalIncl", "F", 0}, {"StockCode", "C", 25}, {"LinkCode", "C", 25},
                                       {"Description1", "C", 150}, {"Quantity", "F", 0},  {"PriceIncl", "F", 0},  {"LineVat", "F", 0},
                                       {"LineTotalIncl", "F", 0},  {"VoidType", "C", 1},  {"Cashier", "C", 75}};

class TfrmRPS032 : public TfrmReportBase {
public:
    TfrmRPS032() : TfrmReportBase(kSpec) {
        cmbTill = addLoadedCombo("cmbTill", "Select Till", "POSTILLMASTER", "All Tills");
        QStringList items;
        for (const TypeChoice& t : kTypes) items << QLatin1String(t.item);
        cmbTxTp = addCombo("cmbTxTp", "Select Documents", items);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        const auto buttons = addRadioButtons("[ Report Type ]", {{"rbSummary", "Summary"}, {"rbDetail", "Detail"}}, -1);
        // The index follows the order of the list above, so putting Detail first there would swap
        // the two report types.
        rbSummary = buttons[0];
    }

private:
    BrtComboBox *cmbTill, *cmbTxTp;
    QLineEdit *edFromDate, *edToDate;
    QRadioButton* rbSummary;
    QString sTill, sTxTp, sReportType;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        edFromDate->setFocus();
    }
    void ReadCriteria() override {
        sTxTp = code(cmbTxTp);
        sTill = code(cmbTill);
        // Detail is the fallback: whenever Summary is not checked, including when neither button
        // is, the flag becomes D.
        sReportType = rbSummary->isChecked() ? QStringLiteral("S") : QStringLiteral("D");
    }
    bool Validate() override {
        return sal_CheckDates(*this, edFromDate, edToDate,
                              {"Enter the From Date", "Enter the To Date", "From Date CANNOT be AFTER the To Date"});
    }
    bool Extract() override {
        const QString from = edFromDate->text().trimmed(), to = edToDate->text().trimmed(), today = sg_GetServerDate();
        // These are plain text comparisons, so a date counts as today only when it is written
        // exactly as sg_GetServerDate writes it.
        const bool fromToday = from == today, toToday = to == today;
        if (!flow().BeginWorkTable(kColumns)) return false;
        // Today alone: the till's current cashier (a till without a master
        // record drops out); past days: the day's cash-up (a day not cashed
        // up drops out); a range with today: the current cashier, the
        // cash-up's for a till without a master record.
        const QString master = QStringLiteral("POSTillMaster T2 WITH (NOLOCK) ON (T2.[CO] = T0.[CO]) AND (T2.[Branch] = T0.[Branch]) "
                                              "AND (T2.[TillNo] = T0.[TillNo])");
        const QString history = QStringLiteral("POSTillHistory T3 WITH (NOLOCK) ON (T3.[CO] = T0.[CO]) AND (T3.[Branch] = T0.[Branch]) "
                                               "AND (T3.[TillNo] = T0.[TillNo]) AND (T3.[CashUpDate] = T0.[TranDate])");
        QString cashier, joins;
        // With today at 2024/05/10, the range 05/10 to 05/10 takes the first branch, 05/01 to
        // 05/09 the second and 05/01 to 05/10 the third. The first two use inner joins, so a
        // missing cashier record removes the void from the list.
        if (fromToday && toToday) {
            cashier = QStringLiteral("T2.[Name]");
            joins = QStringLiteral(" INNER JOIN ") + master;
        } else if (!fromToday && !toToday) {
            cashier = QStringLiteral("T3.[Name]");
            joins = QStringLiteral(" INNER JOIN ") + history;
        } else {
            // RecID is tested rather than Name because it tells whether a master record was joined
            // at all: a master record with a null name keeps that null and does not fall back to
            // the cash-up. With neither record the void is still listed, without a cashier.
            cashier = QStringLiteral("CASE WHEN T2.[RecID] IS NULL THEN T3.[Name] ELSE T2.[Name] END");
            joins = QStringLiteral(" LEFT OUTER JOIN ") + master + QStringLiteral(" LEFT OUTER JOIN ") + history;
        }
        // The result has one row a voided line, with the header's columns repeated on each, and a
        // header without lines gives no row. The column names, including the alias Cashier, must
        // match kColumns, because the copy loop reads them by those names.
        QString sql = QStringLiteral("SELECT T0.[TxTp], T0.[TillNo], T0.[DocNo], T0.[Account], T0.[TranDate], T0.[TranTime], "
                                     "T0.[TotalVat], T0.[TotalExcl], T0.[TotalIncl], T1.[StockCode], T1.[LinkCode], T1.[Description1], "
                                     "T1.[Quantity], T1.[PriceIncl], T1.[LineVat], T1.[LineTotalIncl], T1.[VoidType], ") +
                      cashier +
                      QStringLiteral(" AS Cashier FROM POSVoidsHDR T0 WITH (NOLOCK) INNER JOIN POSVoidsDet T1 WITH (NOLOCK) ON "
                                     "(T1.[CO] = T0.[CO]) AND (T1.[Branch] = T0.[Branch]) AND (T1.[TillNo] = T0.[TillNo]) AND "
                                     "(T1.[DocNo] = T0.[DocNo])") +
                      joins + QStringLiteral(" WHERE T0.[CO] = ") + sg_Quoted(gCO) + QStringLiteral(" AND T0.[Branch] = ") +
                      sg_Quoted(gBranch);
        if (sTill != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.[TillNo] = ") + sg_Quoted(sTill);
        sql += QStringLiteral(" AND T0.[TranDate] >= ") + sg_Quoted(from) + QStringLiteral(" AND T0.[TranDate] <= ") + sg_Quoted(to);
        // At most one entry matches. Choice A matches but has no types, so it adds no condition;
        // choice C adds IN ('POSCSH', 'POSASL').
        for (const TypeChoice& t : kTypes)
            if (sg_GetCode(QLatin1String(t.item)).trimmed() == sTxTp && *t.types)
                sql += QStringLiteral(" AND T0.[TxTp] IN (") + QLatin1String(t.types) + QLatin1Char(')');
        // This order decides the order of insertion, which the closing sort on the work table's
        // own RecID relies on.
        sql += QStringLiteral(" ORDER BY T0.[DocNo], T1.[RecID]");
        ClearStatus();
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracing Data....."));
        brt::db::ResultSet rs;
        if (!til_Open(*this, sql, QStringLiteral("POSVoidsHDR"), QStringLiteral("ExtractData"), rs)) return false;
        // An empty result ends here with a message instead of an empty report.
        if (rs.rowCount() == 0) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("No Records Found"));
            return false;
        }
        for (int r = 0; r < rs.rowCount(); ++r) {
            // The flag is not in the query, so it is placed first by hand and the loop starts at
            // 1; the values must stay in the order of kColumns. A slip with three lines gives
            // three rows with the same TotalIncl, so adding that column up over the rows would
            // count the slip three times.
            std::vector<QVariant> values{sReportType};
            for (size_t i = 1; i < kColumns.size(); ++i) values.push_back(rs.value(r, QLatin1String(kColumns[i].name)));
            if (!AddWorkValues(tnd_Row(kColumns, values))) return false;
        }
        ClearStatus();
        line("Date Range", from + QStringLiteral(" - ") + to);
        line("Till", cmbTill);
        line("Documents", cmbTxTp);
        return EndWorkTable(QStringLiteral(" ORDER BY RecID"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS032)
