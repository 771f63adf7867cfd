// "Creditors : Rebates by GRV": the supplier rebates earned on the
// goods-received vouchers of a date range, a line per voucher and rebate
// code split by the item type of the stock item, and a summary per rebate
// code.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/ResultSet.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

#include <QCheckBox>
#include <map>
#include <vector>

namespace {

// The item-type columns of a rebate line, by the item's type code.
constexpr std::pair<const char*, const char*> kItemTypes[] = {
    {"F", "FOOD"}, {"N", "NONFOOD"}, {"T", "TOILET"}, {"C", "CELL"}, {"B", "HW"}};

// Running totals for one rebate code. The five entries of byType follow the order of kItemTypes,
// so byType[0] is FOOD and byType[4] is HW; reordering one means reordering the other and the work
// table columns.
struct RebateSlot {
    QString code, desc;
    double value = 0;
    double byType[5] = {};
    // The latest description wins. An amount whose item type is not in kItemTypes still counts in
    // value but in no column: 10 for F and then 5 for an unlisted type give value 15 and FOOD 10.
    void add(const QString& description, double v, const QString& itemType) {
        desc = description;
        value += v;
        for (int i = 0; i < 5; ++i)
            if (itemType == QLatin1String(kItemTypes[i].first)) byType[i] += v;
    }
    // A work row: the values before, then the code, its description and its amounts.
    std::vector<QVariant> row(std::vector<QVariant> head) const {
        // Work rows are matched to columns by position, so this order has to agree with the column
        // lists in Extract.
        head.insert(head.end(), {code, desc, value});
        head.insert(head.end(), std::begin(byType), std::end(byType));
        return head;
    }
};

// Slots in the order their codes first came.
struct RebateSlots {
    std::vector<RebateSlot> list;
    // Finds the slot of a code or appends an empty one. The comparison is exact, so callers trim
    // the code first. Use the reference at once: a later call may append, which can move the
    // vector's elements and leave the reference dangling.
    RebateSlot& of(const QString& code) {
        for (RebateSlot& s : list)
            if (s.code == code) return s;
        list.push_back(RebateSlot{.code = code, .desc = QString()});
        return list.back();
    }
};

// Reads vouchers and rebate lines in two queries, matches them in memory and writes two work
// tables: one row per voucher and rebate code, then one row per code over the whole range.
// ReadCriteria has to run before the other steps, because Validate, AddCriteriaLines and Extract
// use the strings it stores.
class TfrmRCR027 : public TfrmReportBase {
public:
    TfrmRCR027()
        : TfrmReportBase(crd_FormSpec("RCR027", {.memo = "Print a report of Rebates by GRV for a selected Date Range",
                                                 .title = "Rebates by GRV"})) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::StockHeadOffice);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbRebateCodes = addLoadedCombo("cmbRebateCodes", "Rebate Code", "CRDREBATECODE", "All Rebate Codes");
        // The leading letters are matched against the stock item's FOOD column, and A means no
        // filter. The other letters are those of kItemTypes.
        cmbItemType = addCombo("cmbItemType", "Item Types",
                               {"A - ALL Item Types", "F - Food", "N - Non-Food", "T - Toiletries", "C - Cellulate & Ciggs.",
                                "B - Hardware (Tolvane)"});
        chkBackRebates = addCheckBox("chkBackRebates", "Include BACK Rebates");
    }

