// " Stock Reports : Onhand by Bin Location": the stock on hand per item,
// link code and bin location, in the item's units, from the current or a
// closed period's balances, ordered by bin for picking and store-room work.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/lookups/SysSTK.h"
#include "reports/stock/StockValuation.h"

#include <QCheckBox>
#include <QHash>

namespace {

// Reads on-hand sums per item and branch with query(), folds them in memory into one line per
// item, link code and bin, and writes those lines to a work table that the report then selects
// from. The folding is done here because each branch's quantity is divided by that branch's own
// units before it is added. ReadCriteria supplies the range, period and option that query() puts
// into SQL, while the blank-bin box is read directly both there and in Extract. A failed read or
// write ends Extract with false.
const ReportFormSpec kSpec{.code = "RST014",
                           .caption = " Stock Reports : Onhand by Bin Location",
                           .memo = "Onhand Report by Bin-Location",
                           .title = "Stock Reports : Onhand by Bin Location",
                           .confirm = "Begin Report?",
                           .printItem = "Print Report",
                           .criteria = {.item = "Selection Criteria", .kind = CriteriaKind::StockAll, .alias = "T0"}};

// Maps the option letter to the comparison placed after SUM(T1.Onhand). A letter that is not
// listed here adds no HAVING, so items stay in whatever their on-hand.
const struct {
    const char* code;
    const char* op;
} kOnhand[] = {{"B", "> 0"}, {"C", "< 0"}, {"D", ">= 0"}, {"E", "<= 0"}, {"F", "= 0"}, {"G", "<> 0"}};

// One line of the report: an item, link code and bin.
struct BinOnhand {
    // Extract fills this struct by position, so the order of the fields down to rebLast must match
    // its initializer. Two fields of the same type that change places would still compile and put
    // values in the wrong columns.
    QString stockCode, linkCode, description, packSize, bin;
    double units = 0, casePall = 0, lastCost = 0, avgCost = 0, rebAvg = 0, rebLast = 0;
    double onhand = 0;
    bool perUnit = true;  // false: an item of no units, whose on-hand per unit has no value
};

class TfrmRST014 : public TfrmReportBase {
public:
    TfrmRST014() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo(QStringLiteral("Branch"), BranchPreset::Stock);
        cmbWH = addWarehouseCombo(QStringLiteral("Warehouse"));
        cmbSelectItems = addCombo(QStringLiteral("cmbSelectItems"), QStringLiteral("Select Items"), stv_SelectItems());
        edFromBinLoc = addLookupEdit(QStringLiteral("edFromBinLoc"), QStringLiteral("From Bin Loc."), QString(),
                                     [this] { pickBin(edFromBinLoc); }, [this] { binExit(edFromBinLoc, "From"); });
        edToBinLoc = addLookupEdit(QStringLiteral("edToBinLoc"), QStringLiteral("To Bin Loc."), QString(),
                                   [this] { pickBin(edToBinLoc); }, [this] { binExit(edToBinLoc, "To"); });
        edAP = addPeriodEdit(QStringLiteral("edAP"), QStringLiteral("Period"), QStringLiteral("Select the Period"));
        chkBlankLocations = addCheckBox(QStringLiteral("chkBlankLocations"), QStringLiteral("Include Blank Bin-Locations"));
    }

private:
    BrtComboBox *cmbBranch, *cmbWH, *cmbSelectItems;
    QLineEdit *edFromBinLoc, *edToBinLoc, *edAP;
    QCheckBox* chkBlankLocations;
    QString sSelectItem, sFromBin, sToBin;
    // 0 stands for the current balances, as does the number of the current period.
    int sAPNo = 0;

    void OnShow() override { edAP->setText(QStringLiteral("0")); }
    // The edit takes whatever bin holds after the lookup, so a lookup that leaves it untouched
    // empties the edit.
    void pickBin(QLineEdit* edit) {
        QString bin;
        sk_SelectBinLoc(bin);
        edit->setText(bin);
    }
    // A "?" opens the lookup in place of a check. An empty edit is accepted, because it means no
    // limit on that side of the range. Any other text must pass sk_Validate_BinLoc, or the message
    // is shown and the focus goes back to the edit.
    void binExit(QLineEdit* edit, const char* which) {
        const QString bin = edit->text().trimmed();
        if (bin == QLatin1String("?")) return pickBin(edit);
        if (bin.isEmpty() || sk_Validate_BinLoc(bin, QString())) return;
        ShowStatus(QStringLiteral("Error"), QLatin1String(which) + QStringLiteral(" BinLocation Entered is Invalid"));
        edit->setFocus();
    }

