// "Trip Sheets Detailed / Summary Reports": the authorised delivery trip
// sheets of the fleet with their drivers, kilometres and pallets, one line
// per sheet or per document on it.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"

#include <QHash>
#include <QRadioButton>

namespace {

const ReportFormSpec kSpec{.code = "RPU014",
                           .caption = "Trip Sheets Detailed / Summary Reports",
                           .memo = "TRIP SHEETS DETAIL REPORT (GROUP BY DRIVER OR VEHICLE)",
                           .title = "Trip Sheet Detail Report",
                           .confirm = "",
                           .printItem = "Print Report",
                           .waitMessage = ""};

constexpr const char* kNoSheets = "NO TRIP SHEETS DATA FOUND";
constexpr const char* kFailed = "Report failed to generate...";

class TfrmRPU014 : public TfrmReportBase {
public:
    TfrmRPU014() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Select Branch", BranchPreset::SalesLoginOrAll);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbVehicle = addLoadedCombo("cmbVehicle", "Vehicle", QStringLiteral("FLTVehicles"), QStringLiteral("Vehicles"));
        // The buttons come back in the order of this list and radSummary is taken by position, so
        // the summary entry must stay first. The detailed button needs no field: whatever is not
        // summary is treated as detailed.
        const auto kinds = addRadioButtons("Report", {{"radSummary", "Summary Report"}, {"radDetailed", "Detailed Report"}});
        radSummary = kinds[0];
    }

private:
    BrtComboBox *cmbBranch, *cmbVehicle;
    QLineEdit *edFromDate, *edToDate;
    QRadioButton* radSummary;

