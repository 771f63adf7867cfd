// "Vouchers List": the till vouchers generated in a date range, with the
// total of the document that paid each out and the totals per voucher
// type (summary), or the lines of that document under each voucher
// (detail).
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/SalesReports.h"
#include "reports/sales/TenderReports.h"
#include "reports/sales/TillReports.h"

#include <map>

namespace {

// Reads the vouchers that meet the criteria, joins each to the document that paid it, and writes
// two work tables: the voucher rows and a single row of totals. The criteria are first read into
// strings, which validation, the criteria lines and the SQL conditions then share, so reading must
// come before the rest. In detail form the lines of the paying documents are fetched in one second
// query and matched to the vouchers in memory. The form chosen also decides the row order and the
// print template.
const ReportFormSpec kSpec{.code = "RPS024",
                           .caption = "Vouchers List",
                           .memo = "Print a List of Vouchers Generated",
                           .title = "Voucher List",
                           .printItem = "Print Report",
                           .waitMessage = "Printing Report....."};

// Every branch under "*ALL* - Y": head office starts at all of them, any
// other user stays on its log-in branch.
constexpr BranchRule kBranch{.items = BranchItems::EveryWithAll, .firstEntry = "Y", .home = HomeBranch::Login,
                             .disabledUnlessHO = true};

// Rows are filled by position, so this order must match the values built in Extract: the first 15
// columns come from the voucher, the next 8 from a document line, and the last 2 from the paying
// document's header.
const std::vector<WorkColumn> kHeader{
    {"VoucherType", "C", 1},  {"VoucherNo", "C", 20},   {"Account", "C", 25},   {"Name", "C", 50},
    {"DateCreated", "C", 10}, {"Amount", "F", 0},       {"VAT", "F", 0},        {"TillNo", "C", 5},
    {"Status", "C", 1},       {"PaidDate", "C", 10},    {"PaidTillNo", "C", 5}, {"PaidDocNo", "C", 15},
    {"Description", "C", 50}, {"ReferenceNo", "C", 30}, {"HandlingFee", "F", 0}, {"StockCode", "C", 25},
    {"LinkCode", "C", 25},    {"PrintCode", "C", 25},   {"Description1", "C", 150}, {"Quantity", "F", 0},
    {"Price", "F", 0},        {"LineTotal", "F", 0},    {"LineVAT", "F", 0},    {"DocTotalIncl", "F", 0},
    {"DocVAT", "F", 0}};
// The columns stand in the same order as the letters of kTotalTypes, because a letter's position
// there is the index of its total here.
const std::vector<WorkColumn> kTotals{{"Gift", "F", 0},    {"Charity", "F", 0}, {"Change", "F", 0},
                                      {"Returns", "F", 0}, {"Pension", "F", 0}, {"Empty", "F", 0}};
// A paying document: its source branch, type and number (the same number
// may stand at two branches).
QString payingKey(const QVariant& branch, const QVariant& txTp, const QVariant& docNo) {
    // Trimming and upper-casing let values meet that differ only in case or padding: branch "01",
    // type "poscsh" and number "123 " give "01|POSCSH|123". The bars keep neighbouring parts from
    // running together, as "1" with "23" and "12" with "3" otherwise would.
    return branch.toString().trimmed().toUpper() + QLatin1Char('|') + txTp.toString().trimmed().toUpper() + QLatin1Char('|') +
           docNo.toString().trimmed().toUpper();
}

// The voucher types that have a total, in the totals row's order.
const char kTotalTypes[] = "GTCRPE";

class TfrmRPS024 : public TfrmReportBase {
public:
    TfrmRPS024() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", kBranch);
        edFromDate = addDateEdit("edFromDate", "Generated From");
        edFromTime = addTextEdit("edFromTime", "From Time");
        edToDate = addDateEdit("edToDate", "To Date");
        edToTime = addTextEdit("edToTime", "To Time");
        edAccount = addAccountEdit("edAccount", "Account ",
                                   {.lookup = AccountLookup::Debtor, .clearPanel = true, .questionMark = true, .refocus = true});
        // The letter that starts each item is the value compared with the voucher's column, so
        // changing a letter changes the query. Letters count within their own combo: H is a hold
        // status here but a discount voucher among the types.
        cmbStatus = addCombo("cmbStatus", "Status",
                             {"A - All Vouchers", "P - Paid Vouchers", "U - UnPaid Vouchers", "R - Reversed Vouchers",
                              "H - Hold Vouchers"});
        cmbVoucherType = addCombo("cmbVoucherType", "Voucher Type",
                                  {"A - All Voucher Types", "G - Gift Vouchers", "T - Charity Vouchers", "C - Change Vouchers",
                                   "R - Return Vouchers", "P - Pension Vouchers", "V - Staff Voucher",
                                   "E - Empty Crates and Bottles", "S - Stokvel Voucher", "H - Stokvel Discount Voucher",
                                   "W - VIP Redeem Voucher"});
        cmbCashed = addCombo("cmbCashed", "Cashed", {"A - All Vouchers", "Y - Yes", "N - No"});
        edPaidDate = addDateEdit("edPaidDate", "Paid Date");
        edTillNo = addTextEdit("edTillNo", "Till Number");
        cmbReportType = addCombo("cmbReportType", "Report Type", {"S - Summary", "D - Detail (Line Items)"});
    }

private:
    BrtComboBox *cmbBranch, *cmbStatus, *cmbVoucherType, *cmbCashed, *cmbReportType;
    QLineEdit *edFromDate, *edFromTime, *edToDate, *edToTime, *edAccount, *edPaidDate, *edTillNo;
    // ReadCriteria fills these, and the later steps use them instead of reading the controls
    // again. An empty time string marks text that could not be read as a time.
    QString sStatus, sVoucherType, sCashed, sReportType, sFromTime, sToTime;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        // Midnight in both boxes stands for no time limit, so the form starts with whole days
        // selected.
        edFromTime->setText(QStringLiteral("00:00:00"));
        edToTime->setText(QStringLiteral("00:00:00"));
    }
    void ReadCriteria() override {
        sStatus = code(cmbStatus);
        sVoucherType = code(cmbVoucherType);
        sCashed = code(cmbCashed);
        sReportType = code(cmbReportType);
        sFromTime = tnd_Time(edFromTime->text());
        sToTime = tnd_Time(edToTime->text());
    }
    bool Validate() override {
        ClearStatus();
        if (!sal_CheckDates(*this, edFromDate, edToDate,
                            {"Enter the Generated From Date", "Enter the TO Date", "From Date CANNOT BE AFTER the To Date"}))
            return false;
        // Tests the converted time rather than the typed text, so ReadCriteria has to run before
        // this check.
        if (sFromTime.isEmpty()) return refuse(edFromTime, QStringLiteral("The From Time is not a time of day (hh:mm:ss)"));
        if (sToTime.isEmpty()) return refuse(edToTime, QStringLiteral("The To Time is not a time of day (hh:mm:ss)"));
        return true;
    }
    void AddCriteriaLines() override {
        line("Voucher Branch", cmbBranch);
        line("Status", cmbStatus);
        line("Voucher Type", cmbVoucherType);
        line("Generated From", edFromDate->text().trimmed() + QStringLiteral(" - ") + sFromTime);
        line("Generated TO", edToDate->text().trimmed() + QStringLiteral(" - ") + sToTime);
    }
    // The vouchers' conditions on T0, each with its criteria line.
    QString conditions() {
        // Midnight switches a time bound off. Taken literally, a To Time of 00:00:00 would leave
        // only vouchers made at exactly midnight. From 08:00:00 with To 00:00:00 keeps everything
        // from eight o'clock onwards on each day of the range.
        const QString none = QStringLiteral("00:00:00");
        QString w = QStringLiteral(" WHERE T0.[CO] = ") + sg_Quoted(gCO);
        // The voucher's own branch is tested, the same column that the joins to the paying
        // document use.
        if (sSourceBranch != QLatin1String("*ALL*")) w += QStringLiteral(" AND T0.[VoucherBranch] = ") + sg_Quoted(sSourceBranch);
        // The times are a window of each day of the range.
        w += QStringLiteral(" AND T0.[DateCreated] >= ") + sg_Quoted(edFromDate->text().trimmed());
        if (sFromTime != none) w += QStringLiteral(" AND T0.[DTOTime] >= ") + sg_Quoted(sFromTime);
        w += QStringLiteral(" AND T0.[DateCreated] <= ") + sg_Quoted(edToDate->text().trimmed());
        if (sToTime != none) w += QStringLiteral(" AND T0.[DTOTime] <= ") + sg_Quoted(sToTime);
        const QString account = edAccount->text().trimmed();
        if (!account.isEmpty()) {
            w += QStringLiteral(" AND T0.[Account] = ") + sg_Quoted(account);
            line("Account", account);
        }
        // The letter A means no filter on any of these three combos. Status and type get no
        // criteria line here because AddCriteriaLines writes theirs whatever is chosen, while
        // Cashed is mentioned only when it narrows the list.
        if (sStatus != QLatin1String("A")) w += QStringLiteral(" AND T0.[Status] = ") + sg_Quoted(sStatus);
        if (sVoucherType != QLatin1String("A")) w += QStringLiteral(" AND T0.[VoucherType] = ") + sg_Quoted(sVoucherType);
        if (sCashed != QLatin1String("A")) {
            w += QStringLiteral(" AND T0.[Cashed] = ") + sg_Quoted(sCashed);
            line("Cashed", cmbCashed);
        }
        if (const QString paid = edPaidDate->text().trimmed(); !paid.isEmpty()) {
            w += QStringLiteral(" AND T0.[PaidDate] = ") + sg_Quoted(paid);
            line("Paid Date", paid);
        }
        if (const QString till = edTillNo->text().trimmed(); !till.isEmpty()) {
            w += QStringLiteral(" AND T0.[TillNo] = ") + sg_Quoted(till);
            line("Till No.", till);
        }
        return w;
    }
    bool Extract() override {
        const bool detail = sReportType == QLatin1String("D");
        // The paying document: the one the voucher names at its own branch.
        const QString paying = QStringLiteral(
            " LEFT OUTER JOIN DOCHeader T1 WITH (NOLOCK) ON T1.[CO] = T0.[CO] AND T1.[SourceBranch] = T0.[VoucherBranch] AND "
            "T1.[TxTp] = T0.[PaidTxTp] AND T1.[DocNo] = T0.[PaidDocNo]");
        // Built once and kept, because conditions() also adds criteria lines and a second call
        // would add them again. Both queries below reuse the text, so each must give POSVouchers
        // the alias T0.
        const QString where = conditions();
        brt::db::ResultSet vouchers;
        // The outer join keeps vouchers that have no paying document, and ISNULL turns their
        // missing document totals into 0.
        if (!til_Open(*this,
                      QStringLiteral("SELECT T0.*, ISNULL(T1.[TotalIncl], 0) AS DocTotalIncl, ISNULL(T1.[TotalVAT], 0) AS DocVAT "
                                     "FROM POSVouchers T0 WITH (NOLOCK)") +
                          paying + where + QStringLiteral(" ORDER BY T0.[VoucherType], T0.[VoucherNo]"),
                      QStringLiteral("POSVOUCHERS"), QStringLiteral("PrintReport"), vouchers))
            return false;
        // An empty selection ends here, before any work table is begun.
        if (vouchers.rowCount() == 0) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("NO Data Found for Selected Date Range"));
            return false;
        }
        // The lines of every paying document in one read, by document: its
        // source branch, type and number, as the voucher names it.
        std::map<QString, std::vector<int>> linesOf;
        // Declared outside the detail branch because linesOf holds row numbers into this result,
        // and the voucher loop below still reads through them.
        brt::db::ResultSet lines;
        if (detail) {
            // EXISTS picks each document line once, even when several selected vouchers name the
            // same document; a plain join to the vouchers would repeat the lines for each voucher.
            // The voucher conditions are repeated inside it, so only documents of selected
            // vouchers are read.
            if (!til_Open(*this,
                          QStringLiteral("SELECT T1.[SourceBranch], D.[TxTp], D.[DocNo], D.[StockCode], D.[LinkCode], D.[Description1], D.[Quantity], "
                                         "D.[PriceIncl], D.[LineTotalIncl], D.[LineVAT] FROM DOCDetails D WITH (NOLOCK) INNER JOIN "
                                         "DOCHeader T1 WITH (NOLOCK) ON T1.[CO] = D.[CO] AND T1.[Branch] = D.[Branch] AND "
                                         "T1.[TxTp] = D.[TxTp] AND T1.[DocNo] = D.[DocNo] WHERE EXISTS (SELECT 1 FROM POSVouchers "
                                         "T0 WITH (NOLOCK)") +
                              where +
                              QStringLiteral(" AND T1.[CO] = T0.[CO] AND T1.[SourceBranch] = T0.[VoucherBranch] AND T1.[TxTp] = "
                                             "T0.[PaidTxTp] AND T1.[DocNo] = T0.[PaidDocNo]) ORDER BY T1.[SourceBranch], D.[TxTp], D.[DocNo], D.[LineNo]"),
                          QStringLiteral("DOCDetails"), QStringLiteral("WriteDETINFO"), lines))
                return false;
            // Rows arrive sorted by LineNo within a document, and appending their numbers keeps
            // that order in each list.
            for (int r = 0; r < lines.rowCount(); ++r)
                linesOf[payingKey(lines.value(r, "SourceBranch"), lines.value(r, "TxTp"), lines.value(r, "DocNo"))].push_back(r);
        }
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Data. Please wait...."));
        const QString hdr = sg_TempTableName(QStringLiteral("RPS024HDR")), tot = sg_TempTableName(QStringLiteral("RPS024TOT"));
        if (!flow().BeginWorkTable(kHeader, hdr)) {
            sg_ShowMessage(QStringLiteral("Error Creating Temporary Table"));
            return false;
        }
        // Every voucher counts once towards its type's total, in either form.
        double totals[6] = {0, 0, 0, 0, 0, 0};
        StartProgress();
        for (int r = 0; r < vouchers.rowCount(); ++r) {
            StepProgress(r + 1, vouchers.rowCount());
            const auto v = [&](const char* c) { return vouchers.value(r, c); };
            const QString type = v("VoucherType").toString().trimmed().toUpper();
            // The distance from the start of kTotalTypes is the total's index: "C" gives 2, the
            // Change column. Types V, S, H and W are not in the list and add to no total. The test
            // on *slot is needed because strchr also finds the closing zero, which is what a
            // character outside Latin-1 turns into.
            if (const char* slot = type.size() == 1 ? strchr(kTotalTypes, type[0].toLatin1()) : nullptr; slot && *slot)
                totals[slot - kTotalTypes] += v("Amount").toDouble();
            // The voucher's own 15 values, in the order of kHeader, start every row written for
            // it.
            const std::vector<QVariant> own{v("VoucherType"), v("VoucherNo"),  v("Account"),     v("Name"),     v("DateCreated"),
                                            v("Amount"),      v("VAT"),        v("TillNo"),      v("Status"),   v("PaidDate"),
                                            v("PaidTillNo"),  v("PaidDocNo"),  v("Description"), v("ReferenceNo"),
                                            v("HandlingFee")};
            // In summary form linesOf is empty, so every voucher takes the branch below and gets
            // exactly one row. In detail form that branch serves vouchers with no paying document
            // or with a document that has no lines.
            const auto found = linesOf.find(payingKey(v("VoucherBranch"), v("PaidTxTp"), v("PaidDocNo")));
            if (found == linesOf.end()) {
                std::vector<QVariant> row = own;
                // Four empty texts and four zeros fill the line columns, so the two document
                // totals still land in the last two places.
                row.insert(row.end(), {QString(), QString(), QString(), QString(), 0, 0, 0, 0, v("DocTotalIncl"), v("DocVAT")});
                if (!AddWorkValues(tnd_Row(kHeader, row))) return false;
                continue;
            }
            // A voucher paid by a document of three lines gives three rows, each repeating its
            // amount and the document totals. A voucher of 100 then shows 100 on three rows but
            // adds 100 to its type's total, so these columns can't be summed over the rows. Two
            // vouchers paid by one document each get all its lines.
            for (int l : found->second) {
                const auto d = [&](const char* c) { return lines.value(l, c); };
                const QString link = d("LinkCode").toString().trimmed();
                std::vector<QVariant> row = own;
                // PrintCode takes the link code when there is one and the stock code otherwise.
                row.insert(row.end(), {d("StockCode"), d("LinkCode"), link.isEmpty() ? d("StockCode") : d("LinkCode"),
                                       d("Description1"), d("Quantity"), d("PriceIncl"), d("LineTotalIncl"), d("LineVAT"),
                                       v("DocTotalIncl"), v("DocVAT")});
                if (!AddWorkValues(tnd_Row(kHeader, row))) return false;
            }
        }
        EndProgress();
        // Detail rows are read back by RecID, which relies on their having been added voucher by
        // voucher and line by line. Summary rows are sorted by voucher number alone, so the types
        // mix.
        if (!flow().EndWorkTable(detail ? QStringLiteral(" ORDER BY RecID") : QStringLiteral(" ORDER BY VoucherNo"), 1, hdr))
            return false;
        // The totals go into a second table under its own name, begun only once the voucher table
        // has been ended.
        if (!flow().BeginWorkTable(kTotals, tot)) {
            sg_ShowMessage(QStringLiteral("Error Creating Temporary Table"));
            return false;
        }
        // One row, written even when every total is zero.
        if (!AddWorkValues(tnd_Row(kTotals, {totals[0], totals[1], totals[2], totals[3], totals[4], totals[5]}))) return false;
        if (!flow().EndWorkTable(QString(), 2, tot)) return false;
        // The template has to suit the rows just written: RPS024A for lines under a voucher,
        // RPS024B for one row per voucher.
        plan().templateName = detail ? QStringLiteral("RPS024A") : QStringLiteral("RPS024B");
        return true;
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS024)
