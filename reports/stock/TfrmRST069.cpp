// "Stocks : Price List by % Increase": the items of a branch with their
// selling price for one price code today, raised by a percentage and
// rounded by the company's price-rounding method; parents by the pack size
// chosen.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SysServerDate.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/db/DbError.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/PricingReports.h"

#include <QCheckBox>

namespace {

// Builds a price list in a work table, one row for each item read that passes the on-hand test.
// ReadCriteria copies the branch and item type into members that Validate, packRow and Extract
// then read, so it has to run before them. Extract reads the items of the branch, lets packRow
// pick a pack to stand for a parent item, looks up today's price and applies the percentage.
// Supplier, buyer and on-hand figures stay those of the row first read, even when a pack takes its
// place.
const ReportFormSpec kSpec{.code = "RST069",
                           .caption = "Stocks : Price List by % Increase",
                           .memo = "Print a Stock Item Price List - by Buyer",
                           .title = "Price List by % Increase",
                           .confirm = "Begin Printing Report ?",
                           .printItem = "Print Report",
                           .waitMessage = "",
                           .criteria = {.item = "Selection Criteria", .kind = CriteriaKind::Stock, .alias = "T0"},
                           .progress = {.total = true}};

class TfrmRST069 : public TfrmReportBase {
public:
    TfrmRST069() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Branch", BranchPreset::StockTrading);
        edPriceCode = addTextEdit("edPriceCode", "Price Code");
        prc_UpperCase(edPriceCode);
        edPerc = addNumberEdit("edPerc", "Price Plus %");
        cmbItemType = addCombo("cmbItemType", "Select Item Type",
                               {"1 - Highest Pack Size", "2 - MidPack Size", "3 - Unit Pack Size", "4 - ALL Pack Sizes"});
        chkOnhandOnly = addCheckBox("chkOnhandOnly", "Items with Onhand Only");
    }

private:
    BrtComboBox *cmbBranch, *cmbItemType;
    QLineEdit *edPriceCode, *edPerc;
    QCheckBox* chkOnhandOnly;
    // Codes of the two combos as ReadCriteria last read them; later changes to the combos have no
    // effect until it runs again.
    QString sBranch, sItemType;