    // Both dates start as today, so a run with nothing changed takes the single-day condition in
    // fill().
    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        edFromDate->setFocus();
    }
    // Runs one query for fill() and turns a DbError into a message and false, so the caller only
    // has to return. The table and routine arguments serve the message alone and do not affect the
    // query.
    bool read(const QString& sql, brt::db::ResultSet& rows, const QString& table, const QString& routine) {
        try {
            rows = gData.Brantel.OpenDataSet(sql);
            return true;
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: ") + table + QStringLiteral(" :-\r") + e.message(),
                         QStringLiteral("TfrmRPU014"), routine);
            return false;
        }
    }
    // The table is filled first and the layout chosen only on success. Both layouts read the same
    // columns, so the radio button decides here just the template, while in fill() it decides the
    // query.
    bool Extract() override {
        if (!fill()) {
            ShowStatus(QStringLiteral("Error"), QLatin1String(kFailed));
            return false;
        }
        plan().templateName = radSummary->isChecked() ? QStringLiteral("RPU014S") : QStringLiteral("RPU014D");
        return true;
    }
    // Works in a fixed order: create the table, read the sheets, check their kilometres, read
    // pallets and drivers, then write the rows. Everything that can be refused is checked before
    // the first row is added.
    bool fill() {
        // One name is used for both BeginWorkTable and EndWorkTable; asking for a new one at the
        // end could close a different table from the one filled.
        const QString table = sg_TempTableName(QStringLiteral("RPU014A"));
        // The order of these fifteen columns is the order of the values given to AddWorkValues
        // below. A column added or moved here has to be added or moved there too.
        if (!flow().BeginWorkTable({{"Branch", "C", 10}, {"DocNo", "C", 15}, {"SheetNo", "C", 25}, {"SheetType", "C", 1},
                                    {"TxTp", "C", 15}, {"TranDate", "C", 10}, {"TranTime", "C", 10}, {"RegNo", "C", 20},
                                    {"Driver", "C", 50}, {"StartKM", "C", 50}, {"EndKM", "C", 50}, {"OutPallCnt", "I", 0},
                                    {"RetnPallCnt", "I", 0}, {"TotalOutPallCnt", "I", 0}, {"TotalRetnPallCnt", "I", 0}},
                                   table))
            return false;
        const bool summary = radSummary->isChecked();
        const QString branch = sSourceBranch, vehicle = code(cmbVehicle);
        // The summary reads headers alone, one row per sheet. The detailed query gives one row per
        // document, so a sheet with three documents gives three rows, and its LEFT JOIN keeps a
        // sheet without documents as one row with a null DocNo.
        QString sql = summary ? QStringLiteral("SELECT T0.[SheetType], T0.[Branch], T0.[SheetNo], T0.[TranDate], T0.[TranTime], T0.[RegNo], "
                                               "T0.[Driver], T0.[StartKM], T0.[EndKM] FROM DELTripSheetHead T0 WITH (NOLOCK)")
                              : QStringLiteral("SELECT T0.[Branch], T0.[SheetNo], T0.[SheetType], T0.[TranDate], T0.[TranTime], "
                                               "T0.[RegNo], T0.[Driver], T0.[StartKM], T0.[EndKM], T1.[DocNo], T1.[TxTp], T1.[Comment], "
                                               "T1.[OutPallCnt], T1.[RetnPallCnt] FROM DELTripSheetHead T0 WITH (NOLOCK) LEFT JOIN "
                                               "DELTripSheetDetl T1 WITH (NOLOCK) ON (T1.CO = T0.CO) AND (T1.Branch = T0.Branch) AND "
                                               "(T1.SheetNo = T0.SheetNo)");
        sql += QStringLiteral(" WHERE T0.[CO] = ") + sg_Quoted(gCO) + QStringLiteral(" AND T0.[Status] = '9'");
        // "*ALL*" is the combo code for no restriction, so the condition is left out instead of
        // being compared with a branch of that name.
        if (branch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.[Branch] = ") + sg_Quoted(branch);
        if (vehicle != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.[RegNo] = ") + sg_Quoted(vehicle);
        const QString from = edFromDate->text().trimmed(), to = edToDate->text().trimmed();
        // The cast drops a time of day, so a sheet made in the afternoon of the To date still
        // falls inside BETWEEN. A From date after the To date matches nothing and ends in the
        // no-data message below.
        sql += from != to ? QStringLiteral(" AND CAST(T0.[TranDate] AS DATE) BETWEEN ") + sg_Quoted(from) + QStringLiteral(" AND ") + sg_Quoted(to)
                          : QStringLiteral(" AND CAST(T0.[TranDate] AS DATE) = ") + sg_Quoted(from);
        brt::db::ResultSet sheets;
        if (!read(sql, sheets, QStringLiteral("DELTripSheetHead"), QStringLiteral("InsertTempHeader"))) return false;
        if (sheets.rowCount() == 0) {
            ShowStatus(QStringLiteral("Error"), QLatin1String(kNoSheets));
            return false;
        }
        const auto text = [&](int r, const char* c) { return sheets.value(r, QLatin1String(c)).toString(); };
        // Kilometres are whole numbers; a sheet whose are not is named.
        for (int r = 0; r < sheets.rowCount(); ++r)
            for (const char* km : {"StartKM", "EndKM"}) {
                bool ok = false;
                // An empty or null reading fails this test, and so does "1500.5", while " 1500 "
                // passes after trimming. Since this loop ends before any row is written, the later
                // conversion of the same text cannot fail.
                text(r, km).trimmed().toLongLong(&ok);
                if (!ok) {
                    sg_ShowMessage(QStringLiteral("Trip Sheet %1 of branch %2: %3 \"%4\" is not a number of kilometres")
                                       .arg(text(r, "SheetNo"), text(r, "Branch"), QLatin1String(km), text(r, km)),
                                   0);
                    return false;
                }
            }
        // The pallets of each sheet number (of every branch for all
        // branches) and the drivers' names, read once.
        brt::db::ResultSet pallets, drivers;
        // The sums carry no vehicle, date or status condition, so they may cover sheets that are
        // not being printed; those entries are simply not looked up.
        QString palletSql = QStringLiteral("SELECT [SheetNo], SUM([OutPallCnt]) AS OutPall, SUM([RetnPallCnt]) AS RetnPall FROM "
                                           "DELTripSheetDetl WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO);
        if (branch != QLatin1String("*ALL*")) palletSql += QStringLiteral(" AND [Branch] = ") + sg_Quoted(branch);
        if (!read(palletSql + QStringLiteral(" GROUP BY [SheetNo]"), pallets, QStringLiteral("DELTripSheetDetl"),
                  QStringLiteral("InsertTempDetail")))
            return false;
        // The order by RecID matters: where an employee number occurs more than once, the loop
        // below keeps the first name it meets, which makes the lowest RecID win.
        if (!read(QStringLiteral("SELECT [EmplNo], [FirstName], [Surname] FROM FLTEmployees WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) +
                      QStringLiteral(" ORDER BY [RecID]"),
                  drivers, QStringLiteral("FLTEmployees"), QStringLiteral("GetDriver")))
            return false;
        // Keyed by sheet number, holding pallets out first and pallets returned second. A null sum
        // converts to 0.
        QHash<QString, std::pair<qint64, qint64>> totals;
        for (int r = 0; r < pallets.rowCount(); ++r)
            totals.insert(pallets.value(r, 0).toString(), {pallets.value(r, 1).toLongLong(), pallets.value(r, 2).toLongLong()});
        QHash<QString, QString> names;
        for (int r = 0; r < drivers.rowCount(); ++r)
            if (!names.contains(drivers.value(r, 0).toString()))
                names.insert(drivers.value(r, 0).toString(), drivers.value(r, 1).toString() + QLatin1Char(' ') + drivers.value(r, 2).toString());
        for (int r = 0; r < sheets.rowCount(); ++r) {
            const auto total = totals.find(text(r, "SheetNo"));
            if (total == totals.end()) ShowStatus(QStringLiteral("Error"), QLatin1String(kNoSheets));
            // A sheet without detail rows has no entry in totals; its row is still written, with
            // both totals at 0.
            const qint64 out = total == totals.end() ? 0 : total->first, back = total == totals.end() ? 0 : total->second;
            // A driver number not found among the employees prints as a single blank, not as the
            // number.
            const QString driver = names.value(text(r, "Driver"), QStringLiteral(" "));
            // True for a detailed row that really has a document. The summary test must come
            // first, because the summary query does not select DocNo. When false, the document
            // columns stay empty and the row's own pallet counts are 0.
            const bool line = !summary && !sheets.value(r, QStringLiteral("DocNo")).isNull();
            // The kilometres as the whole numbers they were read as, in text columns.
            const auto km = [&](const char* c) { return QString::number(text(r, c).trimmed().toLongLong()); };
            // The last two values are totals of the whole sheet and repeat on each of its rows.
            // Two documents with 10 and 5 pallets out give OutPallCnt 10 and 5 but TotalOutPallCnt
            // 15 on both rows, so adding up the total column would count the sheet twice.
            if (!AddWorkValues({text(r, "Branch"), line ? text(r, "DocNo") : QString(), text(r, "SheetNo"), text(r, "SheetType"),
                                line ? text(r, "TxTp") : QString(), text(r, "TranDate"), text(r, "TranTime"), text(r, "RegNo"), driver,
                                km("StartKM"), km("EndKM"), line ? sheets.value(r, QStringLiteral("OutPallCnt")).toLongLong() : 0,
                                line ? sheets.value(r, QStringLiteral("RetnPallCnt")).toLongLong() : 0, out, back}))
                return false;
        }
        return flow().EndWorkTable(QString(), 1, table);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPU014)