    // Text that is not a number becomes period 0 and so selects the current balances.
    void ReadCriteria() override {
        sSelectItem = code(cmbSelectItems);
        sFromBin = edFromBinLoc->text().trimmed();
        sToBin = edToBinLoc->text().trimmed();
        sAPNo = edAP->text().trimmed().toInt();
    }
    // Only an empty warehouse is refused here; *ALL* counts as a choice and passes. The bins are
    // checked when their edits are left, not here.
    bool Validate() override {
        ClearStatus();
        if (!sWH.trimmed().isEmpty()) return true;
        return refuse(cmbWH, QStringLiteral("Select a Valid Warehouse or ALL Warehoused"));
    }
    void AddCriteriaLines() override {
        line(QStringLiteral("Branch"), cmbBranch);
        line(QStringLiteral("Warehouse"), cmbWH);
        if (!sFromBin.isEmpty()) line(QStringLiteral("From Bin Location"), sFromBin);
        if (!sToBin.isEmpty()) line(QStringLiteral("To Bin Location"), sToBin);
        line(QStringLiteral("Selected Period"), QString::number(sAPNo) + QStringLiteral(" : ") + Edit(QStringLiteral("edAPDates"))->text());
        line(QStringLiteral("Onhand options"), cmbSelectItems);
        if (chkBlankLocations->isChecked()) line(QStringLiteral("Blank Bin-Locations"), QStringLiteral("Included"));
    }

