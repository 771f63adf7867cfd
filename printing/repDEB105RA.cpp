#include "printing/repDEB105RA.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysFuncText.h"
#include "printing/DebtorStatementRun.h"
#include "printing/PrintRegistry.h"
#include "reporting/forms/ReportPrintFlow.h"

#include <QHash>
#include <map>

QString gDeb105RAAccount;

namespace {

using brt::db::ResultSet;

const QString kProgram = QStringLiteral("repDEB105RA");

const std::vector<WorkColumn> kColumns = {
    {"Account", "C", 10},     {"Name", "C", 50},      {"BusAddress1", "C", 50}, {"BusAddress2", "C", 50}, {"BusAddress3", "C", 50},
    {"BusAddress4", "C", 50}, {"BusPostCode", "C", 4}, {"Contact", "C", 50},    {"Telephone", "C", 30},   {"Fax", "C", 30},
    {"Email", "C", 100},      {"VATNumber", "C", 20}, {"OurRef", "C", 50},      {"PaymentDue", "C", 10},  {"PayMthd", "C", 30},
    {"PayAmount", "F", 0},    {"DocDate", "C", 10},   {"DocNo", "C", 20},       {"Reference", "C", 50},   {"TxTp", "C", 6},
    {"Details", "C", 50},     {"Debit", "F", 0},      {"Credit", "F", 0},       {"Balance", "F", 0},      {"DocPayment", "F", 0},
    {"TxNo", "I", 0},
};

using Row = std::map<QString, QVariant>;

PrintOutcome runOpenItems(const PrintJob& job) {
    PrintOutcome outcome;
    const QString account = job.account.trimmed();
    try {
        // The master of the branch that keeps the items: an account kept by
        // two branches would list each item twice.
        const ResultSet items = dst_Read(QStringLiteral("SELECT T0.*, T1.* FROM DEBTxan T0 INNER JOIN DEBMaster T1 ON T0.CO = T1.CO AND "
                                                        "T0.Branch = T1.Branch AND T0.Account = T1.Account") +
                                             dst_AccountWhere(account, QStringLiteral("T0.")) +
                                             QStringLiteral(" AND T0.Balance > 0 ORDER BY T0.TranDate, T0.RecID"),
                                         QStringLiteral("999999"), QStringLiteral("SQL Error on Table: DEBTxan :-"), kProgram, "ExtractData");
        if (items.rowCount() == 0) {
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("System Error : DEBTxan Data NOT FOUND"), kProgram,
                         QStringLiteral("ExtractData"));
            return outcome;
        }
        // The account's allocation lines and payment documents, read once.
        const ResultSet allocations =
            dst_Read(QStringLiteral("SELECT * FROM DEBTxanDetails") + dst_AccountWhere(account) + QStringLiteral(" ORDER BY RecID"),
                     QStringLiteral("999999"), QStringLiteral("SQL Error on Table: DEBTxanDetails :-"), kProgram, "AddOpenItems");
        QHash<QString, std::vector<int>> bySource;
        for (int r = 0; r < allocations.rowCount(); ++r) bySource[allocations.value(r, QStringLiteral("SourceDocNo")).toString()].push_back(r);
        const ResultSet payments =
            dst_Read(QStringLiteral("SELECT * FROM DEBTxan") + dst_AccountWhere(account) + QStringLiteral(" AND TxTp LIKE 'DEBPM%'"),
                     QStringLiteral("999999"), QStringLiteral("SQL Error on Table: DEBTxan :-"), kProgram, "rep_DEB105RA_GetOrigTxan");
        QHash<QString, int> payment;
        for (int r = 0; r < payments.rowCount(); ++r)
            payment.insert(payments.value(r, QStringLiteral("TxTp")).toString() + QLatin1Char('|') + payments.value(r, QStringLiteral("DocNo")).toString(), r);

        WindowWorkTable table(QStringLiteral("DEB105RA"), kColumns);
        if (!table.Create()) return outcome;
        sg_ClearSQL();
        const auto add = [&](const Row& own, const Row& header) {
            std::vector<QVariant> values;
            for (const WorkColumn& c : kColumns) {
                const QString name = QLatin1String(c.name);
                const auto it = own.find(name);
                values.push_back(it != own.end() ? it->second : header.count(name) ? header.at(name) : QVariant());
            }
            table.AddRow(values);
        };
        double total = 0;
        for (int r = 0; r < items.rowCount(); ++r) {
            const auto f = [&](const char* c) { return items.value(r, QLatin1String(c)); };
            const double balance = f("Balance").toDouble();
            const bool debit = f("DrCr").toString() == QLatin1String("D");
            total += debit ? balance : -balance;
            // An item whose balance rounds to nothing counts but is not listed.
            if (sg_RoundTo(2, balance) == 0) continue;
            Row header;
            for (const char* c : {"Name", "BusAddress1", "BusAddress2", "BusAddress3", "BusAddress4", "BusPostCode", "Contact", "Telephone", "Fax"})
                header[QLatin1String(c)] = f(c);
            header[QStringLiteral("Account")] = f("Account");
            header[QStringLiteral("Email")] = f("EMail");
            header[QStringLiteral("VATNumber")] = f("VATNo");
            header[QStringLiteral("OurRef")] = f("Reference");
            header[QStringLiteral("PayMthd")] = QString();
            const QString docNo = f("DocNo").toString(), details = f("Details").toString();
            add({{QStringLiteral("PaymentDue"), f("PaymentDue")},
                 {QStringLiteral("PayAmount"), f("Amount")},
                 {QStringLiteral("DocDate"), f("TranDate")},
                 {QStringLiteral("DocNo"), docNo},
                 {QStringLiteral("Reference"), f("BaseDocNo")},
                 {QStringLiteral("TxTp"), f("TxTp")},
                 {QStringLiteral("Details"), details.trimmed().isEmpty() ? f("Reference") : QVariant(details)},
                 {QStringLiteral("Debit"), debit ? balance : 0.0},
                 {QStringLiteral("Credit"), debit ? 0.0 : balance},
                 {QStringLiteral("Balance"), total},
                 {QStringLiteral("DocPayment"), debit ? balance : -balance},
                 {QStringLiteral("TxNo"), f("TxNo")}},
                header);
            // Its allocations, with their own running total.
            bool whole = false;
            const qlonglong docNumber = docNo.toLongLong(&whole);
            double allocated = 0;
            for (int a : bySource.value(docNo)) {
                const auto g = [&](const char* c) { return allocations.value(a, QLatin1String(c)); };
                const QString txTp = g("TxTp").toString();
                // The payment that is itself the open item.
                if (txTp == QLatin1String("DEBPMT") && whole && g("TxNo").toLongLong() == docNumber) continue;
                const double amount = g("DocAmount").toDouble();
                const bool dr = g("DrCr").toString() == QLatin1String("D");
                allocated += dr ? amount : -amount;
                const auto pay = txTp.startsWith(QLatin1String("DEBPM")) ? payment.constFind(txTp + QLatin1Char('|') + g("DocNo").toString())
                                                                         : payment.constEnd();
                if (pay != payment.constEnd()) {
                    const auto p = [&](const char* c) { return payments.value(*pay, QLatin1String(c)); };
                    add({{QStringLiteral("PaymentDue"), f("TranDate")},
                         {QStringLiteral("PayAmount"), 0.0},
                         {QStringLiteral("DocDate"), p("BaseDocDate")},
                         {QStringLiteral("DocNo"), docNo},
                         {QStringLiteral("Reference"), p("Reference")},
                         {QStringLiteral("TxTp"), p("TxTp")},
                         {QStringLiteral("Details"), p("Details").toString().left(35) + QStringLiteral("- (") +
                                                         sg_SqlNumber(p("Amount").toDouble()) + QLatin1Char(')')},
                         {QStringLiteral("Debit"), 0.0},
                         {QStringLiteral("Credit"), 0.0},
                         {QStringLiteral("Balance"), 0.0},
                         {QStringLiteral("DocPayment"), 0.0},
                         {QStringLiteral("TxNo"), p("TxNo")}},
                        header);
                } else {
                    add({{QStringLiteral("PaymentDue"), f("TranDate")},
                         {QStringLiteral("PayAmount"), f("Amount")},
                         {QStringLiteral("DocDate"), g("DocDate")},
                         {QStringLiteral("DocNo"), docNo},
                         {QStringLiteral("Reference"), g("DocNo")},
                         {QStringLiteral("TxTp"), txTp},
                         {QStringLiteral("Details"), g("Details").toString().left(50)},
                         {QStringLiteral("Debit"), dr ? amount : 0.0},
                         {QStringLiteral("Credit"), dr ? 0.0 : amount},
                         {QStringLiteral("Balance"), allocated},
                         {QStringLiteral("DocPayment"), 0.0},
                         {QStringLiteral("TxNo"), 0}},
                        header);
                }
            }
        }
        if (!table.Flush()) return outcome;
        ReportPrintFlow flow(QStringLiteral("DEB105RA"));
        flow.Begin();
        flow.Plan().data[0] = ReportDataSource::workTable(table.Name(), QStringLiteral(" ORDER BY RecID"));
        flow.Plan().outputType = job.outputType == QLatin1String("N") ? QString() : job.outputType;
        return dst_Print(flow, QString());
    } catch (const StatementReadFailed&) {
        return outcome;
    }
}

}  // namespace

bool rep_DEB105RA_PrintStatement() {
    PrintJob job;
    job.account = gDeb105RAAccount;
    return runOpenItems(job).ok;
}

BRT_PRINTS(repDEB105RA) {
    prt_RegisterPrintUnit(QLatin1String(kUnitOpenItemStatement), &runOpenItems);
}
