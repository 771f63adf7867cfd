#include "printing/repCRD030R.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/run/ReportRunner.h"
#include "reporting/run/SysReport.h"
#include "reporting/run/SysTempTables.h"

QString rep_CRD030R_Account, rep_CRD030R_DocNo, rep_CRD030R_TxTp, rep_CRD030R_PayOnDate, rep_CRD030R_OutputType;
int rep_CRD030R_BatchNo = 0;

namespace {

const QString kProgram = QStringLiteral("CRD030R");

// As wide as the ledger and master columns they receive.
const std::vector<WorkColumn> kColumns = {
    {"Account", "C", 10},     {"Name", "C", 50},      {"BusAddress1", "C", 50}, {"BusAddress2", "C", 50}, {"BusAddress3", "C", 50},
    {"BusAddress4", "C", 50}, {"BusPostCode", "C", 10}, {"Contact", "C", 50},   {"Telephone", "C", 40},   {"Fax", "C", 40},
    {"EMail", "C", 100},      {"VATNumber", "C", 20}, {"OurRef", "C", 100},     {"PayOnDate", "C", 10},   {"PaymentDue", "C", 10},
    {"PayMthd", "C", 30},     {"PayAmount", "F", 0},  {"Discounts", "F", 0},    {"DateDue", "C", 10},     {"DocDate", "C", 10},
    {"DocNo", "C", 20},       {"BaseDocNo", "C", 50}, {"Reference", "C", 100},  {"TxTp", "C", 6},         {"Details", "C", 100},
    {"Debit", "F", 0},        {"Credit", "F", 0},     {"Balance", "F", 0},      {"DocPayment", "F", 0},   {"TxNo", "I", 0},
    {"SourceBranch", "C", 10},
};

QString q(const QString& v) { return sg_Quoted(v); }

QString accountWhere(const QString& p) {
    return QStringLiteral(" WHERE ") + p + QStringLiteral("[CO] = ") + q(gCO) + QStringLiteral(" AND ") + p + QStringLiteral("[Branch] = ") +
           q(gCreditorBranch) + QStringLiteral(" AND ") + p + QStringLiteral("[Account] = ") + q(rep_CRD030R_Account);
}

// Allocation lines with their transaction's base document number.
QString detailsSelect() {
    return QStringLiteral("SELECT T0.*, T1.[BaseDocNo] AS TxanBaseDocNo FROM CRDTxanDetails T0 WITH (NOLOCK) INNER JOIN CRDTxans T1 WITH (NOLOCK) "
                          "ON T0.[CO] = T1.[CO] AND T0.[Branch] = T1.[Branch] AND T0.[Account] = T1.[Account] AND T0.[TxTp] = T1.[TxTp] "
                          "AND T0.[DocNo] = T1.[DocNo] AND T0.[TxNo] = T1.[TxNo]") +
           accountWhere(QStringLiteral("T0."));
}

struct Row {
    QString dateDue, docDate, docNo, baseDocNo, reference, txTp, details;
    double debit = 0, credit = 0, balance = 0, docPayment = 0;
    int txNo = 0;
    QString sourceBranch{};
};

class Remittance {
public:
    explicit Remittance(WindowWorkTable& table) : table_(table) {}

    bool extract();

private:
    QVariant pay(const char* c) const { return payment_.value(0, QLatin1String(c)); }
    QString payText(const char* c) const { return pay(c).toString(); }
    void add(const Row& r) {
        const auto m = [&](const char* bus, const char* plain) {
            const QString v = master_.value(0, QLatin1String(bus)).toString();
            return v.isEmpty() ? master_.value(0, QLatin1String(plain)).toString() : v;
        };
        table_.AddRow({rep_CRD030R_Account, m("Name", "Name"), m("BusAddress1", "Address1"), m("BusAddress2", "Address2"),
                       m("BusAddress3", "Address3"), m("BusAddress4", "Address4"), m("BusPostCode", "PostCode"), m("Contact", "Contact"),
                       m("Telephone", "Telephone"), m("Fax", "Fax"), m("EMail", "EMail"), m("VATNumber", "VATNumber"),
                       payText("Reference"), rep_CRD030R_PayOnDate, payText("TranDate"), QString(), pay("Amount").toDouble(), 0.0,
                       r.dateDue, r.docDate, r.docNo, r.baseDocNo, r.reference, r.txTp, r.details, r.debit, r.credit, r.balance,
                       r.docPayment, r.txNo, r.sourceBranch});
    }
    void addOpenItems(const QVariantMap& line, double& running);
    bool readPayBatch();