    QString query() {
        // With current period 8, entries 0 and 8 read STKBalance, and 7 reads STKBalHist for
        // period 7.
        const bool history = sAPNo != 0 && sAPNo != gAP;
        QString sql = QStringLiteral(
            "SELECT T0.CO, T0.Branch, T0.StockCode, T0.LinkCode, T0.StockType, T0.Description1, T0.PackSize, T0.CasePall, "
            "T0.LastCostExcl, T0.AvgCostExcl, T0.RebateAvgExcl, T0.RebateLastExcl, T0.Units, T0.Binlocation, "
            "SUM(T1.Onhand) AS Onhand FROM STKMaster T0 WITH (NOLOCK) ");
        // The period is part of the join condition, so an item without a history row for it stays
        // in the result with a NULL sum. In WHERE the same test would remove it.
        if (history)
            sql += QStringLiteral(" LEFT OUTER JOIN STKBalHist T1 WITH (NOLOCK) ON (T1.CO = T0.CO) AND (T1.Branch = T0.Branch) "
                                  "AND (T1.StockCode = T0.StockCode) AND (T1.AP = ") + sg_Quoted(QString::number(sAPNo)) + QStringLiteral(")");
        else
            sql += QStringLiteral(" LEFT OUTER JOIN STKBalance T1 WITH (NOLOCK) ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND "
                                  "T1.StockCode = T0.StockCode");
        // This must be added before WHERE, as it extends the join's ON condition: the warehouse
        // limits which balances are summed, not which items are read.
        if (sWH.trimmed() != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T1.WH = ") + sg_Quoted(sWH);
        sql += QStringLiteral(" WHERE T0.CO = ") + sg_Quoted(gCO);
        if (sSourceBranch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.Branch = ") + sg_Quoted(sSourceBranch);
        sql += QStringLiteral(" AND T0.StockType NOT IN ('P','X','M') AND T0.Status NOT IN ('X')");
        // Blank bins, when asked for, stand beside the range.
        QStringList range;
        // Bins compare as text, not as numbers: "A10" comes before "A2", so a range from A1 to A2
        // takes in A10. Either end may be missing.
        if (!sFromBin.isEmpty()) range << QStringLiteral("T0.BinLocation >= ") + sg_Quoted(sFromBin);
        if (!sToBin.isEmpty()) range << QStringLiteral("T0.BinLocation <= ") + sg_Quoted(sToBin);
        if (!range.isEmpty()) {
            const QString inRange = range.join(QStringLiteral(" AND "));
            // The outer brackets keep the OR to the bins. Without them a blank bin would satisfy
            // the whole WHERE and bring in items of other companies, branches and excluded stock
            // types.
            sql += chkBlankLocations->isChecked() ? QStringLiteral(" AND ((") + inRange + QStringLiteral(") OR LTRIM(RTRIM(T0.BinLocation)) = '')")
                                                  : QStringLiteral(" AND ") + inRange;
        }
        sql += criteriaSQL();
        // Every selected column other than the sum has to be repeated here, so a column added to
        // the SELECT must be added to this list too.
        sql += QStringLiteral(" GROUP BY T0.CO, T0.Branch, T0.StockCode, T0.LinkCode, T0.Description1, T0.PackSize, T0.CasePall, "
                              "T0.LastCostExcl, T0.AvgCostExcl, T0.RebateAvgExcl, T0.RebateLastExcl, T0.Units, T0.Binlocation, "
                              "T0.StockType");
        // The letters differ, so at most one HAVING is added. A NULL sum fails each of these
        // comparisons, even "= 0", so an item without a balance row appears only when no
        // comparison applies.
        for (const auto& o : kOnhand)
            if (sSelectItem == QLatin1String(o.code)) sql += QStringLiteral(" HAVING SUM(T1.Onhand) ") + QLatin1String(o.op);
        // This does not set the printed order, which comes from the work table's own ORDER BY; it
        // affects which of several merged rows is met first.
        return sql + QStringLiteral(" ORDER BY T0.Description1");
    }

    bool Extract() override {
        brt::db::ResultSet rows;
        try {
            rows = gData.Brantel.OpenDataSet(query());
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("300001"), QStringLiteral("SQL Error reading StkMaster : ") + kCR + e.message(), ReportCode(),
                         QStringLiteral("PrintReport"));
            return false;
        }
        if (rows.empty()) ShowStatus(QStringLiteral("Error"), QStringLiteral("No Stock Master Records on File"));
        else ShowStatus(QStringLiteral("Info"), QStringLiteral("Processing : %1 Records....").arg(rows.rowCount()));
        // Rows of several branches with the same item, link code and bin make one line.
        std::vector<BinOnhand> lines;
        // Holds the position in lines for each key. Positions stay valid when the vector grows,
        // where pointers to its elements would not.
        QHash<QString, size_t> at;
        const bool blanks = chkBlankLocations->isChecked();
        for (int r = 0; r < rows.rowCount(); ++r) {
            StepProgress(r + 1, rows.rowCount());
            const auto text = [&](const char* c) { return rows.value(r, QLatin1String(c)).toString(); };
            const auto number = [&](const char* c) { return rows.value(r, QLatin1String(c)).toDouble(); };
            const QString bin = text("Binlocation").trimmed();
            // The SQL alone does not keep blank bins out: with no range, or with only a "To" bin,
            // an empty location still satisfies the query.
            if (bin.isEmpty() && !blanks) continue;
            BinOnhand l{text("StockCode"), text("LinkCode"), text("Description1"), text("PackSize"), bin,
                        number("Units"), number("CasePall"), number("LastCostExcl"), number("AvgCostExcl"),
                        number("RebateAvgExcl"), number("RebateLastExcl")};
            // An item of no units has no on-hand per unit: it prints blank
            // (0 in the table, marked NoUnits).
            l.perUnit = l.units != 0;
            // On-hand is turned into the item's units row by row: 120 with 12 units gives 10, and
            // 60 with 6 units in another branch also gives 10, so the merged line holds 20. Adding
            // first and dividing once would give a different figure.
            l.onhand = l.perUnit ? number("Onhand") / l.units : 0;
            // The separator keeps the parts apart: without it, codes "AB" and "C" would form the
            // same key as "A" and "BC".
            const QString key = l.stockCode + QChar(0x1f) + l.linkCode + QChar(0x1f) + bin;
            if (const auto it = at.constFind(key); it != at.constEnd()) {
                // Only the on-hand is added up; description, pack size, units and costs stay those
                // of the first row met.
                lines[*it].onhand += l.onhand;
                // One row of no units is enough to mark the whole line, since its share of the
                // on-hand cannot be expressed.
                lines[*it].perUnit = lines[*it].perUnit && l.perUnit;
                continue;
            }
            // The size is taken before push_back, so it is the index the new line is about to get.
            at.insert(key, lines.size());
            lines.push_back(l);
        }
        EndProgress();
        // The fourteen columns and the values passed to AddWorkValues below go by position, so
        // both lists must change together.
        if (!BeginWorkTable({{"StockCode", "C", 25}, {"LinkCode", "C", 25}, {"PrintCode", "C", 25}, {"Description1", "C", 150},
                             {"Units", "I", 0}, {"Onhand", "F", 0}, {"PackSize", "C", 10}, {"CasePall", "I", 0},
                             {"LastCostExcl", "F", 0}, {"AvgCostExcl", "F", 0}, {"RebateAvgExcl", "F", 0},
                             {"RebateLastExcl", "F", 0}, {"Binlocation", "C", 50}, {"NoUnits", "C", 1}}))
            return false;
        for (const BinOnhand& l : lines) {
            // The link code is printed where there is one, otherwise the stock code. Within a bin
            // the report is sorted by this value, so both kinds of code fall into one sequence.
            const QString print = l.linkCode.trimmed().isEmpty() ? l.stockCode : l.linkCode;
            if (!AddWorkValues({l.stockCode, l.linkCode, print, l.description, qint64(l.units),
                                stv_AmountValue(l.perUnit ? l.onhand : 0), l.packSize, qint64(l.casePall),
                                stv_AmountValue(l.lastCost), stv_AmountValue(l.avgCost), stv_AmountValue(l.rebAvg),
                                stv_AmountValue(l.rebLast), l.bin, l.perUnit ? QStringLiteral("N") : QStringLiteral("Y")}))
                return false;
        }
        if (!EndWorkTable()) return false;
        ClearStatus();
        // The table is selected only after EndWorkTable has succeeded, and this ORDER BY is what
        // puts the lines in bin order.
        return UseSelect(stv_WorkTableSelect(sTempFileName,
                                             {"StockCode", "LinkCode", "PrintCode", "Description1", "Units", "Onhand", "PackSize",
                                              "CasePall", "LastCostExcl", "AvgCostExcl", "RebateAvgExcl", "RebateLastExcl",
                                              "Binlocation", "NoUnits"},
                                             {"LastCostExcl", "AvgCostExcl", "RebateAvgExcl", "RebateLastExcl"},
                                             QStringLiteral(" ORDER BY [BinLocation], [PrintCode] ")));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST014)
