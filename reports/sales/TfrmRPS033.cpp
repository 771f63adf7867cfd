// "Till Balance Archive": the archived cash-ups of a date range, one line
// each, with the tender totals and counts, pick-ups, payouts and the over or
// short result.
#include "core/SysFuncText.h"
#include "core/db/ResultSet.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/CashupReports.h"
#include "reports/sales/TenderReports.h"
#include "reports/sales/TillReports.h"

namespace {

// Copies archived cash-ups into a work table, adding figures worked out on the way: the total of
// the tenders, the total of their counts and a status for the over or short amount. The rows come
// from readHistory of the base form, and Extract does the rest in one pass.
const ReportFormSpec kSpec{.code = "RPS033",
                           .caption = "Till Balance Archive",
                           .memo = "Till Balancing : Archive Till Report",
                           .title = "Till Balance Archive"};

// Extract fills these by position: 5 lead columns, 9 tenders, TillTotal, 9 counts, CountTotal and
// 5 closing columns, 30 in all. The lists from cup_Tenders and cup_Counts must keep to this order
// and length, or later values land under the wrong heading.
const std::vector<WorkColumn> kColumns{
    {"CashupDate", "C", 10},      {"TillNo", "C", 5},           {"Name", "C", 50},            {"OpenFloat", "F", 0},
    {"CloseFloat", "F", 0},       {"Cash", "F", 0},             {"Cheques", "F", 0},          {"CreditCards", "F", 0},
    {"Vouchers", "F", 0},         {"Transfers", "F", 0},        {"TenderAmount1", "F", 0},    {"TenderAmount2", "F", 0},
    {"TenderAmount3", "F", 0},    {"TenderAmount4", "F", 0},    {"TillTotal", "F", 0},        {"CashCount", "F", 0},
    {"ChequesCount", "F", 0},     {"CreditCardsCount", "F", 0}, {"VouchersCount", "F", 0},    {"TransfersCount", "F", 0},
    {"Tender1Count", "F", 0},     {"Tender2Count", "F", 0},     {"Tender3Count", "F", 0},     {"Tender4Count", "F", 0},
    {"CountTotal", "F", 0},       {"Pickups", "F", 0},          {"Payouts", "F", 0},          {"OverUnder", "F", 0},
    {"Status", "C", 10},          {"Branch", "C", 10}};
const int kLeadColumns = 5;  // the cash-up's date, till, cashier and floats

class TfrmRPS033 : public TillArchiveForm {
public:
    TfrmRPS033() : TillArchiveForm(kSpec) {}

private:
    bool Extract() override {
        if (!flow().BeginWorkTable(kColumns)) return false;
        brt::db::ResultSet rs;
        if (!readHistory(rs)) return false;
        for (int r = 0; r < rs.rowCount(); ++r) {
            std::vector<QVariant> v;
            for (int c = 0; c < kLeadColumns; ++c) v.push_back(rs.value(r, QLatin1String(kColumns[c].name)));
            // Both totals start afresh for each cash-up. A null tender adds 0 to the total but is
            // passed on as null in its own column.
            double tills = 0, counts = 0;
            for (const QString& t : cup_Tenders()) {
                tills += rs.value(r, t).toDouble();
                v.push_back(rs.value(r, t));
            }
            v.push_back(tills);
            for (const QString& c : cup_Counts()) {
                counts += rs.value(r, c).toDouble();
                v.push_back(rs.value(r, c));
            }
            // Read once as a number, so that the printed amount and the status are drawn from the
            // same value.
            const double overUnder = rs.value(r, "OverUnder").toDouble();
            v.insert(v.end(),
                     {counts, rs.value(r, "Pickups"), rs.value(r, "Payouts"), overUnder, cup_Status(overUnder), rs.value(r, "Branch")});
            if (!AddWorkValues(tnd_Row(kColumns, v))) return false;
        }
        // Groups the cash-ups by till and then by date; RecID settles ties, such as the same till
        // number and date in two branches.
        return EndWorkTable(QStringLiteral(" ORDER BY TillNo, CashupDate, RecID"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS033)
