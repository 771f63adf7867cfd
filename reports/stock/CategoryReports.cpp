/*
 * Supplies the category reports and stock data checks with level captions, filled category combos,
 * the SQL of the price check and the steps around a check's row loop. A check opens its rows with
 * stk_CheckRows, goes through them itself and then calls stk_CheckPrinting before its report.
 * Captions come from the suite parameters, so the combos follow the company's own naming.
 */
#include "reports/stock/CategoryReports.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "core/ui/BrtComboBox.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/lookups/SysSTK.h"
#include "reports/stock/PricingReports.h"

QString stk_CategoryCaption(int level) {
    // Both arrays are indexed by level and have to stay in step: level 3 reads parameter 126 and
    // falls back to "Sub Category".
    static const int params[] = {148, 124, 125, 126, 127};
    static const char* const usual[] = {"Head Group", "Super Group", "Category", "Sub Category", "Brand Name"};
    // Keeps the array index in range; a level such as 5 gives a null string.
    if (level < 0 || level > 4) return {};
    const QString caption = sfbrt_GetParamValue(QStringLiteral("STK"), params[level]).trimmed();
    return caption.isEmpty() ? QString::fromLatin1(usual[level]) : caption;
}

void stk_LoadCategoryCombo(BrtComboBox* combo, int level, bool withAll) {
    if (!combo) return;
    // The level is part of the list name, so level 2 loads STKCATEGORY2.
    sk_LoadComboBox(QStringLiteral("STKCATEGORY%1").arg(level), *combo,
                    withAll ? QStringLiteral("All ") + stk_CategoryCaption(level) : QStringLiteral("N"));
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

QString stk_PriceCheckSelect(const QString& company) {
    return QStringLiteral("SELECT T0.STOCKCODE, T0.LINKCODE, T0.DESCRIPTION1, ") +
           // The buying costs print only for users who may view cost.
           prc_CostColumn(QStringLiteral("T0.BUYCOSTEXCL"), QStringLiteral("BUYCOSTEXCL")) + QStringLiteral(", ") +
           prc_CostColumn(QStringLiteral("T0.BUYCOSTINCL"), QStringLiteral("BUYCOSTINCL")) +
           QStringLiteral(", T0.BARCODE, T0.UNITS, T0.PACKCASE, T0.CASEPALL, T0.[WEIGHT], T0.ITEMLENGTH, T0.ITEMBREADTH, T0.ITEMHEIGHT, T0.CATEGORY3, "
               "T1.PRICECODE, T1.EXCL, T1.INCL FROM STKMASTER T0 WITH (NOLOCK) LEFT OUTER JOIN STKPRICE T1 WITH (NOLOCK) "
               "ON T1.CO = T0.CO AND T1.BRANCH = T0.BRANCH AND T1.STOCKCODE = T0.STOCKCODE AND T1.LINKCODE = T0.LINKCODE "
               "WHERE T0.CO = ") +
           sg_Quoted(company);
}

bool stk_CheckRows(TfrmReportBase& form, const QString& sql, const QString& table, brt::db::ResultSet& rows,
                   bool needRows) {
    form.ClearStatus();
    form.ShowStatus(QStringLiteral("Msg"), QStringLiteral("Extracting data...."));
    try {
        rows = gData.Brantel.OpenDataSet(sql);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: ") + table + QStringLiteral(" :-\r") + e.message(),
                     form.ReportCode(), QStringLiteral("PrintReport"));
        return false;
    }
    // False covers both a failed query and an empty one; a caller that has to treat no rows as a
    // good result passes needRows false.
    return !needRows || rows.rowCount() > 0;
}

void stk_CheckPrinting(TfrmReportBase& form) {
    form.ClearStatus();
    form.ShowStatus(QStringLiteral("Warn"), QStringLiteral("Processing Extracted Data..."));
    form.ClearStatus();
    form.ShowStatus(QStringLiteral("Msg"), QStringLiteral("PRINTING REPORT...."));
}

// Codes that differ only after their 25th character become equal here.
QString stk_WorkCode(const QString& code) { return code.left(25); }