    // The price code starts from a company parameter and the percentage from 0.00, which leaves
    // prices as looked up. The user can overtype both. Focus is moved only when the form is
    // visible.
    void OnShow() override {
        edPriceCode->setText(sfbrt_GetParamValue(QStringLiteral("CO"), 33));
        edPerc->setText(QStringLiteral("0.00"));
        if (isVisible()) edPerc->setFocus();
    }
    void ReadCriteria() override {
        sBranch = code(cmbBranch);
        sItemType = code(cmbItemType);
    }
    // Tests the members filled by ReadCriteria, but reads the price code straight from its edit.
    // The first failing test decides the message, as each refusal returns at once.
    bool Validate() override {
        ClearStatus();
        if (sBranch.isEmpty()) return refuse(cmbBranch, "Select the Branch");
        if (sItemType.isEmpty()) return refuse(cmbItemType, "Select the Type of Items to Extract");
        if (edPriceCode->text().trimmed().isEmpty()) return refuse(edPriceCode, "Select the Price Code");
        return true;
    }
    void AddCriteriaLines() override {
        if (chkOnhandOnly->isChecked()) line("Selected Items", "Items with ONHAND Only");
    }
    // The linked item that stands for a parent under the item type: the
    // largest pack (1), the second (2) or the smallest (3); the parent's
    // own row when it has none to offer.
    int packRow(const brt::db::ResultSet& packs) const {
        // Relies on Extract's ORDER BY Units DESC, which puts the largest pack in row 0. With
        // packs of 24, 12 and 6 units, type 1 gives row 0, type 2 row 1 and type 3 row 2. With a
        // single pack, type 2 gives -1 and the caller keeps the parent's row; with two packs,
        // types 2 and 3 both give row 1.
        const int n = packs.rowCount();
        if (sItemType == QLatin1String("1")) return n > 0 ? 0 : -1;
        if (sItemType == QLatin1String("3")) return n > 0 ? n - 1 : -1;
        return n > 1 ? 1 : -1;
    }
    bool Extract() override {
        // The inner join drops an item whose supplier has no CRDMaster record, while the left
        // joins keep items without a buyer or a balance. STKMaster has to keep the alias T0, since
        // the form spec names that alias for the criteria that criteriaSQL() adds to the WHERE
        // clause.
        const QString sql =
            QStringLiteral("SELECT T0.StockCode, T0.LinkCode, T0.Description1, T0.PackSize, T0.Barcode, T0.Status, T0.StockType, "
                           "T0.Units, T0.VATCode, T0.Supplier, T1.Name, T2.BuyerName, T3.Onhand FROM STKMaster T0 WITH (NOLOCK) "
                           "INNER JOIN CRDMaster T1 WITH (NOLOCK) ON (T1.CO = T0.CO) AND (T1.ACCOUNT = T0.Supplier) "
                           "LEFT JOIN CRDBuyers T2 WITH (NOLOCK) ON (T2.CO = T0.CO) AND (T2.BuyerCode = T1.Buyer) "
                           "LEFT JOIN STKBalance T3 WITH (NOLOCK) ON (T3.CO = T0.CO) AND (T3.Branch = T0.Branch) AND "
                           "(T3.StockCode = T0.StockCode) AND (T3.WH = ") +
            sg_Quoted(sfbrt_GetParamValue(QStringLiteral("BRANCH"), 1)) + QStringLiteral(") WHERE T0.CO = ") + sg_Quoted(gCO) +
            QStringLiteral(" AND T0.Branch = ") + sg_Quoted(sBranch) +
            QStringLiteral(" AND T0.StockType <> 'C' AND T0.Status <> 'X'") + criteriaSQL() +
            QStringLiteral(" ORDER BY T0.Description1");
        brt::db::ResultSet source;
        try {
            source = gData.Brantel.OpenDataSet(sql);
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: STKMaster :-\r") + e.message(),
                         QStringLiteral("RST069"), QStringLiteral("ExtractData"));
            return false;
        }
        // Tested before the work table is begun, so an empty selection ends with a message and no
        // table.
        if (source.rowCount() == 0) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("NO Items Selected"));
            return false;
        }
        // AddWorkValues below passes its ten values by position, so a column added or moved here
        // needs the same change there.
        if (!BeginWorkTable({{"StockCode", "C", 25}, {"LinkCode", "C", 25}, {"Description1", "C", 150}, {"PackSize", "C", 10},
                             {"SuppName", "C", 50}, {"BuyerName", "C", 50}, {"Barcode", "C", 25}, {"SellExcl", "F", 0},
                             {"SellIncl", "F", 0}, {"Onhand", "F", 0}}))
            return false;
        const QString priceCode = edPriceCode->text().trimmed();
        const double perc = number(edPerc);
        const QString rounding = sfbrt_GetParamValue(QStringLiteral("CO"), 45);
        const QString today = sg_GetDate(0);
        StartProgress();
        const int rows = source.rowCount();
        for (int r = 0; r < rows; ++r) {
            StepProgress(r + 1, rows);
            const double onhand = source.value(r, QStringLiteral("Onhand")).toDouble();
            if (chkOnhandOnly->isChecked() && onhand <= 0) continue;
            // The item's own columns, or those of the pack that stands for it.
            const brt::db::ResultSet* item = &source;
            // item and at together name the row that supplies the codes, description, pack size,
            // barcode and VAT code. They start at the source row and move only if a pack is found.
            int at = r;
            // Declared outside the if block because item may point to it until the row has been
            // written.
            brt::db::ResultSet packs;
            // Only parents, StockType P, are swapped for a pack. Item type 4 skips the lookup, so
            // parents are then listed as themselves.
            if (sItemType != QLatin1String("4") && source.value(r, QStringLiteral("StockType")).toString() == QLatin1String("P")) {
                try {
                    packs = gData.Brantel.OpenDataSet(
                        QStringLiteral("SELECT * FROM STKMASTER WHERE CO = ") + sg_Quoted(gCO) + QStringLiteral(" AND Branch = ") +
                        sg_Quoted(sBranch) + QStringLiteral(" AND StockCode = ") +
                        sg_Quoted(source.value(r, QStringLiteral("StockCode")).toString()) +
                        QStringLiteral(" AND Stocktype <> 'P' AND Status <> 'X' ORDER BY Units DESC"));
                    // A result of -1 leaves item and at on the parent's own row.
                    if (const int p = packRow(packs); p >= 0) {
                        item = &packs;
                        at = p;
                    }
                } catch (const brt::db::DbError& e) {
                    // A failed pack lookup shows the error but does not end the report: item still
                    // points to the source row, so the parent is listed with its own columns.
                    sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: STKMASTER :-\r") + e.message(),
                                 QStringLiteral("RST069"), QStringLiteral("GetChildItem"));
                }
            }
            // Reads by column name, so it works on both result sets as long as each has the
            // column. Name and BuyerName come from the joined tables and are not in the pack
            // query, which is why they are read from source below.
            const auto text = [&](const char* column) { return item->value(at, QLatin1String(column)).toString(); };
            const double rate = sfbrt_GetVATRate(text("VATCode"), today);
            const SellPrice now = prc_SellPrice(text("StockCode"), text("LinkCode"), priceCode, sBranch);
            double excl = now.excl, incl = now.incl;
            // A percentage of zero or less, or a zero inclusive price, keeps both prices as looked
            // up.
            if (perc > 0 && incl != 0) {
                // The inclusive price is raised and rounded first, and the exclusive price is then
                // worked back from it so that the two agree. With 10 percent, VAT at 15 and a
                // price of 115.00, the raised price is 126.50; if the rounding method leaves that
                // as it is, the exclusive price is 126.50 / 1.15 = 110.00.
                incl = sld_RoundPrice(rounding, sg_RoundTo(2, (perc / 100 + 1) * incl));
                excl = sg_RoundTo(2, incl / (rate / 100 + 1));
            }
            if (!AddWorkValues({text("StockCode"), text("LinkCode"), text("Description1"), text("PackSize"),
                                source.value(r, QStringLiteral("Name")).toString(),
                                source.value(r, QStringLiteral("BuyerName")).toString(), text("Barcode"), excl, incl, onhand}))
                return false;
        }
        EndProgress();
        ClearStatus();
        return EndWorkTable();
    }
};

}  // namespace

// Stands outside the anonymous namespace, which is closed first; the class is still visible here
// because both are in the same source file.
BRT_REPORT_FORM(TfrmRST069)
