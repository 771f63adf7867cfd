/*
 * Builds the base form of the two bin adjustment reports: it fills the date and bin choices,
 * checks them, prints them as criteria and reads the matching STKTxan rows. The twin_ settings
 * supply what differs between the reports, from column list and sort order to labels. ReadCriteria
 * copies the bin choices into two strings that Validate, AddCriteriaLines and ReadAdjustments use,
 * so it has to run before them. The dates are read straight from their edits each time.
 */
#include "reports/stock/BinAdjustmentReports.h"

#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reports/stock/AdjustmentReports.h"

// The test ignores case and looks only at the start: "Stock 12" counts, "ADJ STOCK" does not.
bool stk_IsStockTake(const QString& refNo) { return refNo.toUpper().startsWith(QLatin1String("STOCK")); }

TfrmBinAdjustments::TfrmBinAdjustments(const ReportFormSpec& spec, const Twin& twin) : TfrmReportBase(spec), twin_(twin) {
    edFromDate = addDateEdit("edFromDate", "From Date");
    edToDate = addDateEdit("edToDate", "To Date");
    cmbFromBinLocation = addCombo("cmbFromBinLocation", "From Bin-Loation", {});
    cmbtoBinLocation = addCombo("cmbtoBinLocation", "To Bin-Loation", {});
}

void TfrmBinAdjustments::OnShow() {
    edFromDate->setText(sg_GetDate(0));
    edToDate->setText(sg_GetDate(0));
    brt::db::ResultSet bins;
    // The result of the read is not tested: after an error bins has no rows and both lists stay
    // empty.
    adj_Read(QStringLiteral(" SELECT BinLoc  FROM STKBinLoc  WHERE CO = ") + sg_Quoted(gCO) + QStringLiteral(" AND Branch = ") +
                 sg_Quoted(gBranch) + QStringLiteral(" ORDER BY BinLoc "),
             bins, QStringLiteral("999999"), QStringLiteral("STKTxan"), QLatin1String(twin_.program), QStringLiteral("PrintReport"));
    for (BrtComboBox* c : {cmbFromBinLocation, cmbtoBinLocation}) {
        c->clear();
        for (int r = 0; r < bins.rowCount(); ++r) c->addItem(bins.value(r, 0).toString());
        // Both combos start on the first bin, so the default range is that single bin; -1 selects
        // nothing when the branch has no bins.
        c->setCurrentIndex(c->count() ? 0 : -1);
    }
    cmbFromBinLocation->setFocus();
}

void TfrmBinAdjustments::ReadCriteria() {
    sFromBinLocation = cmbFromBinLocation->currentText();
    sToBinLocation = cmbtoBinLocation->currentText();
}

bool TfrmBinAdjustments::Validate() {
    ClearStatus();
    // This compares the strings left by the last ReadCriteria, not the combos themselves. Equal
    // bins pass and give a range of one bin.
    if (sToBinLocation < sFromBinLocation) return refuse(nullptr, QStringLiteral("From Bin Cannot be Later the TO Bin "));
    if (twin_.datesRequired) {
        if (edFromDate->text().trimmed().isEmpty()) return refuse(edFromDate, QStringLiteral("Enter the From Date"));
        if (edToDate->text().trimmed().isEmpty()) return refuse(edToDate, QStringLiteral("Enter the To Date"));
    }
    // The dates are compared as text, which orders them correctly only in a zero-padded,
    // year-first form. Where blank dates are allowed, two blanks pass, but a From date with a
    // blank To is refused because an empty string sorts first.
    if (edToDate->text() < edFromDate->text()) return refuse(nullptr, QStringLiteral("From Date Cannot be Later the TO Date "));
    return true;
}

void TfrmBinAdjustments::AddCriteriaLines() {
    if (twin_.toBinLineFirst) line(twin_.toBinLine, sToBinLocation);
    line(twin_.fromBinLine, sFromBinLocation);
    if (!twin_.toBinLineFirst) line(twin_.toBinLine, sToBinLocation);
    line("Selected Date Range", edFromDate->text() + QStringLiteral(" - ") + edToDate->text());
}

bool TfrmBinAdjustments::ReadAdjustments(brt::db::ResultSet& rows) {
    ClearStatus();
    // The select text of the twin has to use the aliases T0 for the item and T1 for the movement,
    // and its orderBy has to start with a space, as it follows the closing bracket directly.
    const QString sql = QLatin1String(twin_.select) +
                        QStringLiteral(" FROM STKTxan T1 INNER JOIN STKMaster T0  ON T1.CO = T0.CO  AND T1.Branch = T0.Branch  AND "
                                       "T1.StockCode = T0.StockCode  AND T1.LinkCode = T0.LinkCode  WHERE T0.CO = ") +
                        sg_Quoted(gCO) + QStringLiteral(" AND T0.Branch = ") + sg_Quoted(gBranch) +
                        QStringLiteral(" AND T1.TranDate >= ") + sg_Quoted(edFromDate->text()) +
                        QStringLiteral(" AND T1.TranDate <= ") + sg_Quoted(edToDate->text()) +
                        QStringLiteral(" AND T0.BinLocation >= ") + sg_Quoted(sFromBinLocation) +
                        QStringLiteral(" AND T0.BinLocation <= ") + sg_Quoted(sToBinLocation) +
                        QStringLiteral(" AND T1.TxTp IN (") + sg_Quoted(QStringLiteral("STKADD")) + QLatin1Char(',') +
                        sg_Quoted(QStringLiteral("STKADC")) + QStringLiteral(")") + QLatin1String(twin_.orderBy);
    if (!adj_Read(sql, rows, QStringLiteral("999999"), QStringLiteral("STKTxan"), QLatin1String(twin_.program),
                  QStringLiteral("PrintReport")))
        return false;
    // An empty result counts as a failure here, so after true the caller has at least one row.
    if (rows.rowCount() == 0) {
        ShowStatus(QStringLiteral("Error"), QStringLiteral("NO Data Found for Selected Bin-Locations/Date Range"));
        return false;
    }
    return true;
}
