#include "demo/DemoDebtorStatements.h"

#include "demo/DemoSql.h"

namespace brt::demo {

void generateDebtorStatements(const GenContext& ctx, const StatementSink& sink) {
    const QString co = sqlText(ctx.database == QLatin1String("wholesale") ? QStringLiteral("02") : QStringLiteral("01"));
    // Managers and supervisors print statements (DEB 45); cashiers do not.
    for (const char* group : {"MGR", "SUPER"})
        sink(QStringLiteral("INSERT INTO SYSGrpAccess (CO, UserGroup, ModCode, AccessNo, Options) VALUES (%1, %2, N'DEB', 45, N'Y')")
                 .arg(co, sqlText(QLatin1String(group))));
    // Under each source document, the line of the document that settled
    // part of it, with that document's number, text and side.
    sink(QStringLiteral(
        "INSERT INTO DEBTxanDetails (CO, Branch, Account, SourceDocNo, SourceTxTp, TxTp, TxNo, DocNo, DocDate, Details, DrCr, DocAmount) "
        "SELECT D.CO, D.Branch, D.Account, D.SourceDocNo, D.SourceTxTp, D.TxTp, T.TxNo, D.DocNo, "
        "CASE WHEN D.AllocDate = '' THEN T.TranDate ELSE D.AllocDate END, T.Details, D.DrCr, D.Amount "
        "FROM DEBTxanDetail D INNER JOIN DEBTxan T ON T.CO = D.CO AND T.Branch = D.Branch AND T.Account = D.Account "
        "AND T.TxTp = D.TxTp AND T.DocNo = D.DocNo ORDER BY D.RecID"));
}

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoDebtorStatements) {
    registerGenerator({"debtor_statements", &generateDebtorStatements, {"company"}, {"DEBTxanDetails", "SYSGrpAccess"}, {"DEBTxan", "DEBTxanDetail"}});
}