private:
    BrtComboBox *cmbBranch, *cmbRebateCodes, *cmbItemType;
    QLineEdit *edFromDate, *edToDate;
    QCheckBox* chkBackRebates;
    QString sRebCode, sItemType, sBackRebate;

    void OnShow() override {
        setMonthToDate(edFromDate, edToDate);
        edFromDate->setFocus();
    }
    void ReadCriteria() override {
        sRebCode = code(cmbRebateCodes).trimmed();
        sItemType = code(cmbItemType).trimmed();
        sBackRebate = chkBackRebates->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    }
    bool Validate() override {
        ClearStatus();
        const QString from = edFromDate->text().trimmed(), to = edToDate->text().trimmed();
        if (from.isEmpty()) return refuse(edFromDate, QStringLiteral("Enter the From Date"));
        if (to.isEmpty()) return refuse(edToDate, QStringLiteral("Enter the To Date"));
        // This compares text, so it relies on a date format that sorts correctly as text. Equal
        // dates pass and give a range of one day.
        if (from > to) return refuse(edFromDate, QStringLiteral("The From Date cannot be later then the To Date"));
        if (sItemType.isEmpty()) return refuse(cmbItemType, QStringLiteral("Select the Item Type"));
        return true;
    }
    void AddCriteriaLines() override {
        line(QStringLiteral("Date Range"), edFromDate->text().trimmed() + QStringLiteral(" - ") + edToDate->text().trimmed());
        if (!sRebCode.isEmpty()) line(QStringLiteral("Rebate Code"), cmbRebateCodes);
        if (sBackRebate == QLatin1String("Y")) line(QStringLiteral("Rebates"), QStringLiteral("Include BACK Rebates"));
        line(QStringLiteral("Item Types"), cmbItemType);
    }

    bool Extract() override {
        // Both queries share this FROM and WHERE text, so they cover the same vouchers. The
        // supplier is looked up at the creditors' branch, not the voucher's own, and the inner
        // join drops a voucher whose supplier is not found there.
        QString vouchers = QStringLiteral(" FROM STKGRVHead T0  INNER JOIN CRDMaster T1  ON T1.CO = T0.CO  AND T1.ACCOUNT = T0.ACCOUNT "
                                          " AND T1.Branch = ") +
                           sg_Quoted(gCreditorBranch) + QStringLiteral(" WHERE T0.CO = ") + sg_Quoted(gCO);
        // An empty branch falls back to the stock branch; only *ALL* removes the condition.
        if (sSourceBranch != QLatin1String("*ALL*"))
            vouchers += QStringLiteral(" AND T0.Branch = ") + sg_Quoted(sSourceBranch.isEmpty() ? gStockBranch : sSourceBranch);
        vouchers += QStringLiteral(" AND T0.GRVDATE >= ") + sg_Quoted(edFromDate->text().trimmed()) +
                    QStringLiteral(" AND T0.GRVDATE <= ") + sg_Quoted(edToDate->text().trimmed());
        brt::db::ResultSet heads, lines;
        if (!crd_Open(heads, QStringLiteral("SELECT T0.*, T1.NAME") + vouchers, QStringLiteral("300008"), QStringLiteral("STKGRVHEAD"),
                      ReportCode(), QStringLiteral("ExtractData")))
            return false;
        // Only a range without vouchers stops here. Vouchers without matching rebate lines go on
        // and yield no rows.
        if (heads.empty()) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("NO DATA Found for Selected Date Range"));
            return false;
        }
        // The rebate lines of every voucher of the range in one read, in
        // their order; those the criteria leave out count nowhere. The
        // lines are joined from the distinct vouchers (branch and number),
        // so each voucher finds its own by the index (a correlated EXISTS let
        // SQLite scan the branch's vouchers once for every line).
        QString sql = QStringLiteral("SELECT T2.BRANCH, T2.GRVNO, T2.REBATECODE, T2.DESCRIPTION, T2.REBATETOTAL, T2.CLAIMMETHOD, "
                                     "T2.CLAIMFREQ, T3.FOOD FROM (SELECT DISTINCT T0.Branch, T0.GRVNo") +
                      vouchers +
                      QStringLiteral(") V INNER JOIN STKGRVDREB T2 ON T2.CO = ") + sg_Quoted(gCO) +
                      QStringLiteral(" AND T2.Branch = V.Branch AND T2.GRVNo = V.GRVNo INNER JOIN STKMASTER T3 ON T3.CO = T2.CO AND "
                                     "T3.BRANCH = T2.BRANCH AND T3.STOCKCODE = T2.STOCKCODE AND T3.LINKCODE = T2.LINKCODE WHERE "
                                     "T2.CO = ") +
                      sg_Quoted(gCO);
        if (!sRebCode.isEmpty() && sRebCode != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T2.REBATECODE = ") + sg_Quoted(sRebCode);
        if (sItemType != QLatin1String("A")) sql += QStringLiteral(" AND T3.FOOD = ") + sg_Quoted(sItemType);
        if (sBackRebate != QLatin1String("Y")) sql += QStringLiteral(" AND T2.CLAIMMETHOD <> 'C'");
        // The order by RECID carries through to the row lists below, and so decides the order of
        // the slots and which description is kept last.
        if (!crd_Open(lines, sql + QStringLiteral(" ORDER BY T2.RECID"), QStringLiteral("300009"), QStringLiteral("STKGRVDREB"),
                      ReportCode(), QStringLiteral("GetGRVRebates")))
            return false;
        // Maps branch and voucher number to the row indexes of its lines. The branch belongs in
        // the key because two branches can use the same number. The lookup below must trim and
        // uppercase the branch in the same way, or vouchers would miss their lines.
        std::map<std::pair<QString, int>, std::vector<int>> ofVoucher;
        for (int r = 0; r < lines.rowCount(); ++r)
            ofVoucher[{lines.value(r, "BRANCH").toString().trimmed().toUpper(), lines.value(r, "GRVNO").toInt()}].push_back(r);

        const QString tableA = sg_TempTableName(QStringLiteral("RCR027A")), tableB = sg_TempTableName(QStringLiteral("RCR027B"));
        // Fifteen columns: seven about the voucher, then the three and the five that
        // RebateSlot::row appends.
        if (!flow().BeginWorkTable({{"Account", "C", 10}, {"Name", "C", 50}, {"TxTp", "C", 6}, {"GRVDate", "C", 10}, {"GRVNo", "I", 0},
                                    {"DocNo", "C", 20}, {"GRVTotal", "F", 0}, {"REBCODE", "C", 10}, {"REBDESC", "C", 50},
                                    {"REBVALUE", "F", 0}, {"FOOD", "F", 0}, {"NONFOOD", "F", 0}, {"TOILET", "F", 0}, {"CELL", "F", 0},
                                    {"HW", "F", 0}},
                                   tableA))
            return false;
        RebateSlots summary;
        double voucherTotal = 0;
        StartProgress();
        for (int h = 0; h < heads.rowCount(); ++h) {
            StepProgress(h + 1, heads.rowCount());
            const auto found = ofVoucher.find({heads.value(h, "Branch").toString().trimmed().toUpper(), heads.value(h, "GRVNo").toInt()});
            // Skipping here, before the total is added, keeps vouchers without matching lines out
            // of voucherTotal as well.
            if (found == ofVoucher.end()) continue;
            const bool ret = heads.value(h, "TxTp").toString().trimmed().toUpper() == QLatin1String("STKRTD");
            RebateSlots voucher;
            for (int r : found->second) {
                const QString rebate = lines.value(r, "REBATECODE").toString().trimmed();
                const QString desc = lines.value(r, "DESCRIPTION").toString();
                const QString type = lines.value(r, "FOOD").toString().trimmed().toUpper();
                // A return's rebate is subtracted: 12.50 on an STKRTD voucher counts as -12.50 in
                // both the voucher's slot and the summary.
                const double v = lines.value(r, "REBATETOTAL").toDouble() * (ret ? -1 : 1);
                voucher.of(rebate).add(desc, v, type);
                summary.of(rebate).add(desc, v, type);
            }
            const double total = heads.value(h, "DocTotalIncl").toDouble();
            // Added once per voucher, outside the loop over its rebate codes. The rows below
            // repeat the voucher's total for each code, so adding up that column would count a
            // voucher with two codes twice.
            voucherTotal += total;
            const auto text = [&](const char* column) { return heads.value(h, column).toString(); };
            for (const RebateSlot& s : voucher.list) {
                if (!AddWorkValues(s.row({text("Account"), text("NAME"), text("TxTp"), text("GRVDate"), heads.value(h, "GRVNo").toInt(),
                                          text("DocNo"), total})))
                    return false;
            }
        }
        EndProgress();
        // AddWorkValues names no table, so the first table must be ended before the second is
        // begun.
        if (!flow().EndWorkTable(QString(), 1, tableA)) return false;
        if (!flow().BeginWorkTable({{"GRVTOTAL", "F", 0}, {"REBCODE", "C", 10}, {"REBDESC", "C", 50}, {"REBVALUE", "F", 0},
                                    {"FOOD", "F", 0}, {"NONFOOD", "F", 0}, {"TOILET", "F", 0}, {"CELL", "F", 0}, {"HW", "F", 0}},
                                   tableB))
            return false;
        // The summary has to wait for the loop to finish, as voucherTotal is complete only then.
        // Every row carries that same grand total, whatever its rebate code.
        for (const RebateSlot& s : summary.list)
            if (!AddWorkValues(s.row({voucherTotal}))) return false;
        return flow().EndWorkTable(QString(), 2, tableB);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR027)
