// "Purchasing Stats Report": the creditor invoices of a date range, one row
// per invoice, with the claims raised on the invoice's goods-received
// voucher by claim code, the journals of the voucher and what is left.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/db/ResultSet.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

#include <map>

namespace {

// The claim codes with a column of their own.
constexpr const char* kClaimColumns[] = {"001", "007", "017", "016", "003", "002"};

class TfrmRCR011 : public TfrmReportBase {
public:
    TfrmRCR011()
        : TfrmReportBase(crd_FormSpec("RCR011", {.memo = "Supplier Purchasing Stats Report", .title = "Supplier Purchasing Stats",
                                                 .waitMessage = "Report Printing. Please wait..."})) {
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        dateRange(edFromDate, edToDate);
        edAccount = addAccountEdit("edAccount", "Account No.", {.lookup = AccountLookup::Frame});
        cmbDetails = addCombo("cmbDetails", "Print Details", {"Y - Yes", "N - No"});
    }

private:
    QLineEdit *edFromDate, *edToDate, *edAccount;
    BrtComboBox* cmbDetails;

    void OnShow() override {
        edFromDate->setText(sg_GetDate(0));
        edToDate->setText(sg_GetDate(0));
    }

    // The sums of one voucher's rows of a query by account and voucher.
    using VoucherSums = std::map<std::pair<QString, int>, std::map<QString, double>>;
    bool voucherSums(const QString& sql, const QString& table, const QString& routine, const QString& keyColumn,
                     const std::function<std::pair<QString, double>(const brt::db::ResultSet&, int)>& part, VoucherSums& out) {
        brt::db::ResultSet rows;
        if (!crd_Open(rows, sql, QStringLiteral("9999999"), table, ReportCode(), routine)) return false;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const auto [key, amount] = part(rows, r);
            out[{rows.value(r, "Account").toString().trimmed().toUpper(), rows.value(r, keyColumn).toInt()}][key] += amount;
        }
        return true;
    }