    WindowWorkTable& table_;
    brt::db::ResultSet payment_, master_;
};

QVariantMap rowOf(const brt::db::ResultSet& rs, int r) {
    QVariantMap m;
    for (int c = 0; c < rs.columnCount(); ++c) m.insert(rs.columns()[size_t(c)].name.toLower(), rs.value(r, c));
    return m;
}

QString text(const QVariantMap& m, const char* c) { return m.value(QString::fromLatin1(c).toLower()).toString(); }
double num(const QVariantMap& m, const char* c) { return m.value(QString::fromLatin1(c).toLower()).toDouble(); }

bool Remittance::readPayBatch() {
    try {
        const brt::db::ResultSet rs = gData.Brantel.OpenDataSet(QStringLiteral("SELECT [ToDate], [PayDate] FROM CRDEPayBatch WITH (NOLOCK) WHERE CO = ") +
                                                                q(gCO) + QStringLiteral(" AND BatchNo = ") + q(QString::number(rep_CRD030R_BatchNo)));
        if (rs.rowCount()) rep_CRD030R_PayOnDate = rs.value(0, QStringLiteral("PayDate")).toString();
        return true;
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: CRDEPayBatch :-") + kCR + e.message(), kProgram,
                     QStringLiteral("rep_Read_PayBatch"));
        return false;
    }
}

void Remittance::addOpenItems(const QVariantMap& line, double& running) {
    running = 0;
    const QString txTp = text(line, "TxTp");
    if (txTp == QLatin1String("CRDINT") || txTp == QLatin1String("CRDINV") || txTp == QLatin1String("CRDDBN")) {
        try {
            const brt::db::ResultSet rs = gData.Brantel.OpenDataSet(QStringLiteral("SELECT * FROM CRDTxans WITH (NOLOCK)") + accountWhere(QString()) +
                                                                    QStringLiteral(" AND [TxTp] = ") + q(txTp) + QStringLiteral(" AND [DocNo] = ") +
                                                                    q(text(line, "DocNo")));
            if (rs.rowCount()) {
                const QVariantMap d = rowOf(rs, 0);
                Row r{text(d, "TranDate"), text(d, "BaseDocDate"), text(d, "DocNo"), text(d, "BaseDocNo"), text(d, "Reference"), txTp,
                      text(d, "Details")};
                const double a = num(d, "Amount");
                if (text(d, "DrCr") == QLatin1String("D")) r.debit = a, running -= a;
                else if (text(d, "DrCr") == QLatin1String("C")) r.credit = a, running += a;
                r.balance = running;
                r.txNo = int(num(d, "TxNo"));
                r.sourceBranch = text(d, "SourceBranch");
                add(r);
            }
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: CRDTxans :-") + kCR + e.message(), QStringLiteral("repCRD030R"),
                         QStringLiteral("rep_CRD030R_GetOrigTxan"));
        }
    }
    brt::db::ResultSet rs;
    try {
        rs = gData.Brantel.OpenDataSet(detailsSelect() + QStringLiteral(" AND T0.[SourceTxTp] = ") + q(txTp) + QStringLiteral(" AND T0.[SourceDocNo] = ") +
                                       q(text(line, "DocNo")) + QStringLiteral(" AND T0.[SourceTxNo] = ") +
                                       q(QString::number(int(num(line, "TxNo")))) + QStringLiteral(" ORDER BY T0.[RecID]"));
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("100076"), QStringLiteral("SQL Error on Table: CRDTxanDetails :-") + kCR + e.message(), kProgram,
                     QStringLiteral("AddOpenItems"));
        return;
    }
    for (int i = 0; i < rs.rowCount(); ++i) {
        const QVariantMap o = rowOf(rs, i);
        // This payment's own allocation is its row below, not another one.
        if (text(o, "TxTp") == rep_CRD030R_TxTp && text(o, "DocNo") == rep_CRD030R_DocNo) continue;
        Row r{text(o, "TranDate"), text(o, "TranDate"), text(o, "DocNo"), text(o, "TxanBaseDocNo"), text(o, "TxanBaseDocNo"), text(o, "TxTp"),
              text(o, "Details").left(50)};
        const double a = num(o, "Amount");
        if (text(o, "DrCr") == QLatin1String("D")) r.debit = a, running -= a;
        else if (text(o, "DrCr") == QLatin1String("C")) r.credit = a, running += a;
        r.balance = running;
        r.txNo = int(num(line, "TxNo"));
        r.sourceBranch = text(o, "SourceBranch");
        add(r);
    }
}

