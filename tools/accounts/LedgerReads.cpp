#include "tools/accounts/LedgerReads.h"

#include "core/DataModules.h"
#include "core/SysFuncText.h"

namespace {

QString q(const QString& v) { return sg_Quoted(v); }
QString qi(int v) { return sg_Quoted(QString::number(v)); }

brt::db::ResultSet read(const QString& sql) { return gData.Brantel.OpenDataSet(sql); }

// The statement's own filter after the account's rows.
QString statementFilter(const StatementFilter& f, const char* ap, const char* balance, const char* txTp) {
    QString sql;
    if (f.openItemsOnly)
        sql += QStringLiteral(" AND ROUND(") + QLatin1String(balance) + QStringLiteral(",2) <> 0");
    else
        sql += QStringLiteral(" AND (") + QLatin1String(ap) + QStringLiteral(" >= ") + qi(f.fromAP) + QStringLiteral(" AND ") +
               QLatin1String(ap) + QStringLiteral(" <= ") + qi(f.toAP) + QLatin1Char(')');
    if (!f.txTp.isEmpty()) sql += QStringLiteral(" AND ") + QLatin1String(txTp) + QStringLiteral(" = ") + q(f.txTp);
    return sql;
}

QString debtorRows(const ToolSession& s) { return QStringLiteral(" WHERE CO = ") + q(s.co) + QStringLiteral(" AND Branch = ") + q(s.debtorBranch); }

QString documentRows(const ToolSession& s, const QString& txTp, const QString& docNo) {
    return QStringLiteral(" WHERE CO = ") + q(s.co) + QStringLiteral(" AND Branch = ") + q(s.debtorBranch) + QStringLiteral(" AND TxTp = ") + q(txTp) +
           QStringLiteral(" AND DocNo = ") + q(docNo);
}

}  // namespace

brt::db::ResultSet deb105_ReadLines(const ToolSession& s, const StatementFilter& f) {
    return read(QStringLiteral("SELECT * FROM DEBTxan WITH (NOLOCK)") + debtorRows(s) + QStringLiteral(" AND Account  = ") + q(f.account) +
                statementFilter(f, "AP", "Balance", "TxTp") + QStringLiteral(" ORDER BY TranDate, RecID "));
}

QStringList deb105_ReadTypes(const ToolSession& s, const QString& account, int fromAP, int toAP) {
    const brt::db::ResultSet rs = read(QStringLiteral("SELECT DISTINCT(TxTp) AS TxTp FROM DEBTxan WITH (NOLOCK)") + debtorRows(s) +
                                       QStringLiteral(" AND Account  = ") + q(account) + QStringLiteral(" AND (AP >= ") + qi(fromAP) +
                                       QStringLiteral(" AND AP <= ") + qi(toAP) + QLatin1Char(')'));
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r) out << rs.value(r, 0).toString();
    return out;
}

int deb105_FirstPeriod(const ToolSession& s, const QString& account) {
    const brt::db::ResultSet rs =
        read(QStringLiteral("SELECT MIN(AP) AS [MinAP] FROM DEBTxan WITH (NOLOCK)") + debtorRows(s) + QStringLiteral(" AND Account = ") + q(account));
    return rs.rowCount() ? rs.value(0, 0).toInt() : 0;
}

brt::db::ResultSet deb105_ReadDocumentHeader(const ToolSession& s, const QString& txTp, const QString& docNo, const QString& account) {
    return read(QStringLiteral("SELECT * FROM DOCHEADER WITH (NOLOCK)  WHERE CO = ") + q(s.co) + QStringLiteral(" AND DocNo = ") + q(docNo) +
                QStringLiteral(" AND TxTp = ") + q(txTp) + QStringLiteral(" AND ACCOUNT = ") + q(account));
}

brt::db::ResultSet deb105a_ReadTransaction(const ToolSession&, int recID) {
    return read(QStringLiteral("SELECT * FROM DEBTxan  WHERE RecID = ") + qi(recID));
}

brt::db::ResultSet crd103_ReadLines(const ToolSession& s, const StatementFilter& f) {
    return read(QStringLiteral("SELECT * FROM CRDTxans WITH (NOLOCK)  WHERE [CO] = ") + q(s.co) + QStringLiteral(" AND [Branch] = ") +
                q(s.creditorBranch) + QStringLiteral(" AND [Account]  = ") + q(f.account) + statementFilter(f, "[AP]", "[Balance]", "[TxTp]") +
                QStringLiteral(" ORDER BY [TranDate], [RecID] "));
}

double crd103_OpeningBalance(const ToolSession& s, const QString& account, int ap) {
    const brt::db::ResultSet rs = read(QStringLiteral("SELECT * FROM CRDBALANCES  WHERE CO = ") + q(s.co) + QStringLiteral(" AND BRANCH = ") +
                                       q(s.creditorBranch) + QStringLiteral(" AND ACCOUNT = ") + q(account) + QStringLiteral(" AND AP = ") + qi(ap));
    double sum = 0;
    if (rs.rowCount())
        for (const char* c : {"DCURR", "D030", "D060", "D090", "D120", "D150", "D180", "DOVER"}) sum += rs.value(0, QLatin1String(c)).toDouble();
    return sum;
}

