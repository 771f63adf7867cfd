/*
 * Checks the dates typed on a report form, builds SQL pieces for creditors and transfer statuses,
 * and marks an extraction as busy. A failed check goes through one helper that shows the message,
 * moves the focus and gives false, which the check returns as its own result. The SQL pieces start
 * with a space, ready to be appended to a query the caller has begun.
 */
#include "reports/stock/StockMovementReports.h"

#include "core/SessionState.h"
#include "core/SysServerDate.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"

#include <QLineEdit>

namespace {

bool refuse(TfrmReportBase& form, QLineEdit* field, const char* message) {
    form.ClearStatus();
    form.ShowStatus(QStringLiteral("Error"), QString::fromLatin1(message));
    field->setFocus();
    return false;
}

}  // namespace

bool stk_CheckDateRange(TfrmReportBase& form, QLineEdit* from, QLineEdit* to, const DateRangeTexts& texts) {
    const QString f = from->text().trimmed(), t = to->text().trimmed();
    if (f.isEmpty()) return refuse(form, from, texts.noFrom);
    if (t.isEmpty()) return refuse(form, to, texts.noTo);
    // Comparing texts works because yyyy/mm/dd sorts by time: "2024/09/30" is less than
    // "2024/10/01". Equal dates pass.
    if (f > t) return refuse(form, texts.focusToOnReversed ? to : from, texts.reversed);
    return true;
}

bool stk_CheckToNotBeforeFrom(TfrmReportBase& form, QLineEdit* from, QLineEdit* to, bool blankToIsEarliest) {
    const QString f = from->text().trimmed(), t = to->text().trimmed();
    // With blankToIsEarliest a blank To Date goes on to t >= f, where an empty text is less than a
    // given From Date, so it is refused.
    if (f.isEmpty() || (t.isEmpty() && !blankToIsEarliest) || t >= f) return true;
    return refuse(form, to, "From Date Cannot be Later the TO Date ");
}

void stk_TodayRange(QLineEdit* from, QLineEdit* to) {
    from->setText(sg_GetDate(0));
    to->setText(sg_GetDate(0));
    if (from->isVisible()) from->setFocus();
}

QString stk_CreditorJoin(const QString& alias, const QString& coColumn, const QString& accountColumn) {
    return QStringLiteral(" LEFT OUTER JOIN CRDMASTER %1 ON (%1.CO = %2) AND (%1.BRANCH = %3) AND (%1.ACCOUNT = %4)")
        .arg(alias, coColumn, sg_Quoted(gCreditorBranch), accountColumn);
}

QString stk_IBTStatusCondition(const QString& column, const QString& code, QString* meaning) {
    static const struct {
        const char* code;
        const char* meaning;
    } kStatuses[] = {{"0", "Captured"},    {"4", "Range Err.Source"}, {"5", "Range Err.Target"}, {"7", "Transmitted"},
                     {"8", "Pending Auth"}, {"9", "Authorised"},       {"D", "Deleted"}};
    for (const auto& s : kStatuses) {
        if (code != QLatin1String(s.code)) continue;
        if (meaning) *meaning = QString::fromLatin1(s.meaning);
        // Code "0" also takes in 4, 5, 7 and 8, although its meaning reads "Captured".
        if (code == QLatin1String("0")) return QStringLiteral(" AND ") + column + QStringLiteral(" NOT IN ('9','D')");
        return QStringLiteral(" AND ") + column + QStringLiteral(" = ") + sg_Quoted(code);
    }
    if (meaning) *meaning = QStringLiteral("All IBTs");
    return QString();
}

StockExtraction::StockExtraction(TfrmReportBase& form) {
    form.ClearStatus();
    form.ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Data... Please Wait!"));
    sg_SetCursor(QStringLiteral("BUSY"));
}

// The destructor restores the cursor on early returns and exceptions too, so the object must be a
// named local that outlives the query.
StockExtraction::~StockExtraction() { sg_SetCursor(QStringLiteral("RESET")); }
