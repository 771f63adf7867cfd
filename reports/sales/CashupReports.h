#pragma once
// What the cash-up report forms (till balance archive, day-end and current
// till status, annexure, disbursements, overs and unders) share: the nine
// tenders of a till in their order, the status of a cash-up, the archive's
// date checks and history query, the till combo that starts at all tills,
// and the Enter key of a date edit.
#include "core/db/ResultSet.h"
#include "reporting/forms/TfrmReportBase.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QLineEdit;

// Cash, Cheques, CreditCards, Vouchers, Transfers, TenderAmount1..4.
const QStringList& cup_Tenders();
// CashCount, ChequesCount, ..., Tender1Count..Tender4Count.
const QStringList& cup_Counts();

// "Over" above 0, "Short" below, "Balances" at 0, the amount rounded to 2
// decimals first.
QString cup_Status(double overUnder);

// The archive's date checks, all three made in order ("Enter the FROM
// Date", "Enter the TO Date", "The From Date CANNOT BE After the To Date");
// the last failure's message stays, with the focus on its field.
bool cup_CheckArchiveDates(TfrmReportBase& form, QLineEdit* from, QLineEdit* to);

// Every column of the company's cash-ups of a date range, of one branch and
// till unless "*ALL*", without administration tills unless asked for, by
// date and till (branch and number keep equal ones in one order).
QString cup_HistoryQuery(const QString& branch, const QString& till, const QString& from, const QString& to, bool adminTills);

// The till balance archive's form (summary and detail): branch, till, date
// range and "Ignore Admin Tills", the checks and criteria lines, the history
// read and the columns every archive row starts with.
class TillArchiveForm : public TfrmReportBase {
public:
    explicit TillArchiveForm(const ReportFormSpec& spec);

protected:
    BrtComboBox *cmbBranch, *cmbTill;
    QLineEdit *edFromDate, *edToDate;
    QCheckBox* chkAdminTills;
    QString sTillNo, sAdminTills;

    void OnShow() override;
    void ReadCriteria() override;
    bool Validate() override;
    void AddCriteriaLines() override;
    // The chosen cash-ups; false after the read's error or "NO Data found
    // for selected Date Range".
    bool readHistory(brt::db::ResultSet& rs);
};