bool Remittance::extract() {
    gMailTo.clear();
    try {
        // The creditor of the payment's own branch, its columns by name.
        payment_ = gData.Brantel.OpenDataSet(QStringLiteral("SELECT T0.* FROM CRDTxans T0 WITH (NOLOCK)") + accountWhere(QStringLiteral("T0.")) +
                                             QStringLiteral(" AND T0.[TxTp] = ") + q(rep_CRD030R_TxTp) + QStringLiteral(" AND T0.[DocNo] = ") +
                                             q(rep_CRD030R_DocNo));
        master_ = gData.Brantel.OpenDataSet(QStringLiteral("SELECT * FROM CRDMaster WITH (NOLOCK)") + accountWhere(QString()));
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("100073"), QStringLiteral("SQL Error on Table: CRDTxans :-") + kCR + e.message(), kProgram,
                     QStringLiteral("ExtractData"));
        return false;
    }
    if (payment_.rowCount() == 0) {
        sg_ShowError(QStringLiteral("100074"), QStringLiteral("System Error : CRDTxans Data NOT FOUND"), kProgram, QStringLiteral("ExtractData"));
        return false;
    }
    gMailTo = master_.rowCount() ? master_.value(0, QStringLiteral("EMail")).toString().trimmed() : QString();
    rep_CRD030R_BatchNo = rep_CRD030R_BatchOf(payText("Details"));
    if (rep_CRD030R_BatchNo != 0) readPayBatch();
    brt::db::ResultSet lines;
    try {
        lines = gData.Brantel.OpenDataSet(detailsSelect() + QStringLiteral(" AND T0.[SourceTxTp] = ") + q(rep_CRD030R_TxTp) +
                                          QStringLiteral(" AND T0.[SourceDocNo] = ") + q(rep_CRD030R_DocNo) + QStringLiteral(" ORDER BY T0.[RecID]"));
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("100075"), QStringLiteral("SQL Error on Table: CRDTXANDETAILS :-") + kCR + e.message(), kProgram,
                     QStringLiteral("ExtractData"));
        return false;
    }
    if (lines.rowCount() == 0) {
        const double a = pay("Amount").toDouble();
        add({payText("TranDate"), QString(), payText("DocNo"), payText("BaseDocNo"), payText("Reference"), payText("TxTp"), payText("Details"), a, 0,
             a, a, 0, payText("SourceBranch")});
        return table_.Flush();
    }
    for (int i = 0; i < lines.rowCount(); ++i) {
        const QVariantMap l = rowOf(lines, i);
        if (text(l, "DocNo") == text(l, "SourceDocNo") && text(l, "TxTp") == text(l, "SourceTxTp")) continue;
        QString reference = payText("Reference"), details = text(l, "Details");
        double running = 0;
        addOpenItems(l, running);
        if (text(l, "TxTp") == QLatin1String("CRDCLM")) reference = text(l, "Reference");
        else if (rep_CRD030R_TxTp == QLatin1String("CRDPMT") || rep_CRD030R_TxTp == QLatin1String("CRDPMC")) details = payText("Details");
        if (details.trimmed().isEmpty()) details = text(l, "Reference");
        Row r{text(l, "DocDate"), payText("TranDate"), text(l, "DocNo"), text(l, "TxanBaseDocNo"), reference, text(l, "TxTp"), details};
        const double a = num(l, "Amount");
        if (text(l, "DrCr") == QLatin1String("C")) r.debit = a, r.docPayment = a, running -= a;
        else if (text(l, "DrCr") == QLatin1String("D")) r.credit = a, r.docPayment = -a, running += a;
        r.balance = running;
        r.txNo = int(num(l, "TxNo"));
        r.sourceBranch = text(l, "SourceBranch");
        add(r);
    }
    if (!table_.Flush()) return false;
    // The settlement discounts: their debits less their credits, on every row.
    try {
        const brt::db::ResultSet rs = gData.Brantel.OpenDataSet(QStringLiteral("SELECT SUM(Debit) AS [DebitDiscount], SUM(Credit) AS [CreditDiscount] FROM ") +
                                                                table_.Name() + QStringLiteral(" WHERE [TxTp] = ") + q(QStringLiteral("CRDDIS")));
        const double discount = rs.rowCount() ? rs.value(0, 0).toDouble() - rs.value(0, 1).toDouble() : 0.0;
        sg_ClearSQL();
        sg_AddSQL(QStringLiteral("UPDATE ") + table_.Name() + QStringLiteral(" SET [Discounts] = ") + sg_Quoted(QString::number(discount, 'g', 15)));
        return gData.brt_ExecSQL(1);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: #CRD030 :-") + kCR + e.message(), kProgram,
                     QStringLiteral("rep_CRD030R_Sum_Discounts"));
        return false;
    }
}

}  // namespace

int rep_CRD030R_BatchOf(const QString& details) {
    if (!details.startsWith(QLatin1String("Payment Batch"))) return 0;
    bool ok = false;
    const int n = details.mid(14, 8).trimmed().toInt(&ok);
    return ok ? n : 0;
}

CrdRemittanceRun rep_CRD030R_Run() {
    CrdRemittanceRun run;
    WindowWorkTable table(QStringLiteral("CRD030R"), kColumns);
    if (!table.Create()) return run;
    run.table = true;
    run.extracted = Remittance(table).extract();
    ReportRequest r = sr_SessionRequest(QStringLiteral("CRD"), QStringLiteral("CRD030"));
    r.outputType = rep_CRD030R_OutputType.trimmed().isEmpty() ? QStringLiteral("N") : rep_CRD030R_OutputType;
    r.account = rep_CRD030R_Account;
    r.docNo = rep_CRD030R_DocNo;
    r.mailTo = gMailTo;
    r.data[0] = ReportDataSource::select(QStringLiteral("SELECT * FROM ") + table.Name() + QStringLiteral(" ORDER BY RecID"));
    // An empty table shows an empty remittance rather than nothing at all,
    // as the print always runs; a run on nothing found is not "printed".
    const ReportResult done = sr_PrintRequest(r);
    run.printed = done.ok() && run.extracted;
    run.pdfPath = done.pdfPath;
    return run;
}

bool rep_CRD030R_PrintRemittance() { return rep_CRD030R_Run().table; }
