#pragma once
// What the laybye report forms share: the joins of a laybye header to its
// customer and branch and of a line to its header and stock item, the
// status condition ("*ALL*" none), the creation-date range, and the item
// reports' form (dates, status, print sequence, the stock criteria on the
// line's stock master row). Every laybye form asks before it checks.
#include "reporting/forms/TfrmReportBase.h"

#include <QString>
#include <QStringList>

// Header T0 to customer T1 and to branch T2 (both may be missing).
inline constexpr const char* kLbCustomerJoin =
    " LEFT OUTER JOIN POSLBCust T1 WITH (NOLOCK) ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND T1.LBCustNo = T0.LBCustNo";
inline constexpr const char* kLbBranchJoin = " LEFT OUTER JOIN SysBranch T2 WITH (NOLOCK) ON T2.CO = T0.CO AND T2.Branch = T0.Branch";

// The laybye statuses of the summary by branch, the back-dated laybyes and
// their kin: "*ALL* - All", "C - Closed", ...
QStringList lby_BranchStatusItems();

// " AND column = code", nothing for "*ALL*".
QString lby_Status(const QString& column, const QString& code);
// " AND column >= from AND column <= to" as the edits hold them.
QString lby_Dates(const QString& column, const QLineEdit* from, const QLineEdit* to);
// "from - to".
QString lby_DateRange(const QLineEdit* from, const QLineEdit* to);

// The laybye header reports: a creation (or capture) date range from today
// to today and a status combo, the status code read at the run; the
// status first or after the dates.
class LaybyeHeadForm : public TfrmReportBase {
public:
    struct Fields {
        const char* fromCaption = "From Date";
        const char* toCaption = "To Date";
        const char* statusCaption = "Laybye Status";
        bool statusFirst = false;
    };
    LaybyeHeadForm(const ReportFormSpec& spec, const Fields& fields, const QStringList& statuses);

protected:
    QLineEdit *edFromDate = nullptr, *edToDate = nullptr;
    BrtComboBox* cmbStatus = nullptr;
    QString sStatus;

    void OnShow() override;
    void ReadCriteria() override;
    // " AND T0.<column> >= from AND <= to" and the status condition on T0.
    QString headConditions(const QString& dateColumn = QStringLiteral("T0.LBDate")) const;
};

// The item summary and item detail: lines L of the laybye headers H with
// their stock master row S, by the line's date, the header's status and
// the stock criteria (on S, so a stock code or description filter reads
// the stock master, not the line).
class LaybyeItemsForm : public TfrmReportBase {
public:
    struct Sequence {
        const char* item;     // "A - Stock Code"
        const char* orderBy;  // the ORDER BY text
    };
    LaybyeItemsForm(const ReportFormSpec& spec, std::initializer_list<Sequence> sequences);

protected:
    // The select list and the grouping of the form's own rows.
    virtual QString Columns() const = 0;
    virtual QString GroupBy() const = 0;

    QLineEdit *edFromDate, *edToDate;
    BrtComboBox *cmbStatus, *cmbPrtSeq;
    QString sStatus, sPrtSeq;

private:
    std::vector<Sequence> sequences_;
    void OnShow() override;
    void ReadCriteria() override;
    bool Validate() override;
    void AddCriteriaLines() override;
    bool Extract() override;
};