brt::db::ResultSet crd104_ReadTransaction(const ToolSession&, int recID) {
    return read(QStringLiteral("SELECT * FROM CRDTxans WITH (NOLOCK)  WHERE [RecID] = ") + qi(recID));
}

brt::db::ResultSet crd199_ReadDocument(const ToolSession& s, const QString& account, const QString& txTp, const QString& docNo) {
    return read(QStringLiteral("SELECT * FROM CRDTxans WITH (NOLOCK) ") + acc_CreditorAccountWhere(s, account) + QStringLiteral(" AND TxTp = ") + q(txTp) +
                QStringLiteral(" AND DocNo = ") + q(docNo) + QStringLiteral(" ORDER BY RecID"));
}

brt::db::ResultSet crd199_ReadAllocations(const ToolSession& s, const QString& account, const QString& txTp, const QString& docNo, int txNo) {
    return read(QStringLiteral("SELECT T0.*, T1.TranDate AS MainTxanDate FROM CRDTxanDetails T0 WITH (NOLOCK) INNER JOIN CRDTxans T1 WITH (NOLOCK) "
                               "ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND T1.Account = T0.Account AND T1.TxTp = T0.TxTp AND "
                               "T1.DocNo = T0.DocNo AND T1.TxNo = T0.TxNo") +
                acc_CreditorAccountWhere(s, account, QStringLiteral("T0.")) + QStringLiteral(" AND T0.TxTp <> ") + q(txTp) +
                QStringLiteral(" AND T0.SourceTxTp = ") + q(txTp) + QStringLiteral(" AND T0.SourceDocNo = ") + q(docNo) +
                QStringLiteral(" AND T0.SourceTxNo = ") + qi(txNo) + QStringLiteral(" ORDER BY T0.RecID"));
}

int crd199_CountAllocations(const ToolSession& s, const QString& account, const QString& txTp, const QString& docNo) {
    const brt::db::ResultSet rs = read(QStringLiteral("SELECT COUNT(*) AS AllocRecs   FROM CRDTxanDetails WITH (NOLOCK) ") + acc_CreditorAccountWhere(s, account) +
                                       QStringLiteral(" AND SourceTxTp = ") + q(txTp) + QStringLiteral(" AND SourceDocNo = ") + q(docNo));
    return rs.rowCount() ? rs.value(0, 0).toInt() : 0;
}

brt::db::ResultSet deb199_ReadDocument(const ToolSession& s, const QString& account, const QString& txTp, const QString& docNo) {
    return read(QStringLiteral("SELECT * FROM DEBTxan ") + debtorRows(s) + QStringLiteral(" AND Account = ") + q(account) +
                QStringLiteral(" AND TxTp = ") + q(txTp) + QStringLiteral(" AND DocNo = ") + q(docNo) + QStringLiteral(" ORDER BY RecID "));
}

brt::db::ResultSet deb199_ReadAllocations(const ToolSession& s, const QString& account, const QString& txTp, const QString& docNo) {
    return read(QStringLiteral("SELECT * FROM DEBTxanDetail ") + debtorRows(s) + QStringLiteral(" AND Account = ") + q(account) +
                QStringLiteral(" AND SourceTxTp = ") + q(txTp) + QStringLiteral(" AND SourceDocNo = ") + q(docNo) + QStringLiteral(" ORDER BY DocDate "));
}

brt::db::ResultSet deb108_ReadLines(const ToolSession& s, const QString& txTp, const QString& docNo) {
    return read(QStringLiteral("SELECT [LineNo], [StockType], [StockCode], [LinkCode], [Description1], [Salesrep],  [Quantity], [PriceExcl], "
                               "[PriceIncl], [LineDiscount] ,[LineTotalExcl],  [LineTotalIncl], [LineVAT], [CostExcl], [TotalCostExcl], [Profit], "
                               "CASE WHEN ([Profit] <> 0) and ([LineTotalExcl] <> 0) THEN  (( [Profit] / [LineTotalExcl] ) * 100)  ELSE  0  END  AS GP "
                               " FROM DOCDetails WITH (NOLOCK)") +
                documentRows(s, txTp, docNo) + QStringLiteral(" ORDER BY [LineNo]"));
}

brt::db::ResultSet deb108_ReadAllocationLines(const ToolSession& s, const QString& txTp, const QString& docNo) {
    return read(QStringLiteral("SELECT StockType, [LineNo] , BaseType, BaseRef, Description1, Description2,  BaseDocAmnt, BaseDocBal, BasePayAmnt, "
                               "BasePayDisc, Text1,  LineTotalExcl, LineTotalIncl, LineDiscount  FROM DOCDetails WITH (NOLOCK) ") +
                documentRows(s, txTp, docNo) + QStringLiteral(" ORDER BY [LineNo]"));
}

brt::db::ResultSet deb108_ReadForeignPayments(const ToolSession& s, const QString& txTp, const QString& docNo) {
    return read(QStringLiteral("SELECT * FROM DOCPayments WITH (NOLOCK)") + documentRows(s, txTp, docNo) + QStringLiteral(" AND PayCode = ") +
                q(QStringLiteral("CY")));
}
