// "Till Balance Archive" (detail): the archived cash-ups of a date range,
// each with what was picked up from its till that day.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/ResultSet.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/CashupReports.h"
#include "reports/sales/TenderReports.h"
#include "reports/sales/TillReports.h"

#include <QCoreApplication>
#include <map>

namespace {

// Prints archived till cash-ups with their tenders beside the pick-ups of the same branch, till
// and day. The form base supplies the criteria fields and readHistory, which reads the cash-ups.
// Extract begins the work table, reads the history, has Sum_Pickups load pickups_ and only then
// builds the rows, looking up each cash-up's sums by key. Both reads must succeed before the first
// row is added.
const ReportFormSpec kSpec{.code = "RPS053",
                           .caption = "Till Balance Archive",
                           .memo = "Till Balancing : Archive Till Report (Detail)",
                           .title = "Till Balance Archive",
                           .enter = {.stays = "edFromDate edToDate"}};

// Extract fills these 28 columns by position: 5 lead columns, 9 tenders and their total, 9 pick-up
// sums and their total, then the over or under amount, its status and the branch. The lead columns
// are also read from the history by the names given here, so those names must exist there.
const std::vector<WorkColumn> kColumns{
    {"CashupDate", "C", 10},   {"TillNo", "C", 5},        {"Name", "C", 50},          {"OpenFloat", "F", 0},     {"CloseFloat", "F", 0},
    {"Cash", "F", 0},          {"Cheques", "F", 0},       {"CreditCards", "F", 0},    {"Vouchers", "F", 0},      {"Transfers", "F", 0},
    {"TenderAmount1", "F", 0}, {"TenderAmount2", "F", 0}, {"TenderAmount3", "F", 0},  {"TenderAmount4", "F", 0}, {"TillTotal", "F", 0},
    {"PUCash", "F", 0},        {"PUCheques", "F", 0},     {"PUCreditCards", "F", 0},  {"PUVouchers", "F", 0},    {"PUTransfers", "F", 0},
    {"PUTender1", "F", 0},     {"PUTender2", "F", 0},     {"PUTender3", "F", 0},      {"PUTender4", "F", 0},     {"PUTotal", "F", 0},
    {"OverUnder", "F", 0},     {"Status", "C", 10},       {"Branch", "C", 10}};
const int kLeadColumns = 5;  // the cash-up's date, till, cashier and floats

class TfrmRPS053 : public TillArchiveForm {
public:
    TfrmRPS053() : TillArchiveForm(kSpec) {
    }

private:
    // The day's pick-ups of each till ("branch|till|date"), all nine tenders.
    std::map<QString, std::vector<double>> pickups_;

    // Every pick-up of a till and day counts, whatever its cash-up: one
    // grouped read for the range in place of one read per cash-up. A failed
    // read ends the run (no cash-up is printed without its pick-ups).
    bool Sum_Pickups(const QString& from, const QString& to) {
        // The sums are appended to each key's vector, which is right only if it starts empty.
        // Without the clear, a second run would leave 18 values under a key and make the row too
        // long.
        pickups_.clear();
        QString sql = QStringLiteral("SELECT Branch, TillNo, PickUpDate");
        // These aliases pair by index with cup_Tenders() and follow the order of the PU columns,
        // so a change of order in one place needs the same change in the others.
        const char* names[] = {"Cash", "Cheques", "CreditCards", "Vouchers", "Transfers", "Tender1", "Tender2", "Tender3", "Tender4"};
        for (int i = 0; i < 9; ++i) sql += QStringLiteral(", SUM(") + cup_Tenders()[i] + QStringLiteral(") AS ") + QLatin1String(names[i]);
        sql += QStringLiteral(" FROM POSTillPickUps WITH (NOLOCK) WHERE CO = ") + sg_Quoted(gCO);
        if (sSourceBranch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND Branch = ") + sg_Quoted(sSourceBranch);
        if (sTillNo != QLatin1String("*ALL*")) sql += QStringLiteral(" AND TillNo = ") + sg_Quoted(sTillNo);
        sql += QStringLiteral(" AND PickUpDate >= ") + sg_Quoted(from) + QStringLiteral(" AND PickUpDate <= ") + sg_Quoted(to) +
               QStringLiteral(" GROUP BY Branch, TillNo, PickUpDate");
        brt::db::ResultSet rs;
        if (!til_Open(*this, sql, QStringLiteral("POSTillPickUps"), QStringLiteral("Sum_Pickups"), rs)) return false;
        for (int r = 0; r < rs.rowCount(); ++r) {
            auto& sums = pickups_[rs.value(r, "Branch").toString() + QLatin1Char('|') + rs.value(r, "TillNo").toString() +
                                  QLatin1Char('|') + rs.value(r, "PickUpDate").toString()];
            for (const char* n : names) sums.push_back(rs.value(r, n).toDouble());
        }
        return true;
    }
    bool Extract() override {
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Data....."));
        if (!flow().BeginWorkTable(kColumns)) return false;
        const QString from = edFromDate->text().trimmed(), to = edToDate->text().trimmed();
        brt::db::ResultSet rs;
        if (!readHistory(rs)) return false;
        if (!Sum_Pickups(from, to)) return false;
        StartProgress();
        // Stands in for a till and day without pick-ups. Its nine zeros keep the later columns in
        // their places and give a PUTotal of 0.
        const std::vector<double> none(9, 0.0);
        for (int r = 0; r < rs.rowCount(); ++r) {
            StepProgress(r, rs.rowCount());
            std::vector<QVariant> v;
            for (int c = 0; c < kLeadColumns; ++c) v.push_back(rs.value(r, QLatin1String(kColumns[c].name)));
            double total = 0, picked = 0;
            for (const QString& t : cup_Tenders()) {
                total += rs.value(r, t).toDouble();
                v.push_back(rs.value(r, t));
            }
            v.push_back(total);
            // The key must be built exactly as in Sum_Pickups, with the same parts, order and
            // separator, or the lookup finds nothing and zeros are printed. It holds no cash-up
            // number: with pick-ups of 500 and 300 on one day, two cash-ups of that till and day
            // each show 800.
            const auto found = pickups_.find(rs.value(r, "Branch").toString() + QLatin1Char('|') + rs.value(r, "TillNo").toString() +
                                             QLatin1Char('|') + rs.value(r, "CashupDate").toString());
            for (double p : found == pickups_.end() ? none : found->second) {
                picked += p;
                v.push_back(p);
            }
            // Taken from the archive as stored, not worked out from the two totals of this row;
            // the status text follows from the same figure.
            const double overUnder = rs.value(r, "OverUnder").toDouble();
            v.insert(v.end(), {picked, overUnder, cup_Status(overUnder), rs.value(r, "Branch")});
            if (!AddWorkValues(tnd_Row(kColumns, v))) return false;
        }
        const bool filled = EndWorkTable(QStringLiteral(" ORDER BY RecID"));
        EndProgress();
        return filled;
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS053)