    bool Extract() override {
        QString where = QStringLiteral(" WHERE T0.CO = ") + sg_Quoted(gCO);
        where += crd_DateRange(flow(), QStringLiteral("T0.TRANDATE"), edFromDate->text(), edToDate->text());
        const QString account = edAccount->text().trimmed();
        if (!account.isEmpty()) {
            where += QStringLiteral(" AND T0.ACCOUNT >= ") + sg_Quoted(account);
            line("From Supplier", accountLine(edAccount));
        }
        brt::db::ResultSet invoices;
        if (!crd_Open(invoices,
                      QStringLiteral(" SELECT T0.ACCOUNT, T1.NAME, T0.TRANDATE, T0.BASEDOCNO, T0.TXTP, T0.GRVNO, T0.AMOUNT, T0.VATAMOUNT "
                                     "FROM CRDTXANS T0 LEFT OUTER JOIN CRDMASTER T1  ON T1.CO = T0.CO AND T1.ACCOUNT = T0.ACCOUNT ") +
                          where + QStringLiteral(" AND T0.BASEDOCNO <> '' AND T0.TXTP = 'CRDINV'"),
                      QStringLiteral("9999999"), QStringLiteral("CRDTXANS"), ReportCode(), QStringLiteral("PrintReport")))
            return false;
        if (invoices.empty()) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("No Data Found to Display"));
            return false;
        }
        ShowStatus(QStringLiteral("Msg"), QStringLiteral("Extracting data..."));
        // The claims and journals of every voucher of the range at once, in
        // place of two reads per invoice. Each claim adds to its code's
        // column (or to the other claims); no claim replaces another.
        // An invoice without a voucher (number 0) has no claims or journals
        // of its own: the ledger's unlinked journals are not its.
        const QString ofInvoices = QStringLiteral(" IN (SELECT T0.GRVNO FROM CRDTXANS T0") + where +
                                   QStringLiteral(" AND T0.BASEDOCNO <> '' AND T0.TXTP = 'CRDINV' AND T0.GRVNO <> 0)");
        VoucherSums claims, journals;
        if (!voucherSums(QStringLiteral("SELECT ACCOUNT, GRVNO, CLAIMCODE, TOTALINCL FROM CRDCLAIMHDR WHERE CO = ") + sg_Quoted(gCO) +
                             QStringLiteral(" AND GRVNO") + ofInvoices,
                         QStringLiteral("CRDCLAIMHDR"), QStringLiteral("getTotal"), QStringLiteral("GRVNO"),
                         [](const brt::db::ResultSet& rs, int r) {
                             return std::pair{rs.value(r, "CLAIMCODE").toString().trimmed(), rs.value(r, "TOTALINCL").toDouble()};
                         },
                         claims) ||
            !voucherSums(QStringLiteral("SELECT ACCOUNT, GRVNO, TXTP, AMOUNT FROM CRDTXANS WHERE CO = ") + sg_Quoted(gCO) +
                             QStringLiteral(" AND TXTP IN ('CRDJDR', 'CRDJCR') AND GRVNO") + ofInvoices,
                         QStringLiteral("CRDTXANS"), QStringLiteral("getJournal"), QStringLiteral("GRVNO"),
                         [](const brt::db::ResultSet& rs, int r) {
                             const bool debit = rs.value(r, "TXTP").toString().trimmed().toUpper() == QLatin1String("CRDJDR");
                             return std::pair{QStringLiteral("SJNL"), (debit ? -1 : 1) * rs.value(r, "AMOUNT").toDouble()};
                         },
                         journals))
            return false;
        flow().BatchRestart(1);
        if (!BeginWorkTable({{"ACCOUNT", "C", 25}, {"DATE", "C", 25}, {"INVOICENO", "C", 25}, {"REFNO", "C", 50},
                             {"VATAMOUNT", "F", 0}, {"INVAMOUNT", "F", 0}, {"S001", "F", 0}, {"S007", "F", 0}, {"S017", "F", 0},
                             {"S016", "F", 0}, {"S003", "F", 0}, {"S002", "F", 0}, {"SJNL", "F", 0}, {"NETT", "F", 0},
                             {"OTHERCLAIMS", "F", 0}, {"NAME", "C", 50}, {"DETAIL", "C", 2}}))
            return false;
        const QString detail = code(cmbDetails);
        StartProgress();
        for (int r = 0; r < invoices.rowCount(); ++r) {
            StepProgress(r + 1, invoices.rowCount());
            const QString acc = invoices.value(r, "ACCOUNT").toString();
            const int grv = invoices.value(r, "GRVNO").toInt();
            std::map<QString, double> byCode = claims[{acc.trimmed().toUpper(), grv}];
            const double jnl = journals[{acc.trimmed().toUpper(), grv}][QStringLiteral("SJNL")];
            const double amount = invoices.value(r, "AMOUNT").toDouble();
            double claimed = 0, other = 0;
            // The row in the table's columns' order (texts cut to them).
            std::vector<QVariant> values{invoices.value(r, "ACCOUNT").toString(), invoices.value(r, "TRANDATE").toString(),
                                         invoices.value(r, "BASEDOCNO").toString(), QString::number(grv),
                                         invoices.value(r, "VATAMOUNT").toDouble(), amount};
            for (const char* c : kClaimColumns) {
                const double v = byCode[QLatin1String(c)];
                claimed += v;
                values.push_back(v);
                byCode.erase(QLatin1String(c));
            }
            for (const auto& [c, v] : byCode) other += v;
            values.insert(values.end(), {jnl, amount - (jnl + claimed), other, invoices.value(r, "NAME").toString(), detail});
            if (!AddWorkValues(values)) return false;
        }
        EndProgress();
        // The report's groups are the accounts.
        return EndWorkTable(QStringLiteral(" ORDER BY ACCOUNT, DATE, INVOICENO"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR011)
