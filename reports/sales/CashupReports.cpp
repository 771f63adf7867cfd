/*
 * Holds what the cash-up reports have in common: the tender column names, the over or short
 * wording, the date checks and the query on POSTillHistory. TillArchiveForm puts these together as
 * a base for the archive forms. Its ReadCriteria and Validate have to run before readHistory,
 * which builds its query from the fields they set and check.
 */
#include "reports/sales/CashupReports.h"

#include "core/SessionState.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "reports/sales/TillReports.h"

#include <QCheckBox>

#include <QLineEdit>

// The list runs parallel to cup_Counts, so one index serves both: index 5 is TenderAmount1 here
// and Tender1Count there. Change both lists together.
const QStringList& cup_Tenders() {
    static const QStringList t{"Cash", "Cheques", "CreditCards", "Vouchers", "Transfers",
                               "TenderAmount1", "TenderAmount2", "TenderAmount3", "TenderAmount4"};
    return t;
}

const QStringList& cup_Counts() {
    static const QStringList c{"CashCount", "ChequesCount", "CreditCardsCount", "VouchersCount", "TransfersCount",
                               "Tender1Count", "Tender2Count", "Tender3Count", "Tender4Count"};
    return c;
}

// Rounding first keeps fractions left by floating-point sums from being reported: 0.004 becomes 0
// and reads "Balances", while -0.01 stays and reads "Short".
QString cup_Status(double overUnder) {
    const double v = sg_RoundTo(2, overUnder);
    return v > 0 ? QStringLiteral("Over") : v < 0 ? QStringLiteral("Short") : QStringLiteral("Balances");
}

bool cup_CheckArchiveDates(TfrmReportBase& form, QLineEdit* from, QLineEdit* to) {
    bool ok = true;
    // Records a failure without leaving the function, so a later check replaces the message and
    // focus of an earlier one.
    const auto fail = [&](QLineEdit* field, const char* message) {
        form.ShowStatus(QStringLiteral("Error"), QLatin1String(message));
        field->setFocus();
        ok = false;
    };
    if (from->text().trimmed().isEmpty()) fail(from, "Enter the FROM Date");
    if (to->text().trimmed().isEmpty()) fail(to, "Enter the TO Date");
    // This compares text, so it is right only for dates written year first with fixed width. An
    // empty From date sorts before everything and does not fail here.
    if (from->text().trimmed() > to->text().trimmed()) fail(from, "The From Date CANNOT BE After the To Date");
    return ok;
}

QString cup_HistoryQuery(const QString& branch, const QString& till, const QString& from, const QString& to, bool adminTills) {
    QString sql = QStringLiteral("SELECT * FROM POSTillHistory WITH (NOLOCK) WHERE CO = ") + sg_Quoted(gCO);
    if (branch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND Branch = ") + sg_Quoted(branch);
    // Both ends belong to the range, so equal dates select a single day.
    sql += QStringLiteral(" AND CashUpDate >= ") + sg_Quoted(from) + QStringLiteral(" AND CashUpDate <= ") + sg_Quoted(to);
    if (till != QLatin1String("*ALL*")) sql += QStringLiteral(" AND TillNo = ") + sg_Quoted(till);
    if (!adminTills) sql += QStringLiteral(" AND AdminTill <> 'Y'");
    return sql + QStringLiteral(" ORDER BY CashupDate, TillNo, Branch, CashUpNo");
}


TillArchiveForm::TillArchiveForm(const ReportFormSpec& spec) : TfrmReportBase(spec) {
    cmbBranch = addBranchCombo("Source Branch", BranchPreset::EveryFromAll);
    cmbTill = addLoadedCombo("cmbTill", "Till Number", "POSTILLMASTER", "All Tills");
    edFromDate = addDateEdit("edFromDate", "From Date");
    edToDate = addDateEdit("edToDate", "To Date");
    chkAdminTills = addCheckBox("chkAdminTills", "Ignore Admin Tills");
}

void TillArchiveForm::OnShow() {
    setMonthToDate(edFromDate, edToDate);
    chkAdminTills->setChecked(true);
    edFromDate->setFocus();
}

void TillArchiveForm::ReadCriteria() {
    sTillNo = code(cmbTill);
    // The box says what to ignore while the field says what to include, hence the reversal: ticked
    // gives "N", and readHistory then asks for no admin tills.
    sAdminTills = chkAdminTills->isChecked() ? QStringLiteral("N") : QStringLiteral("Y");
}

bool TillArchiveForm::Validate() { return cup_CheckArchiveDates(*this, edFromDate, edToDate); }

void TillArchiveForm::AddCriteriaLines() {
    line("Till Number", cmbTill);
    line("Date Range", edFromDate->text().trimmed() + QStringLiteral(" - ") + edToDate->text().trimmed());
}

// An empty result counts as a failure too, so a caller that gets true has at least one row.
bool TillArchiveForm::readHistory(brt::db::ResultSet& rs) {
    if (!til_Open(*this, cup_HistoryQuery(sSourceBranch, sTillNo, edFromDate->text().trimmed(), edToDate->text().trimmed(),
                                           sAdminTills == QLatin1String("Y")),
                  QStringLiteral("POSTillHistory"), QStringLiteral("ExtractData"), rs))
        return false;
    if (rs.rowCount() == 0) return refuse(nullptr, QStringLiteral("NO Data found for selected Date Range"));
    return true;
}

