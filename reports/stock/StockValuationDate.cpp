/*
 * Turns the date typed on a valuation form into a ValuationDate, and that into the StockAtDate
 * from which the stk_ functions name the balance table and column. The two watchers only fill the
 * edits while the user moves between fields. stv_CheckDate starts again from the date text and
 * overwrites the period and day edits, so nothing typed or shown in those two decides the
 * valuation. Its result is complete only when it returns true, and the functions taking a
 * ValuationDate rely on that.
 */
#include "reports/stock/StockValuation.h"

#include "core/BrtQuery.h"
#include "core/SysServerDate.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/db/DbError.h"
#include "core/ui/BrtComboBox.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/lookups/SysSTK.h"
#include "reporting/run/SysTempTables.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <stdexcept>


// Indexed by ValuationAmount, so the order must be that of the enum: SummItems is 10 in both. A
// name left out would still compile and leave a null pointer at the end.
const char* const kValuationAmountColumns[kValuationAmounts] = {
    "PlusLastCost", "PlusAvgCost", "PlusSell",  "PlusSelectItem", "PlusUnits", "LessLastCost",
    "LessAvgCost",  "LessSell",    "LessSelectItem", "LessUnits", "SummItems", "SummUnits",
    "SummIPlus",    "SummUPlus",   "SummIZero", "SummILess",      "SummULess"};

namespace {

// Day 5 becomes "05", the form the day columns end in.
QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Clears earlier status lines first, so the refusal stands alone. With a null field the focus
// stays where it is.
void refuseWith(TfrmReportBase& form, QWidget* field, const QString& message) {
    form.ClearStatus();
    form.ShowStatus(QStringLiteral("Error"), message);
    if (field) field->setFocus();
}

}  // namespace

// ---- the valuation date ----

void stv_ShowToday(const ValuationDateEdits& e) {
    // setText does not emit editingFinished, so the watcher does not refill the period and day;
    // they stay empty until the user leaves the date edit or the check runs.
    e.date->setText(sg_GetDate(0));
    e.period->clear();
    e.day->clear();
}

void stv_WatchDate(TfrmReportBase& form, const ValuationDateEdits& e, const QString& blankErrorNo) {
    // The edits' pointers are copied into the handler, so the caller's struct may be temporary.
    // The form as context ends the connection when it is destroyed.
    QObject::connect(e.date, &QLineEdit::editingFinished, &form, [&form, e, blankErrorNo] {
        const QString text = e.date->text().trimmed();
        if (text.isEmpty()) {
            if (blankErrorNo.isEmpty()) return;
            sg_ShowError(blankErrorNo, QStringLiteral("Enter the Valuation Date"), form.ReportCode(),
                         QStringLiteral("edDateExit"));
            e.date->setFocus();
            return;
        }
        // Cut by position, without checking the date: "2024/03/15" gives period "202403" and day
        // "15". This is the calendar month; stv_CheckDate later replaces it with the period looked
        // up.
        e.period->setText(text.left(4) + text.mid(5, 2));
        e.day->setText(text.right(2));
    });
}

void stv_WatchPeriod(TfrmReportBase& form, QLineEdit* period, const ValuationDateEdits& e) {
    QObject::connect(period, &QLineEdit::editingFinished, &form, [period, e] {
        const int ap = period->text().trimmed().toInt();
        // Text that is not a number reads as 0 and is ignored like an unknown period, leaving the
        // edits as they were. After a successful lookup the date is taken from gRetText[2].
        if (ap < 1 || !sld_GetAP(ap)) return;
        e.date->setText(gRetText[2]);
        e.period->setText(gRetText[2].left(4) + gRetText[2].mid(5, 2));
        e.day->setText(gRetText[2].right(2));
    });
}

bool stv_CheckDate(TfrmReportBase& form, const ValuationDateEdits& e, const QString& warehouse,
                   const QString& blankErrorNo, ValuationDate& at, const QString& futureText) {
    // Reset first, so that a refused check leaves no period or flags from an earlier run.
    at = ValuationDate();
    if (warehouse.trimmed().isEmpty()) {
        refuseWith(form, form.Combo(QStringLiteral("cmbWH")), QStringLiteral("Select a Valid Warehouse or ALL Warehoused"));
        return false;
    }
    const QString text = e.date->text().trimmed();
    if (text.isEmpty()) {
        sg_ShowError(blankErrorNo, QStringLiteral("Enter the Valuation Date"), form.ReportCode(), QStringLiteral("dxPrintClick"));
        e.date->setFocus();
        return false;
    }
    // Parsing also refuses dates that do not exist, such as 2024/02/30. The comparison with
    // today's text further down depends on this fixed format.
    const QDate d = QDate::fromString(text, QStringLiteral("yyyy/MM/dd"));
    if (!d.isValid()) {
        refuseWith(form, e.date, QStringLiteral("Enter the Valuation Date as yyyy/mm/dd"));
        return false;
    }
    at.date = text;
    at.day = twoDigits(d.day());
    try {
        at.ap = sld_GetPeriod(text);
    } catch (const LookupError& err) {
        sg_ShowError(QStringLiteral("999999"), err.message(), form.ReportCode(), QStringLiteral("ValidateCriteria"));
        return false;
    }
    // A date no period holds has no balances or costs to value it with.
    if (at.ap <= 0) {
        e.period->clear();
        e.day->setText(at.day);
        refuseWith(form, e.date, QStringLiteral("Date Selected is not in an Accounting Period"));
        return false;
    }
    e.period->setText(QString::number(at.ap));
    e.day->setText(at.day);
    // Only periods are compared, so a later day within the current period passes.
    if (at.ap > gAP) {
        refuseWith(form, e.date, futureText);
        return false;
    }
    const QString today = sg_GetDate(0);
    // The three flags are independent. With today 2024/03/15 in the current period, 2024/03/10
    // sets only currentPeriod, while the 15th of an earlier period sets only todaysDay.
    at.isToday = text == today;
    at.currentPeriod = at.ap == gAP;
    at.todaysDay = at.day == today.right(2);
    return true;
}

// Adds the session's company to the date's fields; blank branch and warehouse are passed on as
// they are.
StockAtDate stv_StockAtDate(const QString& branch, const QString& wh, const ValuationDate& at) {
    StockAtDate s;
    s.co = gCO;
    s.branch = branch;
    s.wh = wh;
    s.ap = at.ap;
    s.day = at.day;
    s.isToday = at.isToday;
    s.currentPeriod = at.currentPeriod;
    s.todaysDay = at.todaysDay;
    return s;
}

QString stv_DayColumn(const QString& stem, const ValuationDate& at) { return stk_DayColumn(stem, at.day); }

// Only a table name is wanted here, so branch and warehouse are left blank.
QString stv_BalanceTable(const ValuationDate& at) { return stk_BalanceTable(stv_StockAtDate(QString(), QString(), at)); }

QString stv_OnhandColumn(const ValuationDate& at) { return stk_OnhandColumn(stv_StockAtDate(QString(), QString(), at)); }

// ---- "Select Items" ----

QStringList stv_SelectItems() {
    // The leading letter is the code that stv_SelectItemPasses takes, so each text must keep the
    // letter of its comparison: an on-hand of 0 passes D, E and F but not B, C or G.
    return {"A - All Items",
            "B - Items where Onhand > 0",
            "C - Items where Onhand < 0",
            "D - Items where Onhand >= 0",
            "E - Items where Onhand <= 0",
            "F - Items where Onhand = 0",
            "G - Items where Onhand <> 0"};
}

bool stv_SelectItemPasses(const QString& code, double q) { return stk_SelectItemPasses(code, q); }
