#include "reports/sales/LaybyeReports.h"

#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reports/sales/SalesReports.h"

QStringList lby_BranchStatusItems() {
    return {QStringLiteral("*ALL* - All"), QStringLiteral("C - Closed"), QStringLiteral("E - Expire"), QStringLiteral("X - Expire Refund"),
            QStringLiteral("R - Refund"), QStringLiteral("O - Open")};
}

QString lby_Status(const QString& column, const QString& code) {
    return code == QLatin1String("*ALL*") ? QString() : QStringLiteral(" AND ") + column + QStringLiteral(" = ") + sg_Quoted(code);
}

QString lby_Dates(const QString& column, const QLineEdit* from, const QLineEdit* to) {
    return QStringLiteral(" AND ") + column + QStringLiteral(" >= ") + sg_Quoted(from->text().trimmed()) + QStringLiteral(" AND ") +
           column + QStringLiteral(" <= ") + sg_Quoted(to->text().trimmed());
}

QString lby_DateRange(const QLineEdit* from, const QLineEdit* to) {
    return from->text().trimmed() + QStringLiteral(" - ") + to->text().trimmed();
}

LaybyeHeadForm::LaybyeHeadForm(const ReportFormSpec& spec, const Fields& fields, const QStringList& statuses) : TfrmReportBase(spec) {
    const auto status = [&] { cmbStatus = addCombo(QStringLiteral("cmbStatus"), QLatin1String(fields.statusCaption), statuses); };
    if (fields.statusFirst) status();
    edFromDate = addDateEdit(QStringLiteral("edFromDate"), QLatin1String(fields.fromCaption));
    edToDate = addDateEdit(QStringLiteral("edToDate"), QLatin1String(fields.toCaption));
    if (!fields.statusFirst) status();
}

void LaybyeHeadForm::OnShow() { sr_Today({edFromDate, edToDate}); }
void LaybyeHeadForm::ReadCriteria() { sStatus = code(cmbStatus); }

QString LaybyeHeadForm::headConditions(const QString& dateColumn) const {
    return lby_Dates(dateColumn, edFromDate, edToDate) + lby_Status(QStringLiteral("T0.Status"), sStatus);
}

LaybyeItemsForm::LaybyeItemsForm(const ReportFormSpec& spec, std::initializer_list<Sequence> sequences)
    : TfrmReportBase(spec), sequences_(sequences) {
    edFromDate = addDateEdit(QStringLiteral("edFromDate"), QStringLiteral("From Date"));
    edToDate = addDateEdit(QStringLiteral("edToDate"), QStringLiteral("To Date"));
    cmbStatus = addCombo(QStringLiteral("cmbStatus"), QStringLiteral("Laybye Status"),
                         {QStringLiteral("*ALL* - All"), QStringLiteral("O - Open"), QStringLiteral("C - Closed"), QStringLiteral("E - Expired"),
                          QStringLiteral("X - Expired Refund"), QStringLiteral("R - Refunded")},
                         1);
    QStringList items;
    for (const Sequence& s : sequences_) items << QString::fromLatin1(s.item);
    cmbPrtSeq = addCombo(QStringLiteral("cmbPrtSeq"), QStringLiteral("Print Sequence"), items);
}

void LaybyeItemsForm::OnShow() {
    sr_Today({edFromDate, edToDate});
    edFromDate->setFocus();
}

void LaybyeItemsForm::ReadCriteria() {
    sStatus = code(cmbStatus);
    sPrtSeq = code(cmbPrtSeq);
}

bool LaybyeItemsForm::Validate() {
    return sal_CheckDates(*this, edFromDate, edToDate, {"Enter the From Date", "Enter the To Date", "From Date is after To Date"});
}

void LaybyeItemsForm::AddCriteriaLines() {
    line(QStringLiteral("Date Range"), lby_DateRange(edFromDate, edToDate));
    line(QStringLiteral("Print Sequence"), cmbPrtSeq);
    if (sStatus != QLatin1String("*ALL*")) line(QStringLiteral("Status"), cmbStatus);
}

bool LaybyeItemsForm::Extract() {
    QString orderBy;
    for (const Sequence& s : sequences_)
        if (QString::fromLatin1(s.item).startsWith(sPrtSeq + QStringLiteral(" - "))) orderBy = QString::fromLatin1(s.orderBy);
    const QString sql = QStringLiteral("SELECT ") + Columns() +
                        QStringLiteral(" FROM POSLBDetail L WITH (NOLOCK) INNER JOIN POSLBHead H WITH (NOLOCK) ON H.CO = L.CO AND H.Branch = "
                                       "L.Branch AND H.LBCustNo = L.Account AND H.LBNo = L.DocNo LEFT OUTER JOIN STKMaster S WITH (NOLOCK) "
                                       "ON S.CO = L.CO AND S.Branch = L.Branch AND S.StockCode = L.StockCode AND S.LinkCode = L.LinkCode "
                                       "WHERE L.CO = ") +
                        sg_Quoted(gCO) + lby_Dates(QStringLiteral("L.TranDate"), edFromDate, edToDate) +
                        lby_Status(QStringLiteral("H.Status"), sStatus) + criteriaSQL() + QStringLiteral(" GROUP BY ") + GroupBy() +
                        QStringLiteral(" ORDER BY ") + orderBy;
    return UseSelect(sql);
}
